#include "core/DataFileStore.h"

#include <memory>
#include <set>
#include <sstream>

#include "core/DataEncryptor.h"
#include "core/DataFileSchema.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SaveWriter.h"
#include "engine/Storage.h"
#include "engine/Utf8.h"

namespace {

using Document = std::unique_ptr<pugi::xml_document>;

std::string BackupName(const std::string& name) { return engine::Storage::BackupName(name); }
std::string DamagedName(const std::string& name) { return name + ".damaged"; }

// What this run may do with the files of a data directory. Keyed by full
// path, so every data directory (every test) starts afresh.
struct StoreState {
  std::set<std::string> frozen;        // files that are never saved this run
  std::set<std::string> lockedDirs;    // directories whose key is wrong
  std::set<std::string> refusalsLogged;
};
StoreState& State() {
  static StoreState state;
  return state;
}
std::string PathKey(const std::string& name) { return engine::storage().PathOf(name); }
bool Locked() { return State().lockedDirs.count(engine::storage().directory()) > 0; }
void Freeze(const std::string& name) { State().frozen.insert(PathKey(name)); }
void Thaw(const std::string& name) { State().frozen.erase(PathKey(name)); }

// nullptr when the text is not a well-formed document with a root element.
Document ParseText(const std::string& text, std::string& fault) {
  auto doc = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    fault = std::string("not well-formed XML: ") + result.description() + " at offset " + std::to_string(result.offset);
    return nullptr;
  }
  if (!doc->document_element()) {
    fault = "no root element";
    return nullptr;
  }
  return doc;
}

// Replaces bytes that are not UTF-8 (also those that character references
// such as "&#xD800;" produce) in names, attributes and text; the place of
// the first is reported.
bool RepairText(pugi::xml_node node, std::string& where) {
  bool repaired = false;
  const auto fix = [&](const char* text, auto set, const std::string& place) {
    if (engine::IsValidUtf8(text)) return;
    set(engine::RepairUtf8(text).c_str());
    if (!repaired) where = place;
    repaired = true;
  };
  for (pugi::xml_node n = node; n;) {
    const std::string element = engine::RepairUtf8(n.name());
    fix(n.name(), [&](const char* v) { n.set_name(v); }, "element " + element);
    fix(n.value(), [&](const char* v) { n.set_value(v); }, "the text of " + element);
    for (pugi::xml_attribute a : n.attributes()) {
      fix(a.name(), [&](const char* v) { a.set_name(v); }, element + ", an attribute name");
      fix(a.value(), [&](const char* v) { a.set_value(v); }, element + ", attribute " + engine::RepairUtf8(a.name()));
    }
    // Depth-first without recursion: a hostile file may nest deeply.
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != node && !n.next_sibling()) n = n.parent();
    if (!n || n == node) break;
    n = n.next_sibling();
  }
  return repaired;
}

// Decrypts (or takes as plain XML) and parses; no checks of the content.
Document DecodeXml(const std::string& bytes, const std::string& name, std::string& fault, bool& wasBase64) {
  std::string plain;
  if (!DataEncryptor::TryDecrypt(bytes, plain, wasBase64) && wasBase64) {
    fault = "it does not decrypt with the configured key";
    return nullptr;
  }
  Document doc = ParseText(plain, fault);
  if (!doc) return nullptr;
  std::string where;
  if (RepairText(*doc, where)) {
    engine::Log::Error("The data file " + name + " held text that is not UTF-8 (first in " + where +
                       "); the bad bytes were replaced");
  }
  return doc;
}

enum class CopyState { Good, Missing, Unreadable, Damaged };

struct Copy {
  CopyState state = CopyState::Missing;
  Document doc;
  std::string bytes;
  std::string fault;
};

