#include "scene/ThrowSimulation.h"

#include "ballcycle/PowerFlags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

void ThrowSimulation::Awake() { myTransform = &transform(); }

engine::Transform& ThrowSimulation::projectile() const { return Projectile != nullptr ? *Projectile : transform(); }

void ThrowSimulation::DeactivateProjectile() { gameObject().SetActive(false); }

void ThrowSimulation::OnEnable() {
  // A catcher watching this flight waits until its time is known.
  myRemainingTimeToReach = std::numeric_limits<float>::infinity();
  phase_ = Phase::Waiting;  // the staging sets the target and places the ball this frame
}

void ThrowSimulation::OnDisable() { phase_ = Phase::Idle; }

void ThrowSimulation::Update() {
  if (phase_ == Phase::Waiting) {
    phase_ = Phase::Flying;
    Launch();
    return;
  }
  if (phase_ == Phase::Flying) Fly(world().time().deltaTime);
}

void ThrowSimulation::Launch() {
  if (!flight_.Start(projectile(), transform().position(), Target, angle, gravity)) {
    if (flight_.figures().distance > 0.0f) {
      engine::Log::Error("ThrowSimulation: no flight at angle " + std::to_string(angle) + " and gravity " +
                         std::to_string(gravity) + "; ending at once");
    }
    myRemainingTimeToReach = 0.0f;
    Finish();
    return;
  }
  Fly(world().time().deltaTime);
}

void ThrowSimulation::Fly(float dt) {
  const bool landed = flight_.Step(projectile(), dt);
  myRemainingTimeToReach = flight_.remaining();
  if (landed) Finish();
}

void ThrowSimulation::Finish() {
  phase_ = Phase::Idle;
  gameObject().SetActive(false);
  engine::GameObject* hand = fakeBallInPlayerHand;
  if (hand == nullptr) return;  // a flight to the keeper
  if (!PowerFlags::isPowerInUse_Misfield) {
    hand->SetActive(true);  // caught
    return;
  }
  hand->SetActive(false);
  DropCatch();
}

// The Misfield power spills the catch: a loose ball pops out of the hands
// and removes itself a moment later.
void ThrowSimulation::DropCatch() {
  engine::GameObject* ball = engine::resources().Instantiate(prefab_FakeBallOnCatchDrop);
  if (ball == nullptr) return;  // the missing template is logged
  const engine::Transform& from = projectile();
  ball->transform().SetPosition(from.position());
  ball->transform().SetRotation(from.rotation());
  auto* body = ball->GetComponent<engine::Rigidbody>();
  if (body == nullptr) {
    engine::Log::Error("ThrowSimulation: the dropped ball '" + prefab_FakeBallOnCatchDrop + "' has no rigid body");
    return;
  }
  body->useGravity = true;
  body->AddForce(ball->transform().forward() * kDropForce, engine::ForceMode::Force);
}
