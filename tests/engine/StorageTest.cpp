/*
 * Checks engine::Storage against a real temporary directory: replacing a file whole, reporting a
 * write that fails, renaming, removing, and choosing the default directory. List is used as well
 * as Read, because a leftover temporary file would show up only there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Recorder.h"
#include "engine/Storage.h"
#include "support/TestEngine.h"

namespace {

class StorageTest : public ::testing::Test {
 protected:
  ~StorageTest() override { std::filesystem::remove_all(dir); }
  std::string dir = testsupport::MakeTempDir("ww-storage-");
  // Must stay declared after dir, since members are initialised in order and this one uses dir.
  engine::Storage storage{dir + "/data"};  // a missing directory is created
};

TEST_F(StorageTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  EXPECT_FALSE(storage.Read("save.xml").has_value());
  // The first text is the longer one, so overwriting it without truncation would leave its tail
  // behind "second".
  ASSERT_TRUE(storage.WriteAtomic("save.xml", "first version, longer"));
  ASSERT_TRUE(storage.WriteAtomic("save.xml", "second"));
  EXPECT_EQ(storage.Read("save.xml"), "second");
  EXPECT_EQ(storage.List(), (std::vector<std::string>{"save.xml"}));
}

TEST_F(StorageTest, FailedWriteIsReportedAndKeepsNothingHalfWritten) {
  enginetest::LogCapture capture;
  std::filesystem::create_directories(storage.PathOf("blocked"));  // a directory cannot be renamed over
  EXPECT_FALSE(storage.WriteAtomic("blocked", "bytes"));
  EXPECT_TRUE(capture.ErrorMentions("blocked"));
  EXPECT_TRUE(storage.List().empty());
}

TEST_F(StorageTest, RenameAndRemove) {
  ASSERT_TRUE(storage.WriteAtomic("a", "1"));
  EXPECT_TRUE(storage.Rename("a", "b"));
  EXPECT_FALSE(storage.Exists("a"));
  EXPECT_EQ(storage.Read("b"), "1");
  EXPECT_TRUE(storage.Remove("b"));
  EXPECT_FALSE(storage.Remove("b"));
}

TEST(StorageDefaultTest, DefaultDirectoryFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
  EXPECT_EQ(engine::Storage::DefaultDirectory(), "/tmp/xdg-here/wicketwheel");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::Storage::DefaultDirectory(), std::string(std::getenv("HOME")) + "/.local/share/wicketwheel");
  // Tests the pointer, not the copy, so a variable that was unset stays unset.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
