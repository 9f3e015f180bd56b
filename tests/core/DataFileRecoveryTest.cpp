// A bad data file never costs progress: a wrong key, a missing primary, a
// document that parses but is not a profile, a file that cannot be read and a
// full disk, each driven through the profile's real load at start-up.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "DataFileTestSupport.h"
#include "core/DataEncryptor.h"
#include "core/DataFileStore.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/SaveWriter.h"
#include "engine/world/World.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using datafiletest::LogCapture;

// The game's profile on the packaged templates and a private directory,
// started and restarted as the game is.
class DataFileRecoveryTest : public ::testing::Test {
 protected:
  // The body runs before any member is destroyed, so the engine must be closed here by hand;
  // otherwise it would outlive the directory it works in.
  ~DataFileRecoveryTest() override {
    engine_.reset();
    fs::remove_all(dir_);
  }
  // Closes the old engine before building the next. make_unique alone would construct the new one
  // while the old was still open on the same directory.
  void Start() {
    engine_.reset();
    engine_ = std::make_unique<testsupport::TestEngine>(dir_);
    engine_->KeepDirectory();  // the fixture removes it
    engine_->world().CreateObject("UserProfile")->AddComponent<UserProfile>();
    profile_ = UserProfile::Instance();
  }
  // profile_ points to an object in the engine's world, so it is cleared before that world goes.
  void Stop() {
    profile_ = nullptr;
    engine_.reset();
  }
  // A player with `coins` in both the profile and its last good copy.
  void PlayUntilCoins(int coins) {
    Start();
    // Adds the difference, so any earlier balance will do: 416 coins from the templates' 250 to
    // reach 666, or -1 when a previous round ended on 667.
    UserProfile::AddCoins(coins - UserProfile::CoinBalance());
    // The first save must be on disk before the second begins, or there would be no finished file
    // to turn into the last good copy.
    ASSERT_TRUE(engine_->engine().saveWriter().Flush());
    UserProfile::AddCoins(0);  // a second save: the first becomes the last good copy
    Stop();
  }
  // Maps each name to its bytes, so comparing two snapshots shows a file added, removed, renamed
  // or changed.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      files[entry.path().filename().string()] =
          entry.is_regular_file() ? datafiletest::ReadFile(entry.path()) : std::string("(not a file)");
    }
    return files;
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Store(const std::string& name, const std::string& bytes) const { datafiletest::WriteFile(Path(name), bytes); }
  // Reads the file on disk, not the running profile, and gives -1 if it does not decode or has no
  // coin value.
  int StoredCoins(const std::string& name) const {
    std::string fault;
    auto doc = DataFileStore::Decode(datafiletest::ReadFile(Path(name)), "UserData.xml", fault);
    return doc ? doc->document_element().child("CoinValue").attribute("value").as_int(-1) : -1;
  }

  datafiletest::ScopedKey key_{datafiletest::PackagedKey()};
  std::string dir_ = testsupport::MakeTempDir("ww-recovery-");
  std::unique_ptr<testsupport::TestEngine> engine_;
  UserProfile* profile_ = nullptr;
  LogCapture log_;
};

TEST_F(DataFileRecoveryTest, WithAWrongKeyTheGameSaysSoAndChangesNothingOnDisk) {
  PlayUntilCoins(666);
  const auto before = Snapshot();
  {
    datafiletest::ScopedKey wrong("00000000000000000000000000000000");
    LogCapture log;
    Start();
    EXPECT_TRUE(log.HasError("the key is wrong"));
    EXPECT_EQ(UserProfile::CoinBalance(), 250) << "this run plays on the templates";
    // The win calls for a save, which must be refused: under the wrong key it would replace
    // progress that the right key can still read.
    UserProfile::AddCoins(50);  // a win
    EXPECT_TRUE(log.HasError("do not decrypt with the configured key"));
    // Stopped before the snapshot, so anything written at shutdown would show up too.
    Stop();
  }
  EXPECT_EQ(Snapshot(), before) << "no file was moved aside, replaced or added";
  Start();
  EXPECT_EQ(UserProfile::CoinBalance(), 666) << "the right key finds the progress where it was";
}

TEST_F(DataFileRecoveryTest, AMissingProfileIsRestoredFromItsLastGoodCopy) {
  PlayUntilCoins(666);
  const std::string lastGood = datafiletest::ReadFile(Path("UserData.xml.bak"));
  fs::remove(Path("UserData.xml"));
  LogCapture log;
  Start();
  EXPECT_EQ(UserProfile::CoinBalance(), 666);
  EXPECT_TRUE(log.HasInfo("restored from its last good copy"));
  // The restore writes the primary back at once and leaves the last good copy byte for byte as it
  // was.
  EXPECT_EQ(StoredCoins("UserData.xml"), 666);
  EXPECT_EQ(datafiletest::ReadFile(Path("UserData.xml.bak")), lastGood);
}

