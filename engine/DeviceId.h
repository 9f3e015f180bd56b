#pragma once
// The device's unique identifier: made once from random bytes and kept in
// the private data directory, so it lasts as long as the install's data.
#include <string>

namespace engine {

class Storage;

// 32 lower-case hex digits.
std::string DeviceUniqueIdentifier(Storage& storage);

}  // namespace engine
