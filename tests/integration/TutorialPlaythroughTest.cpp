// A new player's first minutes through the real game: the tutorial walks
// them through challenge 1 (one control lifted above the overlay at each
// step, the hand on it), the result, and the timed tour of the menu, during
// which the menu's buttons do nothing; then free play of 3 overs to its end.
// A game started again after the tutorial never shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ModeMatch.h"
#include "support/TestEngine.h"

namespace {

using namespace modematch;
using careermatch::FirstStart;
using careermatch::TextAt;

constexpr const char* kSeed = "11";
// Half the frames of the other tests: these runs are long in game time, and
// the same taps give the same innings at any frame rate.
constexpr int kTutorialFps = 30;

class TutorialPlaythroughTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::MakeTempDir("ww-tutorial-"); }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::unique_ptr<LiveGame> Launch() {
    return std::make_unique<LiveGame>(dir_,
                                      std::vector<std::string>{"--seed", kSeed, "--fps", std::to_string(kTutorialFps)});
  }

  // The one control lifted above the overlay, with the hand's fingertip on
  // it, turned as the step says (degrees, read back in [0, 360)).
  static void ExpectLiftedWithHand(const json& tutorial, const std::string& path, double turn) {
    ASSERT_TRUE(tutorial["shown"]);
    ASSERT_EQ(tutorial["lifted"].size(), 1u) << tutorial["lifted"].dump();
    const json& lifted = tutorial["lifted"][0];
    EXPECT_EQ(lifted["path"], path);
    const json& hand = tutorial["hand"];
    ASSERT_TRUE(hand["shown"]);
    const double x = hand["tip"][0], y = hand["tip"][1];
    const double left = lifted["rect"][0], bottom = lifted["rect"][1];
    const double width = lifted["rect"][2], height = lifted["rect"][3];
    EXPECT_TRUE(x > left && x < left + width && y > bottom && y < bottom + height)
        << "the hand points at " << x << "," << y << ", off " << lifted.dump();
    EXPECT_NEAR(hand["turn"].get<double>(), turn, 0.5);
  }

  // Whether a real touch would reach the button (the driver reports what
  // lies over it).
  static bool Touchable(LiveGame& g, const std::string& path) {
    const json answer = g.Do("ui " + path);
    return answer.contains("ui") && !answer["ui"].empty() && answer["ui"][0].value("interactable", false);
  }

  // Challenge 1 (8 runs in 6 balls) through the walkthrough: a six and a
  // four complete it; Back on the result goes to the menu tour.
  static void WalkThroughChallengeOne(LiveGame& g) {
    json t = g.State()["tutorial"];
    ExpectLiftedWithHand(t, "Canvas/MainBG/Btn-Challenge", 270.0);
    EXPECT_TRUE(t["catchesTouches"]);
    EXPECT_TRUE(Touchable(g, "Canvas/MainBG/Btn-Challenge"));
    EXPECT_FALSE(Touchable(g, "Canvas/MainBG/Btn-Career")) << "only the lifted control takes a touch";
    EXPECT_FALSE(Touchable(g, "Canvas/MainBG/Btn-Store"));
    g.Do("back");  // the step cannot be left by the back key
    EXPECT_EQ(g.State()["screens"], json({"MainBG"}));

    ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-Challenge"));
    json s = g.State();
    ASSERT_EQ(s["screens"], json({"MainBG", "ChallengeModeScreen"}));
    ExpectLiftedWithHand(s["tutorial"], ChallengeEntry(1), 180.0);
    EXPECT_TRUE(Touchable(g, ChallengeEntry(1)));
    EXPECT_FALSE(Touchable(g, "Canvas/ChallengeModeScreen/Btn-Back"));

    ASSERT_TRUE(g.Press(ChallengeEntry(1)));
    g.Wait(0.5);
    s = g.State();
    ASSERT_EQ(s["screens"], json({"MainBG", "ChallengeModeScreen", "GamePlayCanvas", "MatchInfoScreen"}));
    EXPECT_FALSE(s["tutorial"]["hand"]["shown"]);
    EXPECT_EQ(TextAt(g, "Canvas/MatchInfoScreen/ChallengeMode/Txt-TargetChallenge"), "Hit 8 runs");

    ASSERT_TRUE(g.Press("Canvas/MatchInfoScreen/Btn-OK"));
    ExpectLiftedWithHand(g.State()["tutorial"], "Canvas/GamePlayCanvas/BtnStart", 180.0);
    EXPECT_TRUE(Touchable(g, "Canvas/GamePlayCanvas/BtnStart"));
    EXPECT_FALSE(Touchable(g, "Canvas/GamePlayCanvas/BtnPause"));

    ASSERT_TRUE(g.Press("BtnStart"));
    g.Wait(0.2);
    t = g.State()["tutorial"];
    EXPECT_EQ(t["caption"]["text"], "Click Anywhere on the screen to stop the arrow.");
    EXPECT_TRUE(t["caption"]["shown"]);
    EXPECT_FALSE(t["hand"]["shown"]);
    EXPECT_FALSE(t["catchesTouches"]) << "the tap must reach the arrow";
    EXPECT_EQ(t["lifted"].size(), 4u) << "the wheel's four layers: " << t["lifted"].dump();

    // Touches reach the wheel through the overlay, but the power bar takes none.
    for (int i = 0; i < 30 && !g.State()["canInput"].get<bool>(); ++i) g.Wait(0.05);
    const json ready = g.State();
    ASSERT_TRUE(ready["canInput"]);
    ASSERT_TRUE(ready["powerBar"]["shown"]);
    g.Press("Canvas/GamePlayCanvas/ShotSelectionCircle/Powers/Bar/Power-1");
    const json pressed = g.State();
    EXPECT_EQ(pressed["profile"]["powers"], ready["profile"]["powers"]) << "a power was spent during the tutorial";
    EXPECT_FALSE(pressed["delivery"]["isAnyPowerUsedInCurrentBall"]);
    EXPECT_TRUE(pressed["powerBar"]["shown"]);

    std::optional<Ball> ball = PlayBall(g, "Six", kTutorialFps);
    ASSERT_TRUE(ball.has_value());
    t = ball->after["tutorial"];
    EXPECT_EQ(t["overlayAlpha"], 15);
    EXPECT_FALSE(t["caption"]["shown"]);
    EXPECT_TRUE(t["lifted"].empty());
    ball = PlayBall(g, "Four", kTutorialFps);
    ASSERT_TRUE(ball.has_value());
    ASSERT_TRUE(OnStack(ball->after, "LevelCompleteScreen"));
    EXPECT_TRUE(ball->after["challenge"]["IsChallengeComplete"]);
    EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Btn-Next/Text"), "NEXT");
    EXPECT_TRUE(careermatch::Shown(g, "Canvas/LevelCompleteScreen/Reward"));
    EXPECT_EQ(ball->after["profile"]["ChallengeLevel"], 2);
    t = ball->after["tutorial"];
    ExpectLiftedWithHand(t, "Canvas/LevelCompleteScreen/Btn-Back", 180.0);
    EXPECT_EQ(t["overlayAlpha"], 210);
    EXPECT_TRUE(t["catchesTouches"]);
    EXPECT_TRUE(Touchable(g, "Canvas/LevelCompleteScreen/Btn-Back"));
    EXPECT_FALSE(Touchable(g, "Canvas/LevelCompleteScreen/Btn-Next"));

    ASSERT_TRUE(g.Press("Canvas/LevelCompleteScreen/Btn-Back"));
    g.Wait(0.3);
  }

  // The tour, one menu button every two seconds; true once it is over.
  static void TourTheMenu(LiveGame& g) {
    json s = g.State();
    ASSERT_EQ(s["screens"], json({"MainBG"}));
    EXPECT_EQ(s["tutorial"]["TutorialPopupMode"], "Career");
    EXPECT_TRUE(s["tutorial"]["isButtonInputFalse"]);
    ExpectLiftedWithHand(s["tutorial"], "Canvas/MainBG/Btn-Career", 270.0);
    EXPECT_EQ(s["tutorial"]["caption"]["text"], "Build your cricket career and unlock new powers.");

    // While the tour runs no mode or menu button opens anything.
    for (const char* button : {"Btn-Career", "Btn-Challenge", "Btn-FreePlay", "Btn-WorldCup", "Btn-Live", "Btn-Store",
                               "Btn-Stats", "Btn-LeaderBoard"}) {
      g.Press(std::string("Canvas/MainBG/") + button);
      EXPECT_EQ(g.State()["screens"], json({"MainBG"})) << button << " opened a screen during the tour";
    }

    const struct {
      const char* mode;
      const char* button;
      double turn;
      const char* caption;
    } steps[] = {
        {"Challenge", "Btn-Challenge", 270.0, "Take up different challenges."},
        {"FreePlay", "Btn-FreePlay", 270.0, "Be the best in 3 & 5 overs play."},
        {"WorldCup", "Btn-WorldCup", 270.0, "Make your favourite team win the world cup 2019."},
        {"Store", "Btn-Store", 180.0, "Store for purchase power and accessories."},
        {"PlayerStat", "Btn-Stats", 180.0, "See your personal stats here."},
        {"LeaderBoard", "Btn-LeaderBoard", 180.0, "Leaderboard for best 100 players world wide."},
    };
    for (const auto& step : steps) {
      SCOPED_TRACE(step.mode);
      g.Wait(2.0);
      const json t = g.State()["tutorial"];
      EXPECT_EQ(t["TutorialPopupMode"], step.mode);
      ExpectLiftedWithHand(t, std::string("Canvas/MainBG/") + step.button, step.turn);
      EXPECT_EQ(t["caption"]["text"], step.caption);
    }
    g.Wait(2.0);
    s = g.State();
    EXPECT_FALSE(s["tutorial"]["shown"]);
    EXPECT_EQ(s["tutorial"]["TutorialPopupMode"], "TutorialOver");
    EXPECT_FALSE(s["tutorial"]["isButtonInputFalse"]);
    EXPECT_TRUE(s["tutorial"]["lifted"].empty());
    EXPECT_EQ(g.Do("prefs")["prefs"]["IsTutorialDone"], 1);
  }

  std::string dir_;
};

