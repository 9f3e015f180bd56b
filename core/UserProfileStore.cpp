// The profile store: coins, trophies, career and challenge level, powers,
// kit, name events and connectivity. Every change to a stored value is
// written to the profile document and saved before the operation returns.
#include <string>

#include "core/LevelRecords.h"
#include "core/ProfileValue.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaturatingMath.h"
#include "engine/Settings.h"

// Keeps the player's progress in static fields and mirrors it into the XML document owned by the
// loaded UserProfile instance. The static setters update the field first and then look for the
// instance through Loaded(), so without an instance or a document the change lives in memory, and
// for levels in the preferences too. Document writes end in SaveUserData, which a OneSave object
// can hold back so that a group of changes gives a single save.
int UserProfile::_CoinBalance = 0;
int UserProfile::_TrophyBalance = 0;
int UserProfile::_UserLevel = 0;
std::string UserProfile::_UserSubLevel = "a";
int UserProfile::_ChallengeLevel = 0;
std::vector<PowerData> UserProfile::_PowerDetails;
std::vector<GameData> UserProfile::_gameDetails;
std::vector<WheelData> UserProfile::_wheelDetails;

namespace {

// Sets an attribute, adding it when the element lacks it.
void SetAttr(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  attr.set_value(value.c_str());
}

}  // namespace

engine::Event<int> UserProfile::OnCoinsUpdated;
engine::Event<int> UserProfile::OnTrophyUpdated;
engine::Event<const std::string&> UserProfile::OnPowerCountUpdated;
engine::Event<const std::string&> UserProfile::OnPlayerNameUpdated;
engine::Event<> UserProfile::OnPlayerLevelUpdated;
engine::Event<> UserProfile::OnScoreUpdated;
engine::Event<> UserProfile::OnOversUpdated;

// Puts the statics back to their initial values; the events are not touched, so listeners stay
// subscribed.
void UserProfile::ResetStaticProfile() {
  static const std::string firstSubLevel = "a";  // copied, not assigned from a literal (g++ 12 -Wrestrict)
  _CoinBalance = 0;
  _TrophyBalance = 0;
  _UserLevel = 0;
  _UserSubLevel = firstSubLevel;
  _ChallengeLevel = 0;
  _PowerDetails.clear();
  _gameDetails.clear();
  _wheelDetails.clear();
}

// ---- Document helpers ----

UserProfile* UserProfile::Loaded() {
  // The search runs only while no instance is known. HasCurrent() has to be asked first, because
  // engine::world() aborts when no engine exists.
  if (instance == nullptr && engine::Engine::HasCurrent()) {
    instance = engine::world().FindObjectOfType<UserProfile>(true);
  }
  return instance;
}

// Null both when no profile is loaded and when it has no document; the profile keeps ownership.
pugi::xml_document* UserProfile::UserDocument() {
  UserProfile* profile = Loaded();
  return profile != nullptr ? profile->xdoc_userData.get() : nullptr;
}

// Looks only at direct children of the root. The result can be a null node even with create set,
// when the root is missing, so callers test it before writing.
pugi::xml_node UserProfile::ProfileEntry(const pugi::xml_document& doc, const char* name, bool create) {
  pugi::xml_node root = doc.document_element();
  if (!root) {
    if (create) engine::Log::Error(std::string("The profile document has no root element; ") + name + " is not stored");
    return {};
  }
  pugi::xml_node entry = root.child(name);
  if (!entry && create) {
    engine::Log::Info(std::string("The profile document had no ") + name + " entry; it is added");
    entry = root.append_child(name);
  }
  return entry;
}

// On failure `out` keeps its old value, so a caller's default survives. A missing attribute is
// logged as an error too; callers that accept one test for it first.
bool UserProfile::ReadInt(const pugi::xml_node& node, const char* attribute, int& out) {
  const pugi::xml_attribute attr = node.attribute(attribute);
  int value = 0;
  if (!attr || !ParseRecordInt(attr.value(), value)) {
    engine::Log::Error(std::string(userDataXMLName) + ": " + node.name() + "/" + attribute + " is not a whole number: \"" +
                       (attr ? attr.value() : "(missing)") + "\"");
    return false;
  }
  out = value;
  return true;
}

void UserProfile::SaveUserData() {
  if (!xdoc_userData) return;
  // While a hold is active the request is only remembered; several requests collapse into the one
  // flag.
  if (heldSaves_ > 0) {
    heldSavePending_ = true;
    return;
  }
  SaveXML(*xdoc_userData, userDataXMLName, true);
}

