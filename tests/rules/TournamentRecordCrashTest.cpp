// Kills a process that records world cup results at random moments and
// checks, every time, that the point data is a whole document holding the
// results completed, with or without the one in flight, and that the
// tournament data is whole too with every match after a result unlocked, but
// for the one whose unlock a kill may have cut off (mended by the next run).
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "core/DataEncryptor.h"
#include "core/DataFileTestSupport.h"
#include "rules/TournamentRecords.h"
#include "support/CountingProcess.h"
#include "support/ReturningPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

// A stored document, decrypted and parsed; nullopt when it is unreadable.
std::optional<pugi::xml_document> Read(const std::string& path, std::string& problem) {
  const std::string bytes = datafiletest::ReadFile(path);
  std::string plain;
  bool wasBase64 = false;
  if (bytes.empty() || !DataEncryptor::TryDecrypt(bytes, plain, wasBase64)) {
    problem = "does not decrypt";
    return std::nullopt;
  }
  std::optional<pugi::xml_document> doc(std::in_place);
  if (!doc->load_string(plain.c_str()) || !doc->document_element()) {
    problem = "does not parse";
    return std::nullopt;
  }
  return doc;
}

// The numbers of the matches with a result, in document order.
std::vector<int> Recorded(const pugi::xml_document& points) {
  std::vector<int> ids;
  for (const pugi::xml_node& t : TournamentRecords::ActiveTournaments(points)) {
    for (pugi::xml_node result : t.children("MatchResult")) ids.push_back(result.attribute("id").as_int());
  }
  return ids;
}

int HighestUnlocked(const pugi::xml_document& data) {
  int highest = 0;
  for (pugi::xml_node game : TournamentRecords::ActiveTournaments(data).front().children("MatchGameData")) {
    if (std::string(game.attribute("IsUnlocked").value()) == "1") highest = game.attribute("id").as_int();
  }
  return highest;
}

TEST(TournamentRecordCrashTest, AKillWhileRecordingLeavesThePointDataWithOrWithoutTheResult) {
  datafiletest::ScopedKey key{datafiletest::PackagedKey()};
  std::mt19937 rng(20240614);
  std::uniform_int_distribution<int> recordsBeforeKill(0, 3);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  std::string dataDir;
  int stored = 0;  // results the last run left
  int runs = 0;
  int killsMidRecord = 0;
  for (; runs < 200 && Clock::now() < deadline; ++runs) {
    SCOPED_TRACE("run " + std::to_string(runs));
    // A fresh world cup well before the league is recorded, so the loop is
    // always killed, never done.
    if (dataDir.empty() || stored >= 30) {
      if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
      dataDir = testsupport::MakeTempDir("ww-record-crash-");
      testsupport::MakeReturningPlayer(dataDir);
      stored = 0;
    }
    testsupport::CountingProcess loop("record_loop", {"--data-dir", dataDir, "--assets-dir", WW_ASSETS_DIR},
                                      "recorded");
    ASSERT_TRUE(loop.started());
    ASSERT_TRUE(loop.WaitForSteps(recordsBeforeKill(rng))) << "the record loop stalled";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ASSERT_FALSE(loop.exitedEarly()) << "the record loop died by itself";
    loop.Kill();

    const int done = static_cast<int>(loop.last().value_or(stored));
    std::string problem;
    const std::optional<pugi::xml_document> points = Read(dataDir + "/TournamentPointData.xml", problem);
    if (!points && done == 0 && !std::filesystem::exists(dataDir + "/TournamentPointData.xml")) continue;
    ASSERT_TRUE(points) << "the point data " << problem;
    const std::vector<int> ids = Recorded(*points);
    const int count = static_cast<int>(ids.size());
    EXPECT_TRUE(count == done || count == done + 1) << "holds " << count << " results, " << done << " were completed";
    for (int i = 0; i < count; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], i + 1) << "results in match order";
    killsMidRecord += count == done + 1 ? 1 : 0;

    const std::optional<pugi::xml_document> data = Read(dataDir + "/TournamentData.xml", problem);
    ASSERT_TRUE(data) << "the tournament data " << problem;
    const int unlocked = HighestUnlocked(*data);
    EXPECT_TRUE(unlocked == count + 1 || unlocked == count) << "match " << unlocked << " is the last unlocked";
    stored = count;
    if (HasFailure()) break;
  }
  EXPECT_GE(runs, 20) << "too few runs to mean anything";
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
  RecordProperty("runs", runs);
  RecordProperty("killsMidRecord", killsMidRecord);
}

}  // namespace
