// The shipped content stays within its balance bands, as the balance
// simulator measures them (seeded, so every run measures the same): the
// typical player's career falls from at least 90 % at the first sub-level to
// 25-40 % at the last with no sub-level out of line, the skilled player
// completes every challenge at least one time in five, and every playable
// world cup match is won by the typical player at least one time in five.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "balance/BalanceContent.h"
#include "balance/BalanceReport.h"
#include "balance/BalanceSimulator.h"
#include "core/DifficultyTable.h"

namespace {

constexpr int kInnings = 400;
constexpr std::uint64_t kSeed = 19;
constexpr double kOffTheLine = 0.08;  // the most a sub-level may stand off the straight fall
constexpr double kLargestRise = 0.05; // a later sub-level may be this much easier, no more

class BalanceBandsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    content_ = new std::optional<BalanceContent>(BalanceContent::Load(WW_ASSETS_DIR, error));
    ASSERT_TRUE(content_->has_value()) << error;
  }
  static void TearDownTestSuite() { delete content_; }

  // The win rate of each entry, the entries played side by side.
  static std::vector<double> WinRates(const std::vector<BalanceEntry>& entries, const PlayerProfile& profile) {
    const BalanceContent& content = **content_;
    const BalanceSimulator simulator(content.run);
    const PlayerModel player(profile, content.run.arrowSpeed);
    std::vector<std::future<double>> rates;
    for (size_t i = 0; i < entries.size(); ++i) {
      rates.push_back(std::async(std::launch::async, [&, i] { return simulator.Play(entries[i], player, kInnings, kSeed + i).winRate; }));
    }
    std::vector<double> out;
    for (std::future<double>& r : rates) out.push_back(r.get());
    return out;
  }

  // The stars the game ships agree with what the simulator measures (a star
  // either way where a rate sits on a boundary); re-write them with
  // balance_sim --difficulty after tuning.
  static void ExpectShippedStars(const std::vector<BalanceEntry>& entries, const std::vector<double>& typicalRates) {
    std::string error;
    const std::optional<DifficultyTable> table =
        DifficultyTable::ReadFile(std::string(WW_ASSETS_DIR) + "/" + DifficultyTable::kResourcePath + ".json", error);
    ASSERT_TRUE(table.has_value()) << error;
    for (size_t i = 0; i < entries.size(); ++i) {
      const BalanceEntry& e = entries[i];
      const int shipped = e.kind == BalanceEntry::Kind::Career ? table->CareerStars(e.level, e.subLevel) : table->ChallengeStars(e.level);
      ASSERT_GE(shipped, 1) << e.name << " has no stars";
      EXPECT_LE(std::abs(shipped - DifficultyStars(typicalRates[i])), 1) << e.name;
    }
  }

  static std::optional<BalanceContent>* content_;
};

std::optional<BalanceContent>* BalanceBandsTest::content_ = nullptr;

TEST_F(BalanceBandsTest, TheCareerFallsEvenlyFromEasyToHardForTheTypicalPlayer) {
  const std::vector<BalanceEntry>& career = (*content_)->career;
  ASSERT_EQ(career.size(), 30u);
  const std::vector<double> rate = WinRates(career, PlayerProfile::Typical());
  EXPECT_GE(rate.front(), 0.90) << "first sub-level";
  EXPECT_GE(rate.back(), 0.25) << "last sub-level";
  EXPECT_LE(rate.back(), 0.40) << "last sub-level";
  const size_t n = rate.size();
  for (size_t i = 0; i < n; ++i) {
    const double line = rate.front() + (rate.back() - rate.front()) * static_cast<double>(i) / static_cast<double>(n - 1);
    EXPECT_NEAR(rate[i], line, kOffTheLine) << career[i].name << " stands off the career's fall";
    if (i > 0) {
      EXPECT_LE(rate[i] - rate[i - 1], kLargestRise) << career[i].name << " is easier than " << career[i - 1].name;
    }
  }
  ExpectShippedStars(career, rate);
  EXPECT_LT(DifficultyStars(rate.front()), DifficultyStars(rate.back()));
}

TEST_F(BalanceBandsTest, TheChallengeListShowsWhatTheTypicalPlayerFinds) {
  const std::vector<BalanceEntry>& challenges = (*content_)->challenges;
  ExpectShippedStars(challenges, WinRates(challenges, PlayerProfile::Typical()));
}

TEST_F(BalanceBandsTest, TheSkilledPlayerCompletesEveryChallengeAtLeastOneTimeInFive) {
  const std::vector<BalanceEntry>& challenges = (*content_)->challenges;
  ASSERT_EQ(challenges.size(), 40u);
  const std::vector<double> rate = WinRates(challenges, PlayerProfile::Skilled());
  for (size_t i = 0; i < rate.size(); ++i) EXPECT_GE(rate[i], 0.2) << challenges[i].name;
}

TEST_F(BalanceBandsTest, EveryPlayableWorldCupMatchCanBeWon) {
  const std::vector<BalanceEntry>& matches = (*content_)->worldCup;
  ASSERT_GE(matches.size(), 40u);  // the washed-out matches are only skipped
  const std::vector<double> rate = WinRates(matches, PlayerProfile::Typical());
  for (size_t i = 0; i < rate.size(); ++i) EXPECT_GE(rate[i], 0.2) << matches[i].name;
}

}  // namespace
