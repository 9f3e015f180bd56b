// The service killed hard (SIGKILL) in the middle of writes, again and
// again: after each restart every write it acknowledged is there, on SQLite
// and on PostgreSQL. And a bounded load: 50 clients writing and reading for
// 30 s lose no acknowledged write; the service's p99 answer time is reported.
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>

#include "StoreFixture.h"
#include "support/CloudServiceProcess.h"

namespace {

using namespace storetest;
using Clock = std::chrono::steady_clock;

// Limits this high keep the service from refusing requests for their rate, which would count as
// failures and slow the writers down.
const std::vector<std::string> kUnlimited = {"--writes-per-second", "1000000", "--write-burst", "1000000",
                                             "--reads-per-second",  "1000000", "--read-burst",  "1000000",
                                             "--registrations-per-second", "1000000", "--registration-burst",
                                             "1000000"};

// The service gets its database from the same config that the tests later pass to OpenStore, so
// both look at the same data.
std::vector<std::string> Flags(const cloud::CloudConfig& config) {
  std::vector<std::string> flags = kUnlimited;
  if (!config.postgres.empty()) flags.insert(flags.end(), {"--postgres", config.postgres});
  return flags;
}

// Only TotalRuns varies, so that one number tells which write the store holds.
nlohmann::json Record(const std::string& id, int runs) {
  return {{"UniqueID", id},     {"PlayerName", "Load " + id}, {"PlayerTeam", "ENG"}, {"Score_3Overs", 0},
          {"Score_5Overs", 0},  {"TotalRuns", runs},          {"TotalFours", 0},     {"TotalSixes", 0}};
}

// One install writing ever larger totals, remembering what was acknowledged.
struct Writer {
  std::string id;
  std::string token;
  // Never below acknowledged. One thread at a time changes these counts and the test reads them
  // after joining it, so plain integers are enough.
  int attempted = 0;
  int acknowledged = 0;
  int failed = 0;  // requests without an answer in time, or not acknowledged
};

httplib::Client ClientOf(int port) {
  httplib::Client client("127.0.0.1", port);
  // The time limits make a call to a killed service return, so joining the writers cannot hang for
  // good.
  client.set_connection_timeout(2);
  client.set_read_timeout(5);
  return client;
}

std::string Register(int port, const std::string& id) {
  httplib::Client client = ClientOf(port);
  const auto result = client.Post("/installs.json", nlohmann::json{{"UniqueID", id}}.dump(), "application/json");
  // An empty token stands for any failure, and both tests stop on it before starting a writer.
  if (!result || result->status != 200) return "";
  return nlohmann::json::parse(result->body).value("token", "");
}

// Writes until `stop`. Under load (alsoRead) a request that fails is counted
// and the writer goes on; otherwise a failure (the service killed) ends it.
void WriteUntil(int port, Writer& w, const std::atomic<bool>& stop, bool alsoRead) {
  httplib::Client client = ClientOf(port);
  const httplib::Headers auth{{"Authorization", "Bearer " + w.token}};
  while (!stop) {
    const int runs = w.attempted + 1;
    // Raised before the request is sent, so a write that was stored but never answered still lies
    // within attempted.
    w.attempted = runs;
    const auto result = client.Put("/PlayerScoreData/" + w.id + ".json", auth, Record(w.id, runs).dump(),
                                   "application/json");
    if (!result || result->status != 200) ++w.failed;
    // Only a missing answer ends the writer. An answer other than 200 counts as failed, leaves
    // acknowledged alone, and the loop goes on.
    if (!result && !alsoRead) return;
    if (result && result->status == 200) w.acknowledged = runs;
    if (!alsoRead) continue;
    // Reads and writes share the failed count, so one turn can add two to it.
    if (!client.Get("/PlayerScoreData.json?orderBy=%22TotalRuns%22&limitToLast=99")) ++w.failed;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void ExpectAcknowledgedWritesKept(cloud::Store& store, const std::vector<Writer>& writers) {
  for (const Writer& w : writers) {
    const std::optional<cloud::ScoreRecord> stored = store.GetRecord(w.id);
    // A missing record is acceptable only for a writer that never had a write acknowledged.
    ASSERT_TRUE(stored.has_value() || w.acknowledged == 0) << w.id;
    const int runs = stored ? stored->TotalRuns : 0;
    // The stored total may be ahead of the acknowledged one: if write 7 is stored and the kill
    // comes before its answer, acknowledged is 6 while attempted and stored are both 7. A stored 5
    // would be a lost write, and an 8 one that was never sent.
    EXPECT_GE(runs, w.acknowledged) << w.id << ": an acknowledged write was lost";
    EXPECT_LE(runs, w.attempted) << w.id;
  }
}

class DurabilityTest : public testing::TestWithParam<Backend> {};

TEST_P(DurabilityTest, EveryAcknowledgedWriteSurvivesAKillDuringWrites) {
  const std::string dir = testsupport::MakeTempDir("ww-kill-");
  const cloud::CloudConfig config = FreshConfig(GetParam(), dir);
  testsupport::CloudServiceProcess service(dir, Flags(config));
  std::vector<Writer> writers(4);
  for (size_t i = 0; i < writers.size(); ++i) {
    writers[i].id = "writer" + std::to_string(i);
    // Writers register once and keep their tokens through every restart, so later rounds also
    // depend on the registrations surviving the kills.
    writers[i].token = Register(service.port(), writers[i].id);
    ASSERT_FALSE(writers[i].token.empty());
  }
  constexpr int kRounds = 8;
  int acknowledgedInAll = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    // The port is read again each round and copied into the thread, so writers follow the
    // restarted service and never touch the service object themselves.
    for (Writer& w : writers) threads.emplace_back([&, port = service.port()] { WriteUntil(port, w, stop, false); });
    // The wait grows from 150 ms in round 0 to 430 ms in round 7, so the kills fall at different
    // points of the work.
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + 40 * round));
    service.Kill();  // in the middle of the writers' requests
    // Set only after the kill; stopping the writers first would leave no request under way for the
    // kill to interrupt.
    stop = true;
    for (std::thread& t : threads) t.join();
    // The store is opened directly while the service is down, so the check sees what reached the
    // database and not what a running process remembers.
    ExpectAcknowledgedWritesKept(*cloud::OpenStore(config), writers);
    service.Start();
    ASSERT_TRUE(service.running());
  }
  // Each writer's figure is the highest total acknowledged, which carries on from round to round,
  // not a count of answers.
  for (const Writer& w : writers) acknowledgedInAll += w.acknowledged;
  EXPECT_GT(acknowledgedInAll, kRounds) << "the writers got too few writes through to test anything";
}

