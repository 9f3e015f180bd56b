/*
 * Steps a state machine of timed clips on one object, firing events and moving the object as it
 * goes. Advance calls Step until the frame's time is spent; each Step runs to the next event or
 * the clip's end, moves the root, then fires what is due or ends the pass. Handlers run inside
 * this loop and may change the state, clips or controller. Enter, SetController and SetClips each
 * raise generation_, which tells the code after a handler that its references may be stale.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

namespace engine {

namespace {
const std::string kNoState;
// Frame deltas are floats: summed, they fall a hair short of an event's
// exact time (0.24f + 0.01f < 0.25). A shortfall this small counts as
// arriving, so an event does not slip a frame at some frame rates.
constexpr double kArrivalTolerance = 1e-6;
}  // namespace

// Everything is cleared first, so a null or refused controller leaves nothing playing. Parameters
// set while there was no controller are dropped too, in favour of the declared defaults.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_.reset();
  parameters_.clear();
  stateIndex_ = -1;
  ++generation_;
  figure_.Bind(nullptr, nullptr);
  if (!controller) return;
  const auto problems = controller->Problems();
  if (!problems.empty()) {
    for (const auto& p : problems) {
      Log::Error("Animator on '" + ObjectName() + "': controller '" + controller->name + "' refused: " + p);
    }
    return;
  }
  controller_ = std::move(controller);
  for (const auto& p : controller_->parameters) parameters_[p.name] = p.defaultValue;
  figure_.Bind(clips_, controller_.get());
  Enter(controller_->FindState(controller_->defaultState));
}

void Animator::SetClips(std::shared_ptr<const ClipLibrary> clips) {
  clips_ = std::move(clips);
  figure_.Bind(clips_, controller_.get());
  ++generation_;  // whatever was cached belongs to the old figure
  figure_.Enter({}, stateIndex_);
}

FigurePose::Moment Animator::Now() const { return {stateIndex_, time_, generation_, clock_}; }

const AnimationClip* Animator::currentClip() const { return controller_ ? figure_.ClipOf(stateIndex_) : nullptr; }

const SkeletonPose* Animator::currentPose() const {
  if (!figure_.bound() || stateIndex_ < 0) return nullptr;
  return &figure_.Pose(Now());
}

const std::vector<glm::mat4>& Animator::jointMatrices() const {
  static const std::vector<glm::mat4> kNone;
  if (!figure_.bound() || stateIndex_ < 0) return kNone;
  return figure_.Model(Now());
}

int Animator::FindJoint(std::string_view name) const { return skeleton() != nullptr ? skeleton()->Find(name) : -1; }

// Column 3 of a joint's matrix is its translation in the object's frame. With no figure the list
// is empty, so any index falls back to the object's position.
glm::vec3 Animator::JointPosition(int joint) const {
  const std::vector<glm::mat4>& model = jointMatrices();
  if (joint < 0 || joint >= static_cast<int>(model.size())) return transform().position();
  return transform().TransformPoint(glm::vec3(model[static_cast<std::size_t>(joint)][3]));
}

void Animator::MoveRoot(double from, double to) {
  glm::vec3 move{0.0f};
  float turn = 0.0f;
  if (!applyRootMotion || to == from || !figure_.RootDelta(stateIndex_, from, to, move, turn)) return;
  Transform& t = transform();
  // The move is in the object's own frame and is turned by the rotation held before this step's
  // turn, so the position must be set first.
  t.SetPosition(t.position() + t.rotation() * move);
  if (turn != 0.0f) t.SetRotation(t.rotation() * glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void Animator::SetInteger(std::string_view name, int value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    if (controller_) {
      ReportOnce(reportedUnknownParameters_, name,
                 "Animator on '" + ObjectName() + "': controller '" + controller_->name + "' has no parameter '" +
                     std::string(name) + "'");
      return;
    }
    it = parameters_.emplace(std::string(name), 0).first;
    if (value == 0) return;
  }
  if (it->second == value) return;  // transitions fire on a change only
  it->second = value;
  if (!controller_) return;
  if (const AnimatorTransition* t = controller_->FindTransition(name, value)) {
    const int target = controller_->FindState(t->to);
    // A transition to the state already playing does not restart it; Play does.
    if (target != stateIndex_) Enter(target);
  }
}

int Animator::GetInteger(std::string_view name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? 0 : it->second;
}

void Animator::Play(std::string_view stateName) {
  const int index = controller_ ? controller_->FindState(stateName) : -1;
  if (index < 0) {
    Log::Error("Animator on '" + ObjectName() + "': no state '" + std::string(stateName) + "' to play");
    return;
  }
  Enter(index);
}

const std::string& Animator::currentStateName() const { return controller_ ? state().name : kNoState; }

float Animator::normalizedTime() const {
  if (!controller_) return 0.0f;
  return static_cast<float>(std::clamp(time_ / state().length, 0.0, 1.0));
}


void Animator::SetEventHandler(std::string function, EventHandler handler) {
  handlers_[std::move(function)] = std::move(handler);
}

void Animator::RemoveEventHandler(std::string_view function) {
  auto it = handlers_.find(function);
  if (it != handlers_.end()) handlers_.erase(it);
}

void Animator::Update() { Advance(world().time().deltaTime); }

void Animator::Advance(float seconds) {
  if (!controller_) return;
  const auto keepAlive = controller_;  // a handler may swap the controller mid-step
  double remaining = std::max(0.0, static_cast<double>(seconds));
  const double clockAtEnd = clock_ + remaining;  // the clock runs on while a clip holds
  for (int steps = 0; steps < kMaxStepsPerAdvance; ++steps) {
    if (!controller_ || !Step(remaining)) {
      // Step adds to the clock piece by piece, so handlers see the event's moment; setting the sum
      // here also counts time spent holding.
      clock_ = clockAtEnd;
      return;
    }
  }
  clock_ = clockAtEnd;
  Log::Error("Animator on '" + ObjectName() + "': state '" + currentStateName() +
             "' took too many clip steps in one frame; the rest of the frame's time is dropped");
}

// From 0.24 with 0.02 left and an event at 0.25, needed is 0.01: the clip moves to 0.25, the event
// fires and 0.01 stays for the next Step.
bool Animator::Step(double& remaining) {
  if (holding_) return false;
  const AnimatorState& s = state();
  double target = s.length;
  if (nextEvent_ < s.events.size()) target = std::min(target, static_cast<double>(s.events[nextEvent_].time));
  const double needed = target - time_;
  if (remaining + kArrivalTolerance < needed) {
    MoveRoot(time_, time_ + remaining);
    time_ += remaining;
    clock_ += remaining;
    remaining = 0.0;
    return false;
  }
  clock_ += std::min(remaining, std::max(needed, 0.0));
  remaining = std::max(0.0, remaining - needed);
  MoveRoot(time_, target);
  time_ = target;  // assigned, not summed, so events land on their exact time
  if (FireDueEvents()) return true;
  // Checked after the events, so one placed exactly at the clip's end still fires before the wrap
  // or the next state.
  if (time_ >= s.length) EndPass();
  return true;
}

bool Animator::FireDueEvents() {
  const unsigned long generation = generation_;
  const AnimatorState& s = state();
  while (nextEvent_ < s.events.size() && s.events[nextEvent_].time <= time_) {
    // The index moves on before the handler runs: the event cannot fire twice, and the zero that
    // Enter writes for a new state is not overwritten.
    const AnimationEvent& e = s.events[nextEvent_++];
    Dispatch(e);
    // After a change, s may belong to a state no longer playing, so nothing more of it is read.
    // Advance then goes on with the new state, or stops if the controller is gone.
    if (generation_ != generation) return true;
  }
  return false;
}

void Animator::EndPass() {
  const AnimatorState& s = state();
  // Time beyond the end is still in Step's remaining, so a loop of 0.5 s advanced by 0.7 from 0
  // ends 0.2 into its next pass.
  if (s.loop) {
    time_ = 0.0;
    nextEvent_ = 0;
    figure_.Looped();
  } else if (!s.next.empty()) {
    Enter(controller_->FindState(s.next));
  } else {
    holding_ = true;
  }
}

void Animator::Enter(int stateIndex) {
  // Now() must be taken before the fields below change, as it names the moment being left, from
  // which the new state is faded in.
  figure_.Enter(Now(), stateIndex);
  stateIndex_ = stateIndex;
  time_ = 0.0;
  nextEvent_ = 0;
  holding_ = false;
  ++generation_;
}

void Animator::Dispatch(const AnimationEvent& event) {
  auto it = handlers_.find(event.function);
  if (it == handlers_.end() || !it->second) {
    ReportOnce(reportedUnhandled_, event.function,
               "Animator on '" + ObjectName() + "': state '" + currentStateName() + "' fires event '" + event.function +
                   "' but no handler is registered for it");
    return;
  }
  const EventHandler handler = it->second;  // the handler may remove or replace itself
  handler();
}

std::string Animator::ObjectName() const { return gameObject().name; }

void Animator::ReportOnce(std::set<std::string, std::less<>>& reported, std::string_view key,
                          const std::string& message) {
  // The insert reports true only for a key not yet in the set, which keeps a fault repeated every
  // frame from flooding the log.
  if (reported.insert(std::string(key)).second) Log::Error(message);
}

}  // namespace engine
