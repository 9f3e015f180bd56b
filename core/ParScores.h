#pragma once
// The par-score (rain-rule) tables of the world cup and the live match: a
// list of FirebaseTargets, written "score/wickets,score/wickets,..." in the
// data, and the rule that gives the score to beat for the wickets down.
#include <string>
#include <string_view>
#include <vector>

#include "core/FirebaseTargets.h"

// Reads "score/wkt" entries separated by ",", in the order given. False
// (and `table` untouched) when the text is empty or any entry is not two
// whole numbers joined by "/".
bool ParseParScores(std::string_view text, std::vector<FirebaseTargets>& table);

// The par score for `wkt` wickets down: the first entry for that count, else
// the table's last entry. An empty table keeps `current` (logged with
// `tableName`).
int ParScoreFor(const std::vector<FirebaseTargets>& table, int wkt, int current, std::string_view tableName);
