/*
 * Runs the player profile inside a real engine that works on two temporary directories, one for
 * assets and one for stored data. Tests edit the template texts, start the engine, let the profile
 * component wake and load its documents, then change values through the profile's interface and
 * compare three places: memory, the preferences and the document parsed again from disk.
 * Restarting tears the engine down and builds a new one on the same data directory, which is how
 * persistence is proved. The profile's events are static and outlive a test, so listeners are tied
 * to a scope and must be attached before the start when loading itself is to be heard.
 */
#include "core/UserProfile.h"

#include <gtest/gtest.h>

#include "DataFileTestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "core/DataFileStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/world/World.h"
#include "support/TestEngine.h"

namespace {

// The expectations below are worked out from these values: 200 coins, 5 trophies, level 3 "b", and
// powers 1 to 5 with counts 2, 2, 1, 0 and 0. Some tests search for exact pieces of this text,
// spacing and line end included, and replace or erase them; if a piece is reworded here, find
// returns npos and the edit throws.
const char* const kUserDataTemplate = R"(<UserData>
  <UserLevel value="3" />
  <UserSubLevel value="b" />
  <Powers>
    <Power id="1" value="2" Desc="Three Arrows" PowerValue="100" />
    <Power id="2" value="2" Desc="Super Shot" PowerValue="150" />
    <Power id="3" value="1" Desc="Double Up" PowerValue="200" />
    <Power id="4" value="0" Desc="Extra Ball" PowerValue="250" />
    <Power id="5" value="0" Desc="Misfield" PowerValue="300" />
  </Powers>
  <CoinValue value="200" />
  <TrophyValue value="5" />
  <TshirtID value="1" OwenedTshirts="1,3" />
  <TrackID value="2" OwenedTracks="2" />
  <BatID value="4" OwenedBats="4" />
  <AccessoryID value="0" OwenedAccessories="0" />
  <ChallengeLevel value="2" />
</UserData>
)";

// The LevelNo 0 row is there to be skipped: loading must yield one entry, the one with Target 150.
const char* const kGameDataTemplate = R"(<GameData>
  <Level LevelNo="0" SubLevelNo="a" GameBetween="IND-AUS" GameMode="T20" Target="0" NeededRuns="0" OversLeft="0" CurrentScore="0" WktFallen="0" BatsMan1="0-0-TO" BatsMan2="0-0-TO" ToBat="TO" />
  <Level LevelNo="1" SubLevelNo="a" GameBetween="IND-AUS" GameMode="T20" Target="150" NeededRuns="30" OversLeft="3" CurrentScore="120" WktFallen="4" BatsMan1="30-20-TO" BatsMan2="5-4-AR" ToBat="H,H,BO" />
</GameData>
)";

const char* const kWheelDataTemplate = R"(<WheelData>
  <Level LevelNo="1" SubLevelNo="a" Six="3" Four="5" Wkt="4" Zero="8" One="8" Two="4" Three="2" Extra="2" />
</WheelData>
)";

// Names as the storage knows them. The fixture's template map uses the same names without the
// extension.
const char* const kFileNames[] = {"UserData.xml",       "GameData.xml",       "WheelData.xml",
                                  "TournamentData.xml", "TournamentPointData.xml", "ChallengeData.xml"};

// A profile on its own assets (small templates and the packaged settings) and
// its own private directory, started and restarted like the game.
class UserProfileTest : public ::testing::Test {
 protected:
  // Assets and data live in separate directories, so a test can wipe the stored files and keep the
  // assets. The packaged settings are copied in because the engine is pointed at this private
  // assets directory, not at the packaged one.
  UserProfileTest() : assetsDir(testsupport::MakeTempDir("ww-assets-")), dataDir(testsupport::MakeTempDir()) {
    std::filesystem::create_directories(assetsDir + "/DataFiles");
    std::filesystem::copy_file(std::string(WW_ASSETS_DIR) + "/settings.json", assetsDir + "/settings.json");
    templates = {{"UserData", kUserDataTemplate},
                 {"GameData", kGameDataTemplate},
                 {"WheelData", kWheelDataTemplate},
                 {"TournamentData", "<TournamentData />\n"},
                 {"TournamentPointData", "<TournamentPointData />\n"},
                 {"ChallengeData", "<ChallengeData>\n  <Level LevelNo=\"1\" IsCompleted=\"1\" Challenge=\"Run\" "
                                   "Count=\"20\" RemainingBalls=\"12\" />\n</ChallengeData>\n"}};
  }
  ~UserProfileTest() override {
    // The callback is static and may hold references to locals of a test that has ended, so it is
    // cleared before the engine shuts down and before the next test starts.
    UserProfile::OnProfileLoadedScreens = nullptr;
    engine_.reset();
    // With an error code the removals report failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(assetsDir, ec);
    std::filesystem::remove_all(dataDir, ec);
  }

