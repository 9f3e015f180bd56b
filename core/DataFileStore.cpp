#include "core/DataFileStore.h"

#include <optional>
#include <sstream>

#include "core/DataEncryptor.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

namespace {

using Document = std::unique_ptr<pugi::xml_document>;

std::string BackupName(const std::string& name) { return name + ".bak"; }
std::string DamagedName(const std::string& name) { return name + ".damaged"; }

// nullptr when the text is not a well-formed document with a root element.
Document ParseText(const std::string& text, const std::string& what) {
  auto doc = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    engine::Log::Error(what + " is not well-formed XML: " + result.description() + " at offset " +
                       std::to_string(result.offset));
    return nullptr;
  }
  return doc;
}

// One stored copy, decrypted and parsed; nullptr (logged) when it is unreadable.
// A copy that is plain XML rather than Base64 is accepted as it is.
Document ReadStoredCopy(const std::string& name) {
  const std::optional<std::string> bytes = engine::storage().Read(name);
  if (!bytes) {
    engine::Log::Error("The data file " + name + " could not be read");
    return nullptr;
  }
  std::string plain;
  bool wasBase64 = false;
  if (!DataEncryptor::TryDecrypt(*bytes, plain, wasBase64) && wasBase64) {
    engine::Log::Error("The data file " + name + " could not be decrypted");
    return nullptr;
  }
  Document doc = ParseText(plain, "The data file " + name);
  if (doc && !wasBase64) engine::Log::Info("The data file " + name + " holds plain XML; it is stored encrypted at its next save");
  return doc;
}

// Temporary files left by a save that was cut short are never read; clear them.
void RemoveStaleTemporaries(const std::string& name) {
  engine::Storage& storage = engine::storage();
  for (const std::string& file : storage.List()) {
    for (const std::string& owner : {name, BackupName(name)}) {
      if (file.rfind(owner + ".tmp-", 0) == 0) storage.Remove(file);
    }
  }
}

// Keeps a copy of the damaged file as "<name>.damaged" (replacing an older
// one). Copied rather than renamed, so the primary never goes missing: a crash
// during the repair brings the next run back here instead of to the template.
void SetAside(const std::string& name) {
  engine::Storage& storage = engine::storage();
  const std::optional<std::string> bytes = storage.Read(name);
  if (bytes && storage.WriteAtomic(DamagedName(name), *bytes)) return;
  storage.Rename(name, DamagedName(name));
}

// Replaces the damaged primary with its last good copy. nullptr when the copy
// is missing or damaged too.
Document RestoreFromBackup(const std::string& name) {
  const std::string backup = BackupName(name);
  if (!engine::storage().Exists(backup)) {
    engine::Log::Error("The data file " + name + " has no last good copy");
    return nullptr;
  }
  Document doc = ReadStoredCopy(backup);
  if (!doc) {
    engine::Log::Error("The last good copy " + backup + " is damaged too");
    return nullptr;
  }
  const std::optional<std::string> bytes = engine::storage().Read(backup);
  if (!bytes || !engine::storage().WriteAtomic(name, *bytes)) {
    engine::Log::Error("The data file " + name + " could not be rewritten from " + backup + "; using that copy in memory");
  } else {
    engine::Log::Info("The data file " + name + " was restored from its last good copy " + backup);
  }
  return doc;
}

}  // namespace

bool DataFileStore::FileExists(const std::string& name) { return engine::storage().Exists(name); }

std::string DataFileStore::ToText(const pugi::xml_document& xDoc) {
  std::ostringstream out;
  xDoc.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

std::unique_ptr<pugi::xml_document> DataFileStore::ParseXML(const std::string& fileName, bool isEncrypted,
                                                            bool isFromResource) {
  if (isFromResource) {
    const std::optional<std::string> text = engine::resources().LoadText(fileName);
    if (!text) {
      engine::Log::Error("The template resource " + fileName + " is missing");
      return nullptr;
    }
    return ParseText(*text, "The template resource " + fileName);
  }
  const std::optional<std::string> bytes = engine::storage().Read(fileName);
  if (!bytes) {
    engine::Log::Error("The data file " + fileName + " is missing or unreadable");
    return nullptr;
  }
  const std::string text = isEncrypted ? DataEncryptor::Decrypt(*bytes) : *bytes;
  return ParseText(text, "The data file " + fileName);
}

bool DataFileStore::SaveXML(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt) {
  if (!xDoc.document_element()) {
    // Would store a file that can never be read back.
    engine::Log::Error("Refusing to save an empty document as " + fileName);
    return false;
  }
  const std::string text = ToText(xDoc);
  const std::string bytes = doEncrypt ? DataEncryptor::Encrypt(text) : text;
  if (bytes.empty()) {
    engine::Log::Error("The data file " + fileName + " was not saved: encryption failed");
    return false;
  }
  // Each write is atomic. The last good copy goes first, so the primary is
  // only ever replaced while a complete copy of its new content already exists.
  if (!engine::storage().WriteAtomic(BackupName(fileName), bytes)) {
    engine::Log::Error("The last good copy of " + fileName + " could not be written");
  }
  if (!engine::storage().WriteAtomic(fileName, bytes)) {
    engine::Log::Error("The data file " + fileName + " could not be saved");
    return false;
  }
  return true;
}

std::unique_ptr<pugi::xml_document> DataFileStore::CreateXMl(const std::string& xmlName,
                                                             const std::string& resourcePath) {
  Document fromTemplate = ParseXML(resourcePath, false, true);
  if (!fromTemplate) {
    engine::Log::Error("The data file " + xmlName + " cannot be created: its template " + resourcePath +
                       " is missing or damaged");
    return nullptr;
  }
  if (!SaveXML(*fromTemplate, xmlName, true)) {
    // The game still runs on the template; a later save may succeed.
    engine::Log::Error("The new data file " + xmlName + " was not stored; using its template in memory");
    return fromTemplate;
  }
  Document stored = ParseXML(xmlName, true, false);
  if (!stored) {
    engine::Log::Error("The new data file " + xmlName + " does not read back; using its template in memory");
    return fromTemplate;
  }
  return stored;
}

std::unique_ptr<pugi::xml_document> DataFileStore::LoadOrCreate(const std::string& xmlName,
                                                                const std::string& resourcePath) {
  if (!DataEncryptor::HasKey()) {
    // Without the key every stored file would look damaged; touch nothing.
    engine::Log::Error("The data file " + xmlName + " was not loaded: no data file key is installed");
    return nullptr;
  }
  RemoveStaleTemporaries(xmlName);
  if (!FileExists(xmlName)) return CreateXMl(xmlName, resourcePath);
  if (Document doc = ReadStoredCopy(xmlName)) return doc;

  engine::Log::Error("The data file " + xmlName + " is damaged; it is set aside as " + DamagedName(xmlName));
  SetAside(xmlName);
  if (Document doc = RestoreFromBackup(xmlName)) return doc;
  engine::Log::Error("The data file " + xmlName + " starts again from its template " + resourcePath);
  return CreateXMl(xmlName, resourcePath);
}
