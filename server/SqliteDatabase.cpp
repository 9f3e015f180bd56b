// The SQLite backend: one connection, statements prepared once and kept.
// WAL lets readers run beside the one writer; synchronous=FULL makes every
// acknowledged commit durable; a busy database is waited for, not failed.
#include <sqlite3.h>

#include <map>

#include "server/Database.h"

namespace cloud {

namespace {

// Owns the connection and the statements prepared on it, keyed by their SQL text. The connection
// is opened with NOMUTEX and the statement map has no lock, so calls from several threads must be
// serialised by the caller.
class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      // A failed open usually still leaves a handle. It is closed here, after its message is
      // copied, because the destructor does not run when the constructor throws.
      sqlite3_close(db_);
      throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    RunScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
  }
  ~SqliteDatabase() override {
    // Statements go first: sqlite3_close returns SQLITE_BUSY and leaves the connection open while
    // one is not finalized.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  SqlResult Run(const std::string& sql, const std::vector<SqlParam>& params) override {
    sqlite3_stmt* statement = Prepared(sql);
    sqlite3_reset(statement);
    // A reset keeps the bindings of the last run. Clearing them makes a parameter missing from
    // `params` NULL instead of an old value.
    sqlite3_clear_bindings(statement);
    for (size_t i = 0; i < params.size(); ++i) Bind(statement, static_cast<int>(i) + 1, params[i]);
    SqlResult result;
    for (;;) {
      const int rc = sqlite3_step(statement);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        // Copied before the reset, since later calls on the connection may replace the message.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        throw DatabaseError("SQLite: " + message);
      }
      result.rows.push_back(Row(statement));
    }
    result.changed = sqlite3_changes(db_);
    sqlite3_reset(statement);
    return result;
  }

  void RunScript(const std::string& sql) override {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error != nullptr ? error : "unknown error";
      sqlite3_free(error);
      throw DatabaseError("SQLite: " + message);
    }
  }

  const char* IdColumnType() const override { return "TEXT"; }  // BINARY collation: byte order

 private:
  sqlite3_stmt* Prepared(const std::string& sql) {
    // Reuse needs the same text byte for byte, so values belong in `params`: SQL with values
    // written into it would add a new entry each time, kept until the destructor runs.
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      throw DatabaseError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    statements_.emplace(sql, statement);
    return statement;
  }

  void Bind(sqlite3_stmt* statement, int index, const SqlParam& param) {
    if (const auto* number = std::get_if<long long>(&param)) {
      sqlite3_bind_int64(statement, index, *number);
    } else {
      const std::string& text = std::get<std::string>(param);
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
      // caller's string.
      sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }

  static SqlRow Row(sqlite3_stmt* statement) {
    SqlRow row;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
      // Columns are read as text whatever their type, so the integer 42 arrives as "42"; NULL and
      // an empty string both become "".
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      row.emplace_back(text != nullptr ? text : "");
    }
    return row;
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& path) { return std::make_unique<SqliteDatabase>(path); }

}  // namespace cloud