  // Starts the engine (the templates as they are now) and wakes the profile.
  void Start() {
    // The order matters: the profile reads its documents when it wakes, so the asset files and the
    // engine have to be there first.
    WriteTemplates();
    StartEngine();
    Wake();
  }
  void WriteTemplates() {
    for (const auto& [name, text] : templates) {
      const std::string path = assetsDir + "/DataFiles/" + name + ".xml";
      // An earlier Start in the same test may have written the file, so an empty text has to
      // delete it; skipping the write would leave the old template behind.
      if (text.empty()) {
        std::filesystem::remove(path);
      } else {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the engine looks for it.
        std::ofstream(path) << text;
      }
    }
  }
  void StartEngine() {
    engine::EngineConfig config;
    config.dataDirectory = dataDir;
    config.assetsDirectory = assetsDir;
    // The new engine is constructed before the assignment releases an old one. Callers that start
    // again therefore reset engine_ first, so that two engines never run side by side on one
    // directory.
    engine_ = std::make_unique<engine::Engine>(config);
  }
  void Wake() {
    // The object is active, so adding the component wakes it and the documents load here. The
    // pointer kept in profile is borrowed from the engine's world and is dead once the engine is
    // reset.
    engine_->world().CreateObject("UserProfile")->AddComponent<UserProfile>();
    profile = UserProfile::Instance();
  }
  // Keeps the data directory, so what was stored before wins over the templates that Start writes
  // again.
  void Restart() {
    profile = nullptr;
    engine_.reset();
    Start();
  }

  // The profile document as stored on disk.
  pugi::xml_node Stored(const char* element) {
    // Parses the file afresh, so the answer comes from disk and not from the profile's memory. The
    // returned node points into stored, which the next call replaces: use a node before asking for
    // another one.
    stored = DataFileStore::ParseXML("UserData.xml", true, false);
    EXPECT_NE(stored, nullptr);
    // Without a document this is a null node. Its children and attributes are null too, so lookups
    // chained onto it fall back to their defaults instead of crashing.
    return stored ? stored->document_element().child(element) : pugi::xml_node();
  }
  // -999 marks a missing element; no test stores that number, so it can't be mistaken for a real
  // balance, not even a negative one such as -50.
  int StoredInt(const char* element) { return Stored(element).attribute("value").as_int(-999); }
  int StoredPower(int id) {
    stored = DataFileStore::ParseXML("UserData.xml", true, false);
    if (!stored) return -999;
    // Powers sit one level deeper than the other entries and are told apart by id, so they are
    // found by path: for id 4 it is //Power[@id='4'].
    const std::string path = "//Power[@id='" + std::to_string(id) + "']";
    return stored->select_node(path.c_str()).node().attribute("value").as_int(-999);
  }

  std::string assetsDir;
  std::string dataDir;
  std::map<std::string, std::string> templates;  // empty text: the template is missing
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<pugi::xml_document> stored;
  UserProfile* profile = nullptr;
};

// Listens to an event for the length of a test.
template <class... Args>
class Listen {
 public:
  // The event is kept by reference and must outlive this object. Removing the listener in the
  // destructor matters because the callbacks capture test locals by reference while the profile's
  // events live on.
  Listen(engine::Event<Args...>& event, std::function<void(Args...)> fn) : event_(event), id_(event.Add(std::move(fn))) {}
  ~Listen() { event_.Remove(id_); }

