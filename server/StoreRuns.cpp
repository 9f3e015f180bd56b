// The store's run records: the digests of the innings that proved a score,
// and the duel records.
#include "server/Store.h"

namespace cloud {

// The digest alone is the key, so a conflict leaves the first install's row untouched and changed
// is 0.
bool Store::AddVerifiedRun(const std::string& digest, const std::string& uniqueId, int overs, int score) {
  return Run("INSERT INTO verified_runs (digest, unique_id, overs, score) VALUES ($1, $2, $3, $4)"
             " ON CONFLICT (digest) DO NOTHING",
             {digest, uniqueId, static_cast<long long>(overs), static_cast<long long>(score)})
             .changed == 1;
}

// The three conditions match the columns of the index verified_runs_install, and LIMIT 1 stops at
// the first hit.
bool Store::HasVerifiedRun(const std::string& uniqueId, int overs, int score) {
  return !Run("SELECT 1 FROM verified_runs WHERE unique_id = $1 AND overs = $2 AND score = $3 LIMIT 1",
              {uniqueId, static_cast<long long>(overs), static_cast<long long>(score)})
              .rows.empty();
}

// Grouping leaves one row per install before the limit applies. If a has 30 and 45, b has 45 and c
// has 20, a count of 2 gives a with 45, then b with 45.
std::vector<Store::VerifiedScore> Store::VerifiedBest(int overs, int count) {
  const SqlResult result = Run(
      "SELECT unique_id, MAX(score) FROM verified_runs WHERE overs = $1 GROUP BY unique_id"
      " ORDER BY MAX(score) DESC, unique_id LIMIT $2",
      {static_cast<long long>(overs), static_cast<long long>(count)});
  std::vector<VerifiedScore> best;
  for (const SqlRow& row : result.rows) best.push_back({row.at(0), std::stoi(row.at(1))});
  return best;
}

// ON CONFLICT names no column, so it covers both the key (code, unique_id) and the unique pair
// (code, digest). In a new duel MAX is NULL, COALESCE makes it 0 and the first record gets 1.
bool Store::AddDuelRecord(const std::string& code, const DuelRecord& r, const std::string& digest) {
  // `added` orders the duel's records by arrival; two at once may share a number (then UniqueID decides).
  return Run("INSERT INTO duel_records (code, unique_id, player_name, record, digest, added) VALUES ($1, $2, $3, $4, $5,"
             " (SELECT COALESCE(MAX(added), 0) + 1 FROM duel_records WHERE code = $1)) ON CONFLICT DO NOTHING",
             {code, r.uniqueId, r.name, r.record, digest})
             .changed == 1;
}

// The limit keeps the earliest arrivals, so later records are the ones left out.
std::vector<Store::DuelRecord> Store::DuelRecords(const std::string& code, int count) {
  const SqlResult result = Run(
      "SELECT unique_id, player_name, record FROM duel_records WHERE code = $1 ORDER BY added, unique_id LIMIT $2",
      {code, static_cast<long long>(count)});
  std::vector<DuelRecord> records;
  for (const SqlRow& row : result.rows) records.push_back({row.at(0), row.at(1), row.at(2)});
  return records;
}

}  // namespace cloud
