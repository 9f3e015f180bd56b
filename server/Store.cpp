/*
 * Turns calls about installs, score records and remote values into SQL, which Run sends over a
 * connection borrowed from a shared pool. The constructor fills the pool and creates the tables
 * before any other method can run, and idle_ is then shared by the calling threads under mutex_.
 * Result cells are read as text and FromRow converts them. A rule that must hold between writers
 * sits inside one SQL statement, because another writer can come in between two calls of Run.
 */
#include "server/Store.h"

namespace cloud {

namespace {

// The order is a contract: FromRow reads these columns by position, and PutRecord binds $1 to $8
// in the same order. A new column has to be added in all three places.
constexpr const char* kColumns =
    "unique_id, player_name, player_team, score_3overs, score_5overs, total_runs, total_fours, total_sixes";

// Expects a row selected with kColumns. std::stoi throws when a cell is not a number or does not
// fit an int, so a bad row ends the whole call.
ScoreRecord FromRow(const SqlRow& row) {
  ScoreRecord r;
  r.UniqueID = row.at(0);
  r.PlayerName = row.at(1);
  r.PlayerTeam = row.at(2);
  r.Score_3Overs = std::stoi(row.at(3));
  r.Score_5Overs = std::stoi(row.at(4));
  r.TotalRuns = std::stoi(row.at(5));
  r.TotalFours = std::stoi(row.at(6));
  r.TotalSixes = std::stoi(row.at(7));
  return r;
}

std::vector<ScoreRecord> Records(const SqlResult& result) {
  std::vector<ScoreRecord> records;
  records.reserve(result.rows.size());
  for (const SqlRow& row : result.rows) records.push_back(FromRow(row));
  return records;
}

}  // namespace

// A connection borrowed from the pool for one statement.
class Store::Lease {
 public:
  // Waits without a time limit until a connection is idle; the condition is checked again under
  // the lock after every wake-up. A thread that already holds a Lease must not take a second one:
  // with a pool of one it would wait for itself forever.
  explicit Lease(Store& store) : store_(store) {
    std::unique_lock lock(store_.mutex_);
    store_.available_.wait(lock, [this] { return !store_.idle_.empty(); });
    db_ = std::move(store_.idle_.back());
    store_.idle_.pop_back();
  }
  // Runs on exceptions too, so a statement that throws still gives its connection back.
  ~Lease() {
    {
      // The inner block frees the mutex before the notify, so the woken thread can take it at
      // once.
      std::lock_guard lock(store_.mutex_);
      store_.idle_.push_back(std::move(db_));
    }
    store_.available_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  // The reference is good only while the Lease lives; after that another thread may be using the
  // connection.
  Database& db() { return *db_; }

 private:
  Store& store_;
  std::unique_ptr<Database> db_;
};

// A count below 1 becomes 1, as an empty pool would leave front() without an element and make
// every Lease wait forever. The schema is created without a Lease because no other thread can
// reach the Store yet.
Store::Store(const Opener& open, int connections) {
  for (int i = 0; i < std::max(1, connections); ++i) idle_.push_back(open());
  CreateSchema(*idle_.front());
}

// Safe to repeat at each start: IF NOT EXISTS keeps what is there. For the same reason, an edited
// column definition does not change a table that already exists.
void Store::CreateSchema(Database& db) {
  const std::string id = db.IdColumnType();
  // The keys declared here carry the ON CONFLICT clauses of the insert methods: dropping one would
  // make its insert fail or let duplicates in.
  std::string schema = "CREATE TABLE IF NOT EXISTS installs (unique_id " + id +
                       " PRIMARY KEY, token_hash TEXT NOT NULL);"
                       "CREATE TABLE IF NOT EXISTS player_scores (unique_id " +
                       id +
                       " PRIMARY KEY, player_name TEXT NOT NULL, player_team TEXT NOT NULL,"
                       " score_3overs INTEGER NOT NULL, score_5overs INTEGER NOT NULL, total_runs INTEGER NOT NULL,"
                       " total_fours INTEGER NOT NULL, total_sixes INTEGER NOT NULL);"
                       "CREATE TABLE IF NOT EXISTS remote_values (id INTEGER PRIMARY KEY, document TEXT NOT NULL);"
                       "CREATE TABLE IF NOT EXISTS verified_runs (digest TEXT PRIMARY KEY, unique_id " +
                       id +
                       " NOT NULL, overs INTEGER NOT NULL, score INTEGER NOT NULL);"
                       "CREATE INDEX IF NOT EXISTS verified_runs_install ON verified_runs (unique_id, overs, score);"
                       "CREATE TABLE IF NOT EXISTS duel_records (code " +
                       id + " NOT NULL, unique_id " + id +
                       " NOT NULL, player_name TEXT NOT NULL, record TEXT NOT NULL, digest TEXT NOT NULL,"
                       " added BIGINT NOT NULL, PRIMARY KEY (code, unique_id), UNIQUE (code, digest));";
  // One index a board, in the board's order, so a top-N or a rank reads only what it returns or counts.
  for (Board board : kBoards) {
    // A column name cannot be bound as a parameter, so it is joined into the SQL text.
    const std::string column = ColumnOf(board);
    schema += "CREATE INDEX IF NOT EXISTS player_scores_" + column + " ON player_scores (" + column +
              " DESC, unique_id);";
  }
  db.RunScript(schema + SessionAndAnalyticsSchema(db));
}

// The lease ends on return, so the connection is back in the pool before the caller reads the
// result.
SqlResult Store::Run(const std::string& sql, const std::vector<SqlParam>& params) {
  Lease lease(*this);
  return lease.db().Run(sql, params);
}

// A new id changes one row. For a known id the insert is skipped, changed is 0 and the stored hash
// stays as it was.
bool Store::AddInstall(const std::string& uniqueId, const std::string& tokenHash) {
  return Run("INSERT INTO installs (unique_id, token_hash) VALUES ($1, $2) ON CONFLICT (unique_id) DO NOTHING",
             {uniqueId, tokenHash})
             .changed == 1;
}

std::optional<std::string> Store::InstallTokenHash(const std::string& uniqueId) {
  const SqlResult result = Run("SELECT token_hash FROM installs WHERE unique_id = $1", {uniqueId});
  if (result.rows.empty()) return std::nullopt;
  return result.rows.front().at(0);
}

// An existing row is replaced only if none of the three totals drops; equal totals pass, so
// sending the same record again succeeds. With 120 runs, 10 fours and 4 sixes stored, a record of
// 130, 9 and 5 changes nothing, since 9 is below 10. The 3-over and 5-over scores are not compared
// and may go down.
Store::PutOutcome Store::PutRecord(const ScoreRecord& r) {
  static const std::string kUpsert =
      std::string("INSERT INTO player_scores (") + kColumns +
      ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (unique_id) DO UPDATE SET"
      " player_name = excluded.player_name, player_team = excluded.player_team,"
      " score_3overs = excluded.score_3overs, score_5overs = excluded.score_5overs,"
      " total_runs = excluded.total_runs, total_fours = excluded.total_fours, total_sixes = excluded.total_sixes"
      " WHERE player_scores.total_runs <= excluded.total_runs AND player_scores.total_fours <= excluded.total_fours"
      " AND player_scores.total_sixes <= excluded.total_sixes";
  const SqlResult result = Run(kUpsert, {r.UniqueID, r.PlayerName, r.PlayerTeam, r.Score_3Overs, r.Score_5Overs,
                                         r.TotalRuns, r.TotalFours, r.TotalSixes});
  if (result.changed == 1) return {true, ""};
  // This second read only explains the refusal. Another writer may have changed the row since the
  // upsert, so it can show no falling total, or no row; the general message covers both.
  const std::optional<ScoreRecord> stored = GetRecord(r.UniqueID);
  std::string why = stored ? TotalsThatGoDown(*stored, r) : "";
  return {false, why.empty() ? "the record was changed at the same time; send it again" : why};
}

std::optional<ScoreRecord> Store::GetRecord(const std::string& uniqueId) {
  const SqlResult result =
      Run(std::string("SELECT ") + kColumns + " FROM player_scores WHERE unique_id = $1", {uniqueId});
  if (result.rows.empty()) return std::nullopt;
  return FromRow(result.rows.front());
}

std::vector<ScoreRecord> Store::AllRecords() {
  return Records(Run(std::string("SELECT ") + kColumns + " FROM player_scores ORDER BY unique_id", {}));
}

// The tie order by unique_id has to stay the same as in RankOf, or a record's rank would not match
// its place in this list.
std::vector<ScoreRecord> Store::Top(Board board, int count) {
  const std::string column = ColumnOf(board);
  return Records(Run(std::string("SELECT ") + kColumns + " FROM player_scores ORDER BY " + column +
                         " DESC, unique_id LIMIT $1",
                     {static_cast<long long>(count)}));
}

// Counts the rows ahead of the record and adds 1. With a=50, b=40, c=40 and d=30, record c has one
// higher value and one equal value with a smaller id, so its rank is 3. Its own row is never
// counted, and the record need not be stored.
long long Store::RankOf(Board board, const ScoreRecord& record) {
  const std::string column = ColumnOf(board);
  // Two counts, each a range of the board's index (one OR of both would scan the table).
  const SqlResult result = Run("SELECT (SELECT COUNT(*) FROM player_scores WHERE " + column + " > $1) + (SELECT COUNT(*) FROM player_scores WHERE " + column + " = $1 AND unique_id < $2)",
                               {static_cast<long long>(ValueOn(record, board)), record.UniqueID});
  return std::stoll(result.rows.at(0).at(0)) + 1;
}

long long Store::RecordCount() {
  return std::stoll(Run("SELECT COUNT(*) FROM player_scores", {}).rows.at(0).at(0));
}

// Parsing is told not to throw: broken text gives a discarded value, which is not an object and so
// ends as {} like a missing row.
nlohmann::json Store::RemoteValues() {
  const SqlResult result = Run("SELECT document FROM remote_values WHERE id = 1", {});
  if (result.rows.empty()) return nlohmann::json::object();
  nlohmann::json values = nlohmann::json::parse(result.rows.front().at(0), nullptr, false);
  return values.is_object() ? values : nlohmann::json::object();
}

// The fixed id 1 keeps the table at one row. The document is replaced whole, so keys absent from
// the new values are gone.
void Store::SetRemoteValues(const nlohmann::json& values) {
  Run("INSERT INTO remote_values (id, document) VALUES (1, $1) ON CONFLICT (id) DO UPDATE SET document = "
      "excluded.document",
      {values.dump()});
}

}  // namespace cloud
