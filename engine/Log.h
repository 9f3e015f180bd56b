#pragma once
// The engine's log: two levels, information and error, written to stderr.
// Tests may install a sink to capture lines; the count of errors is kept so a
// test can assert that a data fault was reported.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Error(std::string_view message);

  // Replaces the sink (nullptr restores stderr). Returns the previous one.
  static Sink SetSink(Sink sink);
  // Silences the stderr output of Info lines (errors are always written).
  static void SetQuiet(bool quiet);
  static int ErrorCount();
};

}  // namespace engine
