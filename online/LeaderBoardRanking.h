#pragma once
// How one leaderboard tab orders its players: the best 99 cloud records on
// the tab's value (highest first; equal values keep the order they were
// read in), the player's own row given the local value (the local best may
// be ahead of the cloud), the player appended when outside the 99, and the
// list sorted again.
#include <string>
#include <vector>

#include "online/PlayerScoreData.h"

struct LeaderBoardTab {
  int PlayerScoreData::*value;  // the sort key and the value shown
};

std::vector<PlayerScoreData> RankForTab(const std::vector<PlayerScoreData>& records, int PlayerScoreData::*value,
                                        const std::string& myId, int localValue, const PlayerScoreData& myScoreData,
                                        size_t best = 99);

// A rank as its badge shows it: "04" for 4, "10" for 10.
std::string RankText(int rank);
