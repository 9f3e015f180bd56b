#include "engine/platform/AutomationDriver.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/SaveWriter.h"
#include "engine/Utf8.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/platform/LineReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"

namespace engine {
namespace {

using json = nlohmann::json;

json Ok() { return json{{"ok", true}}; }
json Fail(const std::string& error) { return json{{"ok", false}, {"error", error}}; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// Takes one token off the front: a word, or text in double quotes (for names
// with blanks). False when nothing is left or a quote is not closed.
bool NextToken(std::string_view& rest, std::string& token, bool& malformed) {
  rest = TrimLeft(rest);
  if (rest.empty()) return false;
  if (rest.front() == '"') {
    const size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) {
      malformed = true;
      return false;
    }
    token.assign(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    return true;
  }
  const size_t end = rest.find_first_of(" \t");
  token.assign(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return true;
}

bool Usable(const GameObject& object) { return !object.destroyed() && object.activeInHierarchy(); }

// Depth-first over the active objects in hierarchy order; stops when fn says so.
bool VisitActive(const std::vector<Transform*>& level, const std::function<bool(GameObject&)>& fn) {
  for (Transform* t : level) {
    GameObject& object = t->gameObject();
    if (object.destroyed() || !object.activeSelf()) continue;
    if (fn(object)) return true;
    if (VisitActive(t->children(), fn)) return true;
  }
  return false;
}

// The canvas point at the middle of what is drawn of `object` (itself or,
// when it draws nothing, its first drawn child); nullopt when nothing is.
std::optional<glm::vec2> DrawnMiddle(const UiLayout& layout, const GameObject& object) {
  for (const UiNode& node : layout.nodes()) {
    if (node.object != &object && !node.object->transform().IsChildOf(object.transform())) continue;
    return glm::vec2(node.toCanvas * glm::vec3(node.rect.x + node.rect.width / 2.0f,
                                               node.rect.y + node.rect.height / 2.0f, 1.0f));
  }
  return std::nullopt;
}

// Whether a real touch on the middle of the button would reach it: the
// topmost touchable thing there is the button or lies inside it, not a
// panel drawn over it.
bool Reachable(const UiLayout& layout, const Button& button) {
  const std::optional<glm::vec2> middle = DrawnMiddle(layout, button.gameObject());
  if (!middle) return false;  // nothing of it is drawn
  for (GameObject* hit = layout.Raycast(*middle); hit != nullptr;) {
    if (const Button* reached = hit->GetComponent<Button>()) return reached == &button;
    Transform* parent = hit->transform().parent();
    hit = parent != nullptr ? &parent->gameObject() : nullptr;
  }
  return false;
}

// `interactable` says what a press would do: false for a button that takes
// no press (locked, disabled) or that a panel in front of it hides.
json Describe(GameObject& object, const UiLayout& layout) {
  json node{{"name", object.name}, {"path", object.transform().Path()}};
  if (const auto* text = object.GetComponent<engine::Text>()) node["text"] = text->text;
  if (const auto* button = object.GetComponent<Button>()) {
    node["button"] = true;
    node["interactable"] = button->CanPress() && Reachable(layout, *button);
    if (const std::optional<glm::vec2> middle = DrawnMiddle(layout, object)) node["middle"] = {middle->x, middle->y};
  }
  if (const auto* field = object.GetComponent<InputField>()) {
    node["input"] = field->text;
    node["interactable"] = field->interactable;
  }
  return node;
}

}  // namespace

std::string AutomationDriver::ToLine(const json& answer) {
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

GameObject* AutomationDriver::Resolve(const std::string& path) const {
  World& world = app_.engine().world();
  if (GameObject* found = world.Find(path)) return found;
  const size_t slash = path.find('/');
  if (slash == std::string::npos || slash == 0) return nullptr;
  const std::string first = path.substr(0, slash);
  const std::string restPath = path.substr(slash + 1);
  GameObject* result = nullptr;
  VisitActive(world.roots(), [&](GameObject& object) {
    if (object.name != first) return false;
    Transform* below = object.transform().Find(restPath);
    if (below == nullptr || !Usable(below->gameObject())) return false;
    result = &below->gameObject();
    return true;
  });
  return result;
}

GameObject* AutomationDriver::FindButton(const std::string& path) const {
  if (path.find('/') != std::string::npos) {
    GameObject* object = Resolve(path);
    return object != nullptr && object->GetComponent<Button>() != nullptr ? object : nullptr;
  }
  GameObject* result = nullptr;
  VisitActive(app_.engine().world().roots(), [&](GameObject& object) {
    if (object.name != path || object.GetComponent<Button>() == nullptr) return false;
    result = &object;
    return true;
  });
  return result;
}

bool AutomationDriver::ParseCommand(const std::string& line, AutomationCommand& command, std::string& error) {
  std::string_view rest = TrimRight(line);
  bool malformed = false;
  command = AutomationCommand{};
  if (!NextToken(rest, command.name, malformed)) {
    error = malformed ? "unclosed quote" : "empty command";
    return false;
  }
  command.rest = std::string(TrimLeft(rest));
  if (command.name == "text") return true;  // its text is taken as it stands
  std::string token;
  while (NextToken(rest, token, malformed)) command.args.push_back(token);
  if (malformed) {
    error = "unclosed quote";
    return false;
  }
  return true;
}

bool AutomationDriver::ParseSeconds(const std::string& text, double& seconds) {
  size_t digits = 0;
  size_t points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  if (digits == 0 || points > 1 || text.size() > 32) return false;
  seconds = std::strtod(text.c_str(), nullptr);
  return std::isfinite(seconds) && seconds <= kMaxWaitSeconds;
}

json AutomationDriver::Execute(const std::string& line) {
  AutomationCommand command;
  std::string error;
  if (!ParseCommand(line, command, error)) return Fail(error);
  try {
    return Dispatch(command);
  } catch (const std::exception& e) {
    return Fail(std::string("command failed: ") + e.what());
  }
}

json AutomationDriver::Dispatch(const AutomationCommand& cmd) {
  const std::string& command = cmd.name;
  const Args& args = cmd.args;
  if (command == "text") return Text(cmd.rest);
  const auto noArgs = [&](json (AutomationDriver::*fn)()) {
    return args.empty() ? (this->*fn)() : Fail(command + " takes no arguments");
  };
  if (command == "ui") return Ui(args);
  if (command == "press") return Press(args);
  if (command == "tap") return noArgs(&AutomationDriver::Tap);
  if (command == "back") return noArgs(&AutomationDriver::Back);
  if (command == "wait") return Wait(args);
  if (command == "state") return State(args);
  if (command == "prefs") return noArgs(&AutomationDriver::Prefs);
  if (command == "screenshot") return Screenshot(args);
  if (command == "quit") return noArgs(&AutomationDriver::Quit);
  return Fail("unknown command: " + RepairUtf8(command));
}

json AutomationDriver::Ui(const Args& args) {
  if (args.size() > 1) return Fail("usage: ui [PATH]");
  std::vector<Transform*> start;
  if (args.empty()) {
    start = app_.engine().world().roots();
  } else {
    GameObject* root = Resolve(args[0]);
    if (root == nullptr) return Fail("no active object at " + args[0]);
    start.push_back(&root->transform());
  }
  UiLayout layout;
  layout.Build(app_.engine().world());
  json nodes = json::array();
  VisitActive(start, [&](GameObject& object) {
    if (object.GetComponent<RectTransform>() != nullptr) nodes.push_back(Describe(object, layout));
    return false;
  });
  json answer = Ok();
  answer["ui"] = std::move(nodes);
  return answer;
}

json AutomationDriver::Press(const Args& args) {
  if (args.size() != 1) return Fail("usage: press PATH");
  GameObject* object = FindButton(args[0]);
  if (object == nullptr) return Fail("no active button at " + args[0]);
  // The game's handlers drop a touch while its input gate is closed; the
  // press is then not taken, as for a real touch.
  const bool gateOpen = !inputGate_ || inputGate_();
  const bool pressed = object->GetComponent<Button>()->Press();
  app_.StepFrame();
  json answer = Ok();
  answer["taken"] = pressed && gateOpen;
  return answer;
}

json AutomationDriver::Tap() {
  app_.engine().world().input().Tap();
  app_.StepFrame();
  return Ok();
}

json AutomationDriver::Back() {
  app_.engine().world().input().PressKey(Key::Escape);
  app_.StepFrame();
  return Ok();
}

json AutomationDriver::Text(const std::string& rest) {
  std::string_view remaining = rest;
  std::string path;
  bool malformed = false;
  if (!NextToken(remaining, path, malformed)) return Fail(malformed ? "unclosed quote" : "usage: text PATH TEXT");
  GameObject* object = Resolve(path);
  auto* field = object != nullptr ? object->GetComponent<InputField>() : nullptr;
  if (field == nullptr) return Fail("no active input field at " + path);
  if (!field->interactable || !field->isActiveAndEnabled()) return Fail("the input field at " + path + " is not editable");
  const std::string typed(TrimLeft(remaining));
  // A name typed here ends up in the preferences and the JSON answers.
  if (!IsValidUtf8(typed)) return Fail("the text is not valid UTF-8; nothing was typed");
  field->SetText(typed);
  field->EndEdit();
  app_.StepFrame();
  json answer = Ok();
  answer["text"] = field->text;  // after the field's limit
  return answer;
}

// "wait SECONDS" steps frames as fast as it can; "wait SECONDS real" keeps
// them to real time, for what happens outside the game (a network answer).
json AutomationDriver::Wait(const Args& args) {
  const bool real = args.size() == 2 && args[1] == "real";
  if (args.size() != 1 && !real) return Fail("usage: wait SECONDS [real]");
  double seconds = 0.0;
  if (!ParseSeconds(args[0], seconds)) return Fail("wait takes a plain decimal number of seconds from 0 to 3600");
  if (real) {
    app_.Run(std::lround(seconds / app_.frameDelta()), true);
  } else {
    app_.Advance(static_cast<float>(seconds));
  }
  json answer = Ok();
  answer["time"] = app_.engine().world().time().unscaledTime;
  return answer;
}

json AutomationDriver::State(const Args& args) {
  if (args.size() > 1) return Fail("state takes at most one section");
  if (!stateProvider_) return Fail("no state available");
  json state = stateProvider_(args.empty() ? std::string_view() : std::string_view(args[0]));
  if (state.is_null()) return Fail("no state section " + args[0]);
  json answer = Ok();
  answer["state"] = std::move(state);
  return answer;
}

json AutomationDriver::Prefs() {
  json answer = Ok();
  answer["prefs"] = app_.engine().prefs().ToJson();
  return answer;
}

json AutomationDriver::Screenshot(const Args& args) {
  if (args.size() != 1) return Fail("usage: screenshot FILE");
  if (!screenshotWriter_) return Fail("no renderer");
  std::string error;
  if (!screenshotWriter_(args[0], error)) return Fail(error.empty() ? "screenshot failed" : error);
  return Ok();
}

json AutomationDriver::Quit() {
  finished_ = true;
  app_.engine().RequestQuit();
  return Ok();
}

void AutomationDriver::Answer(const std::string& line, std::ostream& out) {
  const std::string answer = ToLine(Execute(line));
  // What an answer reports is on disk before it is sent: a kill after it
  // never costs what it showed (the game's own frames do not wait).
  app_.engine().saveWriter().Flush();
  out << answer << '\n' << std::flush;
}

void AutomationDriver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!finished_ && !app_.engine().quitRequested() && std::getline(in, line)) Answer(line, out);
  finished_ = true;
}

void AutomationDriver::Run(LineReader& in, std::ostream& out) {
  std::string line;
  while (!finished_ && !app_.engine().quitRequested() && in.Next(line)) Answer(line, out);
  finished_ = true;
}

}  // namespace engine
