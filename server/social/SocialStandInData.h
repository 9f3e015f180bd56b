#pragma once
// SocialStandInData: who exists in the stand-in social network, read from a
// JSON file:
//
//   {"appId": "...",                       the one app allowed to log in
//    "users": [{"id": "1001", "name": "Asha",
//               "loginKey": "...",         what this player's login presents
//               "grants": ["public_profile", "user_friends"],  what the player allows
//               "refuses": false,          true: every login is declined
//               "friends": ["1002"],       friends who also play, in order
//               "picture": {"color": "#3366cc", "size": 50} | {"file": "a.png"},
//               "meAnswer": ..., "friendsAnswer": ...}]}  raw answers, to play a broken network
//
// A file path of a picture is taken relative to the data file's folder.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SocialStandInUser {
  std::string id;
  std::string name;
  std::string loginKey;
  std::vector<std::string> grants;
  bool refuses = false;
  std::vector<std::string> friends;
  std::string pictureColor;  // "#rrggbb"; empty with no generated picture
  int pictureSize = 50;
  std::string pictureFile;   // absolute once loaded; empty with no file
  std::optional<std::string> meAnswer;       // served instead of the real /me
  std::optional<std::string> friendsAnswer;  // served instead of the real /me/friends
};

struct SocialStandInData {
  std::string appId;
  std::vector<SocialStandInUser> users;

  const SocialStandInUser* FindById(const std::string& id) const;
  const SocialStandInUser* FindByLoginKey(const std::string& key) const;

  // Reads and checks the file; nullopt with `error` naming the field at fault.
  static std::optional<SocialStandInData> Load(const std::string& path, std::string& error);
  static std::optional<SocialStandInData> Parse(const nlohmann::json& doc, const std::string& baseDir,
                                                std::string& error);
};
