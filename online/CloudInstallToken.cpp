/*
 * Keeps one JSON object, an install id beside its token, in a single encrypted file; saving and
 * loading both stop early when no encryption key is present.
 */
#include "online/CloudInstallToken.h"

#include <nlohmann/json.hpp>

#include "core/DataEncryptor.h"
#include "engine/Log.h"
#include "engine/Storage.h"

std::optional<std::string> CloudInstallToken::Load(engine::Storage& storage, const std::string& uniqueId) {
  const std::optional<std::string> stored = storage.Read(kFileName);
  if (!stored || !DataEncryptor::HasKey()) return std::nullopt;
  // With exceptions off, text that does not parse becomes a discarded value, which fails
  // is_object() below and so ends as a logged error.
  const nlohmann::json file = nlohmann::json::parse(DataEncryptor::Decrypt(*stored), nullptr, false);
  // Each contains() must come before its lookup: the object is const, and operator[] with an
  // absent key is undefined there.
  const bool wellFormed = file.is_object() && file.contains("UniqueID") && file["UniqueID"].is_string() &&
                          file.contains("token") && file["token"].is_string();
  if (!wellFormed) {
    engine::Log::Error(std::string("The cloud install file ") + kFileName + " cannot be read");
    return std::nullopt;
  }
  if (file["UniqueID"].get<std::string>() != uniqueId) return std::nullopt;
  return file["token"].get<std::string>();
}

bool CloudInstallToken::Save(engine::Storage& storage, const std::string& uniqueId, const std::string& token) {
  if (!DataEncryptor::HasKey()) return false;
  const nlohmann::json file{{"UniqueID", uniqueId}, {"token", token}};
  return storage.WriteAtomic(kFileName, DataEncryptor::Encrypt(file.dump()));
}
