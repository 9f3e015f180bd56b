#pragma once
// PlayerScoreData: one player's leaderboard record, stored at
// "PlayerScoreData/{UniqueID}" as a JSON object with these members, in this
// order. Records from the service enter through ParsePlayerScoreData, which
// checks every member, so a malformed record is skipped, never half-read.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct PlayerScoreData {
  std::string UniqueID;
  std::string PlayerName;
  std::string PlayerTeam;
  int Score_3Overs = 0;
  int Score_5Overs = 0;
  int TotalRuns = 0;
  int TotalFours = 0;
  int TotalSixes = 0;
};

// The record's JSON text, members in their order.
std::string ToJsonText(const PlayerScoreData& record);
// False (and `error` names the member) unless every member is present with its type.
bool ParsePlayerScoreData(const nlohmann::json& value, PlayerScoreData& out, std::string& error);
// A node of records keyed by UniqueID ("null" is an empty node). Malformed
// records are skipped with a log line; the rest come in UniqueID order.
// False when the text is not a JSON object at all.
bool ParseRecordNode(const std::string& body, std::vector<PlayerScoreData>& out, std::string& error);
