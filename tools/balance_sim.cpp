// balance_sim: plays every career sub-level, challenge and world cup match of
// the shipped content many times with three modelled players (skilled,
// typical, beginner) on the rules-only replay, and writes what it found:
//   balance_sim [--assets-dir DIR] [--innings N] [--seed S] [--jobs J]
//               [--table FILE] [--svg FILE] [--title TEXT] [--difficulty FILE]
//               [--suggest-targets FIRST_RATE,LAST_RATE]
// The table goes to standard output too. --suggest-targets prints, for each
// career sub-level, the target at which the typical player wins at a rate
// falling evenly from the first rate to the last along the ladder. --difficulty writes the stars the
// career ladder and the challenge list show (assets/scene/Difficulty.json).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "balance/BalanceContent.h"
#include "balance/BalanceReport.h"
#include "balance/TargetSearch.h"

namespace {

struct Options {
  std::string assets = WW_SOURCE_ASSETS_DIR;
  int innings = 2000;
  std::uint64_t seed = 19;
  int jobs = 4;
  std::string table, svg, difficulty;
  std::string title = "Career win rate by player";
  double firstRate = -1.0, lastRate = -1.0;  // --suggest-targets
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--assets-dir") o.assets = value;
    else if (arg == "--innings") o.innings = std::atoi(value.c_str());
    else if (arg == "--seed") o.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (arg == "--jobs") o.jobs = std::atoi(value.c_str());
    else if (arg == "--table") o.table = value;
    else if (arg == "--svg") o.svg = value;
    else if (arg == "--title") o.title = value;
    else if (arg == "--difficulty") o.difficulty = value;
    else if (arg == "--suggest-targets") std::sscanf(value.c_str(), "%lf,%lf", &o.firstRate, &o.lastRate);
    else return false;
  }
  return argc % 2 == 1 && o.innings > 0 && o.jobs > 0;
}

bool Write(const std::string& path, const std::string& text) {
  if (path.empty()) return true;
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (out) return true;
  std::cerr << "balance_sim: cannot write " << path << "\n";
  return false;
}

void SuggestTargets(const BalanceContent& content, const Options& o) {
  const BalanceSimulator simulator(content.run);
  const PlayerModel typical(PlayerProfile::Typical(), content.run.arrowSpeed);
  const size_t n = content.career.size();
  for (size_t i = 0; i < n; ++i) {
    const BalanceEntry& e = content.career[i];
    const double wanted = o.firstRate + (o.lastRate - o.firstRate) * static_cast<double>(i) / static_cast<double>(std::max<size_t>(1, n - 1));
    const TargetSuggestion s = SuggestTarget(simulator, e, typical, wanted, o.innings, o.seed + i);
    std::printf("%s Target %d -> %d (NeededRuns %d), typical %.0f %% for %.0f %%\n", e.name.c_str(), e.target, s.target,
                s.target - e.start.CurrentScore, 100.0 * s.winRate, 100.0 * wanted);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::cerr << "usage: balance_sim [--assets-dir DIR] [--innings N] [--seed S] [--jobs J] [--table FILE] [--svg FILE] "
                 "[--title TEXT] [--difficulty FILE]\n";
    return 2;
  }
  std::string error;
  const std::optional<BalanceContent> content = BalanceContent::Load(options.assets, error);
  if (!content) {
    std::cerr << "balance_sim: " << error << "\n";
    return 1;
  }
  if (options.firstRate >= 0.0) {
    SuggestTargets(*content, options);
    return 0;
  }
  const auto begin = std::chrono::steady_clock::now();
  const BalanceReport report = BalanceReport::Run(*content, options.innings, options.seed, options.jobs);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const std::string table = report.Table();
  std::cout << table;
  std::printf("\n%d innings a player an entry, arrow at %d degrees a second, %.1f s on %d threads\n", options.innings,
              content->run.arrowSpeed, seconds, options.jobs);
  const bool ok = Write(options.table, table) && Write(options.svg, report.CareerPlotSvg(options.title)) &&
                  Write(options.difficulty, report.DifficultyJson());
  return ok ? 0 : 1;
}
