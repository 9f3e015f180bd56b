/*
 * Tests the animation state machine, from single steps up to the game's own data. A small
 * controller built in code is played first with exact calls to Advance, then through whole world
 * frames at two rates, while event handlers note what fired and when. After that, broken
 * controllers and broken JSON must be refused with messages that name the faulty place. The last
 * group loads the packaged animator file once and holds its states and clip lengths against the
 * game's timings. Log errors are caught by a sink that is swapped in for a scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/world/World.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorControllerLoader;

// Idle loops; Swing plays once into Recover, which holds; Run loops with
// events at its start, middle and end.
std::shared_ptr<const AnimatorController> MakeController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Test";
  c->parameters = {{"Mode", 0}};
  c->defaultState = "Idle";
  // Each entry gives name, length in seconds, loop flag, next state and events. Other tests spoil
  // these entries by index, so the order counts: 0 Idle, 1 Swing, 2 Recover, 3 Run.
  c->states = {
      {"Idle", 1.0f, true, "", {}},
      {"Swing", 1.0f, false, "Recover", {{0.25f, "A"}, {0.5f, "B"}, {1.0f, "End"}}},
      {"Recover", 0.5f, false, "", {}},
      {"Run", 0.4f, true, "", {{0.0f, "Step0"}, {0.2f, "Step"}, {0.4f, "Lap"}}},
  };
  // Values 1 and 3 both lead to Swing, so a test can change the parameter without changing the
  // state.
  c->transitions = {{"Mode", 0, "Idle"}, {"Mode", 1, "Swing"}, {"Mode", 2, "Run"}, {"Mode", 3, "Swing"}};
  return c;
}

// What a handler saw at the moment it ran; the state may have changed by the time a test looks.
struct Fired {
  std::string function;
  std::string state;
  float stateTime;
  double worldTime;
};

// Captures error lines for the life of the test.
class ErrorCapture {
 public:
  ErrorCapture() {
    // The sink captures this object, so the object must stay where it is until the destructor puts
    // the previous sink back. Lines below error level are dropped meanwhile, and the text is
    // copied because the view is only good during the call.
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) lines.emplace_back(line);
    });
  }
  ~ErrorCapture() { engine::Log::SetSink(previous_); }
  // The parts must stand together in one line; parts spread over several lines don't count as a
  // match.
  bool Has(const std::vector<std::string_view>& parts) const {
    for (const auto& line : lines) {
      bool all = true;
      for (auto p : parts) all = all && line.find(p) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

// One actor in a world of its own. The tests on this fixture call Advance directly and never step
// the world, so clip time moves by exactly the amounts they give.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    animator = world.CreateObject("Actor")->AddComponent<Animator>();
    animator->SetController(MakeController());
    for (const char* name : {"A", "B", "End", "Step0", "Step", "Lap"}) Record(name);
  }
  void Record(const std::string& name) {
    // The name is captured by value because the handler outlives the loop that registers it. State
    // and time are read when the event fires, not when the handler is set.
    animator->SetEventHandler(name, [this, name] {
      fired.push_back({name, animator->currentStateName(), animator->stateTime(), world.time().time});
    });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& f : fired) out.push_back(f.function);
    return out;
  }

  engine::World world;
  Animator* animator = nullptr;
  std::vector<Fired> fired;
};

TEST_F(AnimatorTest, ParameterChangesChooseStatesAndRepeatsDoNotRestart) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->GetInteger("Mode"), 0);

  struct Case {
    int value;
    const char* state;
    float timeAfter;  // state time after setting the value, having played 0.1 s before
  };
  const Case cases[] = {
      {1, "Swing", 0.0f},  // a change enters the state at its start
      {1, "Swing", 0.1f},  // the same value again keeps it playing
      {3, "Swing", 0.2f},  // another value for the playing state does not restart it
      {7, "Swing", 0.3f},  // a value without a transition changes nothing but the parameter
      {2, "Run", 0.0f},
      {0, "Idle", 0.0f},
  };
  // The rows build on each other: 0.1 s is played after each one, so Swing shows 0, 0.1, 0.2 and
  // 0.3 over the first four. Reordering the rows changes the expected times.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    animator->SetInteger("Mode", c.value);
    EXPECT_EQ(animator->GetInteger("Mode"), c.value);
    EXPECT_EQ(animator->currentStateName(), c.state);
    EXPECT_NEAR(animator->stateTime(), c.timeAfter, 1e-5);
    animator->Advance(0.1f);
  }
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // 0.1 s were played after the last row, in a clip that lasts 1 s.
  EXPECT_NEAR(animator->normalizedTime(), 0.1f, 1e-5);
}

TEST_F(AnimatorTest, UnknownParameterIsReportedOnceAndIgnored) {
  ErrorCapture errors;
  animator->SetInteger("Nope", 4);
  // A second use of the same unknown name must stay silent, otherwise a caller that sets it every
  // frame would flood the log.
  animator->SetInteger("Nope", 5);
  EXPECT_EQ(animator->GetInteger("Nope"), 0);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_TRUE(errors.Has({"Actor", "Nope"}));
}

TEST_F(AnimatorTest, ClipEndCarriesTimeIntoNextStateThenHolds) {
  ErrorCapture errors;
  animator->SetInteger("Mode", 1);
  // Swing lasts 1 s, so 0.2 s are left over and must be played in Recover; dropping them would
  // make clips drift with the frame rate.
  animator->Advance(1.2f);
  EXPECT_EQ(animator->currentStateName(), "Recover");
  EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-5);
  EXPECT_FALSE(animator->isHolding());

  // Recover is 0.5 s long, doesn't loop and names no next state, so time stops at its end: 0.2 +
  // 5.0 leaves it at 0.5, which is 1 in normalized time.
  animator->Advance(5.0f);
  EXPECT_EQ(animator->currentStateName(), "Recover");
  EXPECT_TRUE(animator->isHolding());
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
  // Mode still says 1, but leaving Swing at its end does not bring it back,
  // nor does setting the value it already has.
  EXPECT_EQ(animator->GetInteger("Mode"), 1);
  animator->SetInteger("Mode", 1);
  EXPECT_EQ(animator->currentStateName(), "Recover");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "End"}));
  EXPECT_TRUE(errors.lines.empty());  // holding costs nothing: no runaway stepping
}

TEST_F(AnimatorTest, EventFiresInTheStepThatReachesIt) {
  animator->SetInteger("Mode", 1);
  animator->Advance(0.24f);
  EXPECT_TRUE(fired.empty());
  // In float this sum may land a hair beside 0.25, yet the event has to fire in this step and the
  // handler has to see exactly 0.25.
  animator->Advance(0.01f);
  ASSERT_EQ(Names(), std::vector<std::string>{"A"});
  EXPECT_FLOAT_EQ(fired[0].stateTime, 0.25f);  // the handler sees the event's own moment
  EXPECT_EQ(fired[0].state, "Swing");
  // The clip now stands right on the event. A step of no length must not fire it a second time.
  animator->Advance(0.0f);
  EXPECT_EQ(fired.size(), 1u);
}

// The loop's events at 0, 0.2 and 0.4 s must come out the same however the
// 1.2 s are cut: each once per pass, in order, across every wrap.
TEST_F(AnimatorTest, LoopEventsAreTheSameForAnySplitOfTime) {
  // 1.2 s are three passes of 0.4 s. The step ends exactly on the third wrap, which already begins
  // a fourth pass, hence the tenth entry. At a wrap the closing Lap comes before the opening
  // Step0, though both fall on the same moment.
  const std::vector<std::string> expected = {"Step0", "Step", "Lap", "Step0", "Step", "Lap",
                                             "Step0", "Step", "Lap", "Step0"};
  const std::vector<std::vector<float>> splits = {
      {1.2f}, {0.4f, 0.4f, 0.4f}, {0.05f, 0.35f, 0.5f, 0.3f}, std::vector<float>(120, 0.01f)};
  for (const auto& split : splits) {
    SCOPED_TRACE(split.size());
    // Cleared before Run is entered, so the Step0 at its very start belongs to the record.
    fired.clear();
    // The detour through Idle is needed from the second split on: Mode is already 2 then, and
    // setting the same value doesn't restart Run. Idle has no events that could get into the list.
    animator->SetInteger("Mode", 0);
    animator->SetInteger("Mode", 2);
    for (float step : split) animator->Advance(step);  // float steps land on the wraps too
    EXPECT_EQ(Names(), expected);
  }
}

TEST_F(AnimatorTest, LargeStepFollowsAStateChangeMadeByAnEvent) {
  // Replaces the recording handler for B with one that records and then changes the state in the
  // middle of the step.
  animator->SetEventHandler("B", [this] {
    fired.push_back({"B", animator->currentStateName(), animator->stateTime(), 0.0});
    animator->SetInteger("Mode", 2);
  });
  animator->SetInteger("Mode", 1);
  // Worked through: A at 0.25, B at 0.5, then Run takes the other 0.5 s with Step0 at 0, Step at
  // 0.2, Lap at 0.4, the wrap with another Step0, and 0.1 s left.
  animator->Advance(1.0f);
  // Run starts at B's moment, 0.5 s in; Swing's End is never reached.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "Step0", "Step", "Lap", "Step0"}));
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_NEAR(animator->stateTime(), 0.1f, 1e-5);
}

TEST_F(AnimatorTest, HugeStepIsBoundedAndReported) {
  ErrorCapture errors;
  animator->SetInteger("Mode", 2);
  animator->Advance(1.0e6f);  // 2.5 million passes: must not hang
  EXPECT_TRUE(errors.Has({"Actor", "Run", "too many"}));
  // An advance works through a limited number of steps, and so it can't fire more events than
  // that.
  EXPECT_LE(fired.size(), static_cast<std::size_t>(Animator::kMaxStepsPerAdvance));
  EXPECT_EQ(animator->currentStateName(), "Run");
}

// The same game time gives the same events at 30 and 144 frames a second,
// each in the frame whose step reaches it.
TEST(AnimatorFrameRate, SameGameTimeSameEvents) {
  std::vector<std::vector<std::string>> runs;
  for (int fps : {30, 144}) {
    SCOPED_TRACE(fps);
    engine::World world;
    auto* animator = world.CreateObject("Actor")->AddComponent<Animator>();
    animator->SetController(MakeController());
    std::vector<std::pair<std::string, double>> fired;
    for (const char* name : {"A", "B", "End", "Step0", "Step", "Lap"}) {
      // The name is copied into the handler, while the list and the animator are shared by
      // reference; all of them live in the same loop pass as the world.
      animator->SetEventHandler(name, [&, n = std::string(name)] {
        fired.emplace_back(n, world.time().time);
        if (n == "B") animator->SetInteger("Mode", 2);
      });
    }
    animator->SetInteger("Mode", 1);
    const double dt = 1.0 / fps;
    // Gives 70 frames at 30 and 336 at 144, both 2.333 s. If an event sat right on the end,
    // rounding could decide that one rate sees it and the other doesn't.
    const int frames = fps * 7 / 3;  // 2 1/3 s, clear of every event time
    for (int i = 0; i < frames; ++i) world.Step(static_cast<float>(dt));

    // Swing's A and B, then Run from 0.5 s: Step0 every 0.4 s, Step 0.2 s after each.
    std::vector<std::pair<std::string, double>> expected = {{"A", 0.25}, {"B", 0.5}};
    for (double t = 0.5; t < 2.3; t += 0.4) {
      // At 0.5 s Run has just begun and no pass has ended, so the first Step0 has no Lap before
      // it. The starts are 0.5, 0.9, 1.3, 1.7 and 2.1, and the last Step falls at 2.3.
      if (t > 0.5) expected.emplace_back("Lap", t);
      expected.emplace_back("Step0", t);
      expected.emplace_back("Step", t + 0.2);
    }
    ASSERT_EQ(fired.size(), expected.size());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < fired.size(); ++i) {
      EXPECT_EQ(fired[i].first, expected[i].first);
      // The recorded time is the frame's, so an event may appear up to one frame away from its
      // exact moment; the small extra covers float rounding.
      EXPECT_LE(std::abs(fired[i].second - expected[i].second), dt + 1e-4) << fired[i].first;
      names.push_back(fired[i].first);
    }
    runs.push_back(names);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(AnimatorTime, SlowMotionStretchesClipsAndInactiveObjectsStandStill) {
  engine::World world;
  engine::GameObject* actor = world.CreateObject("Actor");
  auto* animator = actor->AddComponent<Animator>();
  animator->SetController(MakeController());
  int a = 0;
  animator->SetEventHandler("A", [&] { ++a; });
  animator->SetInteger("Mode", 1);

  world.time().timeScale = 0.2f;
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);  // 1 s real = 0.2 s of clip
  EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-3);
  EXPECT_EQ(a, 0);
  // 78 frames at a fifth of the speed are 0.26 s of clip, just past the event at 0.25.
  for (int i = 0; i < 18; ++i) world.Step(1.0f / 60.0f);  // 1.3 s real: past A at 0.25
  EXPECT_EQ(a, 1);

  // Two ways of standing still are tried in turn: first the whole object inactive, then only the
  // component disabled. The object is made active again in between, so the second loop can't pass
  // because of the first, and the time must come through both unchanged.
  const float before = animator->stateTime();
  actor->SetActive(false);
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(animator->stateTime(), before);
  actor->SetActive(true);
  animator->SetEnabled(false);
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(animator->stateTime(), before);
}

TEST_F(AnimatorTest, UnhandledEventIsReportedOnceAndHandlersMayRemoveThemselves) {
  ErrorCapture errors;
  animator->RemoveEventHandler("A");
  // The handler removes itself while it is running, so the animator must not depend on the stored
  // handler still being there once the call returns.
  animator->SetEventHandler("B", [this] { animator->RemoveEventHandler("B"); });
  animator->SetInteger("Mode", 1);
  // 0.9 s passes A and B but not End at 1 s. Leaving through Mode 0 and coming back then starts
  // Swing again, which setting 1 twice would not do.
  animator->Advance(0.9f);
  animator->SetInteger("Mode", 0);
  animator->SetInteger("Mode", 1);
  animator->Advance(0.9f);
  ASSERT_EQ(errors.lines.size(), 2u);  // A once, B once (on the second pass, its handler gone)
  EXPECT_TRUE(errors.Has({"Actor", "Swing", "'A'"}));
  EXPECT_TRUE(errors.Has({"Actor", "Swing", "'B'"}));
}

TEST(AnimatorControllerTest, UnsoundControllerIsRefused) {
  struct Case {
    const char* what;
    // Plain function pointers are enough, as the lambdas capture nothing. Each one breaks one rule
    // in a copy of the good controller.
    void (*spoil)(AnimatorController&);
    // Messages count from 1 while the code counts from 0, so transitions[1] is reported as
    // transition #2. In the unordered case it is the second event, at 0.5, that comes after a
    // later one and gets named.
    std::vector<std::string_view> message;
  };
  const Case cases[] = {
      {"next on a loop", [](AnimatorController& c) { c.states[0].next = "Swing"; }, {"state 'Idle'", "field 'next'"}},
      {"unknown next", [](AnimatorController& c) { c.states[1].next = "Gone"; }, {"state 'Swing'", "'Gone'"}},
      {"zero length", [](AnimatorController& c) { c.states[2].length = 0.0f; }, {"state 'Recover'", "field 'length'"}},
      {"events out of order", [](AnimatorController& c) { c.states[1].events[0].time = 0.9f; },
       {"state 'Swing'", "event #2", "ascending"}},
      {"event past the end", [](AnimatorController& c) { c.states[3].events[2].time = 0.5f; },
       {"state 'Run'", "field 'time'"}},
      {"unknown default", [](AnimatorController& c) { c.defaultState = "Gone"; }, {"field 'defaultState'"}},
      {"transition to nowhere", [](AnimatorController& c) { c.transitions[1].to = "Gone"; }, {"transition #2", "field 'to'"}},
      {"undeclared parameter", [](AnimatorController& c) { c.transitions[0].parameter = "Q"; },
       {"transition #1", "field 'parameter'"}},
      {"duplicate state", [](AnimatorController& c) { c.states[2].name = "Idle"; }, {"state 'Idle'", "two states"}},
  };
  engine::World world;
  auto* animator = world.CreateObject("Actor")->AddComponent<Animator>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The shared controller is const, so a copy is made to be spoiled.
    auto controller = std::make_shared<AnimatorController>(*MakeController());
    c.spoil(*controller);
    ErrorCapture errors;
    // The same animator is used for all cases. A refused controller leaves it without one, so
    // nothing carries over from case to case.
    animator->SetController(controller);
    EXPECT_EQ(animator->controller(), nullptr);
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_TRUE(errors.Has(c.message));
    animator->Advance(1.0f);  // plays nothing, and safely
  }
  // The counterpart to the table: the unspoiled controller has no problems, so the refusals come
  // from the changes and not from the base.
  EXPECT_TRUE(MakeController()->Problems().empty());
}

// A minimal controller around the given states and transitions.
std::string ControllerJson(const std::string& states, const std::string& transitions = "[]",
                           const std::string& name = "C") {
  // Parameter P and default state S are fixed here, so sound input must define a state S and use P
  // in its transitions. A case that breaks one of these does so on purpose.
  return R"({"name": ")" + name + R"(", "parameters": [{"name": "P"}], "defaultState": "S", "states": )" + states +
         R"(, "transitions": )" + transitions + "}";
}
// Takes the controllers as raw text, several joined by commas, and doesn't check them, so cases
// can put anything in the list.
std::string FileJson(const std::string& controllers) { return R"({"controllers": [)" + controllers + "]}"; }
const std::string kGoodState = R"([{"name": "S", "length": 1, "loop": true}])";

TEST(AnimatorControllerLoaderTest, MalformedDataNamesFileControllerAndField) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string_view> message;
  };
  // Apart from the fault it is named for, a row is meant to be sound. The misspelt field, for one,
  // stands beside a correct length, so the unknown name is the thing to report. 1.5 is a number
  // but not a whole one, and 9999999999 is whole but beyond the int limit of 2147483647.
  const Case cases[] = {
      {"not JSON", "{ \"controllers\": [", {"bad.json", "not valid JSON"}},
      {"no controllers", "{}", {"bad.json", "field 'controllers'", "missing"}},
      {"controllers not a list", R"({"controllers": {}})", {"field 'controllers'", "array"}},
      {"controller not an object", FileJson("3"), {"controller #1", "must be an object"}},
      {"negative length", FileJson(ControllerJson(R"([{"name": "S", "length": -1, "loop": true}])")),
       {"bad.json", "controller 'C'", "state 'S'", "field 'length'"}},
      {"length not a number", FileJson(ControllerJson(R"([{"name": "S", "length": "2", "loop": true}])")),
       {"state 'S'", "field 'length'", "number"}},
      {"misspelt field", FileJson(ControllerJson(R"([{"name": "S", "lenght": 1, "length": 1, "loop": true}])")),
       {"state 'S'", "field 'lenght'", "not a known field"}},
      {"loop not a flag", FileJson(ControllerJson(R"([{"name": "S", "length": 1, "loop": "yes"}])")),
       {"state 'S'", "field 'loop'"}},
      {"state without a name", FileJson(ControllerJson(R"([{"length": 1, "loop": true}])")),
       {"state #1", "field 'name'", "missing"}},
      {"event past the clip",
       FileJson(ControllerJson(R"([{"name": "S", "length": 1, "loop": true, "events": [{"time": 2, "function": "f"}]}])")),
       {"state 'S'", "event #1", "field 'time'"}},
      {"event without a function",
       FileJson(ControllerJson(R"([{"name": "S", "length": 1, "loop": true, "events": [{"time": 0.5}]}])")),
       {"event #1", "field 'function'"}},
      {"next on a loop", FileJson(ControllerJson(R"([{"name": "S", "length": 1, "loop": true, "next": "S"}])")),
       {"state 'S'", "field 'next'"}},
      {"duplicate state",
       FileJson(ControllerJson(R"([{"name": "S", "length": 1, "loop": true}, {"name": "S", "length": 2, "loop": true}])")),
       {"state 'S'", "field 'name'", "two states"}},
      {"transition to an unknown state",
       FileJson(ControllerJson(kGoodState, R"([{"parameter": "P", "equals": 1, "to": "T"}])")),
       {"controller 'C'", "transition #1", "field 'to'", "'T'"}},
      {"transition on an undeclared parameter",
       FileJson(ControllerJson(kGoodState, R"([{"parameter": "Q", "equals": 1, "to": "S"}])")),
       {"transition #1", "field 'parameter'", "'Q'"}},
      {"fractional value", FileJson(ControllerJson(kGoodState, R"([{"parameter": "P", "equals": 1.5, "to": "S"}])")),
       {"transition #1", "field 'equals'", "whole number"}},
      {"value out of range",
       FileJson(ControllerJson(kGoodState, R"([{"parameter": "P", "equals": 9999999999, "to": "S"}])")),
       {"transition #1", "field 'equals'"}},
      {"unknown default state",
       FileJson(R"({"name": "C", "parameters": [], "defaultState": "X", "states": )" + kGoodState + "}"),
       {"controller 'C'", "field 'defaultState'"}},
      {"note not text", FileJson(ControllerJson(R"([{"name": "S", "length": 1, "loop": true, "note": 3}])")),
       {"state 'S'", "field 'note'"}},
      {"duplicate controller", FileJson(ControllerJson(kGoodState) + "," + ControllerJson(kGoodState)),
       {"controller 'C'", "already defined"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorCapture errors;
    // The text is parsed directly; the file name serves the messages, which is why some rows look
    // for it.
    const auto result = AnimatorControllerLoader::Parse(c.text, "bad.json");
    EXPECT_FALSE(result.ok());
    bool named = false;
    for (const auto& e : result.errors) {
      bool all = true;
      for (auto part : c.message) all = all && e.find(part) != std::string::npos;
      // One error has to contain all the parts. Other errors may stand beside it, since one fault
      // can lead to more than one message.
      named = named || all;
    }
    EXPECT_TRUE(named) << (result.errors.empty() ? "no error" : result.errors.front());
    EXPECT_EQ(errors.lines.size(), result.errors.size());  // every fault reaches the log
  }
}

TEST(AnimatorControllerLoaderTest, FaultyControllerIsLeftOutAndTheRestLoad) {
  ErrorCapture errors;
  const auto result = AnimatorControllerLoader::Parse(
      FileJson(ControllerJson(kGoodState, "[]", "Good") + "," +
               ControllerJson(R"([{"name": "S", "length": 0, "loop": true}])", "[]", "Bad")),
      "mixed.json");
  // Not ok doesn't mean empty: the sound controller can still be found and used, and only the
  // faulty one is missing.
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.Find("Good"), nullptr);
  EXPECT_EQ(result.Find("Bad"), nullptr);
  EXPECT_EQ(result.controllers.size(), 1u);
}

TEST(AnimatorControllerLoaderTest, EventsAreSortedByTimeAndMissingFileIsReported) {
  const auto result = AnimatorControllerLoader::Parse(
      FileJson(ControllerJson(R"([{"name": "S", "length": 1, "loop": false, "events": [
          {"time": 0.8, "function": "late"}, {"time": 0.2, "function": "early"}, {"time": 0.8, "function": "later"}]}])")),
      "events.json");
  ASSERT_TRUE(result.ok()) << result.errors.front();
  // The second event is written before an earlier one. A controller built in code is refused for
  // that, but the loader sorts what it reads first.
  const auto& events = result.Find("C")->states[0].events;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].function, "early");
  EXPECT_EQ(events[1].function, "late");  // equal times keep the file's order
  EXPECT_EQ(events[2].function, "later");

  // Begins here so that it hears only the missing file.
  ErrorCapture errors;
  const auto missing = AnimatorControllerLoader::LoadFile("/nonexistent/Animators.json");
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(errors.Has({"Animators.json", "cannot be read"}));
}

// ---- The game's own controllers ----

const std::string kAnimatorsFile = std::string(WW_ASSETS_DIR) + "/scene/Animators.json";

// Both ends are included: Range(0, 3) gives 0, 1, 2 and 3.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

class GameAnimatorsTest : public ::testing::Test {
 protected:
  // The file is read once for the whole group and shared by its tests, which only read it. Worlds
  // and animators are made anew for each test.
  static void SetUpTestSuite() { result = new AnimatorControllerLoader::Result(AnimatorControllerLoader::LoadFile(kAnimatorsFile)); }
  static void TearDownTestSuite() { delete result; }

  Animator* Make(const char* controller) {
    auto* a = world.CreateObject(controller)->AddComponent<Animator>();
    // Find answers null for a name that isn't in the file, so callers check controller() before
    // they go on.
    a->SetController(result->Find(controller));
    return a;
  }
  static const engine::AnimatorState& StateFor(const AnimatorController& c, const char* parameter, int value) {
    // Goes from the value to its transition and from there to the state's index. The transition is
    // followed without a check, so the value must have one. The reference points into the
    // controller.
    return c.states[static_cast<std::size_t>(c.FindState(c.FindTransition(parameter, value)->to))];
  }

  static AnimatorControllerLoader::Result* result;
  engine::World world;
};
AnimatorControllerLoader::Result* GameAnimatorsTest::result = nullptr;

TEST_F(GameAnimatorsTest, EveryActorHasItsControllerAndEveryValueAState) {
  ASSERT_TRUE(result->ok()) << result->errors.front();
  struct Case {
    const char* controller;
    const char* parameter;
    std::vector<int> values;  // the first is the rest value
  };
  const Case cases[] = {
      {"Bowler", "BawlingIndex", Range(0, 3)},
      {"Batsman", "ShotNumber", Range(0, 25)},
      {"Keeper", "KeeperAnimatorIndex", Range(0, 4)},
      {"Fielder", "FielderState", Range(0, 6)},
      {"Umpire", "UmpireAnimState", {0, 3, 4, 5}},
      {"Stumps", "StumpState", Range(0, 2)},
      {"Celebration", "CelebrationState", Range(0, 4)},
      {"DemoBatsman", "DemoPlayerAnimStateIndex", Range(0, 14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    Animator* animator = Make(c.controller);
    ASSERT_NE(animator->controller(), nullptr);
    ASSERT_GE(animator->controller()->FindParameter(c.parameter), 0);
    // Taken before any parameter is set, so it is the state the controller starts in; the first
    // value of the row must lead back to the same one.
    const std::string rest = animator->currentStateName();  // a fresh actor is at rest
    std::set<std::string> states;
    for (int value : c.values) {
      SCOPED_TRACE(value);
      animator->SetInteger(c.parameter, value);
      // A set drops repeats, so two values that share a state make it smaller than the list of
      // values.
      states.insert(animator->currentStateName());
      if (value == c.values.front()) {
        EXPECT_EQ(animator->currentStateName(), rest);
      }
    }
    EXPECT_EQ(states.size(), c.values.size());  // every value shows something of its own
  }
}

TEST_F(GameAnimatorsTest, BatsmanStatesAreNamedByNumberAndStroke) {
  const char* strokes[] = {"Default", "CoverDrive_OffSide", "CoverDrive_LegSide", "Defence", "DefenceFront_01",
                           "Duck_01", "FlickShot_01", "HelicaptorShot_01", "Hook", "LateCut", "Leave", "LegGlance",
                           "OffDrive", "OnDrive", "OnDrive_02", "Pull", "ReverseSweep", "SquereCut_01",
                           "StraightDrive_01", "StraightDrive_03", "Sweep", "UpperCut_01", "BatsManRun_02",
                           "ScoreRun_01_NoTrans", "Run_to_Idle", "BatsManIdle_01"};
  Animator* batsman = Make("Batsman");
  ASSERT_NE(batsman->controller(), nullptr);
  // Counts down so that 0 comes last and is a real change. At the start the parameter is already
  // 0, and setting it would prove nothing about its transition.
  for (int n = 25; n >= 0; --n) {
    batsman->SetInteger("ShotNumber", n);
    // Number 7 gives "7_HelicaptorShot_01", while 0 has no number in front. The odd spellings are
    // part of the names in the data and have to match letter for letter.
    const std::string expected = n == 0 ? std::string(strokes[0]) : std::to_string(n) + "_" + strokes[n];
    EXPECT_EQ(batsman->currentStateName(), expected);
  }
}

// The bowler's release must fire once per run-up, at the same game time at
// any frame rate, and he must be back at rest for the next ball.
TEST_F(GameAnimatorsTest, BowlerReleasesOnceAtTheSameMomentAtAnyFrameRate) {
  std::vector<double> releases;
  for (int fps : {30, 144}) {
    // A world for each frame rate, so both runs start at time 0 and their release times can be
    // compared.
    engine::World w;
    auto* bowler = w.CreateObject("Bowler")->AddComponent<Animator>();
    bowler->SetController(result->Find("Bowler"));
    int count = 0;
    bowler->SetEventHandler("activateThrowingBallProcess", [&] {
      ++count;
      releases.push_back(w.time().time);
    });
    bowler->SetInteger("BawlingIndex", 1);
    for (int i = 0; i < fps * 4; ++i) w.Step(1.0f / static_cast<float>(fps));
    EXPECT_EQ(count, 1) << fps;
    // BawlingIndex is still 1 here; the clips themselves lead back to rest, without anyone
    // resetting the parameter.
    EXPECT_EQ(bowler->currentStateName(), bowler->controller()->defaultState);
  }
  ASSERT_EQ(releases.size(), 2u);
  // The two runs may differ by one frame of the slower rate, as the release is noted at frame
  // time.
  EXPECT_NEAR(releases[0], releases[1], 1.0 / 30.0 + 1e-4);
  // After the wheel panel hides (1.5 s after the tap) and well before the 7 s scoring call.
  EXPECT_GT(releases[0], 1.5);
  EXPECT_LT(releases[0], 3.0);
}

TEST_F(GameAnimatorsTest, ClipLengthsFitTheDeliveryTimings) {
  const auto& batsman = *result->Find("Batsman");
  for (int n = 1; n <= 21; ++n) {  // strokes: over before the batsmen run, 1.5 s after the stroke
    const auto& s = StateFor(batsman, "ShotNumber", n);
    // A stroke that looped would never be over, whatever its length, so both conditions are
    // needed.
    EXPECT_FALSE(s.loop) << s.name;
    EXPECT_LE(s.length, 1.5f) << s.name;
  }
  EXPECT_TRUE(StateFor(batsman, "ShotNumber", 22).loop);  // running lasts as long as the runs

  const auto& umpire = *result->Find("Umpire");
  for (int v : {3, 4, 5}) {  // a signal is shown for the whole 4 s before scoring
    const auto& s = StateFor(umpire, "UmpireAnimState", v);
    EXPECT_GE(s.length, 4.0f) << s.name;
    // One event means one signal call; with a second one the handler would run twice for the same
    // ball.
    ASSERT_EQ(s.events.size(), 1u) << s.name;
    EXPECT_EQ(s.events[0].function, "OnUmpireSignal");
  }

  const auto& celebration = *result->Find("Celebration");
  for (int v = 1; v <= 4; ++v) {  // the celebration view lasts 3 s
    const auto& s = StateFor(celebration, "CelebrationState", v);
    // Either way there is movement for the whole view: a loop goes on by itself, and a single clip
    // has to be long enough.
    EXPECT_TRUE(s.loop || s.length >= 3.0f) << s.name;
  }
}

// Each demo stroke hands back to idle before the next draw (3.5 s at the
// soonest), so the same stroke drawn twice plays twice.
TEST_F(GameAnimatorsTest, DemoStrokesReturnToIdleSoTheSameStrokeReplays) {
  Animator* demo = Make("DemoBatsman");
  ASSERT_NE(demo->controller(), nullptr);
  // Plays the part of the game's handler. Without the return to 0 the second round would set the
  // value the parameter already has, and the stroke would not start again.
  demo->SetEventHandler("setAnimationIndexToIdle", [demo] { demo->SetInteger("DemoPlayerAnimStateIndex", 0); });
  for (int v = 1; v <= 14; ++v) {
    SCOPED_TRACE(v);
    // The second round is the real test, because it asks for the same stroke once more.
    for (int round = 0; round < 2; ++round) {
      demo->SetInteger("DemoPlayerAnimStateIndex", v);
      const std::string stroke = demo->currentStateName();
      EXPECT_NE(stroke, demo->controller()->defaultState);
      demo->Advance(3.5f);
      EXPECT_EQ(demo->currentStateName(), demo->controller()->defaultState);
      // The parameter must be back as well as the state: a clip that ran on into idle by itself
      // would leave the number at the stroke and block the next identical draw.
      EXPECT_EQ(demo->GetInteger("DemoPlayerAnimStateIndex"), 0);
    }
  }
}

}  // namespace
