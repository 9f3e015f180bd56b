#pragma once
// One team's world cup standing. `point` is the ranking key and may be
// negative (a team without a point sinks by 2 with each loss); the table
// shows it as 0 then.
#include <string>

struct PointTableStructure {
  std::string teamName;
  int point = 0;
  int MatchPlayed = 0;
  int MatchLost = 0;
  int MatchWon = 0;
};
