#pragma once
// The record loaders of the six data documents, as the game runs them after
// a document passed the store (DataFileStore::Decode).
#include <string>

#include <openssl/crypto.h>
#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "core/DataEncryptor.h"
#include "core/DataFileSchema.h"
#include "core/LevelRecords.h"
#include "core/UserProfile.h"

namespace fuzzsupport {

inline const char* const kDocuments[] = {"UserData.xml",       "GameData.xml",            "WheelData.xml",
                                         "TournamentData.xml", "TournamentPointData.xml", "ChallengeData.xml"};

// The quiet log, the packaged key and the profile, once a process.
// OpenSSL is started before the shared engine, so its clean-up at exit runs
// after the engine's, whose save writer still encrypts what is pending. The
// options must not be empty: a call with none returns at once and registers
// no clean-up, which then comes with the first cipher, after the engine.
inline void StartGameData() {
  OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_LOAD_CONFIG, nullptr);
  Quiet();
  DataEncryptor::SetKey(ReadAssetsKey());
}

inline UserProfile& SharedProfile() {
  static UserProfile* profile = [] {
    SharedEngine().world().CreateObject("UserProfile")->AddComponent<UserProfile>();
    return UserProfile::Instance();
  }();
  return *profile;
}

// Runs the loader of `name` on a document that the store accepted.
inline void LoadRecords(const std::string& name, std::unique_ptr<pugi::xml_document> doc) {
  if (name == "UserData.xml") {
    UserProfile& profile = SharedProfile();
    profile.xdoc_userData = std::move(doc);
    profile.LoadUserData();
    UserProfile::AddCoins(1000);  // the arithmetic on what was loaded
    UserProfile::DeductCoins(5);
  } else if (name == "GameData.xml") {
    for (const GameData& level : ReadGameData(*doc)) {
      ParseBatsmanText(level.BatsMan1);
      ParseBatsmanText(level.BatsMan2);
    }
  } else if (name == "WheelData.xml") {
    ReadWheelData(*doc);
  }
  // The world cup and challenge documents have no record loader yet beyond
  // the store's checks, which Decode ran.
}

}  // namespace fuzzsupport
