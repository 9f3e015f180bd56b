// The PostgreSQL backend over libpq: parameters are always sent apart from
// the statement text, so nothing a client sends can change what SQL runs.
// A broken connection is reset once before a statement fails.
#include <libpq-fe.h>

#include <memory>

#include "server/Database.h"

namespace cloud {

namespace {

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Owns one libpq connection from construction to destruction. Run sends a single statement with
// its parameters through Execute, which handles the retry, while RunScript goes straight to
// PQexec.
class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
      const std::string message = conn_ != nullptr ? PQerrorMessage(conn_) : "out of memory";
      // The destructor does not run when the constructor throws, so the connection is released
      // here, after its message has been copied.
      PQfinish(conn_);
      throw DatabaseError("cannot connect to PostgreSQL: " + message);
    }
    RunScript("SET client_min_messages = warning");
  }
  ~PostgresDatabase() override { PQfinish(conn_); }

  SqlResult Run(const std::string& sql, const std::vector<SqlParam>& params) override {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlParam& p : params) {
      texts.push_back(std::holds_alternative<long long>(p) ? std::to_string(std::get<long long>(p))
                                                           : std::get<std::string>(p));
    }
    std::vector<const char*> values;
    // These pointers refer into `texts`, which must stay unchanged until Execute returns.
    for (const std::string& t : texts) values.push_back(t.c_str());
    ResultPtr result = Execute(sql, values);
    SqlResult out;
    const int rows = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    for (int r = 0; r < rows; ++r) {
      SqlRow row;
      // libpq returns an empty string for a NULL column, so NULL and empty text look the same in a
      // row.
      for (int c = 0; c < columns; ++c) row.emplace_back(PQgetvalue(result.get(), r, c));
      out.rows.push_back(std::move(row));
    }
    const char* changed = PQcmdTuples(result.get());
    // The count is an empty string for commands that have none, such as CREATE TABLE, and that
    // reads as 0.
    out.changed = changed != nullptr && *changed != '\0' ? std::stoll(changed) : 0;
    return out;
  }

  void RunScript(const std::string& sql) override {
    // PQexec accepts several statements in one string, which PQexecParams does not.
    ResultPtr result(PQexec(conn_, sql.c_str()), &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      throw DatabaseError(std::string("PostgreSQL: ") + PQerrorMessage(conn_));
    }
  }

  const char* IdColumnType() const override { return "TEXT COLLATE \"C\""; }

 private:
  ResultPtr Execute(const std::string& sql, const std::vector<const char*>& values) {
    for (int attempt = 0;; ++attempt) {
      ResultPtr result(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0),
                       &PQclear);
      const ExecStatusType status = PQresultStatus(result.get());
      if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
      const std::string message = PQerrorMessage(conn_);
      // Only a lost connection earns the second try. A statement refused over a healthy
      // connection, say for a duplicate key, throws at once, and so does any failure of the second
      // attempt.
      if (attempt == 0 && PQstatus(conn_) != CONNECTION_OK) {
        PQreset(conn_);  // the server restarted or dropped us: one fresh try
        continue;
      }
      throw DatabaseError("PostgreSQL: " + message);
    }
  }

  PGconn* conn_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& conninfo) {
  return std::make_unique<PostgresDatabase>(conninfo);
}

}  // namespace cloud
