// Every play event reaching the cloud service's counts, through the real
// game under the automation driver and the real service on loopback: a shop
// purchase, a career match won with a power used in it, a challenge, a
// free-play innings and a world cup match played to its end, each a few
// balls; the day's counts per event name are then exactly what was played.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EconomyGame.h"
#include "ModeMatch.h"
#include "online/AnalyticsEvent.h"
#include "support/ChallengeLadder.h"
#include "support/CloudServiceProcess.h"
#include "support/ProvenScores.h"
#include "support/TestEngine.h"
#include "support/WorldCupTestGame.h"

namespace {

using careermatch::OnStack;
using economy::LiveGame;
using nlohmann::json;
using testsupport::CloudServiceProcess;
using Counts = std::map<std::string, long long>;

// Back down the screen stack to the main menu, as a player does.
void BackToMenu(LiveGame& g) {
  for (int i = 0; i < 4; ++i) {
    const json screens = g.State()["screens"];
    if (screens == json({"MainBG"})) return;
    const std::string top = screens.back();
    ASSERT_TRUE(g.Press("Canvas/" + top + "/Btn-Back")) << "no way back from " << top;
  }
  ASSERT_EQ(g.State()["screens"], json({"MainBG"}));
}

// Plays balls aimed at the first label the wheel offers until the match's
// result screen.
void PlayToTheEnd(LiveGame& g, const std::vector<std::string>& labels, int maxBalls, int firstBallPower = 0) {
  for (int ball = 0; ball < maxBalls; ++ball) {
    SCOPED_TRACE("ball " + std::to_string(ball + 1));
    const std::optional<economy::Ball> played =
        economy::PlayBall(g, ball == 0 ? firstBallPower : 0, economy::AimAtAny(labels));
    ASSERT_TRUE(played.has_value());
    if (modematch::Ended(played->after)) return;
  }
  FAIL() << "the match did not end in " << maxBalls << " balls";
}

Counts ServiceCounts(const std::string& serviceDataDir) {
  const auto counts = testsupport::ServiceStore(serviceDataDir)->AnalyticsCounts(AnalyticsEvent::Today());
  return Counts(counts.begin(), counts.end());
}

class PlayEventsCountedTest : public ::testing::Test {
 protected:
  void TearDown() override {  // after the game and the service have ended
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string root_ = testsupport::MakeTempDir("ww-play-events-");
};

TEST_F(PlayEventsCountedTest, EveryEventOfAPlayThroughIsCountedByTheService) {
  CloudServiceProcess service(root_ + "/cloud", {"--reads-per-second", "1000", "--read-burst", "1000"});

  const std::string dir = root_ + "/game";
  std::filesystem::create_directories(dir);
  // The ladder first: writing it creates the other data files as a first start does.
  testsupport::WriteChallengeLadder(dir, testsupport::ChallengeLevel(1, true, "Run", 4, 2) +
                                             testsupport::ChallengeLevel(2, false, "Run", 6, 6));
  economy::ProfileSetup setup;
  setup.level = 5;  // every power open
  economy::PreparePlayer(dir, setup);
  testsupport::MarkTutorialDone(dir);
  const worldcuptest::TestCup cup = worldcuptest::FiveTeamCup();
  worldcuptest::StoreDataFile(dir, "TournamentData.xml", cup.Xml());
  worldcuptest::StoreDataFile(dir, "TournamentPointData.xml", cup.PointsXml());
  std::ofstream(dir + "/settings.json") << json{{"cloudBaseUrl", service.url()}}.dump();
  LiveGame g(dir, {"--seed", "7", "--fps", std::to_string(modematch::kFps)});

  // A power bought in the shop.
  SCOPED_TRACE("shop");
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-Store"));
  ASSERT_TRUE(g.Press("Canvas/ShopScreen/PowerPanel/ScrollPanel/ScrollContent/Power-1/Btn-Buy"));
  ASSERT_EQ(g.State()["profile"]["CoinBalance"], setup.coins - economy::kPowerPrices[0]);
  BackToMenu(g);

  // A career match chased down (15 off 12 balls), Double Up spent on its first ball.
  SCOPED_TRACE("career");
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-Career"));
  careermatch::StartSubLevel(g, 1, "a");
  modematch::CloseInfoAndStart(g);
  PlayToTheEnd(g, {"Six", "Four", "Three"}, 12, 3);
  ASSERT_TRUE(g.State()["innings"]["IsMatchWon"]);
  careermatch::AcknowledgePowerUnlock(g);
  BackToMenu(g);

  // A challenge of 4 runs in 2 balls, met on the first.
  SCOPED_TRACE("challenge");
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-Challenge"));
  ASSERT_TRUE(g.Press(modematch::ChallengeEntry(1)));
  g.Wait(0.5);
  modematch::CloseInfoAndStart(g);
  PlayToTheEnd(g, {"Four", "Six"}, 2);
  ASSERT_TRUE(OnStack(g.State(), "LevelCompleteScreen"));
  BackToMenu(g);

  // A 3-over free-play innings given away a wicket a ball.
  SCOPED_TRACE("free play");
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-FreePlay"));
  ASSERT_TRUE(g.Press("Canvas/FreePlayScreen/Card-3/Btn-Play"));
  g.Wait(0.5);
  modematch::CloseInfoAndStart(g);
  bool ended = false;
  for (int ball = 0; ball < 18 && !ended; ++ball) {  // it ends by leaving the match screen
    const std::optional<modematch::Ball> played = modematch::PlayBall(g, "Out");
    ASSERT_TRUE(played.has_value()) << "ball " << ball + 1;
    ended = modematch::Ended(played->after);
  }
  ASSERT_TRUE(ended) << "the innings did not end";
  BackToMenu(g);

  // The world cup's first match played out (one over of dot balls), not skipped.
  SCOPED_TRACE("world cup");
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-WorldCup"));
  ASSERT_TRUE(g.Press("Canvas/TournamentEpisodeScreen/LevelContainer/Match-1/Btn-Play"));
  g.Wait(0.5);
  ASSERT_TRUE(g.Press("Canvas/DLSInfoScreen/Btn-OK"));
  ASSERT_TRUE(g.Press("BtnStart"));
  PlayToTheEnd(g, {"Zero", "One"}, 12);
  ASSERT_TRUE(OnStack(g.State(), "LevelCompleteScreen"));
  BackToMenu(g);

  // The menu's five mode buttons and one of each play event; the session's
  // start (its end is sent by a later start).
  const Counts played{{"Button_Click", 5}, {"Challenges", 1},       {"FreePlay_HighScore", 1},
                      {"Level_Complete", 1}, {"Power_Use", 1},      {"Progression", 1},
                      {"Tournament_Matches", 1}, {"User_Purchase", 1}};
  Counts counted;
  for (int i = 0; i < 120 && counted != played; ++i) {  // network answers take real time
    g.Do("wait 0.25 real");
    counted = ServiceCounts(service.dataDir());
  }
  EXPECT_EQ(counted, played);
}

}  // namespace