 private:
  engine::Event<Args...>& event_;
  engine::ListenerId id_;
};

TEST_F(UserProfileTest, FirstRunCreatesTheSixFilesEncryptedAndLoadsTheProfile) {
  // The data directory is still empty here, so the files checked below can only come from the
  // templates.
  Start();
  for (const char* name : kFileNames) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine::storage().Exists(name));
    const std::string bytes = engine::storage().Read(name).value_or("");
    EXPECT_EQ(bytes.find('<'), std::string::npos);  // not plain XML
    EXPECT_NE(DataFileStore::ParseXML(name, true, false), nullptr);
  }
  EXPECT_EQ(UserProfile::CoinBalance(), 200);
  // The template holds 5 trophies, yet the balance in memory starts at 0; the stored number is
  // kept apart from it.
  EXPECT_EQ(UserProfile::TrophyBalance(), 0);
  EXPECT_EQ(UserProfile::UserLevel(), 3);
  EXPECT_EQ(UserProfile::UserSubLevel(), "b");
  EXPECT_EQ(UserProfile::ChallengeLevel(), 2);
  // Loading also copies the levels into the preferences, which were empty before.
  EXPECT_EQ(engine::prefs().GetInt("UserLevel", 0), 3);
  EXPECT_EQ(engine::prefs().GetString("UserSubLevel", ""), "b");
  EXPECT_EQ(engine::prefs().GetInt("ChallengeLevel", 0), 2);
  ASSERT_EQ(UserProfile::PowerDetails().size(), 5u);
  EXPECT_EQ(UserProfile::PowerDetails()[2]._powerDesc, "Double Up");
  EXPECT_EQ(UserProfile::GetPowerCount(1), 2);
  EXPECT_EQ(UserProfile::GetPowerCoinValue(5), 300);
  // An id that doesn't exist counts as 0 and costs 0; the details lookup answers null, so its
  // callers have to check.
  EXPECT_EQ(UserProfile::GetPowerCount(9), 0);
  EXPECT_EQ(UserProfile::GetPowerCoinValue(9), 0);
  EXPECT_EQ(UserProfile::GetPowerDetails(9), nullptr);
  EXPECT_EQ(profile->TshirtID, 1);
  EXPECT_EQ(profile->TrackID, 2);
  EXPECT_EQ(profile->BatID, 4);
  EXPECT_EQ(profile->AccessoryID, 0);
  ASSERT_EQ(UserProfile::GameDetails().size(), 1u);  // LevelNo 0 is skipped
  EXPECT_EQ(UserProfile::GameDetails()[0].Target, 150);
  ASSERT_EQ(UserProfile::WheelDetails().size(), 1u);
  EXPECT_EQ(UserProfile::WheelDetails()[0].Six, 3);
}

TEST_F(UserProfileTest, CoinChangesMoveTheBalanceAndTheStoredValueAlike) {
  Start();
  std::vector<int> announced;
  Listen<int> listen(UserProfile::OnCoinsUpdated, [&](int coins) { announced.push_back(coins); });
  UserProfile::AddCoins(30);
  EXPECT_EQ(StoredInt("CoinValue"), 230);  // saved at once
  UserProfile::DeductCoins(75);
  EXPECT_EQ(UserProfile::CoinBalance(), 155);
  EXPECT_EQ(UserProfile::GetCoinCount(), 155);
  EXPECT_EQ(StoredInt("CoinValue"), 155);
  // The event carries the new balance, not the amount: 200 + 30 = 230, then 230 - 75 = 155.
  EXPECT_EQ(announced, (std::vector<int>{230, 155}));
  EXPECT_EQ(engine::prefs().GetInt("TotalCoins", -1), 155);
}

