#pragma once
// BowledReaction: on the striker's stumps. When they are broken
// ("StumpState" leaves 0) the striker looks round at them and drops his
// head (his animator's "Bowled" clip), a moment after the bails fly. When
// the reset stands the stumps up again (0) he goes back to the state his
// "ShotNumber" names, his stance, and a reaction still to come is cancelled.
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class Animator;
}

class BowledReaction : public engine::Component {
 public:
  static constexpr float kDelay = 0.3f;
  static constexpr const char* kState = "Bowled";

  engine::Animator* stumpsAnimator = nullptr;   // the object's own Animator when unset
  engine::Animator* strikerAnimator = nullptr;

  void Awake() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "BowledReaction"; }

 private:
  void StandAgain();
  bool broken_ = false;
};
