#pragma once
// FielderHandler: on each 3D fielder. The result staging directs him by
// writing `target`, `moveSpeed`, `chaseTarget`, `isSelectedForCatch`,
// `currentCatchDirection` and `canLookAtTarget`; each frame he faces his
// target, runs after it to gather it, runs to his catch point, or starts his
// catch animation when the catch flight is about to reach him.
//
// "FielderState": 0 idle, 1 catch facing (direction 3), 2 running,
// 3 gathered, 4 / 5 / 6 the inner-ring catches of directions 1 / 0 / 2 (4 also
// a boundary fielder slowing for his catch point).
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CollisionListener.h"
#include "engine/world/Component.h"
#include "scene/BallChaser.h"
#include "screens/ScreenRef.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class ThrowSimulation;

class FielderHandler : public engine::Component, public engine::CollisionListener, public BallChaser {
 public:
  static constexpr const char* kStateParameter = "FielderState";
  static constexpr const char* kBoundaryChase = "startChaseBallToBoundry";
  static constexpr float kBoundaryChaseDelay = 0.2f;

  float moveSpeed = 10.0f;
  // What he faces and runs to. Checked before every use: a gathered fake
  // ball removes itself while he still names it.
  engine::Transform* target = nullptr;
  float reachDistance = 1.0f;
  float catchReachDistance = 2.0f;
  bool chaseTarget = false;
  bool chaseCatch = false;
  bool isCatchProcessStarted = false;
  bool isSelectedForCatch = false;
  engine::Animator* myAnimator = nullptr;  // the object's own Animator when unset
  float distance = 0.0f;
  float elapse_time = 0.0f;
  bool isOuterPlayer = false;
  bool canLookAtTarget = true;
  ThrowSimulation* script_ThrowSimulation = nullptr;
  std::vector<engine::Transform*> list_Obj_MyCatchPositions;  // directions 0..3
  int currentCatchDirection = 0;
  // The main camera's follow behaviour, switched off by turnOffCamFollow.
  engine::Component* camFollow = nullptr;

  void startChaseBallToBoundry();
  void turnOffCamFollow();
  // BallChaser: a controlled hit hands its bouncing ball over to him.
  void SetChaseTarget(engine::Transform* ball) override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(const engine::ColliderHit& other) override;
  std::string_view TypeName() const override { return "FielderHandler"; }

 private:
  bool TargetAlive();
  void Face(glm::vec3 goal);
  void Run(glm::vec3 goal, float dt);
  void Chase(glm::vec3 goal, float dt);
  void WatchCatchFlight();
  void StartCatch(int state);
  void RunToCatchPoint(glm::vec3 goal, float dt);
  void SetState(int state);

  // The target last checked, and its life: written by the directing code as
  // a plain pointer, it is looked up once in the world whenever it changes.
  engine::Transform* watched_ = nullptr;
  ScreenRef watchedLife_;

  // The last turn: facing the same point from the same place, under the same
  // parent rotation, gives the rotation he already has, so it is skipped.
  struct Facing {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::quat parent{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat result{1.0f, 0.0f, 0.0f, 0.0f};
    bool valid = false;
  };
  Facing faced_;
};
