#pragma once
// Runs the real game binary with commands on its standard input and
// collects its answers, exit code and log.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestEngine.h"

namespace gameprocess {

struct Result {
  int exitCode = -1;
  std::vector<nlohmann::json> answers;  // one per answered command
  std::string log;                      // standard error
};

inline std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A hung game fails the test after a minute instead of hanging it.
// `shellPrefix` runs in the shell first (such as "ulimit -f 8;").
inline Result Run(const std::vector<std::string>& args, const std::vector<std::string>& commands,
                  const std::string& shellPrefix = "") {
  const std::filesystem::path io = testsupport::MakeTempDir("ww-process-");
  {
    std::ofstream in(io / "in.txt");
    for (const std::string& command : commands) in << command << '\n';
  }
  std::string line = shellPrefix + "timeout 60 " + Quote(WW_GAME_BINARY);
  for (const std::string& arg : args) line += " " + Quote(arg);
  line += " < " + Quote((io / "in.txt").string()) + " > " + Quote((io / "out.txt").string()) + " 2> " +
          Quote((io / "err.txt").string());
  const int status = std::system(line.c_str());
  Result result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream out(ReadAll(io / "out.txt"));
  for (std::string answer; std::getline(out, answer);) {
    result.answers.push_back(nlohmann::json::parse(answer, nullptr, false));
  }
  result.log = ReadAll(io / "err.txt");
  std::error_code ec;
  std::filesystem::remove_all(io, ec);
  return result;
}

inline std::vector<std::string> HeadlessArgs(const std::string& dataDir) {
  return {"--headless", "--automation", "--data-dir", dataDir, "--seed", "1"};
}

}  // namespace gameprocess
