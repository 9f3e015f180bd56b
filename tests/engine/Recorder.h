#pragma once
// Test helpers: a component that writes every lifecycle call it receives to a
// shared log, and a capture of the engine's log lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/world/Component.h"

namespace enginetest {

class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& log, std::string label, bool recordFrames = true)
      : log_(log), label_(std::move(label)), recordFrames_(recordFrames) {}

  std::function<void()> onUpdate;  // extra behaviour for a test

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordFrames_) Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (recordFrames_) Note("LateUpdate");
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (recordFrames_) Note("FixedUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int fixedUpdates = 0;

 private:
  void Note(const char* what) { log_.push_back(label_ + "." + what); }
  std::vector<std::string>& log_;
  std::string label_;
  bool recordFrames_;
};

class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      (level == engine::LogLevel::Error ? errors : infos).emplace_back(line);
    });
  }
  ~LogCapture() { engine::Log::SetSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool ErrorMentions(const std::string& text) const { return ErrorMentionsAll({text}); }
  // Whether one error line mentions every one of the texts.
  bool ErrorMentionsAll(const std::vector<std::string_view>& texts) const {
    for (const auto& e : errors) {
      bool all = true;
      for (std::string_view t : texts) all = all && e.find(t) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  std::vector<std::string> errors;
  std::vector<std::string> infos;

 private:
  engine::Log::Sink previous_;
};

}  // namespace enginetest
