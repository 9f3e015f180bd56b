#pragma once
// Runs `fn` with no display in the environment (no X, no Wayland, no SDL
// video driver chosen), as on a server, and restores the environment after.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

template <class Fn>
auto WithoutDisplay(Fn&& fn) {
  const std::vector<const char*> names{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  auto result = std::forward<Fn>(fn)();
  for (size_t i = 0; i < names.size(); ++i) {
    if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
  }
  return result;
}

}  // namespace testsupport
