// The five powers played in a real career match under the automation driver:
// each spent once, its use counted and saved, its effect seen in the state
// (three arrows on the wheel, a relabelled wheel, doubled runs, an extra
// ball, a dropped catch); the bar's order by stock and lock; a press after
// the tap ignored; the batting totals kept and shown; and a power opened by
// the career announced once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EconomyGame.h"
#include "support/TestEngine.h"

namespace {

using namespace economy;
using careermatch::OnStack;
using careermatch::TextAt;

double Weight(const std::string& label) {
  static const std::vector<std::pair<std::string, double>> kWeights = {
      {"Zero", 0.5}, {"One", 1}, {"Two", 2}, {"Three", 3}, {"Four", 4}, {"Six", 6}, {"Extra", 1.5}, {"Out", 0}};
  for (const auto& [name, weight] : kWeights) {
    if (name == label) return weight;
  }
  return -1.0;
}

// The part under an arrow turned to z degrees.
int PartUnder(double z) { return careermatch::PartAtTravel(360.0 - z); }

int Runs(const json& before, const json& after) {
  return after["innings"]["CurrentScore"].get<int>() - before["innings"]["CurrentScore"].get<int>();
}

// The strip's marker of the ball just played: the one before the first
// marker still waiting.
const json& PlayedMarker(const json& state) {
  const json& markers = state["strip"]["markers"];
  size_t last = 0;
  for (size_t i = 0; i < markers.size(); ++i) {
    if (markers[i]["shown"] && !markers[i]["dot"]) last = i;
  }
  return markers[last];
}

// An "Out" part whose shot a fielder can catch: one of the four boundary
// fielders stands in its chunk or up to two beyond, or one of the ring in it
// or next to it, as the staging looks for its catcher.
careermatch::Aim CatchableWicket(const json& state) {
  const json& fielders = state["field"]["fielders"];
  const auto catchable = [&](int part) {
    if (state["wheel"]["labels"][part] != "Out") return false;
    for (size_t i = 0; i < fielders.size(); ++i) {
      const int chunk = fielders[i].value("chunk", -100);
      const int d = ((chunk - part) % 36 + 36) % 36;
      const bool boundary = i < 4;
      if (boundary ? (d == 0 || d == 1 || d == 2 || d == 34) : (d == 0 || d == 1 || d == 35)) return true;
    }
    return false;
  };
  const std::optional<careermatch::Aim> aim = careermatch::AimAtPart(state["wheel"], catchable);
  EXPECT_TRUE(aim.has_value()) << "no wicket on this wheel could be caught";
  return aim.value_or(careermatch::Aim{careermatch::kEarliestTap, -1});
}

class PowersInPlayTest : public EconomyTest {
 protected:
  std::unique_ptr<LiveGame> Launch(const ProfileSetup& setup) {
    return std::make_unique<LiveGame>(NewPlayer(setup, "ww-powers-"), std::vector<std::string>{"--seed", "7"});
  }

