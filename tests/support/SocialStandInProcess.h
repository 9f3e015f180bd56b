#pragma once
// SocialStandInProcess: the real stand-in social service, started on a free
// loopback port over a players file written by the test, and stopped with it.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace testsupport {

class SocialStandInProcess {
 public:
  static constexpr const char* kAppId = "wicketwheel-test";

  // `players` is the file's content; its pictures' files are relative to `dir`.
  SocialStandInProcess(const std::string& dir, const nlohmann::json& players) : dir_(dir) {
    const std::string data = dir_ + "/standin-players.json";
    std::ofstream(data) << players.dump(1);
    const std::string out = dir_ + "/standin.out";
    std::remove(out.c_str());  // an earlier stand-in's address must not be read as this one's
    std::vector<std::string> args = {WW_SOCIAL_STANDIN_BINARY, "--data", data, "--port", "0"};
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that dies takes its service with it
      FILE* log = std::freopen(out.c_str(), "w", stdout);
      (void)log;
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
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
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the social stand-in did not start (" << out << ")";
  }
  ~SocialStandInProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  SocialStandInProcess(const SocialStandInProcess&) = delete;
  SocialStandInProcess& operator=(const SocialStandInProcess&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
