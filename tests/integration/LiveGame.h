#pragma once
// LiveGame: the real game binary running under the automation driver, talked
// to one command at a time, so a test can read the state and decide its next
// touch. A command that gets no answer in time fails the test instead of
// hanging it, and the game is always ended when the test is.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace livegame {

class LiveGame {
 public:
  static constexpr int kAnswerTimeoutMs = 120000;  // a sanitizer build is slow

  LiveGame(const std::string& dataDir, const std::vector<std::string>& extraArgs) {
    logFile_ = dataDir + ".log";
    std::vector<std::string> args = {WW_GAME_BINARY, "--headless", "--automation", "--data-dir", dataDir};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    Spawn(args);
  }
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;

  // Ends the game with "quit"; a game that does not end cleanly (a crash, a
  // sanitizer report at exit) fails the test.
  ~LiveGame() {
    if (pid_ > 0) {
      const bool wasAlive = alive_;
      if (toGame_ >= 0) Send("quit");
      Close(toGame_);
      int status = 0;
      if (!WaitForExit(30000, status)) {
        ADD_FAILURE() << "the game did not end after quit" << Tail();
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      } else if (wasAlive) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game ended badly" << Tail();
      }
    }
    Close(fromGame_);
    std::error_code ec;
    std::filesystem::remove(logFile_, ec);
  }

  // Kills the game at once (SIGKILL), as a phone kills an app: nothing of
  // it runs after this, not even the end of the frame it was in.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    alive_ = false;
    Close(toGame_);
  }

  // Runs one command; a failed command (no answer, "ok" false) is reported
  // with the command, and the answer is returned either way.
  nlohmann::json Do(const std::string& command) {
    nlohmann::json answer = Ask(command);
    EXPECT_TRUE(answer.value("ok", false)) << command << " -> " << answer.dump() << Tail();
    return answer;
  }
  nlohmann::json State() { return Do("state")["state"]; }
  bool Press(const std::string& path) { return Do("press " + path).value("taken", false); }
  void Wait(double seconds) { Do("wait " + Seconds(seconds)); }

  // The answer as it came, without judging it.
  nlohmann::json Ask(const std::string& command) {
    if (!alive_) return nlohmann::json{{"ok", false}, {"error", "the game is not running"}};
    Send(command);
    std::string line;
    if (!ReadLine(line)) {
      alive_ = false;
      return nlohmann::json{{"ok", false}, {"error", "no answer from the game"}};
    }
    return nlohmann::json::parse(line, nullptr, false);
  }

  static std::string Seconds(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", seconds < 0.0 ? 0.0 : seconds);
    return text;
  }

 private:
  void Spawn(const std::vector<std::string>& args) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      const int err = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) dup2(err, STDERR_FILENO);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    alive_ = pid_ > 0;
    signal(SIGPIPE, SIG_IGN);  // a game that died must fail the test, not kill it
  }

  void Send(const std::string& command) {
    const std::string line = command + "\n";
    size_t done = 0;
    while (done < line.size()) {
      const ssize_t n = write(toGame_, line.data() + done, line.size() - done);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        alive_ = false;
        return;
      }
      done += static_cast<size_t>(n);
    }
  }

  bool ReadLine(std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    for (;;) {
      const size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd fd{fromGame_, POLLIN, 0};
      const int ready = poll(&fd, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      char chunk[65536];
      const ssize_t n = read(fromGame_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  bool WaitForExit(int timeoutMs, int& status) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) return true;
      usleep(10000);
    }
    return false;
  }

  std::string Tail() const {
    const std::string log = gameprocess::ReadAll(logFile_);
    return "\n--- game log (end) ---\n" + log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  }

  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }

  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  bool alive_ = false;
  std::string buffer_;
  std::string logFile_;
};

}  // namespace livegame
