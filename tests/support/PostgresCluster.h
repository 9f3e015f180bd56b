#pragma once
// PostgresCluster: a throw-away PostgreSQL server for tests and benchmarks:
// a new cluster in a temporary folder, listening on a free loopback port,
// stopped and removed at the end. The server refuses to run as root, so as
// root it runs as the unprivileged user "nobody".
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Loopback.h"
#include "support/TestEngine.h"

namespace testsupport {

class PostgresCluster {
 public:
  static constexpr const char* kBinDir = "/usr/lib/postgresql/15/bin";

  PostgresCluster() : dir_(MakeTempDir("ww-pg-")) {
    port_ = FreeLoopbackPort();
    const std::string data = dir_ + "/data";
    std::filesystem::create_directories(data);
    if (geteuid() == 0) Run("chown -R nobody:nogroup " + Quote(dir_));
    const std::string bin = kBinDir;
    ok_ = Run(AsServerUser(bin + "/initdb -D " + Quote(data) + " -U ww -A trust --no-sync") + " > " +
              Quote(dir_ + "/initdb.log") + " 2>&1") &&
          Run(AsServerUser(bin + "/pg_ctl -D " + Quote(data) + " -l " + Quote(dir_ + "/server.log") +
                           " -w -t 60 -o " + Quote("-p " + std::to_string(port_) + " -k " + dir_ +
                                                   " -c listen_addresses=127.0.0.1 -c max_connections=200") +
                           " start") +
              " > /dev/null 2>&1");
  }
  ~PostgresCluster() {
    if (ok_) Run(AsServerUser(std::string(kBinDir) + "/pg_ctl -D " + Quote(dir_ + "/data") + " -m immediate -w stop") +
                 " > /dev/null 2>&1");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  bool ok() const { return ok_; }
  std::string conninfo() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=postgres user=ww connect_timeout=30";
  }
  const std::string& dir() const { return dir_; }

 private:
  static std::string Quote(const std::string& s) { return "'" + s + "'"; }
  static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }
  static std::string AsServerUser(const std::string& command) {
    return geteuid() == 0 ? "runuser -u nobody -- " + command : command;
  }

  std::string dir_;
  int port_ = 0;
  bool ok_ = false;
};

}  // namespace testsupport
