#pragma once
// TrailRenderer: a short fading streak behind a moving object, so a fast
// ball can be followed by eye. It remembers where its object was at the end
// of each frame over the last `duration` seconds of game time (slow motion
// keeps the streak as long on the ground) and the renderer draws a ribbon
// through those points, facing the camera, fading to nothing at its tail.
// A jump longer than `maxJump` in one frame (a ball put back at the bowler's
// hand) starts the trail afresh, and so does every enabling.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {

class TrailRenderer : public Component {
 public:
  static constexpr int kCapacity = 48;

  float duration = 0.25f;
  float width = 0.07f;  // metres at the head; the renderer widens it as it widens a small mesh
  Color32 color{255, 255, 255, 150};
  float maxJump = 4.0f;

  void Clear() { count_ = 0; }
  int count() const { return count_; }
  // The i-th remembered point, 0 the newest, and how long ago it was (seconds).
  glm::vec3 Point(int i) const;
  float Age(int i) const;

  void OnEnable() override { Clear(); }
  void LateUpdate() override;
  std::string_view TypeName() const override { return "TrailRenderer"; }

 private:
  int Slot(int i) const { return (head_ - i + kCapacity) % kCapacity; }

  std::array<glm::vec3, kCapacity> points_{};
  std::array<double, kCapacity> times_{};
  int head_ = 0, count_ = 0;
  double now_ = 0.0;
};

}  // namespace engine
