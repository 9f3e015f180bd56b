// Kills a process that saves the profile in a loop at random moments and
// checks, every time, that the stored profile is a whole document holding
// either the last completed save or the one in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "DataFileTestSupport.h"
#include "core/DataEncryptor.h"
#include "support/CountingProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// The coin value of a stored copy, or a description of why it is unreadable.
struct StoredCopy {
  std::optional<long> coins;
  std::string problem;
};

StoredCopy Inspect(const std::string& bytes) {
  if (bytes.empty()) return {std::nullopt, "empty"};
  std::string plain;
  bool wasBase64 = false;
  if (!DataEncryptor::TryDecrypt(bytes, plain, wasBase64)) return {std::nullopt, "does not decrypt"};
  pugi::xml_document doc;
  if (!doc.load_string(plain.c_str())) return {std::nullopt, "does not parse"};
  pugi::xml_attribute value = doc.document_element().child("CoinValue").attribute("value");
  if (!value) return {std::nullopt, "has no CoinValue"};
  return {value.as_llong(), ""};
}

TEST(SaveCrashTest, AKillAtAnyMomentLeavesTheOldOrTheNewProfile) {
  datafiletest::ScopedKey key{datafiletest::PackagedKey()};
  datafiletest::TempAssets assets;
  assets.WriteTemplate("DataFiles/UserData", "<UserData>\n\t<CoinValue value=\"0\" />\n</UserData>\n");
  const std::string dataDir = testsupport::MakeTempDir("ww-crash-");
  const std::string primary = dataDir + "/UserData.xml";

  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> savesBeforeKill(0, 6);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  // Each run continues from what the last one left, as a player restarting
  // the game does; so every run also proves the previous kill left a loadable profile.
  std::optional<long> stored;  // none until the first run created the file
  const auto deadline = Clock::now() + std::chrono::seconds(50);
  int runs = 0;
  int killsMidSave = 0;
  for (; runs < 200 && Clock::now() < deadline; ++runs) {
    SCOPED_TRACE("run " + std::to_string(runs));
    testsupport::CountingProcess loop("save_loop", {"--data-dir", dataDir, "--assets-dir", assets.dir()}, "saved");
    ASSERT_TRUE(loop.started());
    ASSERT_TRUE(loop.WaitForSteps(savesBeforeKill(rng))) << "the save loop stalled";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ASSERT_FALSE(loop.exitedEarly()) << "the save loop died by itself";
    loop.Kill();

    // Before the first completed save of this run, "old" is what the last
    // run left (the template's 0 at first).
    const long old = loop.last().value_or(stored.value_or(0));
    const long inFlight = old + 1;
    const std::string bytes = datafiletest::ReadFile(primary);
    if (!stored && !loop.last() && !std::filesystem::exists(primary)) continue;  // killed before the first run made it
    const StoredCopy copy = Inspect(bytes);
    ASSERT_TRUE(copy.coins.has_value()) << "the profile " << copy.problem;
    EXPECT_TRUE(*copy.coins == old || *copy.coins == inFlight)
        << "holds " << *copy.coins << ", expected " << old << " or " << inFlight;
    killsMidSave += *copy.coins == inFlight ? 1 : 0;
    stored = copy.coins;

    // The last good copy is the save before, kept by a link: one behind,
    // or equal when the kill fell between the link and the rename.
    if (*stored == 0 && !std::filesystem::exists(primary + ".bak")) continue;  // no save has replaced the template yet
    const StoredCopy backup = Inspect(datafiletest::ReadFile(primary + ".bak"));
    ASSERT_TRUE(backup.coins.has_value()) << "the last good copy " << backup.problem;
    EXPECT_TRUE(*backup.coins == *stored || *backup.coins == *stored - 1)
        << "the last good copy holds " << *backup.coins << " beside " << *stored;
    if (HasFatalFailure() || HasFailure()) break;
  }
  EXPECT_GE(runs, 50) << "too few runs to mean anything";
  EXPECT_TRUE(stored.has_value());
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  RecordProperty("runs", runs);
  RecordProperty("killsMidSave", killsMidSave);
}

}  // namespace
