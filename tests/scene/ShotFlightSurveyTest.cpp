// Many struck balls per outcome, launched with the controller's pitch and
// force tables, measured from the striker: where they first land and where
// they stop. A six must carry the rope, a four must reach it along the ground
// or on the bounce without carrying it, and dots and singles must die inside
// the inner ring.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FlightFixture.h"
#include "app/SceneDressing.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The boundary rope, from the striker at the field's centre: the ground's radius (scene/Field).
float Rope() { return BoundaryRadius(); }
constexpr float kInnerRing = 30.0f;  // the fielding ring, from the striker
constexpr float kGone = 200.0f;      // landed far past the rope: stop following
constexpr int kBallsPerKind = 60;

struct Push {
  float pitch, force;
};

struct Kind {
  const char* name;
  const char* result;
  std::function<Push(engine::RandomStream&)> draw;
  enum Rule { ClearsRope, ReachesRope, InsideRing, Reported } rule;
};

float Median(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

class ShotFlightSurvey : public FlightFixture {
 protected:
  struct Measured {
    std::vector<float> landing, stopping;
  };

  // Every ball of a kind in flight at once, each on its own strip of grass.
  Measured Fly(const Kind& kind, std::uint64_t seed) {
    engine::RandomStream random(seed);
    std::vector<Ball*> balls;
    std::vector<glm::vec2> origins;
    for (int i = 0; i < kBallsPerKind; ++i) {
      const Push l = kind.draw(random);
      const float yaw = random.Range(0.0f, 360.0f);
      const glm::vec3 start{400.0f * static_cast<float>(i), 0.6f, 12.0f};
      balls.push_back(FlightFixture::Launch(kind.result, start, l.pitch, yaw, l.force));
      origins.push_back({start.x, start.z});
    }
    Measured m;
    m.landing.assign(balls.size(), -1.0f);
    m.stopping.assign(balls.size(), -1.0f);
    for (int step = 0; step < 2000; ++step) {
      world().Step(kStep);
      bool moving = false;
      for (size_t i = 0; i < balls.size(); ++i) {
        if (m.stopping[i] >= 0.0f) continue;
        const glm::vec3 p = balls[i]->transform().position();
        const float d = glm::distance(glm::vec2(p.x, p.z), origins[i]);
        if (m.landing[i] < 0.0f && balls[i]->onGround()) m.landing[i] = d;
        const bool still = balls[i]->onGround() && glm::length(balls[i]->thisRigidBody->velocity()) < 0.01f;
        if (still || (d > kGone && m.landing[i] >= 0.0f)) {
          m.stopping[i] = d;
        } else {
          moving = true;
        }
      }
      if (!moving) break;
    }
    for (Ball* ball : balls) world().Destroy(&ball->gameObject());
    world().Step(kStep);
    return m;
  }
};

TEST_F(ShotFlightSurvey, EachOutcomeEndsWhereItsRunsSay) {
  const auto pitch = [](float lo, float hi) {
    return [lo, hi](engine::RandomStream& r) { return r.Range(lo, hi); };
  };
  const std::vector<Kind> kinds = {
      {"dot", "Zero", [p = pitch(-40, 0)](engine::RandomStream& r) { return Push{p(r), 400.0f}; },
       Kind::InsideRing},
      {"single", "One", [p = pitch(-35, 0)](engine::RandomStream& r) { return Push{p(r), 800.0f}; },
       Kind::InsideRing},
      {"four, fielder in the part", "Four",
       [p = pitch(-28, -24)](engine::RandomStream& r) { return Push{p(r), 1800.0f}; }, Kind::ReachesRope},
      {"four, open part", "Four",
       [p = pitch(-28, 0)](engine::RandomStream& r) {
         const float a = p(r);
         return Push{a, a >= -7.0f ? 2100.0f : a >= -15.0f ? 2000.0f : 1800.0f};
       },
       Kind::ReachesRope},
      {"six", "Six", [p = pitch(-60, -25)](engine::RandomStream& r) { return Push{p(r), 2200.0f}; },
       Kind::ClearsRope},
      {"six, towering", "Six", [p = pitch(-60, -55)](engine::RandomStream& r) { return Push{p(r), 4000.0f}; },
       Kind::ClearsRope},
      // Staged variants, reported for tuning: the dot pushed at a fielder
      // (who gathers it) and the straight single lofted over the bowler.
      {"dot to a fielder", "Zero", [](engine::RandomStream&) { return Push{0.0f, 1200.0f}; }, Kind::Reported},
      {"straight single, lofted", "One", [](engine::RandomStream&) { return Push{-45.0f, 1200.0f}; },
       Kind::Reported},
  };
  std::string table = "kind | landing min/median/max | stopping min/median/max\n";
  std::uint64_t seed = 100;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const Measured m = Fly(kind, ++seed);
    const auto [landMin, landMax] = std::minmax_element(m.landing.begin(), m.landing.end());
    const auto [stopMin, stopMax] = std::minmax_element(m.stopping.begin(), m.stopping.end());
    char row[200];
    std::snprintf(row, sizeof row, "%s | %.1f / %.1f / %.1f | %.1f / %.1f / %.1f\n", kind.name, *landMin,
                  Median(m.landing), *landMax, *stopMin, Median(m.stopping), *stopMax);
    table += row;
    EXPECT_GE(*landMin, 0.0f) << "every ball came down";
    EXPECT_GE(*stopMin, 0.0f) << "every ball stopped or left";
    switch (kind.rule) {
      case Kind::ClearsRope:
        EXPECT_GT(*landMin, Rope());
        break;
      case Kind::ReachesRope:
        EXPECT_LT(*landMax, Rope()) << "a four does not carry the rope";
        EXPECT_GT(*stopMin, Rope());
        break;
      case Kind::InsideRing:
        EXPECT_LT(*stopMax, kInnerRing);
        break;
      case Kind::Reported:
        break;
    }
  }
  std::printf("%s", table.c_str());
}
