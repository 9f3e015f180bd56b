// The data files and their loaders: the six documents are loaded (or created
// from their templates) when the profile wakes, then the profile, the level
// records and the wheel records are read from them.
#include <optional>
#include <string>

#include "core/DataEncryptor.h"
#include "core/DataFileKey.h"
#include "core/DataFileStore.h"
#include "core/LevelRecords.h"
#include "core/ProfileValue.h"
#include "core/TeamLineups.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

std::function<void(bool openCountryChoice)> UserProfile::OnProfileLoadedScreens;

bool UserProfile::FileExists(const std::string& path) { return DataFileStore::FileExists(path); }

std::unique_ptr<pugi::xml_document> UserProfile::ParseXML(const std::string& fileName, bool isEncrypted,
                                                          bool isFromResource) {
  return DataFileStore::ParseXML(fileName, isEncrypted, isFromResource);
}

bool UserProfile::SaveXML(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt) {
  return DataFileStore::SaveXML(xDoc, fileName, doEncrypt);
}

std::unique_ptr<pugi::xml_document> UserProfile::CreateXMl(const pugi::xml_document* /*xdoc: not used*/,
                                                           const std::string& xmlName,
                                                           const std::string& resourcePath) {
  return DataFileStore::CreateXMl(xmlName, resourcePath);
}

// A new run: the static profile starts from its initial values, then
// everything is read from the data files and the preferences. The profile is
// registered by the first lookup (Instance), not here.
void UserProfile::Awake() {
  ResetStaticProfile();
  if (!DataEncryptor::HasKey()) InstallDataFileKey();
  if (TeamPlayernames.empty()) LoadConfiguredTeams();
  ParseDataFiles();
}

// The line-ups and opponents are configuration of the scene, kept in the
// table "scene/TeamLineups"; a scene that set them already keeps its own.
void UserProfile::LoadConfiguredTeams() {
  const std::optional<std::string> text = engine::resources().LoadText("scene/TeamLineups");
  if (!text) {
    engine::Log::Info("No team line-ups are configured; batsmen keep their batting-order labels");
    return;
  }
  LoadTeamLineups(*text, TeamPlayernames, teamSelectionNames);
}

// Nothing to save: every change was saved when it was made.
void UserProfile::OnDestroy() { SingletonDestroy(); }

void UserProfile::ParseDataFiles() {
  // A wrong key would make every file look damaged: it is found first, and
  // then nothing on disk is touched.
  if (!DataFileStore::CheckKey({userDataXMLName, GameDataXMLName, WheelDataXMLName, TournamentDataXMLName,
                                TournamentPointDataXMLName, ChallengeDataXMLName})) {
    engine::prefs().KeepFileAsItIs();  // the preferences belong to the same progress
  }
  xdoc_userData = DataFileStore::LoadOrCreate(userDataXMLName, "DataFiles/UserData");
  xdoc_GameData = DataFileStore::LoadOrCreate(GameDataXMLName, "DataFiles/GameData");
  xdoc_WheelData = DataFileStore::LoadOrCreate(WheelDataXMLName, "DataFiles/WheelData");
  xdoc_TournamentData = DataFileStore::LoadOrCreate(TournamentDataXMLName, "DataFiles/TournamentData");
  xdoc_TournamentPointData = DataFileStore::LoadOrCreate(TournamentPointDataXMLName, "DataFiles/TournamentPointData");
  xdoc_ChallengeData = DataFileStore::LoadOrCreate(ChallengeDataXMLName, "DataFiles/ChallengeData");

  const engine::Prefs& prefs = engine::prefs();
  _UserLevel = ReadPrefInRange("LastunlockedLevel", 1, 1, ProfileLimits::kMaxLevel);
  _UserSubLevel = prefs.GetString("LastunlockedSubLevel", "a");
  _ChallengeLevel = ReadPrefInRange("ChallengeLevel", 1, 1, ProfileLimits::kMaxLevel);

  LoadUserData();  // the document's values take precedence over these preferences
  LoadGameData();
  LoadWheelData();
  LoadChallengeData();
}

