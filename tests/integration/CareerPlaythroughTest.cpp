// The career played end to end through the real game under the automation
// driver: first start, the ladder, a whole match ball by ball with every
// ball's state checked against the innings rules, the result screen and the
// unlock; leaving a match and resuming it; and the same taps giving the same
// match at different frame rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CareerMatch.h"
#include "support/TestEngine.h"

namespace {

using namespace careermatch;

constexpr const char* kSeed = "7";

struct BallRecord {
  std::string outcome;
  int part = -1;
  int scoreAfter = 0;
  int wicketsAfter = 0;
  json labels;
};

struct PlayedMatch {
  std::vector<BallRecord> balls;
  json last;  // the state after the last ball played
  End end = End::None;
};

// When to tap on the wheel just shown (seconds after its sweep began) and,
// optionally, which part that must stop on.
using TapChooser = std::function<Aim(const json& shown, int ball)>;

class CareerPlaythroughTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& dir : dirs_) {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  }

  std::unique_ptr<LiveGame> Launch(int fps = 60) {
    dirs_.push_back(testsupport::MakeTempDir("ww-career-"));
    std::vector<std::string> args = {"--seed", kSeed, "--fps", std::to_string(fps)};
    return std::make_unique<LiveGame>(dirs_.back(), args);
  }

  // A new player on the career ladder.
  std::unique_ptr<LiveGame> NewPlayerOnLadder(int fps = 60) {
    auto game = Launch(fps);
    FirstStart(*game, "AUS", "Rohan");
    EXPECT_TRUE(game->Press("Canvas/MainBG/Btn-Career"));
    EXPECT_EQ(game->State()["screens"], json({"MainBG", "EpisodeScreen"}));
    // Every sub-level shows its difficulty, locked or not.
    const DifficultyTable difficulty = ShippedDifficulty();
    for (const auto& [level, sub] : {std::pair{1, "a"}, std::pair{10, "c"}}) {
      EXPECT_EQ(TextAt(*game, LadderButton(level, sub) + "/Txt-Stars"),
                DifficultyTable::StarsText(difficulty.CareerStars(level, sub)));
    }
    return game;
  }

  static void CloseInfoAndStart(LiveGame& game) {
    ASSERT_TRUE(game.Press("Canvas/MatchInfoScreen/Btn-OK"));
    const json ready = game.State();
    ASSERT_EQ(ready["screens"], json({"MainBG", "EpisodeScreen", "GamePlayCanvas"}));
    EXPECT_TRUE(ready["delivery"]["BtnStart"]);
    EXPECT_FALSE(ready["delivery"]["ShotSelectionCircle"]);
    ASSERT_TRUE(game.Press("BtnStart"));
  }

  // Plays balls until the innings ends (or `maxBalls` balls), checking after
  // each ball the innings, the HUD lines and the ball strip against the rules.
  static PlayedMatch PlayOut(LiveGame& game, const TapChooser& choose, int fps, int maxBalls = 60) {
    PlayedMatch match;
    int deliveries = 0;  // markers used on the strip so far
    for (int ball = 0; ball < maxBalls; ++ball) {
      SCOPED_TRACE("ball " + std::to_string(ball + 1));
      const std::optional<json> shown = WaitForWheelOrResult(game);
      if (!shown) {
        ADD_FAILURE() << "neither a wheel nor the result came";
        return match;
      }
      match.last = *shown;
      if (OnStack(*shown, "LevelCompleteScreen")) {
        ADD_FAILURE() << "the result came while the rules say the innings goes on";
        return match;
      }
      const json& wheel = (*shown)["wheel"];
      EXPECT_EQ(wheel["labels"].size(), 36u);
      for (const json& label : wheel["labels"]) EXPECT_NE(FindOutcome(label), nullptr) << label;

      const Aim aim = choose(*shown, ball);
      TapAfterSweepBegan(game, *shown, aim.delay, fps);
      const json tapped = game.State();
      const json& delivery = tapped["delivery"];
      EXPECT_FALSE(delivery["isRotateArrow"]) << "the tap was not taken";
      const int part = delivery["curArrowStopIndex"];
      if (aim.part >= 0) {
        EXPECT_EQ(part, aim.part);
      }
      const std::string result = delivery["curShotResult"];
      EXPECT_EQ(result, wheel["labels"][part]);
      const Outcome* outcome = FindOutcome(result);
      if (outcome == nullptr) {
        ADD_FAILURE() << "no outcome read: " << result;
        return match;
      }

      Innings want = Innings::From((*shown)["innings"]);
      const End end = want.Apply(*outcome);
      const std::optional<json> after = WaitForWheelOrResult(game);
      if (!after) {
        ADD_FAILURE() << "the ball " << result << " never ended";
        return match;
      }
      match.last = *after;
      const json& innings = (*after)["innings"];
      ExpectInnings(innings, want);
      match.balls.push_back({result, part, innings["CurrentScore"], innings["WktFallen"], wheel["labels"]});

      const json& markers = (*after)["strip"]["markers"];
      EXPECT_EQ((*after)["strip"]["RemainingBallsOnStarting"], deliveries + 1 + want.remainingBalls);
      if (markers.size() > static_cast<size_t>(deliveries)) {
        EXPECT_EQ(markers[deliveries]["text"], outcome->strip);
        EXPECT_FALSE(markers[deliveries]["dot"]);
      } else {
        ADD_FAILURE() << "no strip marker for delivery " << deliveries + 1;
      }
      ++deliveries;
      for (size_t i = static_cast<size_t>(deliveries); i < markers.size(); ++i) {
        if (markers[i]["shown"]) {
          EXPECT_TRUE(markers[i]["dot"]) << "marker " << i + 1 << " is not bowled yet";
        }
      }

      EXPECT_EQ(OnStack(*after, "LevelCompleteScreen"), end != End::None);
      if (end != End::None) {
        match.end = end;
        return match;
      }
      const json& hud = (*after)["delivery"];
      EXPECT_TRUE(hud["requiredText"]["shown"]);
      EXPECT_EQ(hud["requiredText"]["text"], want.RequiredLine());
      EXPECT_EQ(hud["Batsman1Score"]["text"], want.BatsmanLine(1));
      EXPECT_EQ(hud["Batsman2Score"]["text"], want.BatsmanLine(2));
    }
    return match;
  }

  std::vector<std::string> dirs_;
};

