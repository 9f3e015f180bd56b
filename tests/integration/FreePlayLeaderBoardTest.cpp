// A free-play best on the world board, through the real game and the real
// cloud service on loopback: a 3-over innings played to a new best is
// written to the service, and the board opened from the free-play screen
// ranks it among the other players' records.
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ModeMatch.h"
#include "support/CloudServiceProcess.h"
#include "support/ProvenScores.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

using namespace modematch;
using testsupport::CloudServiceProcess;

// Another player, written to the service as their own install would once
// the run record of its best had been accepted.
void Seed(httplib::Client& client, cloud::Store& store, const std::string& id, const std::string& name, int best3) {
  testsupport::ProveScore(store, id, 3, best3);
  const auto reg = client.Post("/installs.json", json{{"UniqueID", id}}.dump(), "application/json");
  ASSERT_TRUE(reg && reg->status == 200);
  const std::string token = json::parse(reg->body)["token"];
  const json record{{"UniqueID", id},        {"PlayerName", name}, {"PlayerTeam", "AUS"}, {"Score_3Overs", best3},
                    {"Score_5Overs", 0},     {"TotalRuns", 0},     {"TotalFours", 0},     {"TotalSixes", 0}};
  const auto put = client.Put("/PlayerScoreData/" + id + ".json", {{"Authorization", "Bearer " + token}},
                              record.dump(), "application/json");
  ASSERT_TRUE(put && put->status == 200);
}

// The 3-over best the service holds for the player of that name, -1 for none.
int StoredBest(httplib::Client& client, const std::string& name) {
  const auto all = client.Get("/PlayerScoreData.json");
  if (!all || all->status != 200) return -1;
  const json records = json::parse(all->body);
  for (const json& record : records) {
    if (record.value("PlayerName", "") == name) return record.value("Score_3Overs", -1);
  }
  return -1;
}

// A board row as shown: name, score text and whether its verified tick shows.
using Row = std::tuple<std::string, std::string, bool>;

// The rows of a board page's list, top first. The rows share one name, so
// they are read in the order the driver lists them (only what shows).
std::vector<Row> BoardRows(LiveGame& g, const std::string& page) {
  const std::string list = "Canvas/FreePlayLeaderBoard/" + page + "/Content/";
  std::vector<Row> rows;
  const json answer = g.Do("ui Canvas/FreePlayLeaderBoard/" + page);
  for (const json& node : answer["ui"]) {
    const std::string path = node.value("path", "");
    if (path.rfind(list, 0) != 0) continue;  // the pinned row and the captions are not the list
    const std::string name = node.value("name", "");
    if (name == "Txt-PlayerName") rows.emplace_back(node.value("text", ""), "", false);
    if (rows.empty()) continue;
    if (name == "Txt-Score") std::get<1>(rows.back()) = node.value("text", "");
    if (name == "Img-Verified") std::get<2>(rows.back()) = true;
  }
  return rows;
}

class FreePlayLeaderBoardTest : public ::testing::Test {
 protected:
  void TearDown() override {  // after the game and the service have ended
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  const std::string root = testsupport::MakeTempDir("ww-freeplay-board-");
};

TEST_F(FreePlayLeaderBoardTest, ANewThreeOverBestIsWrittenAndRankedOnTheBoardOpenedFromFreePlay) {
  CloudServiceProcess service(root + "/cloud");
  httplib::Client client("127.0.0.1", service.port());
  {
    const auto store = testsupport::ServiceStore(service.dataDir());
    Seed(client, *store, "seedtop", "Seed Top", 200);
    Seed(client, *store, "seedlow", "Seed Low", 1);
  }

  const std::string dir = root + "/game";
  std::filesystem::create_directories(dir);
  testsupport::MakeReturningPlayer(dir);
  testsupport::MarkTutorialDone(dir);
  std::ofstream(dir + "/settings.json") << json{{"cloudBaseUrl", service.url()}}.dump();
  LiveGame g(dir, {"--seed", "9", "--fps", "60"});

  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-FreePlay"));
  ASSERT_TRUE(g.Press("Canvas/FreePlayScreen/Card-3/Btn-Play"));
  g.Wait(0.5);
  CloseInfoAndStart(g);
  const std::vector<std::string> script = {"Six", "Four", "Two"};
  bool ended = false;
  for (size_t i = 0; i < 40 && !ended; ++i) {
    SCOPED_TRACE("ball " + std::to_string(i + 1));
    const std::optional<Ball> ball = PlayBall(g, i < script.size() ? script[i] : "Out");
    ASSERT_TRUE(ball.has_value());
    ended = Ended(ball->after);
  }
  ASSERT_TRUE(ended) << "the innings did not end";
  ASSERT_EQ(g.State()["screens"], json({"MainBG", "FreePlayScreen"}));
  const int best = g.Do("prefs")["prefs"].value("3OversHighScore", 0);
  ASSERT_GE(best, 12) << "the script's runs";

  // The new best reaches the service (network answers take real time).
  int stored = -1;
  for (int i = 0; i < 80 && stored != best; ++i) {
    g.Do("wait 0.25 real");
    stored = StoredBest(client, testsupport::kReturningName);
  }
  EXPECT_EQ(stored, best) << "the new best was not written to the cloud";

  ASSERT_TRUE(g.Press("Canvas/FreePlayScreen/Btn-LeaderBoard"));
  bool open = false;
  for (int i = 0; i < 80 && !open; ++i) {
    g.Do("wait 0.25 real");
    open = g.Ask("ui Canvas/FreePlayLeaderBoard").value("ok", false);
  }
  ASSERT_TRUE(open) << "the board did not open";
  ASSERT_TRUE(g.Press("Canvas/FreePlayLeaderBoard/Tabs/Btn-Tab1"));
  // Every score on it was proven, the player's own by the real replay of the innings just played.
  EXPECT_EQ(BoardRows(g, "Page-3Overs"), (std::vector<Row>{{"Seed Top", "200", true},
                                                           {testsupport::kReturningName, std::to_string(best), true},
                                                           {"Seed Low", "1", true}}));
}

}  // namespace
