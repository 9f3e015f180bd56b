#pragma once
// Animator: plays an AnimatorController on its object.
//
// Time: Update advances the playing clip by the frame's scaled delta, so a
// time scale of 0.2 makes every clip, and every event on it, take five times
// as long in real time. The clip stands still while the object is inactive
// or the Animator disabled; it keeps its state across that.
//
// Events: each event of a clip fires exactly once per pass of the clip, in
// the Update slot of the frame whose time step reaches it. A long step fires
// every event it passes, in clip order, across loop wraps and clip-end
// transitions; the clip is stepped event by event, so a handler that sets a
// parameter switches state at the event's exact moment and the rest of the
// step plays in the new state. The same game time therefore gives the same
// events in the same order at any frame rate. Inside a handler,
// currentStateName() and stateTime() are those of the event.
//
// Figures: given a ClipLibrary (SetClips), each state plays its clip on the
// library's skeleton, cross-faded from the pose shown when the state is
// entered (FigurePose); that pose is what the renderer draws and what
// JointPosition reports. The clips' root motion moves the object as the clip
// plays, step by step with the events, so inside a handler the figure
// stands where it does at the event's moment.
//
// Handlers are registered by function name on the Animator, usually by the
// components of its object when they wake. An event with no handler is logged
// as an error once per Animator and function name (the clip names a method
// nobody provides), then ignored. A component that registers a handler on
// another object's Animator removes it before it is destroyed.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/FigurePose.h"
#include "engine/world/Component.h"

namespace engine {

class Animator : public Component {
 public:
  using EventHandler = std::function<void()>;

  // The most clip steps (events, wraps, clip ends) taken in one Advance; past
  // it the rest of the step is dropped and an error logged, so a frame can
  // never hang on a looping clip.
  static constexpr int kMaxStepsPerAdvance = 10000;

  // Starts the controller's default state with every parameter at its
  // default. A controller with problems is refused (logged): the Animator
  // then plays nothing. nullptr clears it.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters. With a controller only its declared names exist: others are
  // logged once and ignored, and read as 0. With none, any name is kept.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Enters the named state at time 0 (logged and ignored if unknown).
  void Play(std::string_view stateName);

  const std::string& currentStateName() const;
  float stateTime() const { return static_cast<float>(time_); }
  float normalizedTime() const;
  bool isHolding() const { return holding_; }  // a non-looping clip ended with nowhere to go

  // The figure the states pose (see above); nullptr takes it away. Kept
  // across SetController, which binds it to the new controller's states.
  void SetClips(std::shared_ptr<const ClipLibrary> clips);
  const ClipLibrary* clips() const { return figure_.library(); }
  const Skeleton* skeleton() const { return figure_.skeleton(); }
  // The clip playing now, nullptr if none.
  const AnimationClip* currentClip() const;
  // The pose shown now, nullptr without a figure.
  const SkeletonPose* currentPose() const;
  // Each joint's matrix in the object's own frame now (empty without a figure).
  const std::vector<glm::mat4>& jointMatrices() const;
  int FindJoint(std::string_view name) const;
  // The moment the pose is of; the same moment gives the same pose.
  FigurePose::Moment poseMoment() const { return Now(); }
  // Where a joint is in the world now; the object's position for an unknown joint.
  glm::vec3 JointPosition(int joint) const;
  bool applyRootMotion = true;  // off: the clips' root motion is not applied to the object

  void SetEventHandler(std::string function, EventHandler handler);
  void RemoveEventHandler(std::string_view function);

  // Advances the clip by `seconds` of game time, firing its events. Update
  // calls it with the frame's scaled delta.
  void Advance(float seconds);

  void Update() override;
  std::string_view TypeName() const override { return "Animator"; }

 private:
  const AnimatorState& state() const { return controller_->states[static_cast<std::size_t>(stateIndex_)]; }
  void Enter(int stateIndex);
  // Moves the object by the current clip's root motion from one time of it to another.
  void MoveRoot(double from, double to);
  FigurePose::Moment Now() const;
  // One step towards the next event or the clip's end; false when the step's
  // time is used up or the clip holds.
  bool Step(double& remaining);
  // Fires the events due at the current time; true if a handler changed the state.
  bool FireDueEvents();
  void EndPass();
  void Dispatch(const AnimationEvent& event);
  std::string ObjectName() const;
  void ReportOnce(std::set<std::string, std::less<>>& reported, std::string_view key, const std::string& message);

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, int, std::less<>> parameters_;
  std::map<std::string, EventHandler, std::less<>> handlers_;
  std::set<std::string, std::less<>> reportedUnhandled_;
  std::set<std::string, std::less<>> reportedUnknownParameters_;
  int stateIndex_ = -1;
  double time_ = 0.0;         // seconds into the current pass
  std::size_t nextEvent_ = 0;  // first event of the current pass not yet fired
  bool holding_ = false;
  unsigned long generation_ = 0;  // bumped at every state entry
  double clock_ = 0.0;  // game time played in all, for the figure's breathing
  std::shared_ptr<const ClipLibrary> clips_;
  FigurePose figure_;
};

}  // namespace engine
