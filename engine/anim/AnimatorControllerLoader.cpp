#include "engine/anim/AnimatorControllerLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Where a fault lies ("Animators.json: controller 'Bowler': state 'RunUp'"),
// and the list it is reported to.
class Where {
 public:
  Where(std::vector<std::string>& errors, std::string prefix) : errors_(errors), prefix_(std::move(prefix)) {}
  Where Sub(const std::string& part) const { return Where(errors_, prefix_ + ": " + part); }
  void Field(std::string_view field, std::string_view message) const {
    errors_.push_back(prefix_ + ": field '" + std::string(field) + "': " + std::string(message));
  }
  void Fault(std::string_view message) const { errors_.push_back(prefix_ + ": " + std::string(message)); }
  std::size_t count() const { return errors_.size(); }

 private:
  std::vector<std::string>& errors_;
  std::string prefix_;
};

std::string Seconds(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Unknown fields are faults; "note" is allowed everywhere but must be text.
void CheckFields(const json& obj, std::initializer_list<std::string_view> allowed, const Where& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (it.key() == "note") {
      if (!it->is_string()) where.Field("note", "must be a string");
      continue;
    }
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
      where.Field(it.key(), "is not a known field (misspelt?)");
    }
  }
}

const json* Member(const json& obj, std::string_view key, bool required, const Where& where) {
  auto it = obj.find(key);
  if (it != obj.end()) return &*it;
  if (required) where.Field(key, "is missing");
  return nullptr;
}

void ReadString(const json& obj, std::string_view key, bool required, std::string& out, const Where& where) {
  const json* v = Member(obj, key, required, where);
  if (!v) return;
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    where.Field(key, "must be a non-empty string");
    return;
  }
  out = v->get<std::string>();
}

// True when the field holds a finite number, now in `out`.
bool ReadNumber(const json& obj, std::string_view key, float& out, const Where& where) {
  const json* v = Member(obj, key, true, where);
  if (!v) return false;
  if (!v->is_number() || !std::isfinite(v->get<double>())) {
    where.Field(key, "must be a number");
    return false;
  }
  out = static_cast<float>(v->get<double>());
  return true;
}

void ReadBool(const json& obj, std::string_view key, bool& out, const Where& where) {
  const json* v = Member(obj, key, true, where);
  if (!v) return;
  if (!v->is_boolean()) {
    where.Field(key, "must be true or false");
    return;
  }
  out = v->get<bool>();
}

void ReadInt(const json& obj, std::string_view key, bool required, int& out, const Where& where) {
  const json* v = Member(obj, key, required, where);
  if (!v) return;
  bool fits = false;
  if (v->is_number_unsigned()) {
    fits = v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
  } else if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    fits = i >= INT_MIN && i <= INT_MAX;
  }
  if (!fits) {
    where.Field(key, "must be a whole number");
    return;
  }
  out = v->get<int>();
}

// The array under `key`, or nullptr (reported if it is there but not an array).
const json* ReadArray(const json& obj, std::string_view key, bool required, const Where& where) {
  const json* v = Member(obj, key, required, where);
  if (v && !v->is_array()) {
    where.Field(key, "must be an array");
    return nullptr;
  }
  return v;
}

// "state 'RunUp'" when the element has a usable name, else "state #3".
std::string Label(const json& obj, std::string_view kind, std::size_t index) {
  auto it = obj.is_object() ? obj.find("name") : obj.end();
  if (it != obj.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
    return std::string(kind) + " '" + it->get<std::string>() + "'";
  }
  return std::string(kind) + " #" + std::to_string(index + 1);
}

bool IsObject(const json& v, const Where& where) {
  if (v.is_object()) return true;
  where.Fault("must be an object");
  return false;
}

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
    c.parameters.push_back(std::move(parameter));
  }
}

void ParseEvents(const json& obj, AnimatorState& state, const Where& where) {
  const json* arr = ReadArray(obj, "events", false, where);
  if (!arr) return;
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const json& e = (*arr)[i];
    const Where w = where.Sub("event #" + std::to_string(i + 1));
    if (!IsObject(e, w)) continue;
    CheckFields(e, {"time", "function"}, w);
    AnimationEvent event;
    const bool timeRead = ReadNumber(e, "time", event.time, w);
    ReadString(e, "function", true, event.function, w);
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
  if (ReadNumber(s, "length", state.length, w) && state.length < AnimatorController::kMinClipLength) {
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
    c.transitions.push_back(std::move(transition));
  }
}

// The controller, or nothing when any of its fields is faulty.
std::optional<AnimatorController> ParseController(const json& obj, const Where& where) {
  if (!IsObject(obj, where)) return std::nullopt;
  const std::size_t before = where.count();
  CheckFields(obj, {"name", "parameters", "defaultState", "states", "transitions"}, where);
  AnimatorController c;
  ReadString(obj, "name", true, c.name, where);
  ParseParameters(obj, c, where);
  ReadString(obj, "defaultState", true, c.defaultState, where);
  ParseStates(obj, c, where);
  ParseTransitions(obj, c, where);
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
    if (result.controllers.count(controller->name) != 0) {
      w.Field("name", "a controller of this name is already defined; this one is left out");
      continue;
    }
    std::string name = controller->name;
    result.controllers.emplace(std::move(name), std::make_shared<const AnimatorController>(std::move(*controller)));
  }
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Result::Find(std::string_view name) const {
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
  for (const auto& e : result.errors) Log::Error("Animator controllers: " + e);
  return result;
}

AnimatorControllerLoader::Result AnimatorControllerLoader::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Result result;
    result.errors.push_back(path + ": cannot be read");
    Log::Error("Animator controllers: " + result.errors.back());
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

}  // namespace engine
