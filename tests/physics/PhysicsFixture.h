/*
 * Gives physics tests a common base: a world of their own, builders for the usual objects and a
 * listener that logs callbacks. A test places objects, adds a Recorder where it wants to listen,
 * advances the world with Steps and reads the entries. GoogleTest constructs a new fixture for
 * each test, so no objects carry over.
 */
#pragma once
// A bare World with its physics, a ground named "pitch" and helpers to make
// balls and to step whole fixed steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace physicstest {

// Writes down every contact callback its object receives.
class Recorder : public engine::Component, public engine::CollisionListener {
 public:
  // Holds names and tags as strings, not object pointers, so an entry stays readable after the
  // other object is destroyed.
  struct Entry {
    std::string kind;  // "enter", "exit", "trigger-enter", "trigger-exit"
    std::string name;
    std::string tag;
    glm::vec3 point;
    // Filled from collisions only; trigger entries leave it zero.
    glm::vec3 normal;
  };
  std::vector<Entry> entries;

  void OnCollisionEnter(const engine::Collision& c) override { entries.push_back({"enter", c.name, c.tag, c.point, c.normal}); }
  void OnCollisionExit(const engine::Collision& c) override { entries.push_back({"exit", c.name, c.tag, c.point, c.normal}); }
  void OnTriggerEnter(const engine::ColliderHit& h) override { entries.push_back({"trigger-enter", h.name, h.tag, h.point, {}}); }
  void OnTriggerExit(const engine::ColliderHit& h) override { entries.push_back({"trigger-exit", h.name, h.tag, h.point, {}}); }

  // Matches the whole word, so "enter" does not count "trigger-enter".
  int Count(const std::string& kind) const {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
    return n;
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = engine::Time::fixedDeltaTime;

  engine::World world;
  // Has to stay below world, because members are initialised in order of declaration and this one
  // is obtained from it.
  engine::PhysicsWorld& physics = engine::PhysicsWorld::For(world);

  engine::GameObject* MakeGround(float bounciness = 0.0f) {
    engine::GameObject* ground = world.CreateObject("pitch");
    ground->tag = "Ground";
    auto* collider = ground->AddComponent<engine::GroundCollider>();
    collider->material.bounciness = bounciness;
    return ground;
  }

  engine::GameObject* MakeBall(glm::vec3 position, float radius = 0.1f, float mass = 1.0f, std::string name = "ball") {
    engine::GameObject* ball = world.CreateObject(std::move(name));
    ball->tag = "Ball";
    ball->transform().SetPosition(position);
    ball->AddComponent<engine::SphereCollider>()->radius = radius;
    ball->AddComponent<engine::Rigidbody>()->mass = mass;
    return ball;
  }

  // Frames of exactly one fixed step each.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(kStep);
  }
};

// The object must have a Rigidbody, as those from MakeBall do; the pointer is dereferenced
// unchecked.
inline engine::Rigidbody& BodyOf(engine::GameObject* object) { return *object->GetComponent<engine::Rigidbody>(); }

}  // namespace physicstest
