#pragma once
// HeadlessApp: the frame loop without a window or sound device. Every frame
// advances the world by the same fixed delta (1/60 s unless told otherwise),
// except the last frame of an Advance, shortened to land on the time asked
// for; a run is reproducible whatever the machine's speed.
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
  // Steps frames until exactly `seconds` of unscaled time have passed: whole
  // frames, then one shorter frame for the remainder (as a real frame that
  // came early). A driver can so put a touch at any game time, which a grid
  // of whole frames could not: at 30 and at 144 frames a second the common
  // instants are 1/6 s apart.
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
