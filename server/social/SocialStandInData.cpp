/*
 * Reads the users and the app id from a JSON document and looks users up by id or login key. Load
 * reads the file and hands the document to Parse, which checks each user before adding it and
 * stops at the first fault with a message saying where it is. The result is all or nothing: a
 * single bad user means no data at all.
 */
#include "server/social/SocialStandInData.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A missing key is fine and leaves the list empty. On false the list may be partly filled, which
// does no harm because Parse then drops the user.
bool ReadStrings(const nlohmann::json& user, const char* key, std::vector<std::string>& out) {
  const auto it = user.find(key);
  if (it == user.end()) return true;
  if (!it->is_array()) return false;
  for (const nlohmann::json& v : *it) {
    if (!v.is_string()) return false;
    out.push_back(v.get<std::string>());
  }
  return true;
}

// A raw answer is served as written: text as it stands, anything else as JSON.
std::optional<std::string> RawAnswer(const nlohmann::json& user, const char* key) {
  // Without the key the normal answer stays in use. A JSON null counts as present and is served as
  // the text null.
  const auto it = user.find(key);
  if (it == user.end()) return std::nullopt;
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// Each part is optional, and one left out keeps the default of SocialStandInUser.
bool ParsePicture(const nlohmann::json& user, const std::string& baseDir, SocialStandInUser& out) {
  const auto it = user.find("picture");
  if (it == user.end()) return true;
  if (!it->is_object()) return false;
  if (const auto c = it->find("color"); c != it->end()) {
    if (!c->is_string() || c->get<std::string>().size() != 7 || c->get<std::string>()[0] != '#') return false;
    out.pictureColor = c->get<std::string>();
  }
  if (const auto s = it->find("size"); s != it->end()) {
    // The upper bound limits the pixel buffer of SolidPng: 8192 * 8192 * 3 is 201,326,592 bytes.
    if (!s->is_number_integer() || s->get<int>() < 1 || s->get<int>() > 8192) return false;
    out.pictureSize = s->get<int>();
  }
  if (const auto f = it->find("file"); f != it->end()) {
    if (!f->is_string()) return false;
    // A relative path starts at the folder of the data file; an absolute one replaces baseDir.
    out.pictureFile = (std::filesystem::path(baseDir) / f->get<std::string>()).string();
  }
  return true;
}

}  // namespace

// The first match wins if an id occurs twice. The pointer leads into users and is lost if that
// list changes.
const SocialStandInUser* SocialStandInData::FindById(const std::string& id) const {
  for (const SocialStandInUser& u : users) {
    if (u.id == id) return &u;
  }
  return nullptr;
}

const SocialStandInUser* SocialStandInData::FindByLoginKey(const std::string& key) const {
  // Users without a loginKey hold an empty one, so an empty key would otherwise log in as the
  // first of them.
  if (key.empty()) return nullptr;
  for (const SocialStandInUser& u : users) {
    if (u.loginKey == key) return &u;
  }
  return nullptr;
}

std::optional<SocialStandInData> SocialStandInData::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Broken JSON gives a discarded value instead of an exception. Parse refuses it as a non-object,
  // so it gets the same message as a document of the wrong shape.
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  std::optional<SocialStandInData> data =
      Parse(doc, std::filesystem::path(path).parent_path().string(), error);
  if (!data) error = path + ": " + error;
  return data;
}

std::optional<SocialStandInData> SocialStandInData::Parse(const nlohmann::json& doc, const std::string& baseDir,
                                                          std::string& error) {
  if (!doc.is_object() || !doc.contains("appId") || !doc["appId"].is_string() || !doc.contains("users") ||
      !doc["users"].is_array()) {
    error = "not an object with the string appId and the list users";
    return std::nullopt;
  }
  SocialStandInData data;
  data.appId = doc["appId"].get<std::string>();
  for (size_t i = 0; i < doc["users"].size(); ++i) {
    const nlohmann::json& u = doc["users"][i];
    SocialStandInUser user;
    const std::string where = "users[" + std::to_string(i) + "]";
    // The null default makes a missing key and a value of the wrong type fail the same test.
    // is_object comes first because value() throws on anything else.
    if (!u.is_object() || !u.value("id", nlohmann::json()).is_string() ||
        !u.value("name", nlohmann::json()).is_string()) {
      error = where + ": needs the strings id and name";
      return std::nullopt;
    }
    user.id = u["id"].get<std::string>();
    user.name = u["name"].get<std::string>();
    // Checked before value() reads it, which would throw on another type.
    if (u.contains("loginKey") && !u["loginKey"].is_string()) {
      error = where + ".loginKey: not a string";
      return std::nullopt;
    }
    user.loginKey = u.value("loginKey", std::string());
    // A value that is not a boolean counts as false rather than as an error: "refuses": "yes" does
    // not refuse.
    user.refuses = u.value("refuses", nlohmann::json(false)).is_boolean() && u.value("refuses", false);
    if (!ReadStrings(u, "grants", user.grants) || !ReadStrings(u, "friends", user.friends)) {
      error = where + ": grants and friends are lists of strings";
      return std::nullopt;
    }
    if (!ParsePicture(u, baseDir, user)) {
      error = where + ".picture: {\"color\": \"#rrggbb\", \"size\": 1..8192} or {\"file\": path}";
      return std::nullopt;
    }
    user.meAnswer = RawAnswer(u, "meAnswer");
    user.friendsAnswer = RawAnswer(u, "friendsAnswer");
    data.users.push_back(std::move(user));
  }
  return data;
}