  static void StartCareerMatch(LiveGame& game, int level, const std::string& sub) {
    ASSERT_TRUE(game.Press("Canvas/MainBG/Btn-Career"));
    careermatch::StartSubLevel(game, level, sub);
    ASSERT_TRUE(game.Press("Canvas/MatchInfoScreen/Btn-OK"));
    ASSERT_TRUE(game.Press("BtnStart"));
  }
};

struct PowerCase {
  const char* name;
  int power;
  std::function<std::optional<careermatch::Aim>(const json&)> aim;
  bool marked;  // the over strip's power mark on the ball
  std::function<void(const Ball&)> check;
};

TEST_F(PowersInPlayTest, EachPowerIsSpentOnceAndShowsItsEffect) {
  ProfileSetup setup;
  setup.level = 5;  // every power open
  setup.stocks = {2, 2, 2, 2, 2};
  auto game = Launch(setup);
  LiveGame& g = *game;
  StartCareerMatch(g, 1, "a");

  const PowerCase cases[] = {
      {"ExtraBall", 4, AimAtAny({"Zero", "One", "Extra"}), false,
       [](const Ball& b) {
         const int left = b.shown["innings"]["remainingBalls"];
         EXPECT_EQ(b.beforeTap["innings"]["remainingBalls"], left + 1) << "one more ball at once";
         EXPECT_EQ(b.beforeTap["strip"]["RemainingBallsOnStarting"], b.shown["strip"]["RemainingBallsOnStarting"].get<int>() + 1);
         EXPECT_NE(b.beforeTap["delivery"]["requiredText"]["text"].get<std::string>().find(std::to_string(left + 1) + " balls"),
                   std::string::npos);
         EXPECT_EQ(b.after["innings"]["remainingBalls"], left) << "the ball played was the one given";
         EXPECT_FALSE(b.tapped["delivery"]["isAnyPowerUsedInCurrentBall"]);
         EXPECT_FALSE(b.after["strip"]["markers"].back()["glow"]) << "the ball given is not marked";
       }},
      {"Misfield", 5, [](const json& s) { return std::optional(CatchableWicket(s)); }, true,
       [](const Ball& b) {
         EXPECT_EQ(b.tapped["delivery"]["curShotResult"], "Out");
         EXPECT_TRUE(b.catchDropped) << "the catch was not dropped";
         EXPECT_EQ(b.after["innings"]["WktFallen"], b.shown["innings"]["WktFallen"]) << "a wicket counted";
         EXPECT_EQ(Runs(b.shown, b.after), 0);
         EXPECT_EQ(PlayedMarker(b.after)["text"], "0") << "a dot ball";
       }},
      {"SuperShot", 2, AimAtAny({"Four", "Six"}), true,
       [](const Ball& b) {
         const json& before = b.shown["wheel"]["labels"];
         const json& after = b.beforeTap["wheel"]["labels"];
         for (int i = 0; i < 36; ++i) {
           const std::string was = before[i];
           const std::string want = (was == "Zero" || was == "One" || was == "Two" || was == "Three") ? "Four"
                                    : was == "Four"                                                  ? "Six"
                                                                                                     : was;
           EXPECT_EQ(after[i], want) << "part " << i << " was " << was;
         }
         EXPECT_TRUE(b.beforeTap["powerBar"]["superShotEffect"]) << "no burst of stars";
       }},
      {"ThreeArrows", 1, AimAtAny({"Out", "Zero"}), true,
       [](const Ball& b) {
         const json& wheel = b.tapped["wheel"];
         ASSERT_EQ(b.beforeTap["wheel"]["extraArrows"].size(), 2u) << "three arrows on the wheel";
         ASSERT_EQ(wheel["extraArrows"].size(), 2u);
         std::string best = wheel["labels"][PartUnder(wheel["arrowZ"])];
         for (const json& extra : wheel["extraArrows"]) {
           const std::string label = wheel["labels"][PartUnder(extra["z"])];
           if (Weight(label) > Weight(best)) best = label;
         }
         EXPECT_EQ(b.tapped["delivery"]["curShotResult"], best) << "the best of the three arrows decides";
       }},
      {"DoubleUp", 3, AimAtAny({"Four", "Two"}), true,
       [](const Ball& b) {
         const std::string outcome = b.tapped["delivery"]["curShotResult"];
         const int runs = outcome == "Four" ? 4 : 2;
         EXPECT_EQ(Runs(b.shown, b.after), 2 * runs);
         EXPECT_EQ(PlayedMarker(b.after)["text"], std::to_string(2 * runs));
       }},
  };
  const json prefsBefore = g.Do("prefs")["prefs"];
  int runsPlayed = 0, foursPlayed = 0;
  const auto tally = [&](const Ball& b) {
    runsPlayed += Runs(b.shown, b.after);
    foursPlayed += b.tapped["delivery"]["curShotResult"] == "Four" ? 1 : 0;
  };

  // A press after the tap spends nothing: the bar is closed for the ball.
  {
    SCOPED_TRACE("no power, then a press after the tap");
    ReadyWheel(g);
    const json shown = g.State();
    EXPECT_TRUE(BarPower(shown, 3)->at("interactable"));
    const std::optional<careermatch::Aim> aim = AimAtAny({"Zero", "One", "Extra"})(shown);
    careermatch::TapAfterSweepBegan(g, shown, aim ? aim->delay : careermatch::kEarliestTap, 60);
    EXPECT_FALSE(g.Press(PowerButton(3)));
    const json tapped = g.State();
    EXPECT_EQ(Stock(tapped, 3), 2);
    EXPECT_FALSE(tapped["delivery"]["isPowerInUse_DoubleUp"]);
    EXPECT_FALSE(BarPower(tapped, 1)->at("interactable"));
    const std::optional<json> after = careermatch::WaitForWheelOrResult(g);
    ASSERT_TRUE(after.has_value());
    runsPlayed += Runs(shown, *after);
    foursPlayed += tapped["delivery"]["curShotResult"] == "Four" ? 1 : 0;
  }

  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Ball> ball = PlayBall(g, c.power, c.aim);
    ASSERT_TRUE(ball.has_value());
    const json& spent = ball->beforeTap;
    EXPECT_EQ(Stock(spent, c.power), 1) << "one use spent";
    EXPECT_TRUE(spent["delivery"][std::string("isPowerInUse_") + c.name]);
    EXPECT_EQ(spent["delivery"]["isAnyPowerUsedInCurrentBall"], c.marked);
    EXPECT_FALSE(spent["powerBar"]["shown"]) << "the bar closes once a power is spent";
    EXPECT_TRUE(BarPower(spent, c.power)->at("inUse"));
    EXPECT_TRUE(spent["powerBar"]["inUseEffect"]);
    EXPECT_EQ(PlayedMarker(ball->after)["glow"], c.marked);
    c.check(*ball);
    tally(*ball);
    // The next wheel clears every flag and lays the bar out again.
    if (!OnStack(ball->after, "LevelCompleteScreen")) {
      EXPECT_FALSE(ball->after["delivery"][std::string("isPowerInUse_") + c.name]);
      EXPECT_TRUE(ball->after["powerBar"]["shown"]);
      EXPECT_FALSE(ball->after["wheel"]["extraArrows"].size() > 0);
    } else {
      ASSERT_STREQ(c.name, "DoubleUp") << "the match ended before every power was played";
    }
  }

