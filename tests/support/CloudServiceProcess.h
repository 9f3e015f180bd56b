#pragma once
// CloudServiceProcess: the real cloud service binary, started on a free
// loopback port over a data folder (SQLite) or a PostgreSQL connection
// string, for tests that talk to it the way the game does. It can be killed
// hard (SIGKILL) and started again on the same store.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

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
    const std::string out = dataDir_ + "/service.out";
    std::remove(out.c_str());
    std::vector<std::string> args = {WW_CLOUD_BINARY, "--data-dir", dataDir_, "--port", std::to_string(port_)};
    args.insert(args.end(), flags_.begin(), flags_.end());
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that dies (or is timed out) takes its service with it
      FILE* log = std::freopen(out.c_str(), "w", stdout);
      (void)log;
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream in(out);
      std::stringstream text;
      text << in.rdbuf();
      std::smatch match;
      const std::string s = text.str();
      if (std::regex_search(s, match, listening)) {
        port_ = std::stoi(match[1]);
        return;
      }
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the cloud service did not start (" << out << ")";
  }

  void Kill() { End(SIGKILL); }
  void Stop() { End(SIGTERM); }
  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::string& dataDir() const { return dataDir_; }

 private:
  void End(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  std::string dataDir_;
  std::vector<std::string> flags_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace testsupport
