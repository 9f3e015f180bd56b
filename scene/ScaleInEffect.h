#pragma once
// ScaleInEffect: each time the object is shown its scale jumps to
// initialScale, then the scale of myRectTransform (the object's own rectangle
// unless set) grows linearly to targetScale over animSpeed seconds of game
// time, with no delay. animSpeed of 0 or less lands at once.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/world/Component.h"

namespace engine {
class RectTransform;
}

class ScaleInEffect : public engine::Component {
 public:
  glm::vec3 initialScale{0.0f};
  glm::vec3 targetScale{1.0f};
  float animSpeed = 0.3f;  // seconds
  engine::RectTransform* myRectTransform = nullptr;

  bool isTweening() const { return tweening_; }

  void OnEnable() override;
  void Update() override;
  std::string_view TypeName() const override { return "ScaleInEffect"; }

 private:
  engine::Transform& Tweened() const;
  bool tweening_ = false;
  glm::vec3 from_{0.0f};
  double tweenStart_ = 0.0;
};
