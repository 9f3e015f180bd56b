#pragma once
// StarBurst: a burst of sparks from the object's centre (the SuperShot
// power's effect). Each time the object is shown, every child flies out
// along the line from the centre through where it was placed, `distance`
// canvas units over `duration` seconds of game time, fading as it goes;
// then the object hides itself. The children's places are read once, the
// first time it is shown.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/world/Component.h"

class StarBurst : public engine::Component {
 public:
  float duration = 0.8f;
  float distance = 260.0f;

  void OnEnable() override;
  void Update() override;
  std::string_view TypeName() const override { return "StarBurst"; }

  // How far through the burst it is, 0..1.
  float progress() const;

 private:
  void Pose(float t);

  std::vector<glm::vec2> starts_;
  double startTime_ = 0.0;
};
