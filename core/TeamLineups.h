#pragma once
// The teams' batting line-ups and the opponents' team codes, configured in
// the scene table TeamLineups.json:
//   {"teams": [{"TeamName": "IND", "playernames": ["...", ...]}, ...],
//    "teamSelectionNames": ["AUS", ...]}
#include <string>
#include <vector>

#include "core/TeamPlayerName.h"

// Fills both lists from the JSON text. On malformed input (not JSON, a
// missing or mistyped field, an empty team code) the error is logged, the
// lists are left untouched and false is returned.
bool LoadTeamLineups(const std::string& jsonText, std::vector<TeamPlayerName>& teams,
                     std::vector<std::string>& teamSelectionNames);
