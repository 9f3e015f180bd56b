/*
 * Looks up states, parameters and transitions, and checks a controller's graph for faults. The
 * lookups scan their lists from the front, so the first match wins, and the checks use them to
 * test references by name. Problems passes one message list through its three checks; a fault
 * found early does not stop the later ones, so one call reports them together. The methods are
 * const and leave the controller as it was.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <set>
#include <sstream>

namespace engine {

namespace {

// Stream formatting keeps messages short: 0.01f prints as "0.01", where std::to_string would give
// "0.010000".
std::string Seconds(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string StateWhere(const AnimatorState& state) { return "state '" + state.name + "'"; }

// Transitions have no name, so messages count them from 1 in list order: index 0 on P with value 1
// reads "transition #1 (P == 1)".
std::string TransitionWhere(std::size_t index, const AnimatorTransition& t) {
  return "transition #" + std::to_string(index + 1) + " (" + t.parameter + " == " + std::to_string(t.value) + ")";
}

}  // namespace

int AnimatorController::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

const AnimatorTransition* AnimatorController::FindTransition(std::string_view parameter, int value) const {
  for (const auto& t : transitions) {
    if (t.parameter == parameter && t.value == value) return &t;
  }
  return nullptr;
}

std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> out;
  CheckStates(out);
  CheckParameters(out);
  CheckTransitions(out);
  return out;
}

void AnimatorController::CheckStates(std::vector<std::string>& out) const {
  if (states.empty()) out.push_back("field 'states': at least one state is needed");
  std::set<std::string, std::less<>> seen;
  for (const auto& state : states) {
    if (state.name.empty()) out.push_back("state with an empty name: field 'name' must not be empty");
    // insert reports false for a name already in the set, so a name used three times gives two
    // messages.
    if (!seen.insert(state.name).second) out.push_back(StateWhere(state) + ": field 'name': used by two states");
    CheckState(state, out);
  }
  if (FindState(defaultState) < 0) out.push_back("field 'defaultState': no state named '" + defaultState + "'");
}

void AnimatorController::CheckState(const AnimatorState& state, std::vector<std::string>& out) const {
  const std::string where = StateWhere(state);
  // The isfinite test is needed for NaN, which compares false with everything and would pass the
  // minimum length test alone.
  if (!std::isfinite(state.length) || state.length < kMinClipLength) {
    out.push_back(where + ": field 'length': must be a number of seconds of at least " + Seconds(kMinClipLength));
  }
  if (!state.next.empty() && state.loop) {
    out.push_back(where + ": field 'next': a looping clip never ends, so it has no next state");
  }
  if (!state.next.empty() && FindState(state.next) < 0) {
    out.push_back(where + ": field 'next': no state named '" + state.next + "'");
  }
  // Moves forward only on accepted events, so one bad time does not condemn those after it. With
  // length 2 and times 0.5, 3, 1, only the 3 is reported, as 1 is compared with 0.5. Equal times
  // pass.
  float previous = 0.0f;
  for (std::size_t i = 0; i < state.events.size(); ++i) {
    const AnimationEvent& e = state.events[i];
    const std::string ew = where + ": event #" + std::to_string(i + 1);
    if (e.function.empty()) out.push_back(ew + ": field 'function' must name a handler");
    if (!std::isfinite(e.time) || e.time < 0.0f || e.time > state.length) {
      out.push_back(ew + ": field 'time': must lie within the clip, 0 to " + Seconds(state.length));
    } else if (e.time < previous) {
      out.push_back(ew + ": field 'time': events must be in ascending time");
    } else {
      previous = e.time;
    }
  }
}

void AnimatorController::CheckParameters(std::vector<std::string>& out) const {
  std::set<std::string, std::less<>> seen;
  for (const auto& p : parameters) {
    if (p.name.empty()) out.push_back("parameter with an empty name: field 'name' must not be empty");
    if (!seen.insert(p.name).second) out.push_back("parameter '" + p.name + "': field 'name': declared twice");
  }
}

void AnimatorController::CheckTransitions(std::vector<std::string>& out) const {
  // Two transitions for the same parameter and value are not reported; FindTransition returns the
  // earlier one.
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const std::string where = TransitionWhere(i, t);
    if (FindParameter(t.parameter) < 0) {
      out.push_back(where + ": field 'parameter': no parameter named '" + t.parameter + "'");
    }
    if (FindState(t.to) < 0) out.push_back(where + ": field 'to': no state named '" + t.to + "'");
  }
}

}  // namespace engine
