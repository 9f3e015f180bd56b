#include "engine/anim/JointFollower.h"

#include "engine/anim/Animator.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace engine {

void JointFollower::Register() {
  if (registeredOn_ != nullptr || animator == nullptr || event.empty()) return;
  animator->SetEventHandler(event, [this] { Follow(); });
  registeredOn_ = animator;
}

void JointFollower::OnDestroy() {
  // The figure may outlive the follower: it must forget the handler. When it
  // goes first (the same frame's destruction), its handlers go with it.
  if (registeredOn_ != nullptr && !registeredOn_->gameObject().destroyed()) registeredOn_->RemoveEventHandler(event);
  registeredOn_ = nullptr;
}

void JointFollower::Follow() {
  if (animator == nullptr) return;
  const int first = animator->FindJoint(joint);
  if (first < 0) return;
  glm::vec3 at = animator->JointPosition(first);
  const int second = secondJoint.empty() ? -1 : animator->FindJoint(secondJoint);
  if (second >= 0) at = 0.5f * (at + animator->JointPosition(second));
  transform().SetPosition(at + animator->transform().rotation() * offset);
}

}  // namespace engine
