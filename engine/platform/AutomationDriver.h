#pragma once
// AutomationDriver: drives the running game from a text stream, one command
// a line, answering each with one line of JSON. It knows only the engine;
// the game installs what the engine cannot know (its state, its input gate).
//
//   ui [PATH]        active UI objects below PATH: name, path, text, buttons
//   press PATH       press a button (a bare name: the first active button so
//                    named); {"taken":bool}; then one frame runs
//   tap | back       a screen-wide tap | the back key, then one frame runs
//   text PATH TEXT   type into an input field and end the edit, one frame
//   wait SECONDS     advance exactly that much time: whole frames, the
//                    last one shortened to land on it (plain decimal
//                    seconds, 0 to 3600)
//   state [SECTION]  the game's state, or one section of it ({"state":
//                    {SECTION: ...}}), so a script pays for what it reads
//   prefs            every preference
//   screenshot FILE  a PNG of the frame (needs a renderer)
//   quit             end
//
// An answer is sent once the saves of what it reports are on disk, so a kill
// after an answer never loses what the answer showed.
//
// Every answer carries "ok"; a failure adds "error". Bad input never ends
// the run and a refused command changes nothing: typed text must be UTF-8,
// a screenshot is written whole or not at all.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class HeadlessApp;
class LineReader;

// One command line taken apart: the command word, its arguments (words or
// double-quoted text) and, for `text`, the raw text after the path.
struct AutomationCommand {
  std::string name;
  std::vector<std::string> args;
  std::string rest;  // the line after the command word, left-trimmed
};

class AutomationDriver {
 public:
  // The whole state for an empty section, else {section: value}; null for a
  // section it does not have.
  using StateProvider = std::function<nlohmann::json(std::string_view section)>;
  using InputGate = std::function<bool()>;  // true while the game takes touches
  using ScreenshotWriter = std::function<bool(const std::string& file, std::string& error)>;

  static constexpr double kMaxWaitSeconds = 3600.0;

  explicit AutomationDriver(HeadlessApp& app) : app_(app) {}

  void SetStateProvider(StateProvider provider) { stateProvider_ = std::move(provider); }
  void SetInputGate(InputGate gate) { inputGate_ = std::move(gate); }
  void SetScreenshotWriter(ScreenshotWriter writer) { screenshotWriter_ = std::move(writer); }

  // Runs one command line and returns its answer.
  nlohmann::json Execute(const std::string& line);
  // Answers commands until "quit", the end of the input or the game quitting.
  void Run(std::istream& in, std::ostream& out);
  void Run(LineReader& in, std::ostream& out);

  // Splits a command line; false with the reason in `error`.
  static bool ParseCommand(const std::string& line, AutomationCommand& command, std::string& error);
  // Plain decimal seconds ("2", "0.5", ".25"): no sign, exponent, hex or
  // words such as "inf"; false for anything else or above kMaxWaitSeconds.
  static bool ParseSeconds(const std::string& text, double& seconds);
  bool finished() const { return finished_; }

  // Serialises an answer on one line; text that is not UTF-8 is replaced, not thrown.
  static std::string ToLine(const nlohmann::json& answer);
  // An object by path from a root; failing that, a path that starts at any
  // active object (so "QuitGameScreen/Btn-Yes" finds the dialog wherever it
  // is parented). Only active objects count.
  GameObject* Resolve(const std::string& path) const;

 private:
  using Args = std::vector<std::string>;
  nlohmann::json Dispatch(const AutomationCommand& command);
  void Answer(const std::string& line, std::ostream& out);
  nlohmann::json Ui(const Args& args);
  nlohmann::json Press(const Args& args);
  nlohmann::json Tap();
  nlohmann::json Back();
  nlohmann::json Text(const std::string& rest);
  nlohmann::json Wait(const Args& args);
  nlohmann::json State(const Args& args);
  nlohmann::json Prefs();
  nlohmann::json Screenshot(const Args& args);
  nlohmann::json Quit();
  GameObject* FindButton(const std::string& path) const;

  HeadlessApp& app_;
  StateProvider stateProvider_;
  InputGate inputGate_;
  ScreenshotWriter screenshotWriter_;
  bool finished_ = false;
};

}  // namespace engine