struct InningsEnd {
  int legalBalls = 0;
  json last;
};

// Plays a free-play innings to its end from the script, then dots; every
// ball before the last must leave the innings going.
InningsEnd PlayFreePlayOut(LiveGame& g, const std::vector<std::string>& script) {
  InningsEnd end;
  for (size_t i = 0; i < 40; ++i) {
    SCOPED_TRACE("ball " + std::to_string(i + 1));
    const std::string aim = i < script.size() ? script[i] : "Zero";
    const std::optional<Ball> ball = PlayBall(g, aim, kTutorialFps);
    if (!ball) return end;
    EXPECT_EQ(ball->outcome, aim);
    if (ball->outcome != "Extra") ++end.legalBalls;
    end.last = ball->after;
    if (Ended(end.last)) return end;
  }
  ADD_FAILURE() << "the innings did not end";
  return end;
}

TEST_F(TutorialPlaythroughTest, ChallengeOneWithTheTutorialThenAThreeOverInnings) {
  auto game = Launch();
  LiveGame& g = *game;
  FirstStart(g, "AUS", "Rohan");
  WalkThroughChallengeOne(g);
  TourTheMenu(g);
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-Career"));
  EXPECT_EQ(g.State()["screens"], json({"MainBG", "EpisodeScreen"})) << "the buttons work again after the tour";
  g.Do("back");

  // Free play, first visit: neither length has been played.
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-FreePlay"));
  ASSERT_EQ(g.State()["screens"], json({"MainBG", "FreePlayScreen"}));
  EXPECT_TRUE(careermatch::Shown(g, "Canvas/FreePlayScreen/Card-3/Txt-YetToPlayGame"));
  EXPECT_FALSE(careermatch::Shown(g, "Canvas/FreePlayScreen/Card-3/Txt-Last5Score"));
  EXPECT_TRUE(careermatch::Shown(g, "Canvas/FreePlayScreen/Card-5/Txt-YetToPlayGame"));

  ASSERT_TRUE(g.Press("Canvas/FreePlayScreen/Card-3/Btn-Play"));
  g.Wait(0.5);
  json s = g.State();
  ASSERT_EQ(s["screens"], json({"MainBG", "FreePlayScreen", "GamePlayCanvas", "MatchInfoScreen"}));
  EXPECT_TRUE(s["modes"]["IsFreePlayGame"]);
  EXPECT_EQ(s["innings"]["remainingBalls"], 18);
  EXPECT_EQ(s["innings"]["MyTeam"], "AUS");
  EXPECT_NE(s["innings"]["OppTeam"], "AUS");
  EXPECT_EQ(TextAt(g, "Canvas/MatchInfoScreen/FreePlayMode/Txt-Info"),
            "Score more runs in next 3 overs to top the leaderboard");
  CloseInfoAndStart(g);

  // An extra, a wicket, boundaries and singles: 18 legal balls, then the end.
  const InningsEnd first =
      PlayFreePlayOut(g, {"Four", "Extra", "One", "Out", "Six", "Two", "Four", "Zero", "One", "Six", "Four", "One"});
  ASSERT_TRUE(Ended(first.last));
  EXPECT_EQ(first.legalBalls, 18);
  const int score = first.last["innings"]["CurrentScore"];
  EXPECT_EQ(first.last["innings"]["currentBalls"], 18);
  g.Wait(1.5);  // the match screen closes a second after the last ball
  s = g.State();
  EXPECT_EQ(s["screens"], json({"MainBG", "FreePlayScreen"}));
  EXPECT_EQ(TextAt(g, "Canvas/FreePlayScreen/Card-3/Txt-Last5Score"), "Your last score");
  EXPECT_EQ(TextAt(g, "Canvas/FreePlayScreen/Card-3/Txt-Score"), std::to_string(score));
  EXPECT_EQ(TextAt(g, "Canvas/FreePlayScreen/Card-3/Txt-BestScore"), "Best score : " + std::to_string(score));
  EXPECT_TRUE(careermatch::Shown(g, "Canvas/FreePlayScreen/Card-5/Txt-YetToPlayGame"));
  json prefs = g.Do("prefs")["prefs"];
  EXPECT_EQ(prefs["3OversHighScore"], score);
  EXPECT_EQ(prefs["FreeScore1st_3Overs"], score);
  EXPECT_EQ(prefs["FreePlayHighScore"], score);
  EXPECT_EQ(prefs["Free_3_CurrentScore"], 0) << "a finished innings leaves nothing to resume";

  // A worse innings, all out: the best is kept, the last scores grow.
  ASSERT_TRUE(g.Press("Canvas/FreePlayScreen/Card-3/Btn-Play"));
  g.Wait(0.5);
  EXPECT_EQ(g.State()["screens"], json({"MainBG", "FreePlayScreen", "GamePlayCanvas", "MatchInfoScreen"}))
      << "a finished innings offers no resume";
  CloseInfoAndStart(g);
  const InningsEnd second = PlayFreePlayOut(g, std::vector<std::string>(10, "Out"));
  ASSERT_TRUE(Ended(second.last));
  EXPECT_EQ(second.last["innings"]["WktFallen"], 10);
  EXPECT_EQ(second.legalBalls, 10) << "ten wickets end the innings";
  g.Wait(1.5);
  EXPECT_EQ(TextAt(g, "Canvas/FreePlayScreen/Card-3/Txt-Last5Score"), "Your last 2 score");
  EXPECT_EQ(TextAt(g, "Canvas/FreePlayScreen/Card-3/Txt-Score"), "0, " + std::to_string(score));
  prefs = g.Do("prefs")["prefs"];
  EXPECT_EQ(prefs["3OversHighScore"], score);
  EXPECT_EQ(prefs["FreeScore2nd_3Overs"], score);
}

