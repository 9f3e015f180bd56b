#pragma once
// The frame clock. Scaled time drives game logic (delays, routines, motion);
// timeScale 0.2 is the slow motion before a boundary. Unscaled time is the sum
// of unscaled frame deltas, so a headless run stepping fixed frames has a
// reproducible "real" clock as well.
namespace engine {

struct Time {
  static constexpr float fixedDeltaTime = 0.02f;  // fixed step, scaled seconds

  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // scaled delta of this frame
  float unscaledDeltaTime = 0.0f;  // unscaled delta of this frame
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // unscaled seconds since start
  double fixedTime = 0.0;          // scaled time reached by fixed steps
  long frameCount = 0;

  double realtimeSinceStartup() const { return unscaledTime; }
};

}  // namespace engine