// Step 1 reads the name, team and id and decides whether the country choice
// opens; the screens themselves (the main menu at the bottom of the stack and
// the country choice) belong to the screen stack, reached through
// OnProfileLoadedScreens. Without it (the profile on its own) no screen opens,
// but the team still defaults to "IND".
void UserProfile::LoadUserData() {
  engine::Prefs& prefs = engine::prefs();
  PlayerName = prefs.GetString("PlayerName", "");
  PlayerSelectedTeam = prefs.GetString("PlayerTeam", "");
  UniqueID = prefs.GetString("UniqueID", "");
  const bool openCountryChoice = PlayerSelectedTeam.empty();
  if (openCountryChoice) PlayerSelectedTeam = "IND";
  if (OnProfileLoadedScreens) OnProfileLoadedScreens(openCountryChoice);

  if (!xdoc_userData) return;
  pugi::xml_document& doc = *xdoc_userData;
  if (pugi::xml_node entry = ProfileEntry(doc, "UserLevel", false);
      entry && ReadProfileInt(entry, "value", 1, ProfileLimits::kMaxLevel, _UserLevel)) {
    prefs.SetInt("UserLevel", _UserLevel);
    OnPlayerLevelUpdated.Invoke();
  }
  if (pugi::xml_node entry = ProfileEntry(doc, "UserSubLevel", false); entry && entry.attribute("value")) {
    const std::string subLevel = entry.attribute("value").value();
    if (subLevel == "a" || subLevel == "b" || subLevel == "c") {
      _UserSubLevel = subLevel;
      prefs.SetString("UserSubLevel", _UserSubLevel);
    } else {
      engine::Log::Error("UserData.xml: element UserSubLevel: attribute value is \"" + subLevel +
                         "\", not a, b or c; the entry is ignored");
    }
  }
  LoadPowers(doc);
  if (pugi::xml_node entry = ProfileEntry(doc, "CoinValue", false);
      entry && ReadProfileInt(entry, "value", 0, ProfileLimits::kMaxCoins, _CoinBalance)) {
    OnCoinsUpdated.Invoke(_CoinBalance);
  }
  LoadKit(doc);
  if (pugi::xml_node entry = ProfileEntry(doc, "ChallengeLevel", false);
      entry && ReadProfileInt(entry, "value", 1, ProfileLimits::kMaxLevel, _ChallengeLevel)) {
    prefs.SetInt("ChallengeLevel", _ChallengeLevel);
  }
  OnPowerCountUpdated.Invoke("power");
}

// Every Power element, at any depth, in document order. One that lacks an
// attribute or has a malformed or out-of-range number is logged and left out.
void UserProfile::LoadPowers(const pugi::xml_document& doc) {
  _PowerDetails.clear();
  for (const pugi::xpath_node& found : doc.select_nodes("//Power")) {
    const pugi::xml_node node = found.node();
    int id = 0;
    int count = 0;
    int price = 0;
    // Each field is read (and a fault logged) even after an earlier one failed.
    const bool idRead = ReadProfileInt(node, "id", 0, ProfileLimits::kMaxPowerCount, id);
    const bool countRead = ReadProfileInt(node, "value", 0, ProfileLimits::kMaxPowerCount, count);
    const bool priceRead = ReadProfileInt(node, "PowerValue", 0, ProfileLimits::kMaxCoins, price);
    if (!node.attribute("Desc")) engine::Log::Error(std::string(userDataXMLName) + ": Power/Desc is missing");
    if (!idRead || !countRead || !priceRead || !node.attribute("Desc")) {
      engine::Log::Error(std::string(userDataXMLName) + ": a Power entry is incomplete; it is left out of play and the shop");
      continue;
    }
    _PowerDetails.emplace_back(id, count, node.attribute("Desc").value(), price);
  }
}

void UserProfile::LoadKit(const pugi::xml_document& doc) {
  const std::pair<const char*, int*> kit[] = {
      {"TshirtID", &TshirtID}, {"TrackID", &TrackID}, {"BatID", &BatID}, {"AccessoryID", &AccessoryID}};
  for (const auto& [element, field] : kit) {
    if (pugi::xml_node entry = ProfileEntry(doc, element, false)) {
      ReadProfileInt(entry, "value", -1, ProfileLimits::kMaxKitId, *field);
    }
  }
}

void UserProfile::LoadGameData() {
  _gameDetails.clear();
  if (xdoc_GameData) _gameDetails = ReadGameData(*xdoc_GameData);
}

void UserProfile::LoadWheelData() {
  _wheelDetails.clear();
  if (xdoc_WheelData) _wheelDetails = ReadWheelData(*xdoc_WheelData);
  ReportUnwinnableSituations(_gameDetails, _wheelDetails);  // the situations were read just before
}