  // The batting totals kept the doubled runs, and the stats screen shows them.
  const json prefsAfter = g.Do("prefs")["prefs"];
  const auto total = [](const json& prefs, const char* key) { return prefs.value(key, 0); };
  EXPECT_EQ(total(prefsAfter, "Prefs_PlayerStates_TotalRun") - total(prefsBefore, "Prefs_PlayerStates_TotalRun"), runsPlayed);
  EXPECT_EQ(total(prefsAfter, "Prefs_PlayerStates_TotalFourCount") - total(prefsBefore, "Prefs_PlayerStates_TotalFourCount"),
            foursPlayed);

  // Leave the match and open the statistics from the menu.
  const json now = g.State();
  if (OnStack(now, "LevelCompleteScreen")) {
    careermatch::AcknowledgePowerUnlock(g);
    ASSERT_TRUE(g.Press("Canvas/LevelCompleteScreen/Btn-Close"));
  } else {
    ReadyWheel(g);  // the back key waits for the input gate like any touch
    g.Do("back");
    ASSERT_TRUE(g.Press("Canvas/PauseScreen/Btn-Yes"));
  }
  g.Do("back");
  ASSERT_EQ(g.State()["screens"], json({"MainBG"}));
  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-Stats"));
  EXPECT_EQ(TextAt(g, "Canvas/PlayerStatsScreen/Txt-RunCount"), std::to_string(total(prefsAfter, "Prefs_PlayerStates_TotalRun")));
  EXPECT_EQ(TextAt(g, "Canvas/PlayerStatsScreen/Txt-FourCount"),
            std::to_string(total(prefsAfter, "Prefs_PlayerStates_TotalFourCount")));

  // Every use spent is in the stored profile.
  g.Do("quit");
  const pugi::xml_document stored = StoredProfile(LastPlayer());
  for (int id = 1; id <= 5; ++id) EXPECT_EQ(StoredStock(stored, id), 1) << "power " << id;
}

