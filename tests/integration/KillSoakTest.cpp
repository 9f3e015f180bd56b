// The game killed at random moments of play (a ball in flight, a wheel
// turning, a screen opening, a save being written) and started again on the
// same private directory, over and over. After every kill each data file and
// the preferences must read back whole, the progress on disk must be one the
// game really had (coins, power stocks, unlocks and the run total never
// change without the event that causes them) and never older than what the
// game had shown before the kill (the driver answers once what it reports is
// on disk; what the command cut short by the kill did may be lost, or kept).
//
// WW_KILL_SOAK_KILLS sets the number of kills (`make soak` runs 2,000);
// they are shared among parallel players, each on its own directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunningGame.h"
#include "core/DataFileStore.h"
#include "core/DataFileTestSupport.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// What a kill must never lose or invent.
struct Progress {
  int coins = -1;
  std::vector<int> powers;
  int level = 0;
  std::string subLevel;
  int totalRuns = 0;
  bool operator==(const Progress&) const = default;
  std::string Describe() const {
    std::string text = std::to_string(coins) + " coins, level " + std::to_string(level) + subLevel + ", " +
                       std::to_string(totalRuns) + " runs, powers";
    for (int p : powers) text += " " + std::to_string(p);
    return text;
  }
};

// What one command cut short by a kill may have added on disk beyond what
// was last shown: a ball (at most a six under DoubleUp), the end of a match
// (its reward of coins and a power, the next sub-level).
constexpr int kMostRunsOfABall = 12;
constexpr int kMostCoinsOfAReward = 100;
const char* const kDataFiles[] = {"UserData.xml", "GameData.xml", "WheelData.xml",
                                  "TournamentData.xml", "TournamentPointData.xml", "ChallengeData.xml"};

Progress FromAnswers(const json& state, const json& prefs) {
  Progress p;
  const json& profile = state["profile"];
  p.coins = profile.value("CoinBalance", -1);
  for (const json& power : profile["powers"]) p.powers.push_back(power.value("count", -1));
  p.level = profile.value("UserLevel", 0);
  p.subLevel = profile.value("UserSubLevel", "");
  p.totalRuns = prefs["prefs"].value("Prefs_PlayerStates_TotalRun", 0);
  return p;
}

// The files as the next start reads them; a fault is described in `fault`.
// A file that is missing with no last good copy was never made (a kill
// during the first start): the next start makes it from its template.
std::optional<Progress> FromDisk(const std::string& dir, std::string& fault) {
  for (const char* name : kDataFiles) {
    if (!fs::exists(dir + "/" + name) && fs::exists(dir + "/" + name + ".bak")) {
      fault = std::string(name) + " is missing beside its last good copy";
      return std::nullopt;
    }
    for (const std::string& file : {std::string(name), std::string(name) + ".bak"}) {
      if (!fs::exists(dir + "/" + file)) continue;
      if (!DataFileStore::Decode(datafiletest::ReadFile(dir + "/" + file), name, fault)) {
        fault = file + ": " + fault;
        return std::nullopt;
      }
    }
  }
  const bool noPrefsYet = !fs::exists(dir + "/prefs.json") && !fs::exists(dir + "/prefs.json.bak");
  const json prefs = noPrefsYet ? json::object() : json::parse(datafiletest::ReadFile(dir + "/prefs.json"), nullptr, false);
  if (!prefs.is_object()) {
    fault = "prefs.json is not a JSON object";
    return std::nullopt;
  }
  auto profile = DataFileStore::Decode(datafiletest::ReadFile(dir + "/UserData.xml"), "UserData.xml", fault);
  if (!profile) {
    fault = "UserData.xml has not been made yet";
    return Progress{};
  }
  const pugi::xml_node root = profile->document_element();
  Progress p;
  p.coins = root.child("CoinValue").attribute("value").as_int(-1);
  for (const pugi::xpath_node& power : profile->select_nodes("//Power")) p.powers.push_back(power.node().attribute("value").as_int(-1));
  p.level = root.child("UserLevel").attribute("value").as_int(0);
  p.subLevel = root.child("UserSubLevel").attribute("value").value();
  p.totalRuns = prefs.contains("Prefs_PlayerStates_TotalRun") ? prefs["Prefs_PlayerStates_TotalRun"].value("v", 0) : 0;
  return p;
}

bool OnStack(const json& state, const char* panel) {
  for (const json& name : state["screens"]) {
    if (name == panel) return true;
  }
  return false;
}

struct Seen {
  Clock::time_point at;
  Progress progress;
};

struct Tally {
  std::atomic<int> kills{0};
  std::atomic<int> balls{0};
  std::atomic<int> midCommand{0};  // kills that landed while the game was running a command
  std::mutex mutex;
  std::vector<std::string> faults;
  void Fault(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex);
    if (faults.size() < 20) faults.push_back(what);
  }
};

// One player on one directory: start, play, be killed, check, again.
class Player {
 public:
  Player(int id, int kills, Tally& tally) : id_(id), kills_(kills), tally_(tally), random_(7919u * id + 1) {
    dir_ = testsupport::MakeTempDir("ww-soak-");
    testsupport::MakeReturningPlayer(dir_);
  }
  ~Player() { fs::remove_all(dir_); }

  void Run() {
    for (int k = 0; k < kills_; ++k) {
      if (!PlayUntilKilled()) return;
      ++tally_.kills;
      if (!Check()) return;
    }
  }

