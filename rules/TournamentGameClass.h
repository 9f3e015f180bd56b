#pragma once
// The world cup screen's handles on the tournament documents: a match number
// with its element, a live reference into the document the profile owns.
// TournamentGameClass holds a MatchGameData element (or, for the results, a
// MatchResult element of the point data); TournamentWheelClass a
// MatchWheelData element.
#include <pugixml.hpp>

struct TournamentGameClass {
  int matchID = 0;
  pugi::xml_node gameData;
};

struct TournamentWheelClass {
  int matchID = 0;
  pugi::xml_node wheelData;
};
