#pragma once
// AnimatorController: the shared, read-only description of an actor's
// animation graph. States are clips with a length in seconds, a loop flag and
// timed events; integer parameters choose states through transitions.
//
// Transitions, as the Animator applies them:
//  - "when P becomes v, go to S": a parameter transition fires at the moment
//    SetInteger changes P to v (setting the value P already has does nothing),
//    from whatever state is playing. The first transition listed for (P, v)
//    wins; if S is already playing it keeps playing, it does not restart.
//  - "when the clip ends, go to S": a clip that does not loop enters its
//    `next` state when it reaches its end, carrying the rest of the frame's
//    time into it. Without `next` it holds its last frame.
// Because parameter transitions fire on a change and not while a value
// holds, a clip can leave its state at its end without being re-entered by
// the value that started it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named call at a moment of a clip; the Animator calls the handler its
// object registered under `function`.
struct AnimationEvent {
  float time = 0.0f;  // seconds from the start of the clip, 0..length
  std::string function;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of one pass of the clip at speed 1
  bool loop = false;
  std::string next;                   // entered when a non-looping clip ends; empty: hold
  std::vector<AnimationEvent> events;  // ascending time; equal times keep their order
};

struct AnimatorParameter {
  std::string name;
  int defaultValue = 0;
};

struct AnimatorTransition {
  std::string parameter;
  int value = 0;
  std::string to;
};

class AnimatorController {
 public:
  // The shortest clip accepted: shorter ones cannot be seen at any frame rate
  // and would make a long frame loop through thousands of passes.
  static constexpr float kMinClipLength = 0.01f;

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;  // the state an Animator starts in
  std::vector<AnimatorTransition> transitions;

  // Index of the state or parameter of that name, -1 if none.
  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view parameterName) const;
  // The first transition for the parameter taking this value, nullptr if none.
  const AnimatorTransition* FindTransition(std::string_view parameter, int value) const;

  // Everything that would make the graph unsound (unknown references,
  // duplicate names, bad lengths, events out of order or outside their clip),
  // one message a fault, naming the state or transition and the field. Empty
  // when the controller can be played.
  std::vector<std::string> Problems() const;

 private:
  void CheckStates(std::vector<std::string>& out) const;
  void CheckState(const AnimatorState& state, std::vector<std::string>& out) const;
  void CheckParameters(std::vector<std::string>& out) const;
  void CheckTransitions(std::vector<std::string>& out) const;
};

}  // namespace engine
