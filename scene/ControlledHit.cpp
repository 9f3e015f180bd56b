/*
 * Runs a ball's flight as a small state machine: enabling waits, the first Update launches, and
 * later Updates step the flight until it lands. Landing spawns a physics ball, points the chaser
 * and the look-at reference at it, and switches this object off. A launch that cannot fly takes
 * the same landing path, so the handover happens either way.
 */
#include "scene/ControlledHit.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/BallChaser.h"

void ControlledHit::Awake() { myTransform = &transform(); }

engine::Transform& ControlledHit::projectile() const { return Projectile != nullptr ? *Projectile : transform(); }

void ControlledHit::OnEnable() {
  isIniailAngleSet = false;
  myLookAtRepresentative = &transform();
  if (myChaser != nullptr) myChaser->SetChaseTarget(&transform());
  phase_ = Phase::Waiting;  // the staging places the target this frame
}

void ControlledHit::OnDisable() { phase_ = Phase::Idle; }

void ControlledHit::Update() {
  if (phase_ == Phase::Waiting) {
    // Set before Launch, because a launch that cannot fly finishes inside that call and sets Idle;
    // setting Flying afterwards would undo that.
    phase_ = Phase::Flying;
    Launch();
    return;
  }
  if (phase_ == Phase::Flying) Fly(world().time().deltaTime);
}

void ControlledHit::Launch() {
  engine::Transform& ball = projectile();
  const glm::vec3 from = transform().position();
  // Without a Target the flight runs from the start to itself, so its distance is zero and it ends
  // at once.
  const bool flies = flight_.Start(ball, from, Target != nullptr ? Target->position() : from, angle, gravity);
  if (!isIniailAngleSet) {
    isIniailAngleSet = true;
    initialRotationAngel = ball.eulerAngles();
  }
  if (!flies) {
    // Zero distance ends quietly; only a real distance that cannot be flown is logged.
    if (flight_.figures().distance > 0.0f) {
      engine::Log::Error("ControlledHit: no flight at angle " + std::to_string(angle) + " and gravity " +
                         std::to_string(gravity) + "; landing at once");
    }
    Finish();
    return;
  }
  Fly(world().time().deltaTime);
}

void ControlledHit::Fly(float dt) {
  if (flight_.Step(projectile(), dt)) Finish();
}

void ControlledHit::Finish() {
  phase_ = Phase::Idle;
  generateFakeBall();
  gameObject().SetActive(false);
}

void ControlledHit::generateFakeBall() {
  engine::GameObject* ball = engine::resources().Instantiate(fakeBallProjectile);
  if (ball == nullptr) return;  // the missing template is logged
  ball->transform().SetPosition(transform().position());
  // The pitch is the negated launch angle, so 45 gives -45, while yaw and roll are those recorded
  // at launch. The push below follows the resulting forward direction.
  ball->transform().SetEulerAngles({-angle, initialRotationAngel.y, initialRotationAngel.z});
  obj_CurrentBallInGame = ball;
  myLookAtRepresentative = &ball->transform();
  if (myChaser != nullptr) myChaser->SetChaseTarget(&ball->transform());
  if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
    body->useGravity = true;
    body->AddForce(ball->transform().forward() * furtherForce, engine::ForceMode::Force);
  } else {
    engine::Log::Error("ControlledHit: the fake ball '" + fakeBallProjectile + "' has no rigid body");
  }
}
