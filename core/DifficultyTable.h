#pragma once
// DifficultyTable: how hard each career sub-level and each challenge is, in
// stars from 1 (easy) to 5 (hard), as the balance simulator measured it for
// the typical player (assets/scene/Difficulty.json, written by balance_sim
// --difficulty). The career ladder and the challenge list show them.
#include <map>
#include <optional>
#include <string>

class DifficultyTable {
 public:
  static constexpr const char* kResourcePath = "scene/Difficulty";
  static constexpr int kMostStars = 5;

  // nullopt with `error` (naming the field) when the text is not JSON or a
  // star count is not a whole number from 1 to 5.
  static std::optional<DifficultyTable> Parse(const std::string& jsonText, std::string& error);
  // The table in a file (the shipped one is assets/<kResourcePath>.json), for tools and tests.
  static std::optional<DifficultyTable> ReadFile(const std::string& path, std::string& error);
  // The shipped table; an empty one (and an error in the log) when it is missing or damaged.
  static DifficultyTable LoadShipped();

  // 0 when the table has no figure for it.
  int CareerStars(int level, const std::string& subLevel) const;
  int ChallengeStars(int level) const;
  // "★★★☆☆" for 3; "" for 0.
  static std::string StarsText(int stars);

 private:
  std::map<std::string, int> career_;  // by "1a"
  std::map<int, int> challenges_;
};
