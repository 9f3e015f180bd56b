/*
 * Formats log lines and sends each to one destination: the installed sink if there is one,
 * otherwise stderr. Both public levels meet in one function that holds the lock throughout, so
 * lines from different threads do not mix. The quiet flag and error count are atomics, used
 * outside that lock too.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

// Network completions may log from a worker thread, so the state is guarded.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
std::atomic<bool> gQuiet{false};
std::atomic<int> gErrors{0};

void Write(LogLevel level, std::string_view message) {
  std::lock_guard<std::mutex> lock(LogMutex());
  if (CurrentSink()) {
    // Runs with the lock held, so a sink must not log or call SetSink itself.
    CurrentSink()(level, message);
    return;
  }
  if (level == LogLevel::Info && gQuiet) return;
  const char* prefix = level == LogLevel::Info ? "[info] " : "[error] ";
  std::string line = prefix;
  line.append(message);
  line.push_back('\n');
  std::fputs(line.c_str(), stderr);
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }

void Log::Error(std::string_view message) {
  ++gErrors;
  Write(LogLevel::Error, message);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(LogMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetQuiet(bool quiet) { gQuiet = quiet; }

int Log::ErrorCount() { return gErrors; }

}  // namespace engine