TEST_F(TutorialPlaythroughTest, AGameStartedAgainAfterTheTutorialShowsNoTutorial) {
  {
    auto game = Launch();
    FirstStart(*game, "IND", "Asha");
    WalkThroughChallengeOne(*game);
    TourTheMenu(*game);
  }
  auto again = Launch();
  LiveGame& g = *again;
  const json s = g.State();
  EXPECT_EQ(s["screens"], json({"MainBG"}));
  EXPECT_FALSE(s["tutorial"]["shown"]);
  EXPECT_FALSE(s["tutorial"]["isButtonInputFalse"]);
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-Challenge"));
  const json ladder = g.State();
  EXPECT_EQ(ladder["screens"], json({"MainBG", "ChallengeModeScreen"}));
  EXPECT_FALSE(ladder["tutorial"]["shown"]);
  EXPECT_TRUE(ladder["tutorial"]["lifted"].empty());
  // The ladder as the first run left it: challenge 2 is the latest.
  EXPECT_EQ(ladder["profile"]["ChallengeLevel"], 2);
  EXPECT_EQ(TextAt(g, ChallengeEntry(2) + "/Txt-State"), "PLAY");
  EXPECT_EQ(TextAt(g, ChallengeEntry(1) + "/Txt-State"), "\u2713");
  // Each entry shows its difficulty as the shipped table has it.
  const DifficultyTable difficulty = careermatch::ShippedDifficulty();
  for (int level : {1, 12, 40}) {
    EXPECT_EQ(TextAt(g, ChallengeEntry(level) + "/Txt-Stars"), DifficultyTable::StarsText(difficulty.ChallengeStars(level)));
  }
  EXPECT_NE(difficulty.ChallengeStars(12), difficulty.ChallengeStars(1));
}

}  // namespace