TEST_F(UserProfileTest, WithoutListenersBalancesChangeButTheTotalsAreNotMirrored) {
  Start();
  // No listener is attached in this test on purpose. The totals in the preferences are written
  // along with the announcement, so without a subscriber the keys don't even exist, while the
  // balance and the document still change. Code that reads TotalCoins can't rely on it being
  // there.
  UserProfile::AddCoins(10);
  UserProfile::AddTrophies(3);
  EXPECT_EQ(UserProfile::CoinBalance(), 210);
  EXPECT_EQ(StoredInt("CoinValue"), 210);
  EXPECT_EQ(StoredInt("TrophyValue"), 8);
  EXPECT_FALSE(engine::prefs().HasKey("TotalCoins"));
  EXPECT_FALSE(engine::prefs().HasKey("TotalTrophies"));
}

TEST_F(UserProfileTest, DeductingMoreThanTheBalanceGoesBelowZero) {
  Start();
  // Nothing stops a deduction at zero: 200 - 250 gives -50 in memory and on disk. Callers have to
  // compare the price with the balance themselves.
  UserProfile::DeductCoins(250);
  EXPECT_EQ(UserProfile::CoinBalance(), -50);
  EXPECT_EQ(StoredInt("CoinValue"), -50);
}

TEST_F(UserProfileTest, TrophiesAreStoredButStartAtZeroAfterARestart) {
  Start();
  std::vector<int> announced;
  {
    // Memory counts from 0 and the file from the template's 5, so the same two changes end at 0 +
    // 4 - 1 = 3 and 5 + 4 - 1 = 8. The inner scope drops the listener before the restart.
    Listen<int> listen(UserProfile::OnTrophyUpdated, [&](int trophies) { announced.push_back(trophies); });
    UserProfile::AddTrophies(4);
    UserProfile::DeductTrophies(1);
  }
  EXPECT_EQ(announced, (std::vector<int>{4, 3}));
  EXPECT_EQ(UserProfile::GetTrophyCount(), 3);
  EXPECT_EQ(engine::prefs().GetInt("TotalTrophies", -1), 3);
  EXPECT_EQ(StoredInt("TrophyValue"), 8);
  Restart();
  EXPECT_EQ(UserProfile::TrophyBalance(), 0);
  EXPECT_EQ(StoredInt("TrophyValue"), 8);
}

TEST_F(UserProfileTest, PowersUnlockWithTheCareerLevel) {
  Start();
  struct Case {
    int level;
    // The position is the power's id and 1 means open. Ids 0 and 6 belong to no power in the
    // template; they show that level 5 opens whatever is asked for, while below it they stay shut.
    std::vector<int> open;  // ids 0..6
  };
  const Case cases[] = {
      {1, {0, 1, 0, 0, 0, 0, 0}},
      {3, {0, 1, 1, 1, 0, 0, 0}},
      {4, {0, 1, 1, 1, 1, 0, 0}},
      {5, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    UserProfile::SetUserLevel(c.level, "a");
    for (int id = 0; id <= 6; ++id) {
      EXPECT_EQ(UserProfile::GetPowerUnlockStatus(id), c.open[static_cast<size_t>(id)] == 1)
          << "level " << c.level << " power " << id;
    }
  }
}

TEST_F(UserProfileTest, SetPowerCountChangesMemoryAndFileAndAnnounces) {
  Start();
  std::vector<std::string> announced;
  Listen<const std::string&> listen(UserProfile::OnPowerCountUpdated,
                                    [&](const std::string& what) { announced.push_back(what); });
  UserProfile::SetPowerCount(4, 2);
  EXPECT_EQ(UserProfile::GetPowerCount(4), 2);
  EXPECT_EQ(StoredPower(4), 2);
  // The neighbour keeps its count of 1, so the change went to the entry with the right id.
  EXPECT_EQ(StoredPower(3), 1);
  EXPECT_EQ(announced, (std::vector<std::string>{"power"}));

  // An unknown id changes nothing and announces nothing, but still saves.
  profile->xdoc_userData->document_element().child("CoinValue").attribute("value").set_value("777");
  // The 777 was put only into the document in memory. Finding it on disk afterwards proves that
  // this call saved, although it had no power to change.
  UserProfile::SetPowerCount(9, 5);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(UserProfile::GetPowerCount(9), 0);
  EXPECT_EQ(StoredInt("CoinValue"), 777);
}

TEST_F(UserProfileTest, BuyingKitWearsItAndAppendsItToTheOwnedList) {
  Start();
  // Buying does two things: the id becomes the one worn, and it is added to the owned list after a
  // comma, so "1,3" turns into "1,3,7".
  profile->SetTshirtID(7);
  EXPECT_EQ(profile->TshirtID, 7);
  EXPECT_EQ(Stored("TshirtID").attribute("value").as_int(), 7);
  EXPECT_STREQ(Stored("TshirtID").attribute("OwenedTshirts").value(), "1,3,7");
  profile->SetTshirtID(3);  // repeats are kept as written
  EXPECT_STREQ(Stored("TshirtID").attribute("OwenedTshirts").value(), "1,3,7,3");

  // The other three kinds of kit follow the same rule, so setter, field and attribute names come
  // from a table. In each row 5 is bought, and the list is the template's own one with ",5" behind
  // it.
  struct Case {
    void (UserProfile::*set)(int);
    int UserProfile::*field;
    const char* element;
    const char* owned;
    const char* list;
  };
  const Case cases[] = {
      {&UserProfile::SetTrackID, &UserProfile::TrackID, "TrackID", "OwenedTracks", "2,5"},
      {&UserProfile::SetBatID, &UserProfile::BatID, "BatID", "OwenedBats", "4,5"},
      {&UserProfile::SetAccessoryID, &UserProfile::AccessoryID, "AccessoryID", "OwenedAccessories", "0,5"},
  };
  UserProfile* buyer = profile;  // g++ 12 with -fsanitize miscompiles member->*pmf on a fixture member
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    (buyer->*c.set)(5);
    EXPECT_EQ(buyer->*c.field, 5);
    EXPECT_EQ(Stored(c.element).attribute("value").as_int(), 5);
    EXPECT_STREQ(Stored(c.element).attribute(c.owned).value(), c.list);
  }
}