INSTANTIATE_TEST_SUITE_P(Backends, DurabilityTest, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

int LoadSeconds() {
  const char* text = std::getenv("WW_LOAD_SECONDS");
  // Text that is not a number gives 0 from atoi, so it falls back to 30 seconds just as zero and
  // negative values do.
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 30;
}

TEST(LoadTest, FiftyClientsWritingAndReadingLoseNoAcknowledgedWrite) {
  const std::string dir = testsupport::MakeTempDir("ww-load-");
  const cloud::CloudConfig config = FreshConfig(Backend::Sqlite, dir);
  testsupport::CloudServiceProcess service(dir, Flags(config));
  std::vector<Writer> writers(50);
  for (size_t i = 0; i < writers.size(); ++i) {
    writers[i].id = "load" + std::to_string(i);
    writers[i].token = Register(service.port(), writers[i].id);
    ASSERT_FALSE(writers[i].token.empty());
  }
  httplib::Client client = ClientOf(service.port());
  client.Get("/stats.json");
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (Writer& w : writers) threads.emplace_back([&, port = service.port()] { WriteUntil(port, w, stop, true); });
  std::this_thread::sleep_for(std::chrono::seconds(LoadSeconds()));
  stop = true;
  // Joining comes before the sums below, because the writers change their counts until they end.
  for (std::thread& t : threads) t.join();

  const nlohmann::json stats = nlohmann::json::parse(client.Get("/stats.json")->body);
  long long writes = 0, failed = 0;
  for (const Writer& w : writers) writes += w.acknowledged, failed += w.failed;
  std::cout << "load: " << writers.size() << " clients, " << LoadSeconds() << " s, " << writes
            << " acknowledged writes, " << failed << " requests failed or timed out, service answers "
            << stats.dump() << "\n";
  testing::Test::RecordProperty("p99Ms", std::to_string(stats["p99Ms"].get<double>()));
  // The service must be down before its database is opened here for checking.
  service.Stop();
  ExpectAcknowledgedWritesKept(*cloud::OpenStore(config), writers);
  // With 50 writers, the sum of their highest acknowledged totals must be above 50, more than one
  // each on average.
  EXPECT_GT(writes, static_cast<long long>(writers.size()));
}

}  // namespace
