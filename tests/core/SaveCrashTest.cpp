// Kills a process that saves the profile in a loop at random moments and
// checks, every time, that the stored profile is a whole document holding
// either the last completed save or the one in flight.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "DataFileTestSupport.h"
#include "core/DataEncryptor.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The saving child with its stdout on a pipe; killed and reaped on destruction.
class SaveLoop {
 public:
  SaveLoop(const std::string& dataDir, const std::string& assetsDir) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string program = std::string(WW_TOOLS_DIR) + "/save_loop";
    std::vector<std::string> args = {program, "--data-dir", dataDir, "--assets-dir", assetsDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~SaveLoop() {
    Kill();
    if (out_ >= 0) ::close(out_);
  }
  SaveLoop(const SaveLoop&) = delete;
  SaveLoop& operator=(const SaveLoop&) = delete;

  bool started() const { return pid_ > 0 && out_ >= 0; }

  // Reads output until `saves` more "saved" lines arrived (or the output ends);
  // false on a stall.
  bool WaitForSaves(int saves) {
    while (saves > 0) {
      const int before = seen_;
      if (!ReadSome()) return eof_;
      saves -= seen_ - before;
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

  std::optional<long> lastSaved() const { return lastSaved_; }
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
      if (line.rfind("saved ", 0) == 0) {
        lastSaved_ = std::stol(line.substr(6));
        ++seen_;
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;  // an unfinished line
  std::optional<long> lastSaved_;
  int seen_ = 0;
  bool eof_ = false;
};

// The coin value of a stored copy, or a description of why it is unreadable.
struct StoredCopy {
  std::optional<long> coins;
  std::string problem;
};

StoredCopy Inspect(const std::string& bytes) {
  if (bytes.empty()) return {std::nullopt, "empty"};
  std::string plain;
  bool wasBase64 = false;
  if (!DataEncryptor::TryDecrypt(bytes, plain, wasBase64)) return {std::nullopt, "does not decrypt"};
  pugi::xml_document doc;
  if (!doc.load_string(plain.c_str())) return {std::nullopt, "does not parse"};
  pugi::xml_attribute value = doc.document_element().child("CoinValue").attribute("value");
  if (!value) return {std::nullopt, "has no CoinValue"};
  return {value.as_llong(), ""};
}

TEST(SaveCrashTest, AKillAtAnyMomentLeavesTheOldOrTheNewProfile) {
  datafiletest::ScopedKey key{datafiletest::PackagedKey()};
  datafiletest::TempAssets assets;
  assets.WriteTemplate("DataFiles/UserData", "<UserData>\n\t<CoinValue value=\"0\" />\n</UserData>\n");
  const std::string dataDir = testsupport::MakeTempDir("ww-crash-");
  const std::string primary = dataDir + "/UserData.xml";

  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> savesBeforeKill(0, 6);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  // Each run continues from what the last one left, as a player restarting
  // the game does; so every run also proves the previous kill left a loadable profile.
  std::optional<long> stored;  // none until the first run created the file
  const auto deadline = Clock::now() + std::chrono::seconds(50);
  int runs = 0;
  int killsMidSave = 0;
  for (; runs < 200 && Clock::now() < deadline; ++runs) {
    SCOPED_TRACE("run " + std::to_string(runs));
    SaveLoop loop(dataDir, assets.dir());
    ASSERT_TRUE(loop.started());
    ASSERT_TRUE(loop.WaitForSaves(savesBeforeKill(rng))) << "the save loop stalled";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ASSERT_FALSE(loop.exitedEarly()) << "the save loop died by itself";
    loop.Kill();

    // Before the first completed save of this run, "old" is what the last
    // run left (the template's 0 at first).
    const long old = loop.lastSaved().value_or(stored.value_or(0));
    const long inFlight = old + 1;
    const std::string bytes = datafiletest::ReadFile(primary);
    if (!stored && !loop.lastSaved() && !std::filesystem::exists(primary)) continue;  // killed before the first run made it
    const StoredCopy copy = Inspect(bytes);
    ASSERT_TRUE(copy.coins.has_value()) << "the profile " << copy.problem;
    EXPECT_TRUE(*copy.coins == old || *copy.coins == inFlight)
        << "holds " << *copy.coins << ", expected " << old << " or " << inFlight;
    killsMidSave += *copy.coins == inFlight ? 1 : 0;
    stored = copy.coins;

    const StoredCopy backup = Inspect(datafiletest::ReadFile(primary + ".bak"));
    ASSERT_TRUE(backup.coins.has_value()) << "the last good copy " << backup.problem;
    EXPECT_TRUE(*backup.coins == *stored || *backup.coins == *stored + 1);
    if (HasFatalFailure() || HasFailure()) break;
  }
  EXPECT_GE(runs, 50) << "too few runs to mean anything";
  EXPECT_TRUE(stored.has_value());
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  RecordProperty("runs", runs);
  RecordProperty("killsMidSave", killsMidSave);
}

}  // namespace