// A purchase's changes are held back and stored in one save, when the
// outermost scope ends; a change outside any scope is stored at once.
TEST_F(UserProfileTest, ChangesInOneSaveAreStoredTogetherWhenItEnds) {
  Start();
  {
    UserProfile::OneSave purchase;
    UserProfile::DeductCoins(75);
    {
      // The end of this inner scope must not write anything: the checks after it still find 200
      // coins and shirt 1 on disk, although memory has moved on.
      UserProfile::OneSave nested;
      profile->SetTshirtID(7);
    }
    EXPECT_EQ(StoredInt("CoinValue"), 200) << "stored before the purchase ended";
    EXPECT_EQ(StoredInt("TshirtID"), 1);
    EXPECT_EQ(UserProfile::CoinBalance(), 125);  // in memory at once
  }
  EXPECT_EQ(StoredInt("CoinValue"), 125);
  EXPECT_EQ(StoredInt("TshirtID"), 7);
  EXPECT_STREQ(Stored("TshirtID").attribute("OwenedTshirts").value(), "1,3,7");
  // With both scopes gone, saving is immediate again: 125 + 5 = 130 is on disk without another
  // step.
  UserProfile::AddCoins(5);
  EXPECT_EQ(StoredInt("CoinValue"), 130);
}

TEST_F(UserProfileTest, ProfileWithoutCoinValueHasNoCoinsAndRaisesNoCoinEvent) {
  for (bool withCoins : {true, false}) {
    SCOPED_TRACE(withCoins ? "with CoinValue" : "without CoinValue");
    if (!withCoins) {
      std::string& text = templates["UserData"];
      // Removes the whole line, with its indentation and line end, so the rest of the template
      // stays as it was.
      text.erase(text.find("  <CoinValue"), std::string("  <CoinValue value=\"200\" />\n").size());
      profile = nullptr;
      engine_.reset();
      // If the files from the first pass stayed, the second would load those and never see the
      // changed template. The engine is reset before this so that it doesn't lose its directory
      // while running.
      std::filesystem::remove_all(dataDir);
    }
    std::vector<int> announced;
    int powerEvents = 0;
    // Attached before Start because these events are raised while the profile loads. The listeners
    // of the first pass are already gone, since they end with the loop body.
    Listen<int> coins(UserProfile::OnCoinsUpdated, [&](int c) { announced.push_back(c); });
    Listen<const std::string&> powers(UserProfile::OnPowerCountUpdated, [&](const std::string&) { ++powerEvents; });
    Start();
    EXPECT_EQ(UserProfile::CoinBalance(), withCoins ? 200 : 0);
    // A missing entry raises no coin event at all, not one with 0; the power event comes once
    // either way.
    EXPECT_EQ(announced, withCoins ? std::vector<int>{200} : std::vector<int>{});
    EXPECT_EQ(powerEvents, 1);
  }
  // The first coins then create the entry, so they outlive a restart.
  UserProfile::AddCoins(40);
  // The template has no coin entry at this point, so a balance of 40 after the restart can only
  // come from the stored document.
  Restart();
  EXPECT_EQ(UserProfile::CoinBalance(), 40);
}

