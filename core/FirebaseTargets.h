#pragma once
// One par-score entry: the score to beat when `wkt` wickets are down. The
// live match and the world cup judge an innings against a table of them.
#include <optional>
#include <string>
#include <vector>

struct FirebaseTargets {
  int wkt = 0;
  int score = 0;
};

// The par score for `wkt` wickets down: the first entry for that count, else
// the table's last entry. An empty table keeps `current` (logged, naming `tableName`).
int ParScoreFor(const std::vector<FirebaseTargets>& table, int wkt, int current, const char* tableName);

// "150/3,140/4": entries joined by ",", each a score and a wicket count
// joined by "/". nullopt when any entry is malformed or there is none.
std::optional<std::vector<FirebaseTargets>> ParseParScoreTable(const std::string& text);
