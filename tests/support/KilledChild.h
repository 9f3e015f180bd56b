#pragma once
// A child program that reports its progress on standard output, one
// "<word> <n>" line per step done (the data files' "saved 12", the shop's
// "bought 3"), and is killed with SIGKILL at the moment a test chooses, so
// the test can check what it left on disk. Killed and reaped on destruction.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class KilledChild {
 public:
  KilledChild(std::vector<std::string> args, std::string word) : word_(std::move(word) + " ") {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~KilledChild() {
    Kill();
    if (out_ >= 0) ::close(out_);
  }
  KilledChild(const KilledChild&) = delete;
  KilledChild& operator=(const KilledChild&) = delete;

  bool started() const { return pid_ > 0 && out_ >= 0; }

  // Reads output until `steps` more progress lines arrived (or the output
  // ends); false on a stall.
  bool WaitForSteps(int steps) {
    while (steps > 0) {
      const int before = seen_;
      if (!ReadSome()) return eof_;
      steps -= seen_ - before;
      if (eof_) return true;
    }
    return true;
  }

  // SIGKILL, then drain what it printed before dying.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    while (!eof_ && ReadSome()) {
    }
  }

  // The number of the last step it reported done.
  std::optional<long> lastStep() const { return last_; }
  int steps() const { return seen_; }
  bool exitedEarly() const { return eof_ && pid_ > 0; }

 private:
  bool ReadSome() {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return false;
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) {
      eof_ = true;
      return true;
    }
    pending_.append(buf, static_cast<size_t>(n));
    for (size_t nl; (nl = pending_.find('\n')) != std::string::npos; pending_.erase(0, nl + 1)) {
      const std::string line = pending_.substr(0, nl);
      if (line.rfind(word_, 0) == 0) {
        last_ = std::stol(line.substr(word_.size()));
        ++seen_;
      }
    }
    return true;
  }

  std::string word_;
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;  // an unfinished line
  std::optional<long> last_;
  int seen_ = 0;
  bool eof_ = false;
};

}  // namespace testsupport
