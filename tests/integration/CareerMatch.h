#pragma once
// What the career tests need around a LiveGame: the first start, opening a
// sub-level, taps timed against the arrow, and the innings rules computed
// independently of the game, so every ball's state can be checked against
// the previous one and the ball's outcome.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LiveGame.h"
#include "core/DifficultyTable.h"

namespace careermatch {

using nlohmann::json;
using livegame::LiveGame;

// ---- The innings rules --------------------------------------------------

struct Outcome {
  const char* tag;
  int runs;          // runs credited
  bool wicket;
  bool extra;        // runs to the team only; the ball is not counted
  const char* strip; // what the ball strip shows for it
};

inline const Outcome* FindOutcome(const std::string& tag) {
  static const Outcome kOutcomes[] = {
      {"Zero", 0, false, false, "0"}, {"One", 1, false, false, "1"},  {"Two", 2, false, false, "2"},
      {"Three", 3, false, false, "3"}, {"Four", 4, false, false, "4"}, {"Six", 6, false, false, "6"},
      {"Extra", 1, false, true, "Ex"}, {"Out", 0, true, false, "W"},
  };
  for (const Outcome& o : kOutcomes) {
    if (tag == o.tag) return &o;
  }
  return nullptr;
}

enum class End { None, Won, BallsUsedUp, AllOut };

struct Innings {
  int CurrentScore = 0, WktFallen = 0, currentBalls = 0, remainingBalls = 0, requiredRuns = 0, Target = 0;
  int BatsmanOnstrike = 1;
  int score[2] = {0, 0};
  int faced[2] = {0, 0};
  std::string type[2];
  std::vector<std::string> lineup;

  static Innings From(const json& in) {
    Innings i;
    i.CurrentScore = in["CurrentScore"];
    i.WktFallen = in["WktFallen"];
    i.currentBalls = in["currentBalls"];
    i.remainingBalls = in["remainingBalls"];
    i.requiredRuns = in["requiredRuns"];
    i.Target = in["Target"];
    i.BatsmanOnstrike = in["BatsmanOnstrike"];
    i.score[0] = in["Batsman1Score"];
    i.score[1] = in["Batsman2Score"];
    i.faced[0] = in["Batsman1BallFaced"];
    i.faced[1] = in["Batsman2BallFaced"];
    i.type[0] = in["Batsman1Type"];
    i.type[1] = in["Batsman2Type"];
    i.lineup = in["playernamesList"].get<std::vector<std::string>>();
    return i;
  }

  void SwapStrike() { BatsmanOnstrike = BatsmanOnstrike == 1 ? 2 : 1; }

  // One career ball without powers.
  End Apply(const Outcome& o) {
    const int striker = BatsmanOnstrike - 1;
    if (o.wicket) {
      ++WktFallen;
      ++currentBalls;
      --remainingBalls;
      ++faced[striker];
      if (remainingBalls == 0) return End::BallsUsedUp;  // even for the tenth wicket
      if (WktFallen == 10) return End::AllOut;
      // The new batsman takes the out batsman's place, on strike.
      score[striker] = 0;
      faced[striker] = 0;
      const size_t next = static_cast<size_t>(WktFallen) + 1;
      if (!lineup.empty()) type[striker] = next < lineup.size() ? lineup[next] : lineup[static_cast<size_t>(WktFallen)];
      if (currentBalls % 6 == 0) SwapStrike();
      return End::None;
    }
    CurrentScore += o.runs;
    requiredRuns -= o.runs;
    if (!o.extra) {
      ++currentBalls;
      --remainingBalls;
      score[striker] += o.runs;
      ++faced[striker];
    }
    const bool overComplete = currentBalls % 6 == 0;
    if ((o.runs == 1 || o.runs == 3) != overComplete) SwapStrike();
    if (CurrentScore >= Target) return End::Won;
    if (remainingBalls == 0) return End::BallsUsedUp;
    return End::None;
  }

