/*
 * Gives each test a working wheel in a known state. SetUp clears the statics that outlive a test,
 * seeds the shared random stream, fills the singleton profile and then builds the wheel from the
 * default layout. The wheel labels its parts when its object is activated, so a test changes the
 * profile or the records first, calls Show or Rebuild, and then reads the result through Tags and
 * Count. Scoring calls collect in scored and wheel error lines in wheelErrors. TearDown puts back
 * the log sink and clears the hooks and statics.
 */
#pragma once
// A wheel built by the real scene builder on a fresh engine, with a profile
// whose career level has one wheel record, and the wheel's calls out
// captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/WheelLayout.h"
#include "app/WheelSceneBuilder.h"
#include "ballcycle/ArrowAnimatorController.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/ShotType.h"
#include "ballcycle/WheelControl.h"
#include "core/GameRandom.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "support/TestEngine.h"

namespace wheeltest {

// The counts go by position, so their order matters. The default level and sub-level match the
// ones SetUp gives the user; another level makes a record that this user's lookup does not find.
inline WheelData Record(int six, int four, int three, int two, int one, int zero, int extra, int wkt, int level = 1,
                        const std::string& sub = "a") {
  WheelData d;
  d.LevelNo = level;
  d.SubLevelNo = sub;
  d.Six = six;
  d.Four = four;
  d.Three = three;
  d.Two = two;
  d.One = one;
  d.Zero = zero;
  d.Extra = extra;
  d.Wkt = wkt;
  return d;
}

// Six 12 and Four 12: four six patterns, four four patterns, 12 dealt parts.
inline WheelData StandardRecord() { return Record(12, 12, 1, 3, 4, 2, 1, 1); }

// The clockwise travel that puts the main arrow over the middle of part i.
inline float TravelToPart(int i) { return static_cast<float>(((i + 18) % 36) * 10 + 5); }

class WheelFixture : public ::testing::Test {
 protected:
  explicit WheelFixture(std::uint64_t seed = 7) : seed_(seed) {}

  void SetUp() override {
    WheelControl::Reset();
    PowerFlags::ClearAll();
    GameRandom::Seed(seed_);
    profile = UserProfile::Instance();
    UserProfile::SetUserLevel(1, "a");
    // Replaces the whole list, so no record from an earlier test is left to be found.
    UserProfile::WheelDetails() = {StandardRecord()};
    profile->IsFirebaseGame = false;
    profile->IsTournamentGame = false;
    // Neither batsman has faced a ball, so a test that changes nothing gets the new batsman's
    // pattern row.
    profile->BatsmanOnstrike = 1;
    profile->Batsman1BallFaced = 0;
    profile->Batsman2BallFaced = 0;
    layout = WheelLayout::Default();
    wheel = WheelSceneBuilder::Build(world(), nullptr, layout);
    wheel->hook_EnableNextAndRun = [this](const std::string& tag) { scored.push_back(tag); };
    // Keeps error lines with "heel" in them, which matches both "Wheel" and "wheel", and passes
    // nothing on to the previous sink. The lambda holds this fixture, so TearDown must take it
    // out.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error && line.find("heel") != std::string_view::npos) {
        wheelErrors.emplace_back(line);
      }
    });
  }

  void TearDown() override {
    engine::Log::SetSink(previousSink_);
    // These hooks are static and tests give them lambdas that refer to local variables, so they
    // must not last beyond the test.
    FillCirclePartsAndValue::hook_WheelDataFromFirebase = nullptr;
    FillCirclePartsAndValue::hook_WheelDataForTournament = nullptr;
    WheelControl::Reset();
    PowerFlags::ClearAll();
  }

  engine::World& world() { return engine_.world(); }
  void Show() { wheel->gameObject().SetActive(true); }
  void Hide() { wheel->gameObject().SetActive(false); }
  // Labelling happens on activation, so a wheel already shown has to be hidden before it can build
  // again.
  void Rebuild() {
    Hide();
    Show();
  }
  ArrowAnimatorController* Main() { return wheel->MainArrow(); }
  ArrowAnimatorController* Arrow(engine::GameObject* obj) { return obj->GetComponent<ArrowAnimatorController>(); }

  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    for (int i = 0; i < 36; ++i) tags.push_back(wheel->PartTag(i));
    return tags;
  }
  int Count(const std::string& label) const {
    const auto tags = Tags();
    return static_cast<int>(std::count(tags.begin(), tags.end(), label));
  }
  bool EveryPartLabelled() const {
    for (const std::string& tag : Tags()) {
      if (!FillCirclePartsAndValue::IsOutcomeLabel(tag)) return false;
    }
    return true;
  }
  // Stops the main arrow (the tap's flag is cleared) at a clockwise travel.
  void PointMainArrow(float travel) {
    WheelControl::isRotateArrow = false;
    Main()->SettleAt(world().time().time);  // the sweep ends here
    // Written after the settle, so that the travel asked for is the one ApplyRotation uses.
    Main()->initialRotation = travel;
    Main()->ApplyRotation();
  }

  UserProfile* profile = nullptr;
  WheelLayout layout;
  // The wheel lives in engine_'s world; this pointer does not own it.
  FillCirclePartsAndValue* wheel = nullptr;
  std::vector<std::string> scored;
  std::vector<std::string> wheelErrors;

 private:
  std::uint64_t seed_;
  testsupport::TestEngine engine_;
  engine::Log::Sink previousSink_;
};

}  // namespace wheeltest