UserProfile::OneSave::~OneSave() {
  // Holds nest: going from 2 to 1 saves nothing, and going from 1 to 0 saves if a request came in
  // meanwhile. The count must drop before SaveUserData is called, or that call would only set the
  // flag again.
  if (--heldSaves_ > 0 || !heldSavePending_) return;
  heldSavePending_ = false;
  if (UserProfile* profile = Loaded()) profile->SaveUserData();
}

// ---- Coins and trophies ----

// The balance moves first and is announced; the stored value then moves by
// the same amount. A missing or damaged stored value is replaced by the
// balance, so the change is never lost. Both stop at the coin limit rather
// than overflow.
void UserProfile::ChangeBalance(int& balance, int delta, const char* element, void (*fire)(int)) {
  constexpr int kLimit = ProfileLimits::kMaxCoins;
  // The lower bound is the negated limit, not zero, so a deduction can take the balance below
  // zero: 30 less 50 gives -20.
  balance = engine::SaturatingAdd(balance, delta, -kLimit, kLimit);
  // Listeners run before the document holds the new amount; they should use the value passed to
  // them.
  fire(balance);
  UserProfile* profile = Loaded();
  if (profile == nullptr || !profile->xdoc_userData) return;
  pugi::xml_node entry = ProfileEntry(*profile->xdoc_userData, element, true);
  if (!entry) return;
  int stored = 0;
  // Testing the attribute first keeps a merely absent value out of the error log; one that does
  // not parse is still logged.
  const bool hadValue = entry.attribute("value") && ReadInt(entry, "value", stored);
  // With a balance of 50 and a delta of 10, a stored 40 becomes 50, while a missing stored value
  // becomes the new balance, 60.
  const int updated = hadValue ? engine::SaturatingAdd(stored, delta, -kLimit, kLimit) : balance;
  SetAttr(entry, "value", std::to_string(updated));
  profile->SaveUserData();
}

void UserProfile::AddCoins(int coinValue) { ChangeBalance(_CoinBalance, coinValue, "CoinValue", FireCoinUpdateEvent); }
void UserProfile::DeductCoins(int coinValue) {
  ChangeBalance(_CoinBalance, -coinValue, "CoinValue", FireCoinUpdateEvent);
}
void UserProfile::AddTrophies(int trophyValue) {
  ChangeBalance(_TrophyBalance, trophyValue, "TrophyValue", FireTrophyUpdateEvent);
}
void UserProfile::DeductTrophies(int trophyValue) {
  ChangeBalance(_TrophyBalance, -trophyValue, "TrophyValue", FireTrophyUpdateEvent);
}

void UserProfile::FireCoinUpdateEvent(int coinValue) {
  // Without a listener the preference is left unwritten as well.
  if (!OnCoinsUpdated.HasListeners()) return;
  OnCoinsUpdated.Invoke(coinValue);
  engine::prefs().SetInt("TotalCoins", coinValue);
}

void UserProfile::FireTrophyUpdateEvent(int trophyValue) {
  if (!OnTrophyUpdated.HasListeners()) return;
  OnTrophyUpdated.Invoke(trophyValue);
  engine::prefs().SetInt("TotalTrophies", trophyValue);
}

// ---- Powers ----

PowerData* UserProfile::GetPowerDetails(int PowerId) {
  // The first entry with the id wins. The pointer leads into the vector, so it must not be kept
  // across a change to the list.
  for (PowerData& power : _PowerDetails) {
    if (power._powerId == PowerId) return &power;
  }
  return nullptr;
}

// An unknown id gives 0, the same as a power that has run out.
int UserProfile::GetPowerCount(int PowerId) {
  const PowerData* power = GetPowerDetails(PowerId);
  return power != nullptr ? power->_powerCount : 0;
}

int UserProfile::GetPowerCoinValue(int powerId) {
  const PowerData* power = GetPowerDetails(powerId);
  return power != nullptr ? power->_powerValue : 0;
}

// ThreeArrows is always open; the others open with the career level equal to
// their id; any other id counts as the last power.
bool UserProfile::GetPowerUnlockStatus(int PowerId) {
  switch (PowerId) {
    case 1: return true;
    case 2: return _UserLevel >= 2;
    case 3: return _UserLevel >= 3;
    case 4: return _UserLevel >= 4;
    // At level 4, ids 1 to 4 are open; id 5, and equally 0 or 9, waits for level 5.
    default: return _UserLevel >= 5;
  }
}

