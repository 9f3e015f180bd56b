// Same-seed duels through the real game on two data folders: the duel code of
// a free-play innings, typed into a second game started from another seed,
// gives the very same wheels ball for ball under the same taps; a mistyped
// code and a code of another content version are refused with their message
// and start nothing; back from the duel innings the comparison shows the
// first player's run, fetched from the real cloud service on loopback, beside
// the second's.
#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ModeMatch.h"
#include "replay/DuelCode.h"
#include "support/CloudServiceProcess.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

using namespace modematch;

const std::vector<std::string> kAims{"Four", "Six", "One", "Out", "Two", "Six", "Zero"};

struct Innings {
  std::vector<json> wheels;  // each ball's labels, as the driver shows them
  std::vector<std::string> outcomes;
};

// From the first wheel to the return to the free-play screen.
Innings PlayInnings(LiveGame& g) {
  Innings played;
  CloseInfoAndStart(g);
  for (size_t ball = 0; ball < 40; ++ball) {
    const std::optional<json> shown = WaitForWheelOrEnd(g);
    if (!shown) {
      ADD_FAILURE() << "no wheel came";
      break;
    }
    if (Ended(*shown)) break;
    played.wheels.push_back((*shown)["wheel"]["labels"]);
    played.outcomes.push_back(PlayAimedBall(g, *shown, kAims, ball));
    g.Wait(1.0);
  }
  EXPECT_TRUE(Ended(g.State()));
  return played;
}

std::string UiText(LiveGame& g, const std::string& path) {
  const json answer = g.Do("ui " + path);
  for (const json& node : answer["ui"]) {
    if (node.value("path", "") == path) return node.value("text", "");
  }
  ADD_FAILURE() << "no " << path << " in " << answer.dump();
  return "";
}

// Types a code into the duel dialog and presses PLAY.
void EnterCode(LiveGame& g, const std::string& code) {
  ASSERT_EQ(g.Do("text Canvas/DuelCodeScreen/Input-Code " + code)["ok"], true);
  ASSERT_TRUE(g.Press("Canvas/DuelCodeScreen/Btn-Play"));
  g.Wait(0.5);
}

// A returning player's data folder whose game talks to `service`.
std::string PlayerFolder(const std::string& root, const std::string& name,
                         const testsupport::CloudServiceProcess& service) {
  const std::string dir = root + "/" + name;
  std::filesystem::create_directories(dir);
  testsupport::MakeReturningPlayer(dir);
  std::ofstream(dir + "/settings.json") << json{{"cloudBaseUrl", service.url()}}.dump();
  return dir;
}

// Real time for the network: until `done` holds or 20 s have passed.
template <class Done>
bool WaitReal(LiveGame& g, Done done) {
  for (int i = 0; i < 80; ++i) {
    if (done()) return true;
    g.Do("wait 0.25 real");
  }
  return done();
}

class DuelTest : public ::testing::Test {
 protected:
  void TearDown() override {  // after the games and the service have ended
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  const std::string root = testsupport::MakeTempDir("ww-duel-");
};

TEST_F(DuelTest, ADuelCodePlayedOnTwoDataFoldersGivesTheSameWheelsBallForBall) {
  testsupport::CloudServiceProcess service(root + "/cloud");
  const std::string dirA = PlayerFolder(root, "a", service);
  const std::string dirB = PlayerFolder(root, "b", service);

  Innings first;
  std::string code;
  {
    LiveGame a(dirA, {"--seed", "21"});
    a.Do("wait 1 real");  // the install's first contact with the service
    ASSERT_TRUE(a.Press("Canvas/MainBG/Btn-FreePlay"));
    ASSERT_TRUE(a.Press("Canvas/FreePlayScreen/Card-3/Btn-Play"));
    a.Wait(0.5);
    first = PlayInnings(a);
    a.Wait(1.0);
    code = a.State()["duel"].value("lastCode", "");
    ASSERT_TRUE(DuelCode::Parse(code).has_value()) << "the innings' duel code: " << code;
    EXPECT_EQ(UiText(a, "Canvas/FreePlayScreen/Txt-DuelCode"), "Duel code of your last innings: " + code);
    httplib::Client client("127.0.0.1", service.port());
    EXPECT_TRUE(WaitReal(a, [&] {
      const auto got = client.Get("/Duels/" + code + ".json");
      return got && got->status == 200 && got->body != "null";
    })) << "the first run of the duel never reached the service";
    a.Do("quit");
  }

  LiveGame b(dirB, {"--seed", "987"});
  ASSERT_TRUE(b.Press("Canvas/MainBG/Btn-FreePlay"));
  ASSERT_TRUE(b.Press("Canvas/FreePlayScreen/Btn-Duel"));
  b.Wait(0.3);

  // A mistyped code and one of another content version start nothing.
  std::string mistyped = code;
  mistyped[2] = mistyped[2] == 'X' ? 'Y' : 'X';
  DuelCode other = *DuelCode::Parse(code);
  other.contentTag ^= 1;
  const std::pair<std::string, std::string> refusals[] = {
      {mistyped, "This duel code has a typing mistake. Check it letter by letter."},
      {other.Text(), DuelCode::kOtherVersionMessage},
  };
  for (const auto& [typed, message] : refusals) {
    SCOPED_TRACE(typed);
    EnterCode(b, typed);
    EXPECT_EQ(UiText(b, "Canvas/DuelCodeScreen/Txt-Refusal"), message);
    const json state = b.State();
    EXPECT_TRUE(OnStack(state, "DuelCodeScreen"));
    EXPECT_FALSE(OnStack(state, "GamePlayCanvas"));
  }

  // Lower case and without dashes: the same duel.
  std::string typed;
  for (char c : code) {
    if (c != '-') typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  EnterCode(b, typed);
  EXPECT_EQ(b.State()["duel"].value("activeCode", ""), code);
  const Innings second = PlayInnings(b);
  ASSERT_FALSE(first.wheels.empty());
  EXPECT_EQ(second.wheels, first.wheels);
  EXPECT_EQ(second.outcomes, first.outcomes);

  const std::optional<RunRecord> run = RunRecord::FromJson(gameprocess::ReadAll(dirB + "/Run-free-3-last.json"));
  ASSERT_TRUE(run.has_value());
  json comparison;
  EXPECT_TRUE(WaitReal(b, [&] {
    const json state = b.State();
    comparison = state["duel"].value("comparison", json::object());
    return OnStack(state, "DuelComparisonScreen") && !comparison.value("rows", json::array()).empty();
  })) << "no comparison came: " << comparison.dump();
  // The same taps on the same wheels: every delivery alike on both sides.
  const json rows = comparison.value("rows", json::array());
  ASSERT_EQ(rows.size(), first.outcomes.size());
  for (const json& row : rows) {
    const std::string text = row.get<std::string>();
    const size_t bar = text.find("  |  ");
    ASSERT_NE(bar, std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find(".  ") + 3, bar - text.find(".  ") - 3), text.substr(bar + 5)) << text;
  }
  const std::string figures = std::to_string(run->score) + "/" + std::to_string(run->wickets);
  EXPECT_EQ(comparison.value("verdict", ""), "Level: " + figures + " against " + figures + " (" +
                                                 testsupport::kReturningName + ")");
  b.Do("quit");
}

}  // namespace
