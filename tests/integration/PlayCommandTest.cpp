// The README's play command (scripts/play.sh) with the real binaries: it
// starts the local cloud service on SQLite in the game's data folder, the
// player's record reaches it and shows on the world board, and the service
// ends with the game. With a cloud address configured it starts none.
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "support/CloudServiceProcess.h"

namespace {

gameprocess::Result Play(const std::string& dataDir, const std::vector<std::string>& commands,
                         const std::string& environment = "") {
  const std::string io = testsupport::MakeTempDir("ww-play-");
  {
    std::ofstream in(io + "/in.txt");
    for (const std::string& c : commands) in << c << '\n';
  }
  const std::string line = environment + " timeout 120 bash " + gameprocess::Quote(std::string(WW_SOURCE_DIR) + "/scripts/play.sh") +
                           " " + gameprocess::Quote(WW_TOOLS_DIR) + " --headless --automation --seed 1 --data-dir " +
                           gameprocess::Quote(dataDir) + " < " + io + "/in.txt > " + io + "/out.txt 2> " + io +
                           "/err.txt";
  const int status = std::system(line.c_str());
  gameprocess::Result result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream out(gameprocess::ReadAll(io + "/out.txt"));
  for (std::string answer; std::getline(out, answer);) result.answers.push_back(nlohmann::json::parse(answer, nullptr, false));
  result.log = gameprocess::ReadAll(io + "/err.txt");
  return result;
}

bool UiHasText(const nlohmann::json& answer, const std::string& text) {
  for (const auto& node : answer.value("ui", nlohmann::json::array())) {
    if (node.value("text", "") == text) return true;
  }
  return false;
}

TEST(PlayCommandTest, ThePlayersRecordReachesTheLocalServiceAndShowsOnTheWorldBoard) {
  const std::string dir = testsupport::MakeTempDir("ww-play-data-");
  const gameprocess::Result run = Play(dir, {"wait 1", "press CountrySelectScreen/Btn-Ok", "wait 0.5",
                                             "text EnterNamePanel/Input-Name Zed", "press EnterNamePanel/Btn-Ok",
                                             "wait 1 real", "press MainBG/Btn-LeaderBoard", "wait 2 real",
                                             "ui Canvas/FreePlayLeaderBoard/Page-Runs"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("local cloud service on http://127.0.0.1:"), std::string::npos) << run.log;
  ASSERT_FALSE(run.answers.empty());
  EXPECT_TRUE(UiHasText(run.answers.back(), "IND-Zed")) << run.answers.back().dump() << run.log;
  ASSERT_TRUE(std::filesystem::exists(dir + "/cloud/cloud.sqlite"));

  // The service ended with the game; started on its own, it still holds the record.
  testsupport::CloudServiceProcess service(dir + "/cloud");
  httplib::Client client("127.0.0.1", service.port());
  const nlohmann::json all = nlohmann::json::parse(client.Get("/PlayerScoreData.json")->body);
  ASSERT_EQ(all.size(), 1u) << all.dump();
  EXPECT_EQ(all.begin().value()["PlayerName"], "IND-Zed");
}

TEST(PlayCommandTest, AConfiguredCloudAddressStartsNoLocalService) {
  const std::string dir = testsupport::MakeTempDir("ww-play-configured-");
  const gameprocess::Result run = Play(dir, {"wait 0.5"}, "WICKETWHEEL_CLOUDBASEURL=http://127.0.0.1:9");
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("using the cloud service at http://127.0.0.1:9"), std::string::npos) << run.log;
  EXPECT_FALSE(std::filesystem::exists(dir + "/cloud"));
}

}  // namespace