TEST_F(UserProfileTest, NoStoredTeamDefaultsToIndiaAndOpensTheCountryChoiceOnce) {
  std::vector<bool> told;
  // A single callback slot rather than an event with listeners, so it can't be wrapped in Listen;
  // the fixture's destructor clears it. It has to be set before Start because loading calls it.
  UserProfile::OnProfileLoadedScreens = [&](bool openCountryChoice) { told.push_back(openCountryChoice); };
  Start();
  EXPECT_EQ(profile->PlayerSelectedTeam, "IND");
  EXPECT_EQ(profile->PlayerName, "");
  EXPECT_EQ(told, (std::vector<bool>{true}));

  engine::prefs().SetString("PlayerTeam", "AUS");
  engine::prefs().SetString("PlayerName", "Kiran");
  engine::prefs().SetString("UniqueID", "u-42");
  // Drops the first start's answer, so the comparison below sees only the restart, where the
  // stored team makes it false.
  told.clear();
  Restart();
  EXPECT_EQ(profile->PlayerSelectedTeam, "AUS");
  EXPECT_EQ(profile->PlayerName, "Kiran");
  EXPECT_EQ(profile->UniqueID, "u-42");
  EXPECT_EQ(told, (std::vector<bool>{false}));
}

TEST_F(UserProfileTest, DocumentLevelsTakePrecedenceOverThePreferences) {
  Start();
  // These values disagree with the document's 3, "b" and 2 on purpose, so the result shows which
  // source won.
  engine::prefs().SetInt("LastunlockedLevel", 7);
  engine::prefs().SetString("LastunlockedSubLevel", "c");
  engine::prefs().SetInt("ChallengeLevel", 9);
  Restart();
  EXPECT_EQ(UserProfile::UserLevel(), 3);
  EXPECT_EQ(UserProfile::UserSubLevel(), "b");
  EXPECT_EQ(UserProfile::ChallengeLevel(), 2);

  // Without the entries the preferences decide.
  profile->xdoc_userData->document_element().remove_child("UserLevel");
  profile->xdoc_userData->document_element().remove_child("UserSubLevel");
  profile->xdoc_userData->document_element().remove_child("ChallengeLevel");
  // The entries were removed in memory only; without this save the restart would read them from
  // disk again.
  profile->SaveUserData();
  // Set anew instead of relying on the values above: loading copies levels from the document into
  // the preferences, as the first test shows, and would have put 2 over the 9.
  engine::prefs().SetInt("LastunlockedLevel", 7);
  engine::prefs().SetString("LastunlockedSubLevel", "c");
  engine::prefs().SetInt("ChallengeLevel", 9);
  Restart();
  EXPECT_EQ(UserProfile::UserLevel(), 7);
  EXPECT_EQ(UserProfile::UserSubLevel(), "c");
  EXPECT_EQ(UserProfile::ChallengeLevel(), 9);
}

