// Wall time of starting the game as a process, beside its floor: a program
// that only reads, decrypts and parses the six data files (read_data_files).
//
//  - BM_FloorStart / BM_FloorFirstStart: the floor, on existing data files
//    and on an empty directory (the files made from their templates).
//  - BM_HeadlessStart / BM_HeadlessFirstStart: from starting the program
//    with --headless --automation (an existing or an empty data directory)
//    to its answer after the first frame of the main menu (`wait` of one
//    frame): the menu has started and takes touches. `libraries` counts the
//    shared libraries the process has mapped then.
//  - BM_WindowFirstFrame: a windowed run (SDL's offscreen video driver and
//    silent dummy sound device) of one frame, from start to exit, beside
//    BM_WindowFloor: open_window, which opens the same window, context and
//    sound device, swaps one cleared frame and closes them.
//
// Each reports the minimum and the median of its runs (the machine may be
// busy with other work; the minimum is the figure to compare).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>


namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string FreshDir() {
  std::random_device rd;
  const fs::path path = fs::temp_directory_path() / ("ww-start-bench-" + std::to_string(rd()));
  fs::create_directories(path);
  return path.string();
}

class TempDir {
 public:
  TempDir() : path_(FreshDir()) {}
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  void Empty() const {
    for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
  }

 private:
  std::string path_;
};

std::string GameBinary() {
  const char* overridden = std::getenv("WW_BENCH_GAME");
  return overridden != nullptr ? overridden : WW_GAME_BINARY;
}

// A program started on `dir` and timed to its first line of output.
struct Launch {
  std::string binary;
  std::vector<std::string> args;
  std::string command;  // sent first; empty: the program speaks unasked
};

// A program as a child process with pipes on its standard input and output.
class GameProcess {
 public:
  GameProcess(const Launch& launch, const std::vector<std::string>& env) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      close(toChild[1]);
      close(fromChild[0]);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(launch.binary.c_str()));
      for (const std::string& a : launch.args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(launch.binary.c_str(), argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~GameProcess() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    Wait();
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Send(const std::string& line) {
    const std::string text = line + "\n";
    return in_ >= 0 && write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  // One line of the game's answers; empty at the end of its output.
  std::string ReadLine() {
    std::string line;
    char c = 0;
    while (out_ >= 0 && read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The shared libraries the process has mapped now.
  int MappedLibraries() const {
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
      const size_t slash = line.find('/');
      if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) libraries.insert(line.substr(slash));
    }
    return static_cast<int>(libraries.size());
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

struct Samples {
  std::vector<double> ms;
  void Add(Clock::duration d) { ms.push_back(std::chrono::duration<double, std::milli>(d).count()); }
  void Report(benchmark::State& state) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["min_ms"] = ms.front();
    state.counters["median_ms"] = ms[ms.size() / 2];
  }
};

Launch Game(const std::string& dir) {
  return {GameBinary(), {"--headless", "--automation", "--data-dir", dir, "--seed", "1"}, "wait 0.0167"};
}

Launch Floor(const std::string& dir) {
  return {WW_FLOOR_BINARY, {"--data-dir", dir, "--assets-dir", WW_ASSETS_DIR}, ""};
}

void TimeStarts(benchmark::State& state, Launch (*launch)(const std::string&), bool firstStart) {
  TempDir dir;
  Samples samples;
  int libraries = 0;
  if (!firstStart) {
    GameProcess first(launch(dir.path()), {});
    first.Send("quit");
  }
  for (auto _ : state) {
    if (firstStart) dir.Empty();
    const Launch what = launch(dir.path());
    const auto start = Clock::now();
    GameProcess process(what, {});
    if (!what.command.empty()) process.Send(what.command);
    const std::string answer = process.ReadLine();
    const auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    samples.Add(took);
    libraries = process.MappedLibraries();
    process.Send("quit");
    if (process.Wait() != 0 || answer.empty() || answer.find("\"ok\":false") != std::string::npos) {
      state.SkipWithError("the program did not start");
      break;
    }
  }
  samples.Report(state);
  state.counters["libraries"] = libraries;
}

void BM_FloorStart(benchmark::State& state) { TimeStarts(state, &Floor, false); }
BENCHMARK(BM_FloorStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_HeadlessStart(benchmark::State& state) { TimeStarts(state, &Game, false); }
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_FloorFirstStart(benchmark::State& state) { TimeStarts(state, &Floor, true); }
BENCHMARK(BM_FloorFirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_HeadlessFirstStart(benchmark::State& state) { TimeStarts(state, &Game, true); }
BENCHMARK(BM_HeadlessFirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// One frame in a window, from start to exit, on a data directory made once.
void TimeWindow(benchmark::State& state, const std::vector<std::string>& command) {
  TempDir dir;
  Samples samples;
  Launch window{command.front(), {command.begin() + 1, command.end()}, ""};
  for (std::string& arg : window.args) {
    if (arg == "DIR") arg = dir.path();
  }
  const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  {
    GameProcess first(window, env);  // the first start's files, made once
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    GameProcess game(window, env);
    const int exitCode = game.Wait();
    const auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    samples.Add(took);
    if (exitCode != 0) {
      state.SkipWithError("the windowed program failed");
      break;
    }
  }
  samples.Report(state);
}

void BM_WindowFloor(benchmark::State& state) { TimeWindow(state, {WW_WINDOW_FLOOR_BINARY}); }
BENCHMARK(BM_WindowFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_WindowFirstFrame(benchmark::State& state) {
  TimeWindow(state, {GameBinary(), "--data-dir", "DIR", "--seed", "1", "--frames", "1"});
}
BENCHMARK(BM_WindowFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace
