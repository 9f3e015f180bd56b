/*
 * Turns JSON text into shared, immutable controllers plus a list of faults. LoadFile reads the
 * bytes and hands them to Parse, which walks the document from controllers down to events, each
 * level passing a more precise location to the next. Reading goes on after a faulty field so that
 * one run reports as much as it can, and ParseController then compares fault counts to decide
 * whether the controller is kept. The graph checks of AnimatorController run last, on controllers
 * whose fields were read without fault.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/anim/JsonFields.h"

namespace engine {

namespace {

using namespace jsonfields;

void ParseParameters(const json& obj, AnimatorController& c, const Where& where) {
  const json* arr = ReadArray(obj, "parameters", true, where);
  if (!arr) return;
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const json& p = (*arr)[i];
    const Where w = where.Sub(Label(p, "parameter", i));
    if (!IsObject(p, w)) continue;
    CheckFields(p, {"name", "default"}, w);
    AnimatorParameter parameter;
    ReadString(p, "name", true, parameter.name, w);
    ReadInt(p, "default", false, parameter.defaultValue, w);
    // Added even if one of its fields was faulty; the fault count in ParseController then drops
    // the whole controller.
    c.parameters.push_back(std::move(parameter));
  }
}

// Needs state.length to be set already, since event times are checked against it. The sort at the
// end means the ascending order that Problems demands holds for loaded controllers whatever order
// the file uses.
void ParseEvents(const json& obj, AnimatorState& state, const Where& where) {
  const json* arr = ReadArray(obj, "events", false, where);
  if (!arr) return;
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const json& e = (*arr)[i];
    const Where w = where.Sub("event #" + std::to_string(i + 1));
    if (!IsObject(e, w)) continue;
    CheckFields(e, {"time", "function"}, w);
    AnimationEvent event;
    const bool timeRead = ReadNumber(e, "time", true, event.time, w);
    ReadString(e, "function", true, event.function, w);
    // A length below the minimum has its own message or was not read, so checking events against
    // it would only add misleading ones. With no length, 0 is below 0.01 and an event at 1.9 is
    // not reported here.
    const bool clipKnown = state.length >= AnimatorController::kMinClipLength;
    if (timeRead && clipKnown && (event.time < 0.0f || event.time > state.length)) {
      w.Field("time", "must lie within the clip, 0 to its length " + Seconds(state.length));
    }
    state.events.push_back(std::move(event));
  }
  // Written in any order, played in time order; equal times keep file order.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void ParseState(const json& s, AnimatorState& state, const Where& w) {
  CheckFields(s, {"name", "length", "loop", "next", "events"}, w);
  ReadString(s, "name", true, state.name, w);
  state.length = 0.0f;  // stays 0 when missing or not a number: events are then not checked against it
  if (ReadNumber(s, "length", true, state.length, w) && state.length < AnimatorController::kMinClipLength) {
    w.Field("length", "must be at least " + Seconds(AnimatorController::kMinClipLength) + " seconds");
  }
  ReadBool(s, "loop", state.loop, w);
  ReadString(s, "next", false, state.next, w);
  ParseEvents(s, state, w);
}

void ParseStates(const json& obj, AnimatorController& c, const Where& where) {
  const json* arr = ReadArray(obj, "states", true, where);
  if (!arr) return;
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const json& s = (*arr)[i];
    const Where w = where.Sub(Label(s, "state", i));
    if (!IsObject(s, w)) continue;
    AnimatorState state;
    ParseState(s, state, w);
    c.states.push_back(std::move(state));
  }
}

void ParseTransitions(const json& obj, AnimatorController& c, const Where& where) {
  const json* arr = ReadArray(obj, "transitions", false, where);
  if (!arr) return;
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const json& t = (*arr)[i];
    const Where w = where.Sub("transition #" + std::to_string(i + 1));
    if (!IsObject(t, w)) continue;
    CheckFields(t, {"parameter", "equals", "to"}, w);
    AnimatorTransition transition;
    ReadString(t, "parameter", true, transition.parameter, w);
    ReadInt(t, "equals", true, transition.value, w);
    ReadString(t, "to", true, transition.to, w);
    // File order is kept because it carries meaning: the first transition listed for a parameter
    // and value is the one that fires.
    c.transitions.push_back(std::move(transition));
  }
}

// The controller, or nothing when any of its fields is faulty.
std::optional<AnimatorController> ParseController(const json& obj, const Where& where) {
  if (!IsObject(obj, where)) return std::nullopt;
  // Faults may already have been recorded for earlier controllers, so this one is judged by
  // whether the count grows, not by whether it is zero.
  const std::size_t before = where.count();
  CheckFields(obj, {"name", "parameters", "defaultState", "states", "transitions"}, where);
  AnimatorController c;
  ReadString(obj, "name", true, c.name, where);
  ParseParameters(obj, c, where);
  ReadString(obj, "defaultState", true, c.defaultState, where);
  ParseStates(obj, c, where);
  ParseTransitions(obj, c, where);
  // Stops before the graph checks, which would report follow-on faults for fields that were not
  // read, such as an unknown state where the state's own name was missing.
  if (where.count() != before) return std::nullopt;
  for (const auto& problem : c.Problems()) where.Fault(problem);  // references between fields
  if (where.count() != before) return std::nullopt;
  return c;
}

void ParseControllers(const json& root, AnimatorControllerLoader::Result& result, const Where& where) {
  if (!IsObject(root, where)) return;
  CheckFields(root, {"controllers"}, where);
  const json* arr = ReadArray(root, "controllers", true, where);
  if (!arr) return;
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const json& obj = (*arr)[i];
    const Where w = where.Sub(Label(obj, "controller", i));
    auto controller = ParseController(obj, w);
    if (!controller) continue;
    // The first controller that loaded under a name keeps it. One that was dropped as faulty does
    // not occupy its name, so a later controller with the same name can still load.
    if (result.controllers.count(controller->name) != 0) {
      w.Field("name", "a controller of this name is already defined; this one is left out");
      continue;
    }
    // Copied out first because the controller is moved from in the same call; a reference to its
    // name would be read after the move had emptied it.
    std::string name = controller->name;
    result.controllers.emplace(std::move(name), std::make_shared<const AnimatorController>(std::move(*controller)));
  }
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Result::Find(std::string_view name) const {
  // The map's default comparison takes no string_view, hence the temporary string. The returned
  // pointer shares ownership, so the controller can outlive the Result.
  auto it = controllers.find(std::string(name));
  return it == controllers.end() ? nullptr : it->second;
}

AnimatorControllerLoader::Result AnimatorControllerLoader::Parse(std::string_view text, std::string_view source) {
  Result result;
  const Where where(result.errors, std::string(source));
  try {
    const json root = json::parse(text.begin(), text.end());
    ParseControllers(root, result, where);
  } catch (const json::parse_error& e) {
    where.Fault(std::string("is not valid JSON: ") + e.what());  // says the line and column
  }
  // Logging waits until parsing is over, so syntax and field faults go through this one loop and
  // each is logged once.
  for (const auto& e : result.errors) Log::Error("Animator controllers: " + e);
  return result;
}

AnimatorControllerLoader::Result AnimatorControllerLoader::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // This path does not reach Parse, so it has to log its own error.
    Result result;
    result.errors.push_back(path + ": cannot be read");
    Log::Error("Animator controllers: " + result.errors.back());
    return result;
  }
  std::ostringstream text;
  // An empty file leaves the text empty, and Parse then reports it as invalid JSON.
  text << in.rdbuf();
  return Parse(text.str(), path);
}

}  // namespace engine
