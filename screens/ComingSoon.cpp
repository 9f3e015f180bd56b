#include "screens/ComingSoon.h"

#include <array>

#include "engine/Log.h"
#include "screens/StackManager.h"

namespace {

struct Line {
  std::string_view mode;
  const char* message;
};

// Empty while every mode of this version is built; a mode still to come adds its line here.
constexpr std::array<Line, 0> kNotYet{};

}  // namespace

std::string ComingSoon::MessageFor(std::string_view mode) {
  for (const Line& line : kNotYet) {
    if (line.mode == mode) return line.message;
  }
  return "";
}

bool ComingSoon::Say(std::string_view mode) {
  const std::string message = MessageFor(mode);
  if (message.empty()) return false;
  engine::Log::Info(message);
  StackManager::Instance()->ShowMessage("Coming soon", message);
  return true;
}
