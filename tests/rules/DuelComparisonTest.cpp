// The duel comparison of two runs on the same seed: one row a delivery, each
// side's caption and running score as its replay gives them, a dash past the
// shorter run, the verdict from the replayed figures; a run of other content
// is refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/OutcomeCodes.h"
#include "replay/DuelComparison.h"
#include "rules/DuelComparisonScreen.h"
#include "support/HonestRun.h"

namespace {

// Both records use seed 77, and the second adds a Double Up, so any difference between the sides
// comes from how the two were played. The independent replays a and b supply the expected figures.
TEST(DuelComparisonTest, RowsFollowBothReplaysDeliveryByDelivery) {
  const RunContent content = testsupport::ShippedRunContent();
  const RunRecord mine = testsupport::HonestRecord(content, 77);
  const RunRecord theirs = testsupport::HonestRecord(content, 77, RunRecord::kDoubleUp, 30, 5);
  const ReplayResult a = Replay(content, mine), b = Replay(content, theirs);
  ASSERT_TRUE(a.ok && b.ok);
  ASSERT_NE(a.codes, b.codes) << "the two players should tap differently";

  std::string error;
  const std::optional<DuelComparison> duel = DuelComparison::Of(content, mine, theirs, &error);
  ASSERT_TRUE(duel.has_value()) << error;
  // The longer run sets the number of rows; past its own end the shorter side must show an empty
  // caption.
  ASSERT_EQ(duel->rows.size(), std::max(a.codes.size(), b.codes.size()));
  for (size_t i = 0; i < duel->rows.size(); ++i) {
    const DuelComparison::Row& row = duel->rows[i];
    EXPECT_EQ(row.delivery, static_cast<int>(i) + 1);
    EXPECT_EQ(row.mine.shown, i < a.codes.size() ? OutcomeCode::OfCode(a.codes[i])->shown : "");
    EXPECT_EQ(row.theirs.shown, i < b.codes.size() ? OutcomeCode::OfCode(b.codes[i])->shown : "");
  }
  // A side's running total in the row of its last delivery must equal its replayed final score, so
  // the index is that side's own length less one, not the last row of the table.
  EXPECT_EQ(duel->rows[a.codes.size() - 1].mine.total, a.score);
  EXPECT_EQ(duel->rows[b.codes.size() - 1].theirs.total, b.score) << "Double Up counts twice";
  EXPECT_EQ(duel->myScore, a.score);
  EXPECT_EQ(duel->theirWickets, b.wickets);
  const std::string figures = std::to_string(a.score) + "/" + std::to_string(a.wickets) + " against " +
                              std::to_string(b.score) + "/" + std::to_string(b.wickets);
  EXPECT_NE(duel->Verdict().find(figures), std::string::npos) << duel->Verdict();

  // An empty caption makes RowText print a dash and drop the total, so the 0 beside it never
  // appears.
  DuelComparison::Row row{3, {"4", 12}, {"", 0}};
  EXPECT_EQ(DuelComparisonScreen::RowText(row), "3.  4 (12)  |  -");
}

TEST(DuelComparisonTest, ARunOfOtherContentIsRefused) {
  const RunContent content = testsupport::ShippedRunContent();
  const RunRecord mine = testsupport::HonestRecord(content, 3);
  RunRecord theirs = mine;
  // The record is otherwise a copy of mine, so only its content value can cause the refusal, and
  // the error must say which side is at fault.
  theirs.content = "0000000000000000";
  std::string error;
  EXPECT_FALSE(DuelComparison::Of(content, mine, theirs, &error).has_value());
  EXPECT_NE(error.find("their run"), std::string::npos) << error;
}

}  // namespace
