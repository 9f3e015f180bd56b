/*
 * Checks a JSON value against the limits for remote values and returns the first fault as a
 * sentence, or an empty string when there is none; an empty object passes.
 */
#include "server/RemoteValues.h"

namespace cloud {

std::string CheckRemoteValues(const nlohmann::json& values) {
  constexpr size_t kMaxKeys = 64, kMaxKeyBytes = 64, kMaxValueBytes = 1024;
  if (!values.is_object()) return "the remote values must be a JSON object";
  if (values.size() > kMaxKeys) return "too many remote values";
  for (const auto& [key, value] : values.items()) {
    if (key.empty() || key.size() > kMaxKeyBytes) return "a remote value's key must be 1 to 64 bytes";
    // The type is tested first because get<std::string>() throws on a number or a nested object.
    if (!value.is_string()) return "the remote value " + key + " must be a string";
    if (value.get<std::string>().size() > kMaxValueBytes) return "the remote value " + key + " is too long";
  }
  return "";
}

}  // namespace cloud