 private:
  bool PlayUntilKilled() {
    history_.clear();
    runninggame::RunningGame game({"--headless", "--automation", "--data-dir", dir_, "--seed", std::to_string(id_)}, {}, true);
    if (!game.started()) return Fail("the game did not start");
    // One kill in five falls in the start-up (the files being read, repaired
    // or made); the others anywhere in the first three seconds of play.
    const bool inStartUp = std::uniform_int_distribution<int>(0, 4)(random_) == 0;
    const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, inStartUp ? 800 : 3000)(random_));
    const auto spawned = Clock::now();
    std::atomic<bool> inCommand{false};
    std::atomic<bool> killed{false};
    std::atomic<bool> answered{false};
    std::thread killer([&] {
      if (!inStartUp) {
        while (!answered && Clock::now() - spawned < std::chrono::seconds(60)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      std::this_thread::sleep_for(delay);
      if (inCommand) ++tally_.midCommand;
      killed = true;
      game.Signal(SIGKILL);
    });
    const auto ask = [&](const std::string& command) {
      inCommand = true;
      game.Send(command);
      std::string line = game.Answer(120);
      inCommand = false;
      return line.empty() ? json() : json::parse(line, nullptr, false);
    };
    while (!killed) {
      const json state = ask("state");
      const json prefs = ask("prefs");
      if (!state.is_object() || !prefs.is_object()) break;  // killed mid-answer
      history_.push_back({Clock::now(), FromAnswers(state["state"], prefs)});
      answered = true;
      ask(NextMove(state["state"]));
    }
    killer.join();
    game.Kill();
    return true;
  }

  // A player's next touch: through the menus into the latest sub-level, and
  // a tap at a random moment of every turning wheel.
  std::string NextMove(const json& state) {
    if (OnStack(state, "LevelCompleteScreen")) return "press Canvas/LevelCompleteScreen/Btn-Next";
    if (OnStack(state, "MatchInfoScreen")) return "press Canvas/MatchInfoScreen/Btn-OK";
    if (!OnStack(state, "EpisodeScreen")) return "press Canvas/MainBG/Btn-Career";
    if (!OnStack(state, "GamePlayCanvas")) {
      const json& profile = state["profile"];
      return "press Canvas/EpisodeScreen/LevelContainer/Level-" + std::to_string(profile.value("UserLevel", 1)) + "/" +
             profile.value("UserSubLevel", "a");
    }
    if (state["delivery"].value("BtnStart", false)) return "press BtnStart";
    if (state["wheel"].value("isTurning", false) && state["wheel"].value("turningFor", 0.0) > 1.2) {
      ++tally_.balls;
      return "tap";
    }
    std::uniform_real_distribution<double> wait(0.1, 0.9);
    return "wait " + std::to_string(wait(random_)).substr(0, 4);
  }

  bool Check() {
    std::string fault;
    const std::optional<Progress> disk = FromDisk(dir_, fault);
    if (!disk) return Fail("after kill " + std::to_string(tally_.kills) + ": " + fault);
    if (history_.empty()) return true;  // killed before the first answer: nothing shown to compare with
    if (disk->coins < 0) return Fail("the profile went missing after the game had shown it");
    const Progress& shown = history_.back().progress;
    if (*disk == shown) return true;
    const std::string both = ": the disk has " + disk->Describe() + ", the game last showed " + shown.Describe();
    if (disk->totalRuns < shown.totalRuns || disk->coins < shown.coins || Unlocked(*disk) < Unlocked(shown)) {
      return Fail("progress went back" + both);
    }
    int morePowers = 0;
    for (size_t i = 0; i < disk->powers.size() && i < shown.powers.size(); ++i) {
      if (disk->powers[i] < shown.powers[i]) return Fail("a power stock went down" + both);
      morePowers += disk->powers[i] - shown.powers[i];
    }
    if (disk->totalRuns - shown.totalRuns > kMostRunsOfABall || disk->coins - shown.coins > kMostCoinsOfAReward ||
        morePowers > 1 || Unlocked(*disk) - Unlocked(shown) > 1 || disk->powers.size() != shown.powers.size()) {
      return Fail("more changed than one cut-short command can explain" + both);
    }
    return true;
  }

  // Sub-levels unlocked, counted along the career.
  static int Unlocked(const Progress& p) { return p.level * 3 + (p.subLevel.empty() ? 0 : p.subLevel[0] - 'a'); }

  bool Fail(const std::string& what) {
    tally_.Fault("player " + std::to_string(id_) + ": " + what);
    return false;
  }

  int id_;
  int kills_;
  Tally& tally_;
  std::mt19937 random_;
  std::string dir_;
  std::vector<Seen> history_;
};

TEST(KillSoakTest, KillsAtRandomMomentsOfPlayNeverDamageAFileNorLoseSettledProgress) {
  datafiletest::ScopedKey key{datafiletest::PackagedKey()};
  // A command written to a game just killed must fail, not end this test.
  const auto previousPipe = std::signal(SIGPIPE, SIG_IGN);
  const char* wanted = std::getenv("WW_KILL_SOAK_KILLS");
  const int kills = wanted != nullptr ? std::max(1, std::atoi(wanted)) : 40;
  const int players = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8);
  Tally tally;
  const auto started = Clock::now();
  {
    std::vector<std::unique_ptr<Player>> team;
    for (int i = 0; i < players; ++i) team.push_back(std::make_unique<Player>(i + 1, (kills + players - 1 - i) / players, tally));
    std::vector<std::thread> threads;
    for (auto& player : team) threads.emplace_back([&player] { player->Run(); });
    for (auto& thread : threads) thread.join();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf("kill soak: %d kills (%d in the middle of a command) over %d balls by %d players in %.0f s\n",
              tally.kills.load(), tally.midCommand.load(), tally.balls.load(), players, seconds);
  std::signal(SIGPIPE, previousPipe);
  for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(tally.kills.load(), kills);
  EXPECT_GT(tally.balls.load(), 0);
}

}  // namespace
