/*
 * Reads the arguments from left to right into a CommandLine, stopping at the first bad one with
 * its message in error, and settles the frame-rate cap. Both jobs share ParseNumber, so numbers on
 * the command line and in the setting follow the same strict rule.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string>

#include "engine/Log.h"

namespace {

// Accepts text only if the whole of it is a number from min to max: "60fps" fails as parsing stops
// before the end, and an empty string or an overflow gives an error code. On failure value keeps
// what it had.
template <class T>
bool ParseNumber(const std::string& text, T& value, T min, T max) {
  T parsed{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
  if (ec != std::errc() || ptr != end || parsed < min || parsed > max) return false;
  value = parsed;
  return true;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // Moves i onto the value so that the loop doesn't read it again as an option; call it once per
    // option. For "--fps 30" i goes from 0 to 1, and the loop's own step then takes it to 2.
    const auto value = [&]() -> std::string { return hasValue ? args[++i] : std::string(); };
    if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--automation") {
      cl.automation = true;
    } else if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (!hasValue && (arg == "--data-dir" || arg == "--seed" || arg == "--fps" || arg == "--frames")) {
      cl.error = arg + " needs a value";
    } else if (arg == "--data-dir") {
      cl.dataDir = value();
      if (cl.dataDir.empty()) cl.error = "--data-dir needs a directory";
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      if (ParseNumber<std::uint64_t>(value(), seed, 0, UINT64_MAX)) {
        cl.seed = seed;
      } else {
        cl.error = "--seed takes a whole number of 0 or more";
      }
    } else if (arg == "--fps") {
      int fps = 0;
      if (ParseNumber(value(), fps, 1, 1000)) {
        cl.fps = fps;
      } else {
        cl.error = "--fps takes a whole number from 1 to 1000";
      }
    } else if (arg == "--frames") {
      // Parses straight into cl.frames, which a failed parse leaves at -1.
      if (!ParseNumber(value(), cl.frames, 0L, kMaxFrames)) {
        cl.error = "--frames takes a whole number from 0 to " + std::to_string(kMaxFrames);
      }
    } else {
      cl.error = "unknown option " + arg;
    }
  }
  return cl;
}

int CommandLine::FrameRateCap(const std::optional<std::string>& setting) const {
  if (fps) return *fps;
  int fromSetting = 0;
  // An absent or empty setting counts as normal and gives the default without a log entry.
  if (!setting || setting->empty()) return kDefaultFps;
  if (ParseNumber(*setting, fromSetting, 1, 1000)) return fromSetting;
  engine::Log::Error("The setting frameRate is not a whole number from 1 to 1000; the frame rate is capped at 60");
  return kDefaultFps;
}

std::string CommandLine::Usage() {
  return "Usage: wicketwheel [options]\n"
         "  --headless         run without a window\n"
         "  --automation       read commands from standard input, one a line, and answer\n"
         "                     each with one line of JSON (ui, press, tap, back, text, wait,\n"
         "                     state, prefs, screenshot, quit)\n"
         "  --data-dir DIR     keep the player's data in DIR\n"
         "  --seed N           fix the random seed (the same seed and taps give the same game)\n"
         "  --fps N            frames per second: of game time when headless, the most\n"
         "                     a window draws otherwise (default 60, or the frameRate setting)\n"
         "  --frames N         run N frames, then quit (with --automation: before the first command)\n"
         "  --help             show this help\n";
}