// Aims at the outcomes of a script, then at sixes; a label the wheel lacks is
// replaced by the next that it has.
TapChooser Scripted(std::vector<std::string> script) {
  return [script](const json& shown, int ball) {
    std::vector<std::string> wanted;
    if (ball < static_cast<int>(script.size())) wanted.push_back(script[static_cast<size_t>(ball)]);
    for (const char* fallback : {"Six", "Four", "Two", "One", "Zero", "Extra", "Out", "Three"}) wanted.push_back(fallback);
    for (const std::string& label : wanted) {
      if (std::optional<Aim> aim = AimAt(shown["wheel"], label)) return *aim;
    }
    ADD_FAILURE() << "the wheel has no outcome to aim at";
    return Aim{kEarliestTap, -1};
  };
}

int PowerCount(const json& state, int id) {
  for (const json& power : state["profile"]["powers"]) {
    if (power["id"] == id) return power["count"];
  }
  return -1;
}

TEST_F(CareerPlaythroughTest, FirstStartThroughACareerMatchToTheNextSubLevel) {
  auto game = NewPlayerOnLadder();
  LiveGame& g = *game;
  EXPECT_TRUE(Shown(g, LadderButton(1, "b") + "/Img-Lock"));
  const json before = g.State();
  const int coinsBefore = before["profile"]["CoinBalance"];
  const int threeArrowsBefore = PowerCount(before, 1);

  StartSubLevel(g, 1, "a");
  const json situation = g.State()["innings"];
  EXPECT_EQ(TextAt(g, "Canvas/MatchInfoScreen/CareerMode/Txt-CurrentRun"),
            std::to_string(situation["CurrentScore"].get<int>()) + "/" + std::to_string(situation["WktFallen"].get<int>()));
  EXPECT_EQ(TextAt(g, "Canvas/MatchInfoScreen/CareerMode/Txt-RequiredRun"),
            "Need " + std::to_string(situation["requiredRuns"].get<int>()) + " runs");
  CloseInfoAndStart(g);

  // A wicket, a single, an extra, a dot, a two, a second wicket and a single
  // on the last ball of the over, then boundaries to win.
  const PlayedMatch match = PlayOut(g, Scripted({"Out", "One", "Extra", "Zero", "Two", "Out", "One", "Four"}), 60);
  ASSERT_EQ(match.end, End::Won) << "the scripted taps should win the match";
  std::vector<std::string> outcomes;
  for (const BallRecord& b : match.balls) outcomes.push_back(b.outcome);
  EXPECT_GE(std::count(outcomes.begin(), outcomes.end(), "Out"), 1) << "no wicket was played";

  const json& end = match.last;
  const Innings final = Innings::From(end["innings"]);
  EXPECT_TRUE(end["innings"]["IsMatchCompleted"]);
  EXPECT_TRUE(end["innings"]["IsMatchWon"]);
  EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Txt-Result"), final.ResultSentence(End::Won));
  EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Btn-Next/Text"), "NEXT");

  // The reward: 6 coins a ball left and 20 more, and a power of level 1.
  const int coins = 6 * final.remainingBalls + 20;
  EXPECT_EQ(end["profile"]["CoinBalance"], coinsBefore + coins);
  EXPECT_EQ(end["profile"]["coinGivenAfterGame"], coins);
  EXPECT_EQ(end["profile"]["PowerIdAfterGame"], 1);
  EXPECT_EQ(PowerCount(end, 1), threeArrowsBefore + 1);
  EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Reward/Txt-CoinValue"), std::to_string(coins) + " Coins");
  EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Reward/Txt-PowerDesc"), "1 Three Arrows power");
  EXPECT_EQ(end["profile"]["UserLevel"], 1);
  EXPECT_EQ(end["profile"]["UserSubLevel"], "b");

  // Next plays the latest unlocked sub-level, from its start: the start
  // control up, no wheel, even after the old match's next-ball delay.
  ASSERT_TRUE(g.Press("Canvas/LevelCompleteScreen/Btn-Next"));
  g.Wait(2.0);
  const json next = g.State();
  EXPECT_EQ(next["screens"], json({"MainBG", "EpisodeScreen", "GamePlayCanvas", "MatchInfoScreen"}));
  EXPECT_EQ(next["innings"]["CurrentCareerSubLevel"], "b");
  EXPECT_FALSE(next["innings"]["IsMatchCompleted"]);
  EXPECT_TRUE(next["delivery"]["BtnStart"]);
  EXPECT_FALSE(next["delivery"]["ShotSelectionCircle"]);
  EXPECT_FALSE(next["delivery"]["isRotateArrow"]);

  // Back on the ladder, "b" is open and "c" still locked.
  ASSERT_TRUE(g.Press("Canvas/MatchInfoScreen/Btn-OK"));
  g.Do("back");
  ASSERT_TRUE(g.Press("Canvas/PauseScreen/Btn-Yes"));
  EXPECT_EQ(g.State()["screens"], json({"MainBG", "EpisodeScreen"}));
  EXPECT_FALSE(Shown(g, LadderButton(1, "b") + "/Img-Lock"));
  EXPECT_TRUE(Shown(g, LadderButton(1, "c") + "/Img-Lock"));
  const json ladder = g.Do("ui " + LadderButton(1, "b"));
  ASSERT_FALSE(ladder["ui"].empty());
  EXPECT_TRUE(ladder["ui"][0]["interactable"]);
}

