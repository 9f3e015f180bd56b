#pragma once
// SocialStandInProcess: the real stand-in social service, started on a free
// loopback port over a players file written by the test, and stopped with it.
#include <signal.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ListeningProcess.h"

namespace testsupport {

class SocialStandInProcess {
 public:
  static constexpr const char* kAppId = "wicketwheel-test";

  // `players` is the file's content; its pictures' files are relative to `dir`.
  SocialStandInProcess(const std::string& dir, const nlohmann::json& players) : dir_(dir) {
    const std::string data = dir_ + "/standin-players.json";
    std::ofstream(data) << players.dump(1);
    const ListeningProcess started =
        StartListening({WW_SOCIAL_STANDIN_BINARY, "--data", data, "--port", "0"}, dir_ + "/standin.out", "the social stand-in");
    pid_ = started.pid;
    port_ = started.port;
  }
  ~SocialStandInProcess() { EndProcess(pid_, SIGTERM); }
  SocialStandInProcess(const SocialStandInProcess&) = delete;
  SocialStandInProcess& operator=(const SocialStandInProcess&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
