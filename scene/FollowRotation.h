#pragma once
// FollowRotation: on the struck ball's launch point. setXRotation gives the
// shot its pitch: the Euler x becomes the value, y (the heading) and z stay.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class Transform;
}

class FollowRotation : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  float xRotation = 0.0f;

  void setXRotation(float xRot);
  std::string_view TypeName() const override { return "FollowRotation"; }
};
