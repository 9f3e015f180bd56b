#pragma once
// CloudConfig: how one instance of the service runs. Each value comes from
// its command-line flag, else the environment (WICKETWHEEL_CLOUD_<KEY>),
// else cloud-settings.json in the data folder, else the default below. The
// admin token has no default: without one, the remote values cannot be set
// over the network.
#include <string>
#include <vector>

namespace cloud {

struct CloudConfig {
  std::string host = "127.0.0.1";
  int port = 8787;                   // 0: any free port (printed at start)
  std::string dataDir = "cloud-data";
  std::string assetsDir;             // the game's content that run records replay against; empty: the built-in one
  std::string postgres;              // a libpq connection string; empty: SQLite in dataDir
  std::string adminToken;            // a secret: never logged
  int connections = 8;               // database connections of this instance
  int workers = 64;                  // request threads (a kept-alive connection holds one)
  int maxBodyBytes = 8 * 1024;
  double writesPerSecond = 2.0;      // per install
  double writeBurst = 20.0;
  double readsPerSecond = 50.0;      // per peer address
  double readBurst = 500.0;
  double registrationsPerSecond = 2.0;  // per peer address
  double registrationBurst = 100.0;

  std::string SqlitePath() const { return dataDir + "/cloud.sqlite"; }
  std::string AssetsPath() const;  // assetsDir, or the game's own assets folder

  // Reads flags ("--port 9000", "--data-dir D", ...) over the other layers;
  // `error` names a bad flag or value.
  static CloudConfig FromArgs(const std::vector<std::string>& args, std::vector<std::string>& rest,
                              std::string& error);
  static const char* FlagsHelp();
};

}  // namespace cloud
