/*
 * Builds a tab's ordered rows from a copy of the records, so the caller's list keeps its own
 * order. Both sorts are stable, so equal values stay in the order they arrived.
 */
#include "online/LeaderBoardRanking.h"

#include <algorithm>

namespace {

void SortHighestFirst(std::vector<PlayerScoreData>& list, int PlayerScoreData::*value) {
  std::stable_sort(list.begin(), list.end(),
                   [value](const PlayerScoreData& a, const PlayerScoreData& b) { return a.*value > b.*value; });
}

}  // namespace

std::vector<PlayerScoreData> RankForTab(const std::vector<PlayerScoreData>& records, int PlayerScoreData::*value,
                                        const std::string& myId, int localValue, const PlayerScoreData& myScoreData,
                                        size_t best) {
  std::vector<PlayerScoreData> sorted = records;
  SortHighestFirst(sorted, value);
  std::vector<PlayerScoreData> tempList(sorted.begin(), sorted.begin() + static_cast<long>(std::min(best, sorted.size())));
  const auto mine = std::find_if(tempList.begin(), tempList.end(),
                                 [&](const PlayerScoreData& r) { return r.UniqueID == myId; });
  // A local 60 over a cloud 40 lifts the row past a 50 in the second sort. An appended row keeps
  // myScoreData's value and can make the list best + 1 long.
  if (mine != tempList.end()) {
    (*mine).*value = localValue;
  } else {
    tempList.push_back(myScoreData);
  }
  SortHighestFirst(tempList, value);
  return tempList;
}

std::string RankText(int rank) { return (rank <= 9 ? "0" : "") + std::to_string(rank); }
