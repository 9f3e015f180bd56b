#pragma once
// StartListening: a service binary of the tests started as a child process
// with its output in a file, waited for until it prints the loopback address
// it listens on; EndProcess stops it. The child dies with the test, so a
// test that crashes or is timed out leaves no service behind.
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

namespace testsupport {

struct ListeningProcess {
  pid_t pid = -1;  // -1: it did not start
  int port = 0;
};

// `args[0]` is the binary; `what` names it in the failure when it does not start.
inline ListeningProcess StartListening(std::vector<std::string> args, const std::string& outFile, const std::string& what) {
  std::remove(outFile.c_str());  // an earlier run's address must not be read as this one's
  ListeningProcess started;
  started.pid = fork();
  if (started.pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    FILE* log = std::freopen(outFile.c_str(), "w", stdout);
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
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch match;
    const std::string s = text.str();
    if (std::regex_search(s, match, listening)) {
      started.port = std::stoi(match[1]);
      return started;
    }
    if (waitpid(started.pid, nullptr, WNOHANG) == started.pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (started.pid > 0 && waitpid(started.pid, nullptr, WNOHANG) == 0) {  // hung: not left running
    kill(started.pid, SIGKILL);
    waitpid(started.pid, nullptr, 0);
  }
  ADD_FAILURE() << what << " did not start (" << outFile << ")";
  return {-1, 0};
}

// Sends `signal` and waits for the process to end; `pid` is -1 afterwards.
inline void EndProcess(pid_t& pid, int signal) {
  if (pid <= 0) return;
  kill(pid, signal);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace testsupport
