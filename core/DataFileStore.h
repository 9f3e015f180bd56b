#pragma once
// The six data files on disk: reading, writing and creating them from their
// templates, with recovery so that a damaged file never silently costs the
// player their progress.
//
// Stored form: Base64 (standard alphabet, padded, no line breaks) of the
// AES-256-ECB/PKCS#7 ciphertext of the document's indented XML text (no
// declaration). Every save is atomic and also refreshes "<name>.bak", the
// last good copy. A stored file that cannot be decrypted or parsed is logged
// with its name, set aside as "<name>.damaged", and replaced by its last good
// copy; only when there is none does it start again from its template.
#include <memory>
#include <string>

#include <pugixml.hpp>

class DataFileStore {
 public:
  // True when `name` exists in the private data directory.
  static bool FileExists(const std::string& name);
  // isFromResource: `fileName` is a template path read from the assets as
  // plain XML. Otherwise the stored file, decrypted when isEncrypted (text
  // that is not Base64 is logged and read as plain XML). nullptr when the
  // file is missing or does not parse (logged).
  static std::unique_ptr<pugi::xml_document> ParseXML(const std::string& fileName, bool isEncrypted, bool isFromResource);
  // Writes the whole document (encrypted when doEncrypt) atomically; false on failure (logged).
  static bool SaveXML(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt);
  // Parses the template, saves it encrypted under xmlName, reads it back.
  static std::unique_ptr<pugi::xml_document> CreateXMl(const std::string& xmlName, const std::string& resourcePath);
  // The load step of one data file: the stored file, else its last good copy,
  // else a new one from the template (see the header comment).
  static std::unique_ptr<pugi::xml_document> LoadOrCreate(const std::string& xmlName, const std::string& resourcePath);

  // The document's stored text form (indented, no declaration).
  static std::string ToText(const pugi::xml_document& xDoc);
};
