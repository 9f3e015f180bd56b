// balance_sim: plays every career sub-level, challenge and world cup match of
// the shipped content many times with three modelled players (skilled,
// typical, beginner) on the rules-only replay, and writes what it found:
//   balance_sim [--assets-dir DIR] [--innings N] [--seed S] [--jobs J]
//               [--table FILE] [--svg FILE] [--title TEXT] [--difficulty FILE]
// The table goes to standard output too. --difficulty writes the stars the
// career ladder and the challenge list show (assets/scene/Difficulty.json).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "balance/BalanceContent.h"
#include "balance/BalanceReport.h"

namespace {

struct Options {
  std::string assets = WW_SOURCE_ASSETS_DIR;
  int innings = 2000;
  std::uint64_t seed = 19;
  int jobs = 4;
  std::string table, svg, difficulty;
  std::string title = "Career win rate by player";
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