// One stored copy (`file` is the primary or its .bak), read and decoded as
// a copy of `name`.
Copy ReadCopy(const std::string& file, const std::string& name) {
  Copy copy;
  switch (engine::storage().ReadFile(file, copy.bytes, &copy.fault)) {
    case engine::ReadStatus::Missing: copy.state = CopyState::Missing; return copy;
    case engine::ReadStatus::Unreadable: copy.state = CopyState::Unreadable; return copy;
    case engine::ReadStatus::Ok: break;
  }
  bool wasBase64 = false;
  copy.doc = DecodeXml(copy.bytes, file, copy.fault, wasBase64);
  if (copy.doc && !DataFileSchema::Check(name, *copy.doc, copy.fault)) copy.doc.reset();
  copy.state = copy.doc ? CopyState::Good : CopyState::Damaged;
  if (copy.doc && !wasBase64) {
    engine::Log::Info("The data file " + file + " holds plain XML; it is stored encrypted at its next save");
  }
  return copy;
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

// Keeps the damaged file as "<file>.damaged" (replacing an older one) by a
// link: no space is needed and the primary never goes missing. It must not
// become the last good copy at the next save either.
void SetAside(const std::string& file) {
  engine::storage().LinkAside(file, DamagedName(file));
  engine::saveWriter().DistrustCurrent(file);
}

Document FromTemplate(const std::string& resourcePath) {
  const std::optional<std::string> text = engine::resources().LoadText(resourcePath);
  if (!text) {
    engine::Log::Error("The template resource " + resourcePath + " is missing");
    return nullptr;
  }
  std::string fault;
  Document doc = ParseText(*text, fault);
  if (!doc) engine::Log::Error("The template resource " + resourcePath + " is " + fault);
  return doc;
}

// The primary is unusable: the last good copy is the way back, else the
// template. `primaryUnreadable`: the primary may hold newer progress, so
// nothing is written over it.
Document Recover(const std::string& name, const std::string& resourcePath, bool primaryUnreadable) {
  const std::string backup = BackupName(name);
  Copy last = ReadCopy(backup, name);
  if (last.state == CopyState::Good && primaryUnreadable) {
    engine::Log::Error("The data file " + name + " runs on its last good copy " + backup +
                       " in memory and is not saved this run");
    Freeze(name);
    return std::move(last.doc);
  }
  if (last.state == CopyState::Good) {
    if (engine::storage().WriteAtomic(name, last.bytes)) {
      engine::Log::Info("The data file " + name + " was restored from its last good copy " + backup);
    } else {
      engine::Log::Error("The data file " + name + " could not be rewritten from " + backup + "; using that copy in memory");
    }
    return std::move(last.doc);
  }
  if (last.state == CopyState::Unreadable || primaryUnreadable) {
    // A copy that cannot be read may still hold the progress: nothing is
    // written, and the game plays on the template this run.
    if (last.state == CopyState::Unreadable) {
      engine::Log::Error("The last good copy " + backup + " cannot be read (" + last.fault + "); it is left as it is");
    }
    engine::Log::Error("The data file " + name + " is not saved this run; the game uses its template in memory");
    Freeze(name);
    return FromTemplate(resourcePath);
  }
  if (last.state == CopyState::Damaged) {
    engine::Log::Error("The last good copy " + backup + " is damaged too (" + last.fault + "); kept as " +
                       DamagedName(backup));
    SetAside(backup);
  } else {
    engine::Log::Error("The data file " + name + " has no last good copy");
  }
  engine::Log::Error("The data file " + name + " starts again from its template " + resourcePath);
  return DataFileStore::CreateXMl(name, resourcePath);
}

bool Refuse(const std::string& fileName, const std::string& why) {
  if (State().refusalsLogged.insert(PathKey(fileName) + why).second) {
    engine::Log::Error("The data file " + fileName + " is not saved: " + why);
  }
  return false;
}

}  // namespace

bool DataFileStore::FileExists(const std::string& name) { return engine::storage().Exists(name); }