TEST_F(CareerPlaythroughTest, ALostMatchCreditsNothingAndRetriesTheSameSubLevel) {
  auto game = NewPlayerOnLadder();
  LiveGame& g = *game;
  const int coinsBefore = g.State()["profile"]["CoinBalance"];
  StartSubLevel(g, 1, "a");
  CloseInfoAndStart(g);
  // Nothing but wickets: all out with balls to spare.
  const PlayedMatch match = PlayOut(g, Scripted(std::vector<std::string>(12, "Out")), 60);
  ASSERT_EQ(match.end, End::AllOut);
  const Innings final = Innings::From(match.last["innings"]);
  EXPECT_GT(final.remainingBalls, 0);
  EXPECT_FALSE(match.last["innings"]["IsMatchWon"]);
  EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Txt-Result"), final.ResultSentence(End::AllOut));
  EXPECT_EQ(TextAt(g, "Canvas/LevelCompleteScreen/Btn-Next/Text"), "RETRY");
  EXPECT_FALSE(Shown(g, "Canvas/LevelCompleteScreen/Reward"));
  EXPECT_EQ(match.last["profile"]["CoinBalance"], coinsBefore);
  EXPECT_EQ(match.last["profile"]["UserSubLevel"], "a");

  // The first result at 1 "a" also announces the first power, over the result.
  EXPECT_EQ(match.last["screens"].back(), "PowerUnlockScreen");
  AcknowledgePowerUnlock(g);
  ASSERT_TRUE(g.Press("Canvas/LevelCompleteScreen/Btn-Next"));
  g.Wait(0.5);
  const json retry = g.State();
  EXPECT_EQ(retry["screens"], json({"MainBG", "EpisodeScreen", "GamePlayCanvas", "MatchInfoScreen"}));
  EXPECT_EQ(retry["innings"]["CurrentCareerSubLevel"], "a");
  EXPECT_EQ(retry["innings"]["WktFallen"], 1);  // the situation afresh: the lost innings was not kept
  EXPECT_EQ(retry["innings"]["remainingBalls"], 12);
}

