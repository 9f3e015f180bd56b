// The cloud service at 100,000 records, on SQLite and on PostgreSQL:
//   LeaderBoardOpening  what one opening of the leaderboard asks (the best 99
//                       of five boards, the player's record and ranks): bytes
//                       moved per opening against reading every record, and
//                       the service's own time per query (p50, p99);
//   RecordWrites        records written per second through the service.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "server/CloudService.h"
#include "support/PostgresCluster.h"
#include "support/ProvenScores.h"

namespace {

// Measures the cloud service end to end: a seeded store is served over loopback HTTP from a thread
// of this process, and the benchmarks call it as ordinary clients. Both get their service from Of,
// which builds one per backend on first use, so rows written by one benchmark stay in the store
// the other reads. Because the service lives in the same process, they also reach into it
// directly, to read its latency figures and to plant proven scores.
constexpr int kRecords = 100'000;

// The seed rows, made by the database itself in one statement.
const char* kSqliteSeed =
    "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 100000) "
    "INSERT INTO player_scores SELECT printf('p%06d', i), 'Player ' || i, 'IND', (i * 7919) % 217, (i * 104729) % 361, "
    "(i * 15485863) % 50000, (i * 32452843) % 3000, (i * 49979687) % 1500 FROM s";
// The same ids and scores as the SQLite seed, so the backends compare like for like: row 1 is
// p000001 with 107 and 39 for its first two scores. The bigint casts are needed because 100000 *
// 104729 is past the 32-bit range, while 100000 * 7919 still fits.
const char* kPostgresSeed =
    "INSERT INTO player_scores SELECT 'p' || lpad(i::text, 6, '0'), 'Player ' || i, 'IND', (i * 7919) % 217, "
    "(i::bigint * 104729) % 361, (i::bigint * 15485863) % 50000, (i::bigint * 32452843) % 3000, "
    "(i::bigint * 49979687) % 1500 FROM generate_series(1, 100000) i";
// Every seeded score proven, as the service takes none without its run record.
const char* kProvenSeed =
    "INSERT INTO verified_runs SELECT unique_id || '/3', unique_id, 3, score_3overs FROM player_scores;"
    "INSERT INTO verified_runs SELECT unique_id || '/5', unique_id, 5, score_5overs FROM player_scores";

// One running service over a seeded store, made once per backend.
class Deployment {
 public:
  // The order matters: the schema must exist before the seed, and the seed is in place before the
  // service starts answering.
  explicit Deployment(bool postgres) : dir_(testsupport::MakeTempDir("ww-bench-")) {
    config_.dataDir = dir_;
    config_.port = 0;
    // Limits far above what the benchmarks can send, so that throttling doesn't refuse requests or
    // shape the timings.
    config_.writesPerSecond = config_.readsPerSecond = config_.registrationsPerSecond = 1e9;
    config_.writeBurst = config_.readBurst = config_.registrationBurst = 1e9;
    if (postgres) {
      cluster_ = std::make_unique<testsupport::PostgresCluster>();
      config_.postgres = cluster_->conninfo();
    }
    cloud::OpenStore(config_);  // the schema
    auto db = postgres ? cloud::OpenPostgres(config_.postgres) : cloud::OpenSqlite(config_.SqlitePath());
    db->RunScript(postgres ? kPostgresSeed : kSqliteSeed);
    db->RunScript(kProvenSeed);
    // Gives the planner statistics for the freshly loaded rows at once, instead of whenever
    // autovacuum gets to them.
    if (postgres) db->RunScript("ANALYZE player_scores; ANALYZE verified_runs");
    service_ = std::make_unique<cloud::CloudService>(config_);
    // Bound before the thread starts, so port_ already holds the port the system chose (0 was
    // asked for) when the first client is made.
    port_ = service_->Bind();
    thread_ = std::thread([this] { service_->Listen(); });
  }
  // Stop lets Listen return so that the join can finish; destroying a thread that is still
  // joinable would end the program.
  ~Deployment() {
    service_->Stop();
    thread_.join();
  }
  httplib::Client Client() const { return httplib::Client("127.0.0.1", port_); }
  cloud::CloudService& service() { return *service_; }

