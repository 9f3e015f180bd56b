// The save writer: what reaches the disk, in which order, and what happens
// when the disk refuses, recorded from the writer's own thread.
#include "engine/SaveWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/Storage.h"
#include "support/TestEngine.h"

namespace {

// Runs a real writer over a temporary folder and records each attempt, in order, as the file name,
// with " failed" added when the write did not succeed.
class SaveWriterTest : public ::testing::Test {
 protected:
  SaveWriterTest() {
    // The observer is called on the writer's thread while the test reads on its own, so both sides
    // take the mutex.
    writer.SetObserver([this](const std::string& name, bool written) {
      std::lock_guard<std::mutex> lock(mutex);
      attempts.push_back(name + (written ? "" : " failed"));
    });
  }
  ~SaveWriterTest() override { std::filesystem::remove_all(dir); }

  // Returns a copy made under the lock, so the caller can compare it while the writer goes on
  // adding entries.
  std::vector<std::string> Attempts() {
    std::lock_guard<std::mutex> lock(mutex);
    return attempts;
  }
  // Two names with the same inode are the same file on disk, which tells a hard link from a copy
  // with equal contents. Gives 0 when the path cannot be examined.
  static ino_t Inode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  }

  std::string dir = testsupport::MakeTempDir("ww-writer-");
  engine::Storage storage{dir};
  engine::SaveWriter writer{storage};
  std::mutex mutex;
  std::vector<std::string> attempts;
};

TEST_F(SaveWriterTest, SavesOfOneFileCoalesceAndFilesAreWrittenInTheOrderOfTheirLatestSaves) {
  writer.Pause();
  writer.Save("prefs.json", "1", true);
  writer.Save("UserData.xml", "a", true);
  // Saving a queued file again replaces its waiting contents and moves it behind UserData.xml, so
  // four calls leave two entries.
  writer.Save("prefs.json", "2", true);
  writer.Save("prefs.json", "3", true);
  EXPECT_EQ(writer.pending(), 2u);
  EXPECT_TRUE(Attempts().empty()) << "nothing is written while held";
  // Flush writes the queue although the writer is still paused, and returns once the outcome is
  // known.
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(Attempts(), (std::vector<std::string>{"UserData.xml", "prefs.json"}))
      << "prefs.json was saved last, so it is written last";
  EXPECT_EQ(storage.Read("prefs.json"), "3");
  EXPECT_EQ(storage.Read("UserData.xml"), "a");
  EXPECT_EQ(writer.writes(), 2u);
  EXPECT_EQ(writer.pending(), 0u);
}

TEST_F(SaveWriterTest, TheReplacedFileBecomesTheLastGoodCopyByALinkNotACopy) {
  writer.Save("UserData.xml", "first", true);
  ASSERT_TRUE(writer.Flush());
  // Taken before the second save, because afterwards this file is reachable under the backup name
  // only.
  const ino_t first = Inode(storage.PathOf("UserData.xml"));
  writer.Save("UserData.xml", "second", true);
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(storage.Read("UserData.xml"), "second");
  EXPECT_EQ(storage.Read("UserData.xml.bak"), "first");
  EXPECT_EQ(Inode(storage.PathOf("UserData.xml.bak")), first) << "the old file itself, not a second write";

  // A file said to be damaged is never kept as the last good copy.
  writer.DistrustCurrent("UserData.xml");
  writer.Save("UserData.xml", "third", true);
  ASSERT_TRUE(writer.Flush());
  // The distrusted "second" was replaced without being kept, so the backup still holds the version
  // before it.
  EXPECT_EQ(storage.Read("UserData.xml.bak"), "first");
  writer.Save("UserData.xml", "fourth", true);  // the third was written this run: it may be kept
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(storage.Read("UserData.xml.bak"), "third");
  EXPECT_EQ(storage.List(), (std::vector<std::string>{"UserData.xml", "UserData.xml.bak"})) << "no temporary left";
}

TEST_F(SaveWriterTest, AFailingDiskIsLoggedOnceAndTheSaveRetriedUntilItGetsThrough) {
  enginetest::LogCapture log;
  // The data folder replaced by a plain file: nothing can be written in it.
  std::filesystem::remove_all(dir);
  { std::ofstream(dir) << "not a folder"; }
  writer.Save("UserData.xml", "coins 10", true);
  EXPECT_FALSE(writer.Flush());
  EXPECT_TRUE(writer.failing());
  // Nine more rounds fail. Each one replaces the waiting UserData.xml contents, so "coins 19" is
  // what must reach the disk in the end, with no older version written after it.
  for (int coins = 11; coins < 20; ++coins) {
    writer.Save("UserData.xml", "coins " + std::to_string(coins), true);
    writer.Save("prefs.json", "p", true);
    writer.Flush();
  }
  EXPECT_EQ(log.errors.size(), 1u) << "one line for the whole run of failures";
  EXPECT_LE(writer.pending(), 2u) << "one waiting save a file";

  std::filesystem::remove(dir);
  std::filesystem::create_directories(dir);
  // Flush tries again straight away instead of waiting for the scheduled retry, and writes both
  // waiting files.
  ASSERT_TRUE(writer.Flush());
  EXPECT_FALSE(writer.failing());
  EXPECT_EQ(storage.Read("UserData.xml"), "coins 19");
  EXPECT_EQ(storage.Read("prefs.json"), "p");
  // Recovery is reported once as well, as an info line, to match the single error line.
  EXPECT_TRUE(log.infos.size() == 1u && log.infos[0].find("works again") != std::string::npos);
}

TEST_F(SaveWriterTest, WithoutAFlushTheRetryWaitsForTheWritersSchedule) {
  std::filesystem::remove_all(dir);
  { std::ofstream(dir) << "not a folder"; }
  enginetest::LogCapture log;
  writer.Save("prefs.json", "p", true);
  while (Attempts().empty()) std::this_thread::yield();
  // The folder is repaired only after the first failure has been recorded. Doing it sooner could
  // let the first attempt succeed, and the "failed" entry expected below would be missing.
  std::filesystem::remove(dir);
  std::filesystem::create_directories(dir);
  // The retry comes half a second later, by itself.
  for (int i = 0; i < 300 && writer.pending() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The polling above allows up to 300 waits of 10 ms, about 3 s, which leaves ample room for a
  // retry due after half a second.
  EXPECT_EQ(writer.pending(), 0u);
  EXPECT_EQ(Attempts(), (std::vector<std::string>{"prefs.json failed", "prefs.json"}));
}

TEST(SaveWriterLifetimeTest, EndingTheWriterWritesWhatIsStillQueued) {
  const std::string dir = testsupport::MakeTempDir("ww-writer-");
  // Declared outside the block because the writer uses it until its destructor has finished.
  engine::Storage storage(dir);
  {
    engine::SaveWriter writer(storage);
    // Holds the save in the queue, so that the destructor at the end of the block is what writes
    // it, even though the writer was not resumed.
    writer.Pause();
    writer.Save("prefs.json", "last words", true);
  }
  EXPECT_EQ(storage.Read("prefs.json"), "last words");
  std::filesystem::remove_all(dir);
}

}  // namespace
