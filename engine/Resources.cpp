/*
 * Finds packaged text files under one assets directory and builds screen templates through
 * registered functions. Builders must be registered before their names are instantiated. A failed
 * lookup gives an empty optional or a null pointer, which the caller has to check.
 */
#include "engine/Resources.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

Resources::Resources(std::string assetsDirectory) : directory_(std::move(assetsDirectory)) {}

std::string Resources::PathOf(const std::string& relative) const { return directory_ + "/" + relative; }

std::optional<std::string> Resources::LoadText(const std::string& path) const {
  for (const char* extension : {".xml", ".json", ".txt"}) {
    const std::string file = PathOf(path) + extension;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      // A file that exists but cannot be opened ends the search; later extensions are not tried.
      Log::Error("Could not open resource " + file);
      return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

void Resources::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  // Registering a name again replaces its earlier builder.
  templates_[name] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& name) const { return templates_.count(name) > 0; }

std::vector<std::string> Resources::TemplateNames() const {
  std::vector<std::string> names;
  for (const auto& entry : templates_) names.push_back(entry.first);
  return names;
}

GameObject* Resources::Instantiate(const std::string& name) const {
  auto it = templates_.find(name);
  // An empty builder counts as missing, because calling an empty std::function would throw.
  if (it == templates_.end() || !it->second) {
    Log::Error("No screen template named " + name);
    return nullptr;
  }
  return it->second();
}

std::string Resources::DefaultDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // An executable at /usr/bin/game gives /usr/share/wicketwheel/assets once the ".." is
    // resolved.
    const fs::path installed = exe.parent_path() / ".." / "share" / "wicketwheel" / "assets";
    if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec).string();
  }
#ifdef WW_SOURCE_ASSETS_DIR
  if (fs::is_directory(WW_SOURCE_ASSETS_DIR, ec)) return WW_SOURCE_ASSETS_DIR;
#endif
  // Last resort, relative to the working directory and not checked for existence.
  return "assets";
}

}  // namespace engine
