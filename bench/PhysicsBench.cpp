// CPU time of one physics step of the full field: the ground "pitch", the
// struck ball in play (relaunched every three seconds of game time so it flies,
// bounces and rolls through the field), nine fielders' trigger capsules with
// one of them running after the ball, and the keeper's trigger box.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace {

struct Field {
  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::For(world);
  engine::GameObject* ball = nullptr;
  engine::Rigidbody* ballBody = nullptr;
  std::array<engine::GameObject*, 9> fielders{};

  Field() {
    engine::Log::SetQuiet(true);
    world.CreateObject("pitch")->AddComponent<engine::GroundCollider>()->material.bounciness = 0.4f;
    for (int i = 0; i < 9; ++i) {
      const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / 9.0f;
      fielders[i] = world.CreateObject("Fielder" + std::to_string(i + 1));
      fielders[i]->tag = "Fielder";
      fielders[i]->transform().SetPosition({std::sin(angle) * 30.0f, 0.9f, std::cos(angle) * 30.0f});
      auto* capsule = fielders[i]->AddComponent<engine::CapsuleCollider>();
      capsule->radius = 0.8f;
      capsule->height = 1.8f;
      capsule->isTrigger = true;
    }
    engine::GameObject* keeper = world.CreateObject("Keeper");
    keeper->transform().SetPosition({0.0f, 0.8f, -12.0f});
    auto* box = keeper->AddComponent<engine::BoxCollider>();
    box->size = {1.5f, 1.6f, 1.0f};
    box->isTrigger = true;
    ball = world.CreateObject("Ball");
    ball->tag = "Ball";
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.1f;
    sphere->material.bounciness = 0.45f;
    ballBody = ball->AddComponent<engine::Rigidbody>();
    ballBody->mass = 1.25f;
    ballBody->drag = 0.2f;
    Launch(0);
  }

  void Launch(int shot) {
    const float heading = static_cast<float>(shot % 9) * 0.7f;
    ball->transform().SetPosition({0.0f, 1.0f, 0.0f});
    ballBody->SetVelocity({std::sin(heading) * 18.0f, 6.0f, std::cos(heading) * 18.0f});
  }

  // The chaser runs at 7 units a second towards the ball.
  void Chase(int step) {
    engine::Transform& chaser = fielders[step / 150 % 9]->transform();
    glm::vec3 to = ball->transform().position() - chaser.position();
    to.y = 0.0f;
    const float reach = 7.0f * engine::Time::fixedDeltaTime;
    if (glm::length(to) > reach) chaser.Translate(glm::normalize(to) * reach);
  }
};

void BM_PhysicsStepFullField(benchmark::State& state) {
  Field field;
  int step = 0;
  for (auto _ : state) {
    if (step % 150 == 0) field.Launch(step / 150);
    field.Chase(step);
    field.physics.Step(engine::Time::fixedDeltaTime);
    ++step;
  }
  state.counters["bodies"] = static_cast<double>(field.physics.bodyCount());
}
BENCHMARK(BM_PhysicsStepFullField);

}  // namespace