// Figures of an innings that a resume must bring back.
void ExpectResumed(const json& resumed, const json& left) {
  for (const char* key : {"CurrentScore", "WktFallen", "currentBalls", "remainingBalls", "requiredRuns", "Target",
                          "Batsman1Score", "Batsman2Score", "Batsman1BallFaced", "Batsman2BallFaced"}) {
    EXPECT_EQ(resumed[key], left[key]) << key;
  }
  // Each batsman comes back on his own figures, and the first slot takes strike.
  EXPECT_EQ(resumed["Batsman1Type"], left["Batsman1Type"]);
  EXPECT_EQ(resumed["Batsman2Type"], left["Batsman2Type"]);
  EXPECT_EQ(resumed["BatsmanOnstrike"], 1);
}

TEST_F(CareerPlaythroughTest, LeavingThroughThePauseDialogResumesTheInnings) {
  auto game = NewPlayerOnLadder();
  LiveGame& g = *game;
  StartSubLevel(g, 1, "a");
  CloseInfoAndStart(g);
  const PlayedMatch firstPart = PlayOut(g, Scripted({"Out", "One", "Zero"}), 60, 3);
  ASSERT_EQ(firstPart.balls.size(), 3u);
  ASSERT_EQ(firstPart.end, End::None);

  // Leaving works only while the wheel turns and input is open.
  std::optional<json> shown = WaitForWheelOrResult(g);
  ASSERT_TRUE(shown.has_value());
  g.Wait(1.1);
  json leftNow = g.State()["innings"];
  const struct {
    const char* how;
    std::function<void()> leave;
  } ways[] = {
      {"back key", [&] { g.Do("back"); }},
      {"pause control, No first",
       [&] {
         ASSERT_TRUE(g.Press("BtnPause"));
         // A touch on the question is the question's: the arrow under it turns on.
         g.Do("tap");
         const json paused = g.State();
         EXPECT_TRUE(paused["delivery"]["isRotateArrow"]);
         EXPECT_EQ(paused["innings"]["remainingBalls"], leftNow["remainingBalls"]);
         ASSERT_TRUE(g.Press("Canvas/PauseScreen/Btn-No"));
         EXPECT_EQ(g.State()["screens"], json({"MainBG", "EpisodeScreen", "GamePlayCanvas"}));
         ASSERT_TRUE(g.Press("BtnPause"));
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    way.leave();
    ASSERT_EQ(g.State()["screens"], json({"MainBG", "EpisodeScreen", "GamePlayCanvas", "PauseScreen"}));
    ASSERT_TRUE(g.Press("Canvas/PauseScreen/Btn-Yes"));
    const json out = g.State();
    EXPECT_EQ(out["screens"], json({"MainBG", "EpisodeScreen"}));
    EXPECT_FALSE(out["modes"]["IsLeagueGame"]);
    const json prefs = g.Do("prefs")["prefs"];
    EXPECT_EQ(prefs["Local_CurrentScore"], leftNow["CurrentScore"]);
    EXPECT_EQ(prefs["Local_WktFallen"], leftNow["WktFallen"]);
    EXPECT_EQ(prefs["Local_RemainingBalls"], leftNow["remainingBalls"]);

    StartSubLevel(g, 1, "a");
    const json resumed = g.State();
    ExpectResumed(resumed["innings"], leftNow);
    EXPECT_EQ(TextAt(g, "Canvas/MatchInfoScreen/CareerMode/Txt-RemainingBalls"),
              "Remaining balls : " + std::to_string(leftNow["remainingBalls"].get<int>()));
    // A fresh strip for the balls left.
    int shownMarkers = 0;
    for (const json& marker : resumed["strip"]["markers"]) {
      if (!marker["shown"]) continue;
      ++shownMarkers;
      EXPECT_TRUE(marker["dot"]);
      EXPECT_EQ(marker["text"], "");
    }
    EXPECT_EQ(shownMarkers, leftNow["remainingBalls"].get<int>());

    // The resumed innings plays on by the same rules.
    CloseInfoAndStart(g);
    const PlayedMatch more = PlayOut(g, Scripted({"One"}), 60, 1);
    ASSERT_EQ(more.balls.size(), 1u);
    ASSERT_EQ(more.end, End::None);
    shown = WaitForWheelOrResult(g);
    ASSERT_TRUE(shown.has_value());
    g.Wait(1.1);
    leftNow = g.State()["innings"];
  }
}

// Taps at fixed times after each sweep began, in parts of the wheel swept:
// the first from the fresh arrow stops mid-part, and every later one sweeps
// whole parts on from there, so no stop lies on a border between parts.
TapChooser FixedTimes() {
  static const std::vector<double> parts = {31.5, 36, 45, 30, 48, 39, 54, 33, 42, 51};
  return [](const json& shown, int ball) {
    const double speed = shown["wheel"]["AnimationSpeed"].get<double>();
    return Aim{parts[static_cast<size_t>(ball) % parts.size()] * 10.0 / speed, -1};
  };
}

TEST_F(CareerPlaythroughTest, TheSameTapsGiveTheSameMatchAtAnyFrameRate) {
  std::vector<PlayedMatch> played;
  std::vector<std::string> sentences;
  for (int fps : {30, 144}) {
    SCOPED_TRACE(std::to_string(fps) + " frames a second");
    auto game = NewPlayerOnLadder(fps);
    StartSubLevel(*game, 1, "a");
    CloseInfoAndStart(*game);
    played.push_back(PlayOut(*game, FixedTimes(), fps));
    ASSERT_NE(played.back().end, End::None);
    sentences.push_back(TextAt(*game, "Canvas/LevelCompleteScreen/Txt-Result"));
  }
  ASSERT_EQ(played.size(), 2u);
  EXPECT_GE(played[0].balls.size(), 2u);
  ASSERT_EQ(played[0].balls.size(), played[1].balls.size());
  for (size_t i = 0; i < played[0].balls.size(); ++i) {
    SCOPED_TRACE("ball " + std::to_string(i + 1));
    EXPECT_EQ(played[0].balls[i].outcome, played[1].balls[i].outcome);
    EXPECT_EQ(played[0].balls[i].part, played[1].balls[i].part);
    EXPECT_EQ(played[0].balls[i].scoreAfter, played[1].balls[i].scoreAfter);
    EXPECT_EQ(played[0].balls[i].wicketsAfter, played[1].balls[i].wicketsAfter);
    EXPECT_EQ(played[0].balls[i].labels, played[1].balls[i].labels);
  }
  EXPECT_EQ(sentences[0], sentences[1]);
  EXPECT_EQ(played[0].end, played[1].end);
}

}  // namespace
