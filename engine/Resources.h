#pragma once
// Packaged resources: text assets by path without extension
// ("DataFiles/UserData" -> <assets>/DataFiles/UserData.xml) and screen
// templates by name, built by registered builder functions.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Resources {
 public:
  using TemplateBuilder = std::function<GameObject*()>;  // builds the template's object tree (active)

  explicit Resources(std::string assetsDirectory);
  const std::string& directory() const { return directory_; }

  // Tries the extensions .xml, .json, .txt in that order.
  std::optional<std::string> LoadText(const std::string& path) const;
  std::string PathOf(const std::string& relative) const;

  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  bool HasTemplate(const std::string& name) const;
  std::vector<std::string> TemplateNames() const;
  // Builds a new copy of the template; nullptr (and an error logged) when none is registered.
  GameObject* Instantiate(const std::string& name) const;

  // <exe dir>/../share/wicketwheel/assets, else the source tree's assets.
  static std::string DefaultDirectory();

 private:
  std::string directory_;
  std::map<std::string, TemplateBuilder> templates_;
};

}  // namespace engine
