#pragma once
// CloudInstallToken: the secret the cloud service gave this install on first
// contact, the only key to writing its own record. Kept encrypted with the
// data-file key in the private data directory; never logged or shown.
#include <optional>
#include <string>

namespace engine {
class Storage;
}

class CloudInstallToken {
 public:
  static constexpr const char* kFileName = "CloudInstall.dat";

  // The token stored for `uniqueId`, if any (a token of another id is ignored).
  static std::optional<std::string> Load(engine::Storage& storage, const std::string& uniqueId);
  static bool Save(engine::Storage& storage, const std::string& uniqueId, const std::string& token);
};
