/*
 * Checks what physics reports and does when colliders meet: collision and trigger callbacks,
 * bounce heights, material combining, and handlers that throw or remove objects. A test typically
 * places objects, attaches listeners, runs fixed steps and then reads what the listeners stored.
 * Step counts are worked out from speeds and heights for a step of 0.02 s, so a change to the
 * fixed step shifts where the balls are when the checks run. Tests that loop over cases clear
 * their objects and step once more before the next case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "physics/PhysicsFixture.h"

namespace physicstest {
namespace {

class ContactTest : public PhysicsFixture {
 protected:
  // A fielder's trigger volume: a static box, no Rigidbody.
  engine::GameObject* MakeTrigger(glm::vec3 position, std::string name = "fielder") {
    engine::GameObject* fielder = world.CreateObject(std::move(name));
    fielder->tag = "Fielder";
    fielder->transform().SetPosition(position);
    auto* box = fielder->AddComponent<engine::BoxCollider>();
    box->size = glm::vec3(1.0f);
    box->isTrigger = true;
    return fielder;
  }
  // Without gravity the ball keeps a straight line and constant speed, so its place after n steps
  // is from + velocity * n * kStep. At 5 m/s that is 0.1 m a step.
  engine::GameObject* MakeRoller(glm::vec3 from, glm::vec3 velocity) {
    engine::GameObject* ball = MakeBall(from);
    BodyOf(ball).useGravity = false;
    BodyOf(ball).SetVelocity(velocity);
    return ball;
  }
};

TEST_F(ContactTest, BallDroppedOnPitchReportsOneEnterToEachSide) {
  engine::GameObject* ground = MakeGround(0.5f);
  engine::GameObject* ball = MakeBall({0.0f, 2.0f, 0.0f});
  ball->GetComponent<engine::SphereCollider>()->material.bounciness = 0.5f;
  auto* ballLog = ball->AddComponent<Recorder>();
  auto* groundLog = ground->AddComponent<Recorder>();
  // The fall lasts about 0.62 s, or 31 steps, and ends near 6.1 m/s. Half of that carries the ball
  // up for about 15 more steps, so a few steps beyond 45 it would be falling and the last check
  // would fail.
  Steps(45);  // falls 1.9 m, bounces once and is still rising
  ASSERT_EQ(ballLog->Count("enter"), 1);
  EXPECT_EQ(ballLog->entries[0].name, "pitch");
  EXPECT_EQ(ballLog->entries[0].tag, "Ground");
  EXPECT_NEAR(ballLog->entries[0].point.y, 0.0f, 0.05f);
  // The normal points towards the listener's own object: up for the ball, down for the ground.
  EXPECT_NEAR(glm::length(ballLog->entries[0].normal - glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
  EXPECT_EQ(ballLog->Count("exit"), 1);  // it left the ground again
  ASSERT_EQ(groundLog->Count("enter"), 1);
  EXPECT_EQ(groundLog->entries[0].name, "ball");
  EXPECT_EQ(groundLog->entries[0].tag, "Ball");
  EXPECT_NEAR(glm::length(groundLog->entries[0].normal - glm::vec3(0, -1, 0)), 0.0f, 1e-3f);
  EXPECT_GT(BodyOf(ball).velocity().y, 0.0f);
}

TEST_F(ContactTest, BallBouncesByItsBounciness) {
  // Both surfaces share the value, so the combined bounciness is that value.
  for (float bounciness : {0.0f, 0.5f, 0.8f}) {
    SCOPED_TRACE(bounciness);
    engine::GameObject* ground = MakeGround(bounciness);
    engine::GameObject* ball = MakeBall({0.0f, 3.0f, 0.0f});
    ball->GetComponent<engine::SphereCollider>()->material.bounciness = bounciness;
    engine::Rigidbody& rb = BodyOf(ball);
    float impact = 0.0f;
    float rebound = 0.0f;
    for (int i = 0; i < 150 && rebound <= 0.0f; ++i) {
      // The bounce is found by comparing the speed on both sides of a step. Gravity alone changes
      // it by about -0.2 m/s, so a rise of more than 1 can only come from the contact.
      const float before = rb.velocity().y;
      Steps(1);
      if (before < 0.0f && rb.velocity().y > before + 1.0f) {  // the bounce step
        impact = -before;
        rebound = rb.velocity().y + 9.81f * kStep;  // gravity of the bounce step put back
        // With no bounciness the rebound may come out as zero, which the loop condition would take
        // for no bounce yet.
        if (bounciness == 0.0f) break;
      }
    }
    // A fall of 2.9 m, from centre height 3 to the ball's radius, gives sqrt(2 * 9.81 * 2.9),
    // about 7.5 m/s. A lower value means the bounce was missed or the fall was disturbed.
    ASSERT_GT(impact, 7.0f);
    EXPECT_NEAR(rebound / impact, bounciness, 0.05f);
    float apex = 0.0f;
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      // The radius is taken off to get the height of the ball's underside. Later bounces are
      // lower, so the maximum belongs to the first.
      apex = std::max(apex, ball->transform().position().y - 0.1f);
    }
    // Height goes with the square of speed, so 0.5 gives 3 * 0.25 = 0.75. The true drop is 2.9 m,
    // which gives 0.725 and fits the tolerance.
    EXPECT_NEAR(apex, 3.0f * bounciness * bounciness, 0.15f);
    world.Destroy(ball);
    world.Destroy(ground);
    Steps(1);
  }
}

TEST_F(ContactTest, CombineModesPickTheStrongerRule) {
  using Combine = engine::PhysicMaterial::Combine;
  struct Case {
    float a;
    Combine ma;
    float b;
    Combine mb;
    float expected;
  };
  // Where the modes differ, one of them decides for both. Minimum against Average gives 0.2, not
  // the mean 0.4, and Multiply against Minimum gives 0.5 * 0.8 = 0.4, not 0.5. In the last row the
  // maximum of 2.0 is cut to 1.
  const Case cases[] = {
      {0.6f, Combine::Average, 0.0f, Combine::Average, 0.3f},
      {0.6f, Combine::Maximum, 0.0f, Combine::Average, 0.6f},
      {0.6f, Combine::Minimum, 0.2f, Combine::Average, 0.2f},
      {0.5f, Combine::Multiply, 0.8f, Combine::Minimum, 0.4f},
      {2.0f, Combine::Maximum, 0.1f, Combine::Average, 1.0f},  // bounciness stays within [0, 1]
  };
  for (const Case& c : cases) {
    engine::PhysicMaterial a;
    a.bounciness = c.a;
    a.bounceCombine = c.ma;
    engine::PhysicMaterial b;
    b.bounciness = c.b;
    b.bounceCombine = c.mb;
    EXPECT_FLOAT_EQ(engine::PhysicMaterial::CombineBounciness(a, b), c.expected);
    // Swapped arguments must agree, since neither surface of a pair comes first.
    EXPECT_FLOAT_EQ(engine::PhysicMaterial::CombineBounciness(b, a), c.expected);
  }
}

TEST_F(ContactTest, TriggerReportsEnterAndExitAndDoesNotCollide) {
  engine::GameObject* fielder = MakeTrigger({0.0f, 1.0f, 0.0f});
  auto* fielderLog = fielder->AddComponent<Recorder>();
  engine::GameObject* ball = MakeRoller({-3.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
  auto* ballLog = ball->AddComponent<Recorder>();
  Steps(27);  // x = -0.3: the ball's edge is 0.3 inside the box
  // The whole list is compared, so a repeated enter while the ball stays inside would fail here.
  ASSERT_EQ(fielderLog->entries.size(), 1u);
  EXPECT_EQ(fielderLog->entries[0].kind, "trigger-enter");
  EXPECT_EQ(fielderLog->entries[0].name, "ball");
  EXPECT_EQ(fielderLog->entries[0].tag, "Ball");
  // The ball comes in through the face at x = -0.5. The tolerance allows for the 0.1 m it moves in
  // a step.
  EXPECT_NEAR(fielderLog->entries[0].point.x, -0.5f, 0.15f);
  ASSERT_EQ(ballLog->entries.size(), 1u);
  EXPECT_EQ(ballLog->entries[0].kind, "trigger-enter");
  EXPECT_EQ(ballLog->entries[0].name, "fielder");
  EXPECT_EQ(ballLog->entries[0].tag, "Fielder");
  // Sixty steps in all bring the ball from -3 to 3. It clears the far face once its centre passes
  // 0.6.
  Steps(33);
  EXPECT_EQ(fielderLog->Count("trigger-enter"), 1);
  EXPECT_EQ(fielderLog->Count("trigger-exit"), 1);
  EXPECT_EQ(ballLog->Count("trigger-exit"), 1);
  EXPECT_EQ(fielderLog->Count("enter") + ballLog->Count("enter"), 0);
  EXPECT_NEAR(glm::length(BodyOf(ball).velocity() - glm::vec3(5, 0, 0)), 0.0f, 1e-5f);  // passed straight through
  EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-4f);
}

TEST_F(ContactTest, MovedTriggerCatchesTheBallWhereItNowIs) {
  // A fielder runs with his trigger: a static collider follows its Transform.
  engine::GameObject* fielder = MakeTrigger({20.0f, 1.0f, 0.0f});
  fielder->GetComponent<engine::BoxCollider>()->size = glm::vec3(1.0f, 2.0f, 1.0f);
  auto* log = fielder->AddComponent<Recorder>();
  MakeRoller({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  Steps(3);
  EXPECT_TRUE(log->entries.empty());
  // The box now spans z from -0.2 to 0.8 and covers the ball at z = 0. The ball has not moved, so
  // the enter must come from the collider's new place.
  fielder->transform().SetPosition({0.0f, 1.0f, 0.3f});
  Steps(2);
  EXPECT_EQ(log->Count("trigger-enter"), 1);
}

TEST_F(ContactTest, StaticCollidersMeetOnlyWhenOneHasARigidbody) {
  for (bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic);
    engine::GameObject* fielder = MakeTrigger({0.0f, 1.0f, 0.0f});
    auto* log = fielder->AddComponent<Recorder>();
    engine::GameObject* keeper = world.CreateObject("keeper");
    keeper->transform().SetPosition({0.0f, 1.0f, 0.3f});
    auto* capsule = keeper->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    // The two shapes overlap from the start in both passes, so the Rigidbody is the only
    // difference. A kinematic one is enough to make the pair report.
    if (kinematic) keeper->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Steps(3);
    EXPECT_EQ(log->Count("trigger-enter"), kinematic ? 1 : 0);
    world.Destroy(fielder);
    world.Destroy(keeper);
    Steps(1);
  }
}

TEST_F(ContactTest, OnlyEnabledListenersHearAndAThrowingOneIsLogged) {
  class Thrower : public engine::Component, public engine::CollisionListener {
   public:
    void OnTriggerEnter(const engine::ColliderHit&) override { throw std::runtime_error("boom"); }
  };
  engine::GameObject* fielder = MakeTrigger({0.0f, 1.0f, 0.0f});
  // The throwing listener is added ahead of the others, so the last check shows that its exception
  // does not keep the enabled one from being called.
  fielder->AddComponent<Thrower>();
  auto* off = fielder->AddComponent<Recorder>();
  off->SetEnabled(false);
  auto* on = fielder->AddComponent<Recorder>();
  MakeRoller({-1.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
  const int errors = engine::Log::ErrorCount();
  // The ball touches the box at x = -0.6 and ends at x = 0, still inside, so there is a single
  // enter and a single throw.
  Steps(10);
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
  EXPECT_TRUE(off->entries.empty());
  EXPECT_EQ(on->Count("trigger-enter"), 1);
}

// A listener that counts what it hears in a tally kept outside the object
// (the object may be gone by the time the test looks) and may do something
// drastic when a trigger is entered.
struct Tally {
  int enters = 0;
  int exits = 0;
};
class Saboteur : public engine::Component, public engine::CollisionListener {
 public:
  // Must be set before the first callback, which uses it unchecked, and must outlive the
  // component.
  Tally* tally = nullptr;
  std::function<void(const engine::ColliderHit&)> onEnter;
  void OnTriggerEnter(const engine::ColliderHit& hit) override {
    // Counted before the handler runs, because the handler may destroy this very object.
    ++tally->enters;
    if (onEnter) onEnter(hit);
  }
  void OnTriggerExit(const engine::ColliderHit&) override { ++tally->exits; }
};

TEST_F(ContactTest, HandlersMayDestroyOrSwitchOffEitherSide) {
  enum class Act { DestroySelf, DeactivateSelf, DestroyOther, DisableOtherCollider, DeactivateOther };
  for (Act act : {Act::DestroySelf, Act::DeactivateSelf, Act::DestroyOther, Act::DisableOtherCollider,
                  Act::DeactivateOther}) {
    SCOPED_TRACE(static_cast<int>(act));
    Tally first, second, ballSide;
    MakeGround();
    engine::GameObject* fielder = MakeTrigger({0.0f, 1.0f, 0.0f});
    // Added before the second listener, and the counts below depend on it: this one has to act
    // first for the second to be silenced.
    auto* drastic = fielder->AddComponent<Saboteur>();
    drastic->tally = &first;
    fielder->AddComponent<Saboteur>()->tally = &second;
    engine::GameObject* ball = MakeRoller({-1.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
    ball->AddComponent<Saboteur>()->tally = &ballSide;
    // Captures this pass's locals by reference, so the component holding it must be gone before
    // the pass ends. The cleanup at the bottom sees to that.
    drastic->onEnter = [&](const engine::ColliderHit& hit) {
      switch (act) {
        case Act::DestroySelf: world.Destroy(fielder); break;
        case Act::DeactivateSelf: fielder->SetActive(false); break;
        case Act::DestroyOther: world.Destroy(hit.gameObject); break;
        case Act::DisableOtherCollider: hit.collider->SetEnabled(false); break;
        case Act::DeactivateOther: hit.gameObject->SetActive(false); break;
      }
    };
    Steps(40);  // the ball would have left the trigger by now
    EXPECT_EQ(first.enters, 1);
    // The rest of the step's listeners: an object switched off or being destroyed hears nothing more.
    EXPECT_EQ(second.enters, act == Act::DeactivateSelf || act == Act::DestroySelf ? 0 : 1);
    // True when the action hit the ball. The ball then misses its own enter, which shows that the
    // fielder's listeners are called before the ball's.
    const bool otherOff = act != Act::DestroySelf && act != Act::DeactivateSelf;
    EXPECT_EQ(ballSide.enters, otherOff ? 0 : 1);
    // Switched off or destroyed while inside: no exits.
    EXPECT_EQ(first.exits + second.exits + ballSide.exits, 0);
    world.ForEachObject([&](engine::GameObject& o) { world.Destroy(&o); });
    Steps(1);
    // Nothing may be left behind, whichever side the handler removed and however it did so.
    EXPECT_EQ(physics.bodyCount(), 0u);
  }
}

TEST_F(ContactTest, DestroyingABallMidFlightIsSafe) {
  MakeGround(0.5f);
  engine::GameObject* fielder = MakeTrigger({3.0f, 0.5f, 0.0f});
  auto* log = fielder->AddComponent<Recorder>();
  // Several balls, each destroyed at a different moment of its flight:
  // before any step, in the air, inside the trigger, touching the ground.
  const int destroyAt[] = {0, 10, 30, 38, 60};
  std::vector<engine::GameObject*> balls;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* ball = MakeBall({0.0f, 1.0f, i * 3.0f});
    BodyOf(ball).SetVelocity({5.0f, 2.0f, 0.0f});
    balls.push_back(ball);
  }
  // This is also where ball 0 stands, but that one is destroyed before the first step, so the two
  // cannot collide. After 30 steps, or 0.6 s, this ball is at x = 3 and about 0.4 high, well
  // inside the trigger.
  balls[2]->transform().SetPosition({0.0f, 1.0f, 0.0f});  // the one to be destroyed inside the trigger
  // Destruction comes before the step of the same number, so 0 means the ball is never simulated.
  // The end is inclusive so that the ball marked 60 is removed and then stepped past.
  for (int step = 0; step <= 60; ++step) {
    for (int i = 0; i < 5; ++i) {
      if (destroyAt[i] == step) world.Destroy(balls[i]);
    }
    world.Step(kStep);
  }
  EXPECT_EQ(physics.bodyCount(), 2u);  // the ground and the trigger
  EXPECT_EQ(log->Count("trigger-exit"), 0);
  // Runs on with no further checks, to bring out trouble from anything still referring to the
  // removed balls.
  Steps(20);
}

// Many pairs touch at once, begun in steps of their own: each lasts while it
// rests, and taking one ball away ends that pair alone.
TEST_F(ContactTest, RestingBallsKeepTheirOwnContactsUntilOneIsLifted) {
  engine::GameObject* ground = MakeGround();
  auto* groundLog = ground->AddComponent<Recorder>();
  std::vector<engine::GameObject*> balls;
  std::vector<Recorder*> logs;
  for (int i = 0; i < 5; ++i) {
    // Higher the later made, so they land in the reverse of their order.
    balls.push_back(MakeBall({static_cast<float>(i), 0.3f + 0.3f * static_cast<float>(i), 0.0f}, 0.1f, 1.0f,
                             "ball" + std::to_string(i)));
    logs.push_back(balls.back()->AddComponent<Recorder>());
  }
  // The highest ball falls 1.4 m in about 0.53 s, or 27 steps. The rest of the 90 lets every
  // contact last for a while.
  Steps(90);
  for (Recorder* log : logs) {
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->Count("exit"), 0);
  }
  ASSERT_EQ(groundLog->Count("enter"), 5);
  // Ball0 has only 0.2 m to fall and ball4 has 1.4 m, so the ground hears them in index order.
  EXPECT_EQ(groundLog->entries.front().name, "ball0");
  EXPECT_EQ(groundLog->entries.back().name, "ball4");

  // Gravity and speed are taken away so that the lifted ball hangs where it is put and cannot land
  // again to add a second enter.
  BodyOf(balls[2]).useGravity = false;
  BodyOf(balls[2]).SetVelocity({0.0f, 0.0f, 0.0f});
  balls[2]->transform().SetPosition({2.0f, 3.0f, 0.0f});
  Steps(10);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(logs[i]->Count("enter"), 1);
    EXPECT_EQ(logs[i]->Count("exit"), i == 2 ? 1 : 0);
  }
  ASSERT_EQ(groundLog->Count("exit"), 1);
  // The ground's latest entry must name the lifted ball, so the exit went to the right pair and
  // not just to one of the five.
  EXPECT_EQ(groundLog->entries.back().name, "ball2");
}

}  // namespace
}  // namespace physicstest
