#pragma once
// The store under test on each backend: SQLite in a temporary folder, and
// PostgreSQL in a throw-away cluster started for the test program.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "server/CloudService.h"
#include "support/PostgresCluster.h"
#include "support/TestEngine.h"

namespace storetest {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// One cluster for the whole program: starting one takes a second or two.
inline testsupport::PostgresCluster& Cluster() {
  static testsupport::PostgresCluster cluster;
  return cluster;
}

// A fresh, empty store's settings on the backend.
inline cloud::CloudConfig FreshConfig(Backend backend, const std::string& dataDir) {
  cloud::CloudConfig config;
  config.dataDir = dataDir;
  config.port = 0;
  if (backend == Backend::Postgres) {
    EXPECT_TRUE(Cluster().ok()) << "the PostgreSQL test cluster did not start (see " << Cluster().dir() << ")";
    config.postgres = Cluster().conninfo();
    auto store = cloud::OpenStore(config);  // creates the schema
    (void)store;
    auto db = cloud::OpenPostgres(config.postgres);
    db->RunScript("TRUNCATE installs, player_scores, remote_values, verified_runs, duel_records, "
                  "sessions, session_actions, analytics_events");
  }
  return config;
}

inline cloud::ScoreRecord Record(const std::string& id, int s3, int s5, int runs, int fours, int sixes) {
  return cloud::ScoreRecord{id, "Player " + id, "IND", s3, s5, runs, fours, sixes};
}

}  // namespace storetest