std::string DataFileStore::ToText(const pugi::xml_document& xDoc) {
  std::ostringstream out;
  xDoc.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

std::unique_ptr<pugi::xml_document> DataFileStore::Decode(const std::string& bytes, const std::string& name,
                                                          std::string& fault) {
  bool wasBase64 = false;
  Document doc = DecodeXml(bytes, name, fault, wasBase64);
  if (doc && !DataFileSchema::Check(name, *doc, fault)) doc.reset();
  return doc;
}

std::unique_ptr<pugi::xml_document> DataFileStore::ParseXML(const std::string& fileName, bool isEncrypted,
                                                            bool isFromResource) {
  if (isFromResource) return FromTemplate(fileName);
  engine::saveWriter().Flush();  // read what the game saved, not what the disk held before
  const std::optional<std::string> bytes = engine::storage().Read(fileName);
  if (!bytes) {
    engine::Log::Error("The data file " + fileName + " is missing or unreadable");
    return nullptr;
  }
  const std::string text = isEncrypted ? DataEncryptor::Decrypt(*bytes) : *bytes;
  std::string fault;
  Document doc = ParseText(text, fault);
  if (!doc) engine::Log::Error("The data file " + fileName + " is " + fault);
  return doc;
}

bool DataFileStore::SaveXML(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt) {
  // Would store a file that can never be read back.
  if (!xDoc.document_element()) return Refuse(fileName, "the document is empty");
  if (Locked()) return Refuse(fileName, "the data files do not decrypt with the configured key");
  if (State().frozen.count(PathKey(fileName)) > 0) return Refuse(fileName, "it could not be read at start");
  if (doEncrypt && !DataEncryptor::HasKey()) return Refuse(fileName, "no data file key is installed");
  // The game thread only copies the document; its text and ciphertext are
  // made on the writer's thread, out of the frame.
  auto snapshot = std::make_shared<pugi::xml_document>();
  snapshot->reset(xDoc);
  engine::saveWriter().Save(
      fileName, [snapshot, doEncrypt] { return doEncrypt ? DataEncryptor::Encrypt(ToText(*snapshot)) : ToText(*snapshot); },
      true);
  return true;
}

bool DataFileStore::Flush() { return engine::saveWriter().Flush(); }

bool DataFileStore::KeyIsWrong() { return engine::Engine::HasCurrent() && Locked(); }

std::unique_ptr<pugi::xml_document> DataFileStore::CreateXMl(const std::string& xmlName,
                                                             const std::string& resourcePath) {
  Document fromTemplate = FromTemplate(resourcePath);
  if (!fromTemplate) {
    engine::Log::Error("The data file " + xmlName + " cannot be created: its template " + resourcePath +
                       " is missing or damaged");
    return nullptr;
  }
  // Written at once (this is start-up) and without touching the .bak, which
  // may hold the only copy of older progress.
  const std::string bytes = DataEncryptor::Encrypt(ToText(*fromTemplate));
  if (bytes.empty() || !engine::storage().WriteAtomic(xmlName, bytes)) {
    // The game still runs on the template; a later save may succeed.
    engine::Log::Error("The new data file " + xmlName + " was not stored; using its template in memory");
    return fromTemplate;
  }
  std::string fault;
  Document stored = Decode(bytes, xmlName, fault);
  if (!stored) {
    engine::Log::Error("The new data file " + xmlName + " does not read back (" + fault + "); using its template in memory");
    return fromTemplate;
  }
  return stored;
}

bool DataFileStore::CheckKey(const std::vector<std::string>& names) {
  const std::string dir = engine::storage().directory();
  State().lockedDirs.erase(dir);
  int stored = 0;
  for (const std::string& name : names) {
    for (const std::string& file : {name, BackupName(name)}) {
      std::string bytes;
      if (engine::storage().ReadFile(file, bytes) != engine::ReadStatus::Ok) continue;
      ++stored;
      std::string fault;
      bool wasBase64 = false;
      engine::Log::Sink quiet = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
      const bool opens = DecodeXml(bytes, file, fault, wasBase64) != nullptr;
      engine::Log::SetSink(std::move(quiet));
      if (opens) return true;
    }
  }
  if (stored == 0) return true;  // the first run
  engine::Log::Error("None of the " + std::to_string(stored) +
                     " stored data files decrypts with the configured key (the setting dataFileKey): the key is "
                     "wrong. The game runs on new data in memory and changes nothing on disk");
  State().lockedDirs.insert(dir);
  return false;
}

std::unique_ptr<pugi::xml_document> DataFileStore::LoadOrCreate(const std::string& xmlName,
                                                                const std::string& resourcePath) {
  if (!DataEncryptor::HasKey()) {
    // Without the key every stored file would look damaged; touch nothing.
    engine::Log::Error("The data file " + xmlName + " was not loaded: no data file key is installed");
    return nullptr;
  }
  if (Locked()) return FromTemplate(resourcePath);
  RemoveStaleTemporaries(xmlName);
  Thaw(xmlName);
  Copy primary = ReadCopy(xmlName, xmlName);
  switch (primary.state) {
    case CopyState::Good: return std::move(primary.doc);
    case CopyState::Missing:
      if (engine::storage().ReadFile(BackupName(xmlName), primary.bytes) == engine::ReadStatus::Missing) {
        return CreateXMl(xmlName, resourcePath);  // the first run
      }
      engine::Log::Error("The data file " + xmlName + " is missing");
      return Recover(xmlName, resourcePath, false);
    case CopyState::Unreadable:
      engine::Log::Error("The data file " + xmlName + " cannot be read (" + primary.fault + "); it is left as it is");
      return Recover(xmlName, resourcePath, true);
    case CopyState::Damaged: break;
  }
  engine::Log::Error("The data file " + xmlName + " is damaged (" + primary.fault + "); it is kept as " +
                     DamagedName(xmlName));
  SetAside(xmlName);
  return Recover(xmlName, resourcePath, false);
}