// An id not in the list changes neither list nor document and raises no event, though a save is
// still requested.
void UserProfile::SetPowerCount(int PowerId, int PowerCount) {
  pugi::xml_document* doc = UserDocument();
  if (PowerData* power = GetPowerDetails(PowerId)) {
    power->_powerCount = PowerCount;
    if (doc != nullptr) {
      // Matches Power elements at any depth, and every one with this id is updated.
      for (const pugi::xpath_node& found : doc->select_nodes("//Power")) {
        pugi::xml_node node = found.node();
        int id = 0;
        if (node.attribute("id") && ReadInt(node, "id", id) && id == PowerId) {
          SetAttr(node, "value", std::to_string(PowerCount));
        }
      }
    }
    // Raised after the list and document are updated, so a listener that reads the count back gets
    // the new one.
    OnPowerCountUpdate();
  }
  if (UserProfile* profile = Loaded()) profile->SaveUserData();
}

// The argument is a fixed text that does not tell which power changed.
void UserProfile::OnPowerCountUpdate() { OnPowerCountUpdated.Invoke("power"); }

// ---- Kit ----

// Wears the item and adds it to the owned list (kept as written, repeats included).
void UserProfile::SetKitItem(int& field, const char* element, const char* ownedAttribute, int ID) {
  // Without a document the item is not worn either; the field keeps its value.
  if (!xdoc_userData) return;
  field = ID;
  pugi::xml_node entry = ProfileEntry(*xdoc_userData, element, true);
  if (entry) {
    const std::string id = std::to_string(ID);
    SetAttr(entry, "value", id);
    // Copied before the attribute is rewritten. Wearing 4 turns "1,4" into "1,4,4", and an empty
    // or missing list into "4".
    const std::string owned = entry.attribute(ownedAttribute).value();
    // An empty list starts with the id itself rather than with a stray ",".
    SetAttr(entry, ownedAttribute, owned.empty() ? id : owned + "," + id);
  }
  SaveUserData();
}

// The attribute names are keys in saved documents; respelling one would leave the lists already
// stored under it unread.
void UserProfile::SetTshirtID(int ID) { SetKitItem(TshirtID, "TshirtID", "OwenedTshirts", ID); }
void UserProfile::SetTrackID(int ID) { SetKitItem(TrackID, "TrackID", "OwenedTracks", ID); }
void UserProfile::SetBatID(int ID) { SetKitItem(BatID, "BatID", "OwenedBats", ID); }
void UserProfile::SetAccessoryID(int ID) { SetKitItem(AccessoryID, "AccessoryID", "OwenedAccessories", ID); }

// ---- Name, level and connectivity ----

void UserProfile::FirePlayerNameUpdateEvent() {
  // A name update raises the level event too, even when the level is unchanged.
  OnPlayerNameUpdated.Invoke(PlayerName);
  OnPlayerLevelUpdated.Invoke();
}

// Reads a setting and probes no network: only the exact value "1" means offline, and a missing
// setting counts as online.
bool UserProfile::IsInternetAvailable() { return engine::settings().GetOr("offline", "0") != "1"; }

void UserProfile::SetUserLevel(int level, const std::string& subLevel) {
  // Compared before the fields are overwritten; afterwards the two would always match.
  const bool changed = level != _UserLevel || subLevel != _UserSubLevel;
  _UserLevel = level;
  _UserSubLevel = subLevel;
  engine::prefs().SetInt("LastunlockedLevel", level);
  engine::prefs().SetString("LastunlockedSubLevel", subLevel);
  if (changed) OnPlayerLevelUpdated.Invoke();
  UserProfile* profile = Loaded();
  if (profile == nullptr || !profile->xdoc_userData) return;
  pugi::xml_document& doc = *profile->xdoc_userData;
  // Unlike the balances, a missing level entry is not added to the document.
  if (pugi::xml_node entry = ProfileEntry(doc, "UserLevel", false)) {
    SetAttr(entry, "value", std::to_string(level));
  }
  if (pugi::xml_node entry = ProfileEntry(doc, "UserSubLevel", false)) {
    SetAttr(entry, "value", subLevel);
  }
  profile->SaveUserData();
}

void UserProfile::SetChallengeLevel(int level) {
  _ChallengeLevel = level;
  engine::prefs().SetInt("ChallengeLevel", level);
  UserProfile* profile = Loaded();
  if (profile == nullptr || !profile->xdoc_userData) return;
  // Here the save depends on the entry too: without it, only the field and the preference change.
  if (pugi::xml_node entry = ProfileEntry(*profile->xdoc_userData, "ChallengeLevel", false)) {
    SetAttr(entry, "value", std::to_string(level));
    profile->SaveUserData();
  }
}
