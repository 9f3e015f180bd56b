#pragma once
// A bare field for struck-ball flights: the ground object "pitch" at height
// 0, a delivery controller that holds the outcome, and the ball template as
// the game builds it.
#include <gtest/gtest.h>

#include <string>

#include "app/ActorsSceneBuilder.h"
#include "ballcycle/UIManager.h"
#include "core/GameRandom.h"
#include "engine/physics/GroundCollider.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "scene/Ball.h"
#include "support/TestEngine.h"

class FlightFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // one fixed step per frame

  void SetUp() override {
    GameRandom::Seed(11);
    world().CreateObject("pitch")->AddComponent<engine::GroundCollider>();
    controller = world().CreateObject("UIManager")->AddComponent<UIManager>();
    ActorsSceneBuilder::Build(world());  // registers the ball template
    world().Step(kStep);
  }

  engine::World& world() { return engine_.world(); }

  // A struck ball at `start`, pitched `pitch` degrees (negative: upwards),
  // heading `yaw`, pushed with `force` for the outcome `result`.
  Ball* Launch(const std::string& result, glm::vec3 start, float pitch, float yaw, float force) {
    controller->curShotResult = result;
    engine::GameObject* obj = ActorsSceneBuilder::InstantiateBall();
    obj->transform().SetPosition(start);
    obj->transform().SetEulerAngles({pitch, yaw, 0.0f});
    Ball* ball = obj->GetComponent<Ball>();
    ball->force = force;
    ball->addForce();
    return ball;
  }

  testsupport::TestEngine engine_;
  UIManager* controller = nullptr;
};
