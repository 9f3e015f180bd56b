#pragma once
// Driving the challenge and free-play modes through the real game: aiming a
// ball at an outcome and waiting for the next wheel or the end of the
// match, which in a challenge is its result screen and in free play the
// return to the free-play screen.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CareerMatch.h"

namespace modematch {

using nlohmann::json;
using careermatch::LiveGame;
using careermatch::OnStack;

constexpr int kFps = 60;  // the frame rate the tests start the game with, unless they say otherwise

// Steps game time until the arrow of a new wheel turns, the result screen is
// up or the match screen has been left; nullopt when none comes in time.
inline std::optional<json> WaitForWheelOrEnd(LiveGame& game, double limitSeconds = 60.0) {
  for (double waited = 0.0; waited <= limitSeconds; waited += 0.25) {
    json state = game.State();
    if (OnStack(state, "LevelCompleteScreen") || !OnStack(state, "GamePlayCanvas")) return state;
    if (state["delivery"].value("isRotateArrow", false) && state["wheel"].value("isTurning", false)) return state;
    game.Wait(0.25);
  }
  return std::nullopt;
}

inline bool Ended(const json& state) { return OnStack(state, "LevelCompleteScreen") || !OnStack(state, "GamePlayCanvas"); }

struct Ball {
  std::string outcome;  // what the wheel read at the tap
  json after;           // the state at the next wheel or at the end
};

// Plays one ball aimed at the middle of a part labelled `label`; a failure
// is reported and gives nullopt.
inline std::optional<Ball> PlayBall(LiveGame& game, const std::string& label, int fps = kFps) {
  const std::optional<json> shown = WaitForWheelOrEnd(game);
  if (!shown || Ended(*shown)) {
    ADD_FAILURE() << "no wheel to play " << label << " on";
    return std::nullopt;
  }
  const std::optional<careermatch::Aim> aim = careermatch::AimAt((*shown)["wheel"], label);
  if (!aim) {
    ADD_FAILURE() << "the wheel has no " << label << ": " << (*shown)["wheel"]["labels"].dump();
    return std::nullopt;
  }
  careermatch::TapAfterSweepBegan(game, *shown, aim->delay, fps);
  Ball ball;
  ball.outcome = game.State()["delivery"].value("curShotResult", "");
  // The ball is scored some seconds after the tap; the wheel shows after it.
  game.Wait(1.0);
  const std::optional<json> after = WaitForWheelOrEnd(game);
  if (!after) {
    ADD_FAILURE() << "the ball " << label << " never ended";
    return std::nullopt;
  }
  ball.after = *after;
  return ball;
}

// Taps on the first label of `aims` from `at` on that the wheel shows; returns
// what the wheel read.
inline std::string PlayAimedBall(LiveGame& g, const json& shown, const std::vector<std::string>& aims, size_t at,
                                 int fps = kFps) {
  for (size_t k = 0; k < aims.size(); ++k) {
    const auto aim = careermatch::AimAt(shown["wheel"], aims[(at + k) % aims.size()]);
    if (!aim) continue;
    careermatch::TapAfterSweepBegan(g, shown, aim->delay, fps);
    return g.State()["delivery"].value("curShotResult", "");
  }
  ADD_FAILURE() << "no aimed label on the wheel " << shown["wheel"]["labels"].dump();
  return "";
}

// From the information popup of a new match to its first wheel.
inline void CloseInfoAndStart(LiveGame& game) {
  ASSERT_TRUE(game.Press("Canvas/MatchInfoScreen/Btn-OK"));
  ASSERT_TRUE(game.Press("BtnStart"));
}

inline std::string ChallengeEntry(int level) {
  return "Canvas/ChallengeModeScreen/LevelContainer/Challenges-" + std::to_string(level);
}

}  // namespace modematch
