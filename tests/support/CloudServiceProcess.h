#pragma once
// CloudServiceProcess: the real cloud service binary, started on a free
// loopback port over a data folder (SQLite) or a PostgreSQL connection
// string, for tests that talk to it the way the game does. It can be killed
// hard (SIGKILL) and started again on the same store.
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ListeningProcess.h"

namespace testsupport {

class CloudServiceProcess {
 public:
  // `extraFlags` are passed on ("--admin-token", "T", ...).
  // `port` 0: any free port. `start` false: Start() later.
  CloudServiceProcess(std::string dataDir, std::vector<std::string> extraFlags = {}, int port = 0, bool start = true)
      : dataDir_(std::move(dataDir)), flags_(std::move(extraFlags)), port_(port) {
    if (start) Start();
  }
  ~CloudServiceProcess() { Stop(); }
  CloudServiceProcess(const CloudServiceProcess&) = delete;
  CloudServiceProcess& operator=(const CloudServiceProcess&) = delete;

  // Starts it (on its old port when it ran before, so clients keep their address).
  void Start() {
    std::filesystem::create_directories(dataDir_);
    std::vector<std::string> args = {WW_CLOUD_BINARY, "--data-dir", dataDir_, "--port", std::to_string(port_)};
    args.insert(args.end(), flags_.begin(), flags_.end());
    const ListeningProcess started = StartListening(std::move(args), dataDir_ + "/service.out", "the cloud service");
    pid_ = started.pid;
    if (started.pid > 0) port_ = started.port;
  }

  void Kill() { End(SIGKILL); }
  void Stop() { End(SIGTERM); }
  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::string& dataDir() const { return dataDir_; }

 private:
  void End(int signal) { EndProcess(pid_, signal); }

  std::string dataDir_;
  std::vector<std::string> flags_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace testsupport
