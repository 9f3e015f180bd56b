#include "core/DataFileKey.h"

#include <optional>
#include <string>

#include "core/DataEncryptor.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

void InstallDataFileKey() {
  const std::optional<std::string> key = engine::settings().Get("dataFileKey");
  if (!key) {
    engine::Log::Error("The setting dataFileKey is missing; the data files cannot be read or written");
    DataEncryptor::SetKey("");  // clears any earlier key (and logs its length)
    return;
  }
  DataEncryptor::SetKey(*key);  // rejects and logs a key that is not 32 bytes
}
