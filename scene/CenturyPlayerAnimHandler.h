#pragma once
// CenturyPlayerAnimHandler: the batsman shown celebrating a fifty or a
// hundred. Each time he is shown one of four celebrations (1..4) is drawn;
// hidden, "CelebrationState" is 0.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class Animator;
}

class CenturyPlayerAnimHandler : public engine::Component {
 public:
  engine::Animator* myAnimator = nullptr;  // the object's own Animator when unset

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "CenturyPlayerAnimHandler"; }

 private:
  engine::Animator* TheAnimator();
};
