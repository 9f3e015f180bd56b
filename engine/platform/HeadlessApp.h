#pragma once
// HeadlessApp: the frame loop without a window or sound device. Every frame
// advances the world by the same fixed delta (1/60 s unless told otherwise),
// so a run is reproducible whatever the machine's speed.
#include <functional>

namespace engine {

class Engine;

class HeadlessApp {
 public:
  static constexpr float kDefaultFrameDelta = 1.0f / 60.0f;

  explicit HeadlessApp(Engine& engine, float frameDelta = kDefaultFrameDelta);

  Engine& engine() const { return engine_; }
  float frameDelta() const { return frameDelta_; }
  long framesRun() const { return framesRun_; }

  void StepFrame();
  // Steps whole frames until `seconds` of unscaled time have passed.
  void Advance(float seconds);

  // Steps frames until the game asks to quit, `maxFrames` frames have run
  // (negative: no limit) or `stop` says so. `paced` sleeps between frames to
  // keep to real time, for a run nobody drives.
  void Run(long maxFrames, bool paced, const std::function<bool()>& stop = {});

 private:
  Engine& engine_;
  float frameDelta_;
  long framesRun_ = 0;
};

}  // namespace engine