 private:
  std::string dir_;
  cloud::CloudConfig config_;
  // Null on SQLite. Declared before service_, so it is destroyed after it and the database
  // outlives the service using it.
  std::unique_ptr<testsupport::PostgresCluster> cluster_;
  std::unique_ptr<cloud::CloudService> service_;
  int port_ = -1;
  std::thread thread_;
};

// The first call for a backend pays for the seeding; the benchmarks call it ahead of their timed
// loops, so that cost stays out of the results.
Deployment& Of(bool postgres) {
  static std::unique_ptr<Deployment> deployments[2];
  auto& d = deployments[postgres ? 1 : 0];
  if (d == nullptr) d = std::make_unique<Deployment>(postgres);
  return *d;
}

void LeaderBoardOpening(benchmark::State& state) {
  Deployment& deployment = Of(state.range(0) == 1);
  httplib::Client client = deployment.Client();
  const char* boards[] = {"Score_3Overs", "Score_5Overs", "TotalRuns", "TotalFours", "TotalSixes"};
  const std::string me = "p054321";
  // Drops samples left by earlier runs on the shared service, so the percentiles and the query
  // count belong to this run.
  deployment.service().latency().Reset();
  size_t bytes = 0;
  double boardsMs = 0.0, ranksMs = 0.0;
  // Times the whole round trip as the client sees it, HTTP included, unlike the service's own
  // percentiles.
  const auto timed = [&](const std::string& path, double& ms) {
    const auto start = std::chrono::steady_clock::now();
    bytes += client.Get(path)->body.size();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  // One opening is nine requests: five boards, two verified boards, the record and the ranks. The
  // first eight add to boardsMs.
  for (auto _ : state) {
    for (const char* board : boards) {
      timed(std::string("/PlayerScoreData.json?orderBy=%22") + board + "%22&limitToLast=99", boardsMs);
    }
    for (const char* board : {"Score_3Overs", "Score_5Overs"}) {
      timed(std::string("/VerifiedScores.json?orderBy=%22") + board + "%22&limitToLast=99", boardsMs);
    }
    timed("/PlayerScoreData/" + me + ".json", boardsMs);
    timed("/ranks/" + me + ".json", ranksMs);
  }
  const double openings = static_cast<double>(state.iterations());
  state.counters["boardsAndRecordMs"] = boardsMs / openings;
  state.counters["ranksMs"] = ranksMs / openings;
  // Taken before the full read below, which would otherwise add to the count.
  const double queries = static_cast<double>(deployment.service().latency().Count());
  state.counters["bytesPerOpening"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
  state.counters["serviceP50Ms"] = deployment.service().latency().Percentile(0.5) / 1000.0;
  state.counters["serviceP99Ms"] = deployment.service().latency().Percentile(0.99) / 1000.0;
  state.counters["queries"] = queries;
  // Fetched once after the loop, so it adds nothing to the measured time or to bytes.
  state.counters["readAllBytes"] = static_cast<double>(client.Get("/PlayerScoreData.json")->body.size());
}
// Arg 0 is SQLite and 1 is PostgreSQL. Real time is used because the work happens on the service's
// threads, which this thread's CPU time would miss.
BENCHMARK(LeaderBoardOpening)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void RecordWrites(benchmark::State& state) {
  Deployment& deployment = Of(state.range(0) == 1);
  httplib::Client client = deployment.Client();
  static std::atomic<int> runs{0};  // the benchmark runs this more than once: a new install each time
  // Runs once in each benchmark thread, so eight threads write eight different records, such as
  // writer0 to writer7.
  const std::string id = "writer" + std::to_string(runs++);
  std::string token;
  const auto reg = client.Post("/installs.json", nlohmann::json{{"UniqueID", id}}.dump(), "application/json");
  if (reg && reg->status == 200) {
    token = nlohmann::json::parse(reg->body)["token"];
  } else {
    state.SkipWithError("the writer could not register");
    return;
  }
  const httplib::Headers auth{{"Authorization", "Bearer " + token}};
  // The proven values match the 50 and 80 that each record below claims.
  testsupport::ProveScore(deployment.service().store(), id, 3, 50);
  testsupport::ProveScore(deployment.service().store(), id, 5, 80);
  int total = 0;
  for (auto _ : state) {
    // The rising TotalRuns makes each write differ from the one before.
    const nlohmann::json record{{"UniqueID", id},       {"PlayerName", "Writer"}, {"PlayerTeam", "IND"},
                                {"Score_3Overs", 50},   {"Score_5Overs", 80},     {"TotalRuns", ++total},
                                {"TotalFours", 0},      {"TotalSixes", 0}};
    const auto put = client.Put("/PlayerScoreData/" + id + ".json", auth, record.dump(), "application/json");
    if (!put || put->status != 200) state.SkipWithError("a write was refused");
  }
  // Each thread reports its own writes and the library sums them, so the rate is that of all
  // threads together.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RecordWrites)->ArgName("postgres")->Arg(0)->Arg(1)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