TEST_F(UserProfileTest, RestartKeepsEveryChange) {
  Start();
  // Every new value differs from the template's, so a restart that fell back to the template would
  // be noticed: 200 + 45 = 245 coins, power 2 from 2 to 6, bat from 4 to 8.
  UserProfile::AddCoins(45);
  UserProfile::SetPowerCount(2, 6);
  profile->SetBatID(8);
  int levelEvents = 0;
  {
    Listen<> listen(UserProfile::OnPlayerLevelUpdated, [&] { ++levelEvents; });
    UserProfile::SetUserLevel(4, "c");
    UserProfile::SetUserLevel(4, "c");  // no change, no event
  }
  EXPECT_EQ(levelEvents, 1);
  UserProfile::SetChallengeLevel(5);
  Restart();
  EXPECT_EQ(UserProfile::CoinBalance(), 245);
  EXPECT_EQ(UserProfile::GetPowerCount(2), 6);
  EXPECT_EQ(profile->BatID, 8);
  EXPECT_EQ(UserProfile::UserLevel(), 4);
  EXPECT_EQ(UserProfile::UserSubLevel(), "c");
  EXPECT_EQ(UserProfile::ChallengeLevel(), 5);
  // Changing the level also writes these two keys, the ones that decide when the document has no
  // level.
  EXPECT_EQ(engine::prefs().GetInt("LastunlockedLevel", 0), 4);
  EXPECT_EQ(engine::prefs().GetString("LastunlockedSubLevel", ""), "c");
}

TEST_F(UserProfileTest, IncompletePowerIsLoggedAndLeftOut) {
  std::string& text = templates["UserData"];
  const std::string full = R"(<Power id="4" value="0" Desc="Extra Ball" PowerValue="250" />)";
  text.replace(text.find(full), full.size(), R"(<Power id="4" value="x" Desc="Extra Ball" PowerValue="250" />)");
  // Earlier tests may have logged errors, so the check looks for a rise and not for a fixed
  // number.
  const int errors = engine::Log::ErrorCount();
  Start();
  EXPECT_GT(engine::Log::ErrorCount(), errors);
  EXPECT_EQ(UserProfile::PowerDetails().size(), 4u);
  EXPECT_EQ(UserProfile::GetPowerDetails(4), nullptr);
  // With power 4 left out, power 5 moves up one place in the list. It is still found because
  // lookups go by id and not by position.
  EXPECT_EQ(UserProfile::GetPowerCount(5), 0);
  EXPECT_EQ(UserProfile::GetPowerCoinValue(5), 300);
}

TEST_F(UserProfileTest, MissingProfileDocumentStillCountsCoinsButStoresNothing) {
  templates["UserData"] = "";  // no template: the profile document cannot be created
  Start();
  EXPECT_EQ(profile->xdoc_userData, nullptr);
  EXPECT_EQ(profile->PlayerSelectedTeam, "IND");
  UserProfile::AddCoins(25);
  EXPECT_EQ(UserProfile::CoinBalance(), 25);
  profile->SetTshirtID(7);
  // Kit differs from coins here: without a document the purchase is dropped in memory too, while
  // the coin balance still moves.
  EXPECT_EQ(profile->TshirtID, 0);
  UserProfile::SetPowerCount(1, 3);
  EXPECT_FALSE(engine::storage().Exists("UserData.xml"));
  // The documents load independently, so one missing template doesn't hold up the others.
  EXPECT_NE(profile->xdoc_GameData, nullptr);
}

TEST_F(UserProfileTest, NameConfirmationAnnouncesTheNameThenTheLevel) {
  Start();
  std::vector<std::string> order;
  // Both listeners write into one list, which is what makes the order across two different events
  // visible.
  Listen<const std::string&> name(UserProfile::OnPlayerNameUpdated,
                                  [&](const std::string& n) { order.push_back("name:" + n); });
  Listen<> level(UserProfile::OnPlayerLevelUpdated, [&] { order.push_back("level"); });
  // Assigning the name announces nothing by itself; the call after it raises both events.
  profile->PlayerName = "Asha";
  profile->FirePlayerNameUpdateEvent();
  EXPECT_EQ(order, (std::vector<std::string>{"name:Asha", "level"}));
}

