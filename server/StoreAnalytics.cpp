// The store's play sessions (the session server's ids and the actions logged
// under them) and analytics events, one row per event as it arrived, counted
// per day and name on demand.
#include "server/Store.h"

namespace cloud {

std::string Store::SessionAndAnalyticsSchema(const Database& db) {
  const std::string id = db.IdColumnType();
  return "CREATE TABLE IF NOT EXISTS sessions (session_id " + id + " PRIMARY KEY, game_id TEXT NOT NULL);"
         "CREATE TABLE IF NOT EXISTS session_actions (session_id " + id +
         " NOT NULL, logged_at TEXT NOT NULL, action_id TEXT NOT NULL, comment TEXT NOT NULL);"
         "CREATE INDEX IF NOT EXISTS session_actions_session ON session_actions (session_id);"
         "CREATE TABLE IF NOT EXISTS analytics_events (day TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL);"
         "CREATE INDEX IF NOT EXISTS analytics_events_day ON analytics_events (day, name);";
}

void Store::AddSession(const std::string& sessionId, const std::string& gameId) {
  Run("INSERT INTO sessions (session_id, game_id) VALUES ($1, $2)", {sessionId, gameId});
}

std::optional<std::string> Store::SessionGameId(const std::string& sessionId) {
  const SqlResult result = Run("SELECT game_id FROM sessions WHERE session_id = $1", {sessionId});
  if (result.rows.empty()) return std::nullopt;
  return result.rows.front().at(0);
}

bool Store::AddSessionAction(const std::string& sessionId, const SessionAction& action) {
  // Checked in the same statement, so an action is never stored under an id that was not given out.
  return Run("INSERT INTO session_actions (session_id, logged_at, action_id, comment)"
             " SELECT $1, CURRENT_TIMESTAMP, $2, $3 FROM sessions WHERE session_id = $1",
             {sessionId, action.actionId, action.comment})
             .changed == 1;
}

std::vector<Store::SessionAction> Store::SessionActions(const std::string& sessionId) {
  const SqlResult result = Run("SELECT action_id, comment FROM session_actions WHERE session_id = $1", {sessionId});
  std::vector<SessionAction> actions;
  for (const SqlRow& row : result.rows) actions.push_back({row.at(0), row.at(1)});
  return actions;
}

void Store::AddAnalyticsEvents(const std::vector<AnalyticsRecord>& events) {
  if (events.empty()) return;
  // One statement for the batch: it is stored whole or not at all.
  std::string sql = "INSERT INTO analytics_events (day, name, params) VALUES ";
  std::vector<SqlParam> params;
  params.reserve(events.size() * 3);
  for (const AnalyticsRecord& event : events) {
    const size_t n = params.size();
    sql += (n == 0 ? "" : ", ") + std::string("($") + std::to_string(n + 1) + ", $" + std::to_string(n + 2) +
           ", $" + std::to_string(n + 3) + ")";
    params.insert(params.end(), {event.day, event.name, event.params});
  }
  Run(sql, params);
}

std::vector<std::pair<std::string, long long>> Store::AnalyticsCounts(const std::string& day) {
  const SqlResult result =
      Run("SELECT name, COUNT(*) FROM analytics_events WHERE day = $1 GROUP BY name ORDER BY name", {day});
  std::vector<std::pair<std::string, long long>> counts;
  for (const SqlRow& row : result.rows) counts.emplace_back(row.at(0), std::stoll(row.at(1)));
  return counts;
}

}  // namespace cloud
