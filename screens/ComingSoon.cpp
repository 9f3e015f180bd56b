#include "screens/ComingSoon.h"

#include "engine/Log.h"
#include "screens/StackManager.h"

namespace {

struct Line {
  std::string_view mode;
  const char* message;
};

constexpr Line kNotYet[] = {
    {"Login", "Logging in is on its way in a coming version."},
};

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