// Usable powers first, then the empty ones, then the locked ones, each in id order.
TEST_F(PowersInPlayTest, TheBarListsUsableThenEmptyThenLockedPowers) {
  struct Case {
    const char* name;
    int level;
    std::array<int, 5> stocks;
    std::vector<int> order;
    std::vector<int> usable;
  };
  const Case cases[] = {
      {"level 3", 3, {2, 0, 5, 1, 1}, {1, 3, 2, 4, 5}, {1, 3}},
      {"level 5", 5, {0, 3, 0, 0, 4}, {2, 5, 1, 3, 4}, {2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileSetup setup;
    setup.level = c.level;
    setup.stocks = c.stocks;
    auto game = Launch(setup);
    StartCareerMatch(*game, 1, "a");
    ASSERT_TRUE(ReadyWheel(*game).has_value());
    const json bar = game->State()["powerBar"];
    std::vector<int> order(5, 0);
    for (const json& p : bar["powers"]) order[p["position"].get<size_t>()] = p["id"];
    EXPECT_EQ(order, c.order);
    for (const json& p : bar["powers"]) {
      const int id = p["id"];
      const bool locked = id > c.level;
      const bool usable = std::count(c.usable.begin(), c.usable.end(), id) > 0;
      EXPECT_EQ(p["interactable"], usable) << "power " << id;
      EXPECT_EQ(p["locked"], locked) << "power " << id;
      EXPECT_EQ(p["badge"], !locked) << "power " << id;
      if (!locked) {
        EXPECT_EQ(p["count"], std::to_string(c.stocks[id - 1])) << "power " << id;
      }
    }
  }
}

// Winning 1 "c" opens level 2 and its power: announced over the result, once;
// usable in the next match.
TEST_F(PowersInPlayTest, ThePowerOfANewLevelIsAnnouncedOnceAndPlayable) {
  ProfileSetup setup;
  setup.level = 1;
  setup.subLevel = "c";
  auto game = Launch(setup);
  LiveGame& g = *game;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the win that opens level 2" : "the same level again");
    StartCareerMatch(g, 1, "c");
    if (round == 1) {
      ASSERT_TRUE(ReadyWheel(g).has_value());
      const json ready = g.State();
      const json* superShot = BarPower(ready, 2);
      ASSERT_NE(superShot, nullptr);
      EXPECT_TRUE(superShot->at("interactable")) << "the new power is playable";
      EXPECT_FALSE(superShot->at("locked"));
    }
    std::optional<Ball> ball;
    for (int i = 0; i < 30; ++i) {
      ball = PlayBall(g, 0, AimAtAny({"Six", "Four"}));
      ASSERT_TRUE(ball.has_value());
      if (OnStack(ball->after, "LevelCompleteScreen")) break;
    }
    ASSERT_TRUE(OnStack(ball->after, "LevelCompleteScreen"));
    const json screens = ball->after["screens"];
    if (round == 0) {
      EXPECT_EQ(ball->after["profile"]["UserLevel"], 2);
      ASSERT_EQ(screens.back(), "PowerUnlockScreen");
      EXPECT_EQ(TextAt(g, "Canvas/PowerUnlockScreen/Txt-PowerName"), "Super Shot Unlocked");
      EXPECT_EQ(TextAt(g, "Canvas/PowerUnlockScreen/Txt-PowerDesc"), "When in use score is only 4 or 6");
      EXPECT_EQ(g.Do("prefs")["prefs"].value("Power2Unlocked", 0), 1);
      ASSERT_TRUE(g.Press("Canvas/PowerUnlockScreen/Btn-OK"));
      EXPECT_EQ(g.State()["screens"].back(), "LevelCompleteScreen");
    } else {
      EXPECT_EQ(screens.back(), "LevelCompleteScreen") << "announced a second time";
    }
    ASSERT_TRUE(g.Press("Canvas/LevelCompleteScreen/Btn-Close"));
    g.Do("back");
  }
}

}  // namespace
