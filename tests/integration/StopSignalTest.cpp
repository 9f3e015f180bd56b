// SIGTERM and SIGINT end the real game cleanly, in the automation driver
// while it waits for a command and in a window, with the pending saves
// written first.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The game with its standard input and output on pipes that stay open.
class RunningGame {
 public:
  RunningGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> all = {WW_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = env;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, WW_GAME_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~RunningGame() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(in_);
    ::close(out_);
  }
  bool started() const { return pid_ > 0; }
  void Send(const std::string& line) { (void)!::write(in_, (line + "\n").data(), line.size() + 1); }
  // One answer line, or "" after `seconds`.
  std::string Answer(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    std::string line;
    char c = 0;
    while (Clock::now() < deadline) {
      pollfd ready{out_, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      if (::read(out_, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return "";
  }
  // The exit status once the game ended by itself within `seconds`; -1 if it did not.
  int WaitForExit(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  void Signal(int sig) { ::kill(pid_, sig); }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

class StopSignalTest : public ::testing::TestWithParam<int> {
 protected:
  ~StopSignalTest() override { std::filesystem::remove_all(dir_); }
  std::string dir_ = testsupport::MakeTempDir("ww-signal-");
};

TEST_P(StopSignalTest, TheDriverWaitingForACommandEndsCleanlyAndTheNameIsSaved) {
  testsupport::MakeReturningPlayer(dir_);
  RunningGame game({"--headless", "--automation", "--data-dir", dir_, "--seed", "1"}, {});
  ASSERT_TRUE(game.started());
  game.Send("wait 0.5");
  ASSERT_NE(game.Answer(30), "") << "the game answered its first command";
  game.Signal(GetParam());
  EXPECT_EQ(game.WaitForExit(10), 0) << "ended by itself, with its normal exit code";
  engine::EngineConfig config;
  config.dataDirectory = dir_;
  config.assetsDirectory = WW_ASSETS_DIR;
  engine::Engine after(config);
  EXPECT_EQ(after.prefs().GetString("PlayerName"), testsupport::kReturningName);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/UserData.xml"));
}

TEST_P(StopSignalTest, AWindowedGameEndsCleanly) {
  testsupport::MakeReturningPlayer(dir_);
  RunningGame game({"--data-dir", dir_, "--seed", "1"},
                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(game.started());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  game.Signal(GetParam());
  EXPECT_EQ(game.WaitForExit(10), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& signal) { return signal.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

}  // namespace