  std::string BatsmanLine(int slot) const {
    const bool onStrike = BatsmanOnstrike == slot;
    const int i = slot - 1;
    return type[i] + (onStrike ? "*\n" : "\n") + std::to_string(score[i]) + " (" + std::to_string(faced[i]) + ")";
  }
  std::string RequiredLine() const {
    return "Need " + std::to_string(requiredRuns) + " runs in " + std::to_string(remainingBalls) + " balls";
  }
  std::string ResultSentence(End end) const {
    if (end == End::Won) return "Won by " + std::to_string(10 - WktFallen) + " wickets";
    if (Target == CurrentScore + 1) return "Match tied";
    return "Lost by " + std::to_string(requiredRuns - 1) + " runs";
  }
};

// Compares the game's innings with the rules' figures.
inline void ExpectInnings(const json& actual, const Innings& want) {
  EXPECT_EQ(actual["CurrentScore"], want.CurrentScore);
  EXPECT_EQ(actual["WktFallen"], want.WktFallen);
  EXPECT_EQ(actual["currentBalls"], want.currentBalls);
  EXPECT_EQ(actual["remainingBalls"], want.remainingBalls);
  EXPECT_EQ(actual["requiredRuns"], want.requiredRuns);
  EXPECT_EQ(actual["BatsmanOnstrike"], want.BatsmanOnstrike);
  EXPECT_EQ(actual["Batsman1Score"], want.score[0]);
  EXPECT_EQ(actual["Batsman2Score"], want.score[1]);
  EXPECT_EQ(actual["Batsman1BallFaced"], want.faced[0]);
  EXPECT_EQ(actual["Batsman2BallFaced"], want.faced[1]);
  EXPECT_EQ(actual["Batsman1Type"], want.type[0]);
  EXPECT_EQ(actual["Batsman2Type"], want.type[1]);
}

// ---- Driving the game -----------------------------------------------------

inline bool OnStack(const json& state, const std::string& panel) {
  for (const json& name : state["screens"]) {
    if (name == panel) return true;
  }
  return false;
}

inline std::string TextAt(LiveGame& game, const std::string& path) {
  const json answer = game.Do("ui " + path);
  if (!answer.contains("ui") || answer["ui"].empty()) return "";
  return answer["ui"][0].value("text", "");
}

// Whether the object at the path is active (ui lists only active objects).
inline bool Shown(LiveGame& game, const std::string& path) { return game.Ask("ui " + path).value("ok", false); }

// The first start of a fresh private directory: the country, then the name.
inline void FirstStart(LiveGame& game, const std::string& team, const std::string& name) {
  const json screens = game.State()["screens"];
  ASSERT_EQ(screens, json({"MainBG", "CountrySelectScreen"}));
  ASSERT_TRUE(game.Press("Canvas/CountrySelectScreen/FlagParentPanel/" + team + "/Team-" + team));
  ASSERT_TRUE(game.Press("Canvas/CountrySelectScreen/Btn-Ok"));
  ASSERT_EQ(game.State()["screens"], json({"MainBG", "EnterNamePanel"}));
  game.Do("text Canvas/EnterNamePanel/Input-Name " + name);
  ASSERT_TRUE(game.Press("Canvas/EnterNamePanel/Btn-Ok"));
  const json state = game.State();
  ASSERT_EQ(state["screens"], json({"MainBG"}));
  EXPECT_EQ(state["profile"]["PlayerSelectedTeam"], team);
}

// After a career result the announcement of a newly opened power may stand
// over it (once per power); it is acknowledged first, as a player must.
inline void AcknowledgePowerUnlock(LiveGame& game) {
  const json screens = game.State()["screens"];
  if (!screens.empty() && screens.back() == "PowerUnlockScreen") {
    ASSERT_TRUE(game.Press("Canvas/PowerUnlockScreen/Btn-OK"));
  }
}

// The difficulty stars the game ships, read as a player's game reads them.
inline DifficultyTable ShippedDifficulty() {
  std::string error;
  const std::optional<DifficultyTable> table =
      DifficultyTable::ReadFile(std::string(WW_ASSETS_DIR) + "/" + DifficultyTable::kResourcePath + ".json", error);
  EXPECT_TRUE(table.has_value()) << error;
  return table.value_or(DifficultyTable{});
}

inline std::string LadderButton(int level, const std::string& sub) {
  return "Canvas/EpisodeScreen/LevelContainer/Level-" + std::to_string(level) + "/" + sub;
}

// From the career ladder: the sub-level's match with its information popup.
inline void StartSubLevel(LiveGame& game, int level, const std::string& sub) {
  ASSERT_TRUE(game.Press(LadderButton(level, sub)));
  game.Wait(0.5);  // the popup opens 0.2 s after the match
  const json state = game.State();
  ASSERT_EQ(state["screens"], json({"MainBG", "EpisodeScreen", "GamePlayCanvas", "MatchInfoScreen"}));
  EXPECT_EQ(state["innings"]["CurrentCareerLevel"], level);
  EXPECT_EQ(state["innings"]["CurrentCareerSubLevel"], sub);
  EXPECT_TRUE(state["modes"]["IsLeagueGame"]);
}

// Steps game time until the arrow of a new wheel turns, or the result screen
// is up; nullopt when neither comes within the limit.
inline std::optional<json> WaitForWheelOrResult(LiveGame& game, double limitSeconds = 60.0) {
  for (double waited = 0.0; waited <= limitSeconds; waited += 0.25) {
    json state = game.State();
    if (OnStack(state, "LevelCompleteScreen")) return state;
    if (state["delivery"].value("isRotateArrow", false) && state["wheel"].value("isTurning", false)) return state;
    game.Wait(0.25);
  }
  return std::nullopt;
}

// From the main menu into the first career match (1a): the first ball's
// state once its arrow turns; nullopt when it never does.
inline std::optional<json> FirstCareerBall(LiveGame& game) {
  EXPECT_TRUE(game.Press("Canvas/MainBG/Btn-Career"));
  StartSubLevel(game, 1, "a");
  EXPECT_TRUE(game.Press("Canvas/MatchInfoScreen/Btn-OK"));
  EXPECT_TRUE(game.Press("BtnStart"));
  return WaitForWheelOrResult(game);
}

// A fresh player's first ball: the first start as `team` and `name`, then
// into the first career match as above.
inline std::optional<json> FirstWheelOfTheCareer(LiveGame& game, const std::string& team, const std::string& name) {
  FirstStart(game, team, name);
  return FirstCareerBall(game);
}

// The wheel part under the arrow after `travel` degrees of clockwise sweep.
inline int PartAtTravel(double travel) {
  double t = std::fmod(travel, 360.0);
  if (t < 0.0) t += 360.0;
  return (static_cast<int>(t / 10.0) + 18) % 36;
}

// The sweep's angle when it began (the arrow continues from its last stop).
inline double SweepStart(const json& wheel) {
  return wheel["initialRotation"].get<double>() - wheel["AnimationSpeed"].get<double>() * wheel["turningFor"].get<double>();
}

// The input gate stays shut for a second after a wheel shows; taps come later.
constexpr double kEarliestTap = 1.2;

struct Aim {
  double delay;  // seconds after the sweep began
  int part;
};

// The earliest tap from kEarliestTap on that stops the arrow in the middle
// of a part for which `wanted(part)` holds; nullopt when none does.
inline std::optional<Aim> AimAtPart(const json& wheel, const std::function<bool(int part)>& wanted) {
  const double speed = wheel["AnimationSpeed"].get<double>();
  const double start = SweepStart(wheel);
  std::optional<Aim> best;
  for (int part = 0; part < 36; ++part) {
    if (!wanted(part)) continue;
    const double middle = ((part + 18) % 36) * 10.0 + 5.0;
    double travel = start + speed * kEarliestTap;
    travel += std::fmod(std::fmod(middle - travel, 360.0) + 360.0, 360.0);
    const double delay = (travel - start) / speed;
    if (!best || delay < best->delay) best = Aim{delay, part};
  }
  return best;
}

// The same for a part labelled `label`.
inline std::optional<Aim> AimAt(const json& wheel, const std::string& label) {
  return AimAtPart(wheel, [&](int part) { return wheel["labels"][part] == label; });
}

// Taps `delay` seconds of game time after the sweep of the wheel in `shown`
// began. The tap's frame itself advances one frame before the game reads it.
inline void TapAfterSweepBegan(LiveGame& game, const json& shown, double delay, int fps) {
  const double wait = delay - shown["wheel"]["turningFor"].get<double>() - 1.0 / fps;
  ASSERT_GE(wait, 0.0) << "the tap time has passed already";
  game.Wait(wait);
  game.Do("tap");
}

}  // namespace careermatch
