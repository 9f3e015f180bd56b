#pragma once
// DuelComparison: two runs of one duel side by side, delivery by delivery:
// what each player's tap scored and each one's running total, from their
// run records replayed on this game's content. A delivery one run has and
// the other has not (an innings that ended sooner, or had more extras) is
// left blank on that side.
#include <optional>
#include <string>
#include <vector>

#include "replay/RunContent.h"
#include "replay/RunRecord.h"

struct DuelComparison {
  struct Side {
    std::string shown;  // the outcome's caption ("4", "W", "E"), empty past the run's end
    int total = 0;      // the running score after it
  };
  struct Row {
    int delivery = 0;  // 1-based
    Side mine, theirs;
  };
  std::vector<Row> rows;
  int myScore = 0, myWickets = 0, theirScore = 0, theirWickets = 0;

  // nullopt (with why) when either record does not replay here.
  static std::optional<DuelComparison> Of(const RunContent& content, const RunRecord& mine, const RunRecord& theirs,
                                          std::string* error = nullptr);
  // "You 45/2 · Them 38/3" style summary: who leads.
  std::string Verdict() const;
};