TEST_F(UserProfileTest, OfflineSettingReportsNoNetwork) {
  Start();
  EXPECT_TRUE(UserProfile::IsInternetAvailable());
  engine::settings().Set("offline", "1");
  // The answer follows the setting without a restart, so it isn't fixed when the profile loads.
  EXPECT_FALSE(UserProfile::IsInternetAvailable());
}

TEST_F(UserProfileTest, LookingUpTheProfileBeforeItWakesFindsTheSceneObject) {
  WriteTemplates();
  StartEngine();
  engine::GameObject* object = engine_->world().CreateObject("Holder");
  // Must come before AddComponent: on an active object the component would wake at once, and there
  // would be no moment at which the lookup has to search for it.
  object->SetActive(false);
  UserProfile* added = object->AddComponent<UserProfile>();
  EXPECT_EQ(UserProfile::Instance(), added);
  object->SetActive(true);  // wakes now and keeps its registration
  EXPECT_EQ(UserProfile::Instance(), added);
  // Loading happened on waking, so the template's 200 coins are there now.
  EXPECT_EQ(UserProfile::CoinBalance(), 200);
}

}  // namespace

namespace {

TEST_F(UserProfileTest, NumbersOutOfTheirRangeAreRejectedWhereTheyEnterAndTheRestLoads) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
    const char* logged;
  } cases[] = {
      {"coins at the int limit", R"(<CoinValue value="200" />)", R"(<CoinValue value="2147483647" />)",
       "UserData.xml: element CoinValue: attribute value is 2147483647"},
      {"negative coins", R"(<CoinValue value="200" />)", R"(<CoinValue value="-5" />)",
       "UserData.xml: element CoinValue: attribute value is -5"},
      {"a negative level", R"(<UserLevel value="3" />)", R"(<UserLevel value="-5" />)",
       "UserData.xml: element UserLevel: attribute value is -5"},
  };
  const std::string profileTemplate = kUserDataTemplate;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Begins from the untouched template in each pass, since the map still holds the fault of the
    // previous case.
    std::string text = profileTemplate;
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    templates["UserData"] = text;
    // Without this the next case would load the files stored by the last one, and the faulty
    // template would never be read. No engine is running at this point.
    std::filesystem::remove_all(dataDir);
    // Has to exist before Start, because the rejection is logged during loading.
    datafiletest::LogCapture log;
    Start();
    EXPECT_TRUE(log.HasError(c.logged));
    EXPECT_GE(UserProfile::CoinBalance(), 0);
    EXPECT_GE(UserProfile::UserLevel(), 1);
    EXPECT_EQ(UserProfile::PowerDetails().size(), 5u) << "the other entries still load";
    EXPECT_EQ(UserProfile::UserSubLevel(), "b");
    // Stops the engine before the next pass deletes its data directory.
    engine_.reset();
  }
}

TEST_F(UserProfileTest, CoinArithmeticStopsAtTheLimitInsteadOfOverflowing) {
  std::string text = kUserDataTemplate;
  const std::string coins = R"(<CoinValue value="200" />)";
  text.replace(text.find(coins), coins.size(), R"(<CoinValue value="1000000000" />)");
  templates["UserData"] = text;
  Start();
  EXPECT_EQ(UserProfile::CoinBalance(), 1000000000);
  // 1000000000 + 2147483647 is 3147483647, more than an int can hold, so the sum has to be limited
  // before it is stored in one. The balance stays at the limit of 1000000000.
  UserProfile::AddCoins(2147483647);  // a win on top: no overflow, no abort
  UserProfile::AddCoins(500);
  EXPECT_EQ(UserProfile::CoinBalance(), 1000000000);
  EXPECT_EQ(StoredInt("CoinValue"), 1000000000);
  // The first deduction gives -1147483647, which fits an int but lies below the lower limit, so it
  // stops at -1000000000. The second would reach -3147483647 and overflow without the limit.
  UserProfile::DeductCoins(2147483647);
  UserProfile::DeductCoins(2147483647);
  EXPECT_EQ(UserProfile::CoinBalance(), -1000000000);
  Restart();
  EXPECT_EQ(UserProfile::CoinBalance(), 0) << "a balance below 0 is out of range at load";
}

}  // namespace
