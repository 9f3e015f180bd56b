#pragma once
// JointFollower: keeps its object at a joint of a figure (a ball held in a
// fielder's hands, the point the bowled ball leaves from at the bowler's
// hand). It follows in every LateUpdate, after the figure has moved, and
// also at the moment its animator fires `event`, so whoever acts at that
// event finds it exactly where the joint is then, not where it was the
// frame before.
//
// With a second joint it keeps to the point between the two (both hands).
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/world/Component.h"

namespace engine {

class Animator;

class JointFollower : public Component {
 public:
  Animator* animator = nullptr;  // the figure's; set before the follower wakes
  std::string joint;
  std::string secondJoint;       // empty: the joint alone
  glm::vec3 offset{0.0f};        // added, in the figure's own frame
  std::string event;             // empty: none

  // Moves the object to the joint now.
  void Follow();

  // The event's handler goes on the animator when the follower wakes, or, if
  // it is given its animator only after, when it starts.
  void Awake() override { Register(); }
  void Start() override { Register(); }
  void LateUpdate() override { Follow(); }
  void OnDestroy() override;
  std::string_view TypeName() const override { return "JointFollower"; }

 private:
  void Register();
  Animator* registeredOn_ = nullptr;
};

}  // namespace engine
