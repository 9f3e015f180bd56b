#pragma once
// The six data files on disk: reading, writing and creating them from their
// templates, with recovery so that a bad file never costs the player their
// progress.
//
// Stored form: Base64 (standard alphabet, padded, no line breaks) of the
// AES-256-ECB/PKCS#7 ciphertext of the document's indented XML text (no
// declaration). Saves go to the engine's save writer (off the game thread);
// each is atomic and keeps the file it replaces as "<name>.bak", the last
// good copy (the previous save), by a link.
//
// Loading a file, by what is on disk:
//   good                      -> used
//   missing, .bak good        -> restored from the .bak
//   missing, no .bak          -> created from the template (the first run)
//   damaged (not Base64+AES of well-formed XML, or fails its document's
//     checks, DataFileSchema) -> kept as "<name>.damaged", restored from the
//     .bak; only when no copy is readable does it start from the template
//   unreadable (no permission, a directory in its place, an I/O error)
//                             -> logged and left alone: the game runs on the
//     .bak (or the template) in memory and never saves that file this run
// Text that is not UTF-8 is repaired where it enters (logged). A file that
// fails its checks never becomes the last good copy. When files exist but
// none of them decrypts with the configured key (CheckKey), the key is
// wrong: the game says so, runs on the templates in memory and changes
// nothing on disk.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

class DataFileStore {
 public:
  // True when `name` exists in the private data directory.
  static bool FileExists(const std::string& name);
  // isFromResource: `fileName` is a template path read from the assets as
  // plain XML. Otherwise the stored file (after the pending saves are
  // written), decrypted when isEncrypted (text that is not Base64 is logged
  // and read as plain XML). nullptr when the file is missing or does not
  // parse (logged).
  static std::unique_ptr<pugi::xml_document> ParseXML(const std::string& fileName, bool isEncrypted, bool isFromResource);
  // Queues the whole document (encrypted when doEncrypt) on the save writer;
  // false when it is refused (logged): an empty document, no key, a wrong
  // key, or a file that could not be read at load.
  static bool SaveXML(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt);
  // Parses the template, stores it encrypted under xmlName, reads it back.
  static std::unique_ptr<pugi::xml_document> CreateXMl(const std::string& xmlName, const std::string& resourcePath);
  // The load step of one data file (see the header comment).
  static std::unique_ptr<pugi::xml_document> LoadOrCreate(const std::string& xmlName, const std::string& resourcePath);
  // Call before loading: true unless stored files exist and not one of them
  // (nor their last good copies) decrypts with the configured key; then the
  // key is wrong, which is logged, and nothing is written this run.
  static bool CheckKey(const std::vector<std::string>& names);
  // Waits until every queued save is on disk; false when one failed.
  static bool Flush();
  // True after CheckKey found the key wrong for this data directory.
  static bool KeyIsWrong();

  // The document's stored text form (indented, no declaration).
  static std::string ToText(const pugi::xml_document& xDoc);
  // A stored file's bytes decoded as LoadOrCreate does (decrypt, repair
  // UTF-8, parse, check); nullptr with the reason in `fault`.
  static std::unique_ptr<pugi::xml_document> Decode(const std::string& bytes, const std::string& name,
                                                    std::string& fault);
};
