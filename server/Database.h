#pragma once
// Database: one connection to the SQL database behind the store. Two
// backends speak it: SQLite (the embedded default, one file) and PostgreSQL
// (for many service instances over one shared database). Statements use the
// placeholders $1, $2, ... in the order of their parameters, which both read.
// A failure throws DatabaseError; the connection stays usable.
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace cloud {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using SqlParam = std::variant<long long, std::string>;
using SqlRow = std::vector<std::string>;  // every column as text

struct SqlResult {
  std::vector<SqlRow> rows;
  long long changed = 0;  // rows inserted, updated or deleted
};

class Database {
 public:
  virtual ~Database() = default;
  virtual SqlResult Run(const std::string& sql, const std::vector<SqlParam>& params) = 0;
  // Several statements without parameters (the schema).
  virtual void RunScript(const std::string& sql) = 0;
  // The schema's column type of a unique id: ordered byte by byte on both backends.
  virtual const char* IdColumnType() const = 0;
};

// Opens `path` (created if missing) in WAL mode with full synchronous commits.
std::unique_ptr<Database> OpenSqlite(const std::string& path);
// Connects with a libpq connection string ("host=... port=... dbname=... user=...").
std::unique_ptr<Database> OpenPostgres(const std::string& conninfo);

}  // namespace cloud
