/*
 * Returns the stored identifier if it is well formed; otherwise draws and stores a new one, so a
 * damaged file means a new identity.
 */
#include "engine/DeviceId.h"

#include <random>

#include "engine/Storage.h"

namespace engine {

namespace {

constexpr const char* kFileName = "device-id";

bool WellFormed(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string DeviceUniqueIdentifier(Storage& storage) {
  if (std::optional<std::string> stored = storage.Read(kFileName); stored && WellFormed(*stored)) return *stored;
  std::random_device device;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  // One digit per draw: 171 % 16 is 11, giving 'b'.
  for (int i = 0; i < 32; ++i) id += kDigits[device() % 16];
  storage.WriteAtomic(kFileName, id);
  return id;
}

}  // namespace engine