TEST_F(DataFileRecoveryTest, ADocumentThatParsesButIsNoProfileIsDamagedAndTheLastGoodCopyWins) {
  const struct {
    const char* what;
    std::string xml;
  } cases[] = {
      {"an empty root", "<UserData/>"},
      {"a wrong root element", "<GameData>\n\t<CoinValue value=\"50\" />\n</GameData>"},
      {"an entry without its value", "<UserData>\n\t<CoinValue />\n\t<UserLevel value=\"1\" />\n</UserData>"},
      {"a value that is not a number", "<UserData>\n\t<CoinValue value=\"fifty\" />\n</UserData>"},
      {"a power without its name", "<UserData>\n\t<Power id=\"1\" value=\"3\" PowerValue=\"80\" />\n</UserData>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayUntilCoins(666);
    // Encrypted properly, so decryption and XML parsing both succeed and only the profile's own
    // check of the content can reject it.
    const std::string bad = DataEncryptor::Encrypt(c.xml);
    Store("UserData.xml", bad);
    LogCapture log;
    Start();
    EXPECT_EQ(UserProfile::CoinBalance(), 666);
    EXPECT_TRUE(log.HasError("UserData.xml is damaged"));
    EXPECT_EQ(datafiletest::ReadFile(Path("UserData.xml.damaged")), bad);
    // Forces a save on the recovered profile. The repaired 666 then becomes the last good copy and
    // 667 the primary.
    UserProfile::AddCoins(1);
    Stop();
    EXPECT_EQ(StoredCoins("UserData.xml"), 667);
    EXPECT_EQ(StoredCoins("UserData.xml.bak"), 666) << "the damaged file never became the last good copy";
  }
}

TEST_F(DataFileRecoveryTest, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
  PlayUntilCoins(666);
  // As the owner may read any file, a directory stands for a file the game may not read.
  fs::remove(Path("UserData.xml"));
  fs::create_directory(Path("UserData.xml"));
  const std::string lastGoodBefore = datafiletest::ReadFile(Path("UserData.xml.bak"));
  LogCapture log;
  Start();
  EXPECT_TRUE(log.HasError("UserData.xml cannot be read"));
  EXPECT_EQ(UserProfile::CoinBalance(), 666) << "played on the last good copy in memory";
  // This save has to be refused, since the unread primary may hold newer progress than the copy in
  // memory.
  UserProfile::AddCoins(5);
  EXPECT_TRUE(log.HasError("could not be read at start"));
  Stop();
  EXPECT_TRUE(fs::is_directory(Path("UserData.xml")));
  EXPECT_EQ(datafiletest::ReadFile(Path("UserData.xml.bak")), lastGoodBefore);
  EXPECT_FALSE(fs::exists(Path("UserData.xml.damaged")));

  // Nor is the last good copy replaced while only it cannot be read.
  fs::remove_all(Path("UserData.xml"));
  const std::string lastGood = datafiletest::ReadFile(Path("UserData.xml.bak"));
  fs::remove(Path("UserData.xml.bak"));
  fs::create_directory(Path("UserData.xml.bak"));
  Start();
  EXPECT_EQ(UserProfile::CoinBalance(), 250);
  UserProfile::AddCoins(5);
  Stop();
  // With the primary gone, the unreadable copy may be all that is left of the progress, so the
  // template balance of 250 plus 5 is not saved.
  EXPECT_FALSE(fs::exists(Path("UserData.xml")));
  EXPECT_TRUE(fs::is_directory(Path("UserData.xml.bak")));
}

// The file-size limit fails every write that grows a file past it, as a full disk does.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    // SIGXFSZ ends the process by default; ignored, the write returns an error instead. It is set
    // before the limit drops, and the destructor raises the limit before it brings the old handler
    // back.
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit changes. A process without privileges may raise it again up to the hard
    // limit, which lets the destructor undo this.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

TEST_F(DataFileRecoveryTest, AFullDiskNeverLeavesTheProfileMissingNorReplacesItsLastGoodCopy) {
  PlayUntilCoins(666);
  Store("UserData.xml", "bit rot");
  {
    // Encrypted text takes at least 24 characters, one block in Base64, so no encrypted data file
    // fits in 16 bytes.
    FullDisk full(16);
    LogCapture log;
    Start();
    EXPECT_EQ(UserProfile::CoinBalance(), 666);
    EXPECT_TRUE(log.HasError("could not be rewritten"));
    UserProfile::AddCoins(10);
    EXPECT_FALSE(engine_->engine().saveWriter().Flush());
    EXPECT_TRUE(engine_->engine().saveWriter().failing());
    Stop();
    EXPECT_TRUE(fs::exists(Path("UserData.xml"))) << "the damaged primary is kept, not moved away";
    EXPECT_EQ(StoredCoins("UserData.xml.bak"), 666);
  }
  // With space again the next run restores the progress; no template comes near it.
  Start();
  EXPECT_EQ(UserProfile::CoinBalance(), 666);
  Stop();
  EXPECT_EQ(StoredCoins("UserData.xml"), 666);
  EXPECT_EQ(StoredCoins("UserData.xml.bak"), 666);
}

TEST_F(DataFileRecoveryTest, TextThatIsNotUtf8IsRepairedWhereItEntersAndTheGameStartsAgainAndAgain) {
  Start();
  Stop();
  // The description ends up with five replacement characters: one each for C0 and AF, and three
  // for the surrogate D800, which the parser writes as the bytes ED A0 80, each invalid.
  Store("UserData.xml", DataEncryptor::Encrypt("<UserData>\n\t<UserSubLevel value=\"b\xFF\" />\n\t<Power id=\"1\" "
                                               "value=\"3\" Desc=\"Three \xC0\xAF&#xD800;\" PowerValue=\"80\" />\n"
                                               "\t<CoinValue value=\"70\" />\n</UserData>"));
  // Both rounds expect the error, because loading repairs the text in memory and the stored file
  // keeps its bytes.
  for (int run = 0; run < 2; ++run) {
    LogCapture log;
    Start();
    EXPECT_TRUE(log.HasError("not UTF-8"));
    EXPECT_EQ(UserProfile::CoinBalance(), 70);
    ASSERT_EQ(UserProfile::PowerDetails().size(), 1u);
    EXPECT_EQ(UserProfile::PowerDetails()[0]._powerDesc, "Three \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(UserProfile::UserSubLevel(), "a") << "the repaired sub-level is out of range and ignored";
    EXPECT_TRUE(engine_->engine().prefs().Save());
    Stop();
  }
}

}  // namespace
