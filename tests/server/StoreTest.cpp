// The store on both backends: boards and ranks agree with a ranking done
// here, totals never go down, installs are taken once, remote values round-trip.
#include <algorithm>
#include <random>

#include "StoreFixture.h"

namespace {

using namespace storetest;

class StoreTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    config_ = FreshConfig(GetParam(), dir_);
    store_ = cloud::OpenStore(config_);
  }
  std::string dir_ = testsupport::MakeTempDir("ww-store-");
  cloud::CloudConfig config_;
  std::unique_ptr<cloud::Store> store_;
};

// The order a reader of every record sees: highest first, equal values in UniqueID order.
std::vector<cloud::ScoreRecord> Ranked(std::vector<cloud::ScoreRecord> all, cloud::Board board) {
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.UniqueID < b.UniqueID; });
  std::stable_sort(all.begin(), all.end(),
                   [board](const auto& a, const auto& b) { return ValueOn(a, board) > ValueOn(b, board); });
  return all;
}

TEST_P(StoreTest, BoardsAndRanksAgreeWithAnIndependentRanking) {
  std::mt19937 random(7);
  std::vector<cloud::ScoreRecord> all;
  for (int i = 0; i < 300; ++i) {
    // Few distinct values, so ties (ordered by id) are everywhere.
    auto value = [&](int top) { return static_cast<int>(random() % static_cast<unsigned>(top)); };
    all.push_back(Record("id" + std::to_string(random() % 100000), value(20), value(30), value(50), value(10), value(5)));
  }
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.UniqueID < b.UniqueID; });
  all.erase(std::unique(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.UniqueID == b.UniqueID; }),
            all.end());
  for (const auto& r : all) ASSERT_TRUE(store_->PutRecord(r).stored);
  EXPECT_EQ(store_->RecordCount(), static_cast<long long>(all.size()));
  for (cloud::Board board : cloud::kBoards) {
    const std::vector<cloud::ScoreRecord> expected = Ranked(all, board);
    const std::vector<cloud::ScoreRecord> top = store_->Top(board, 99);
    ASSERT_EQ(top.size(), 99u);
    for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i].UniqueID, expected[i].UniqueID) << MemberOf(board) << i;
    for (size_t i = 0; i < expected.size(); i += 37) {
      EXPECT_EQ(store_->RankOf(board, expected[i]), static_cast<long long>(i) + 1) << MemberOf(board);
    }
  }
}

TEST_P(StoreTest, TotalsThatGoDownAreRefusedAndTheStoredRecordStays) {
  ASSERT_TRUE(store_->PutRecord(Record("a", 40, 60, 500, 30, 10)).stored);
  const cloud::Store::PutOutcome lower = store_->PutRecord(Record("a", 50, 70, 499, 30, 10));
  EXPECT_FALSE(lower.stored);
  EXPECT_NE(lower.refusal.find("TotalRuns"), std::string::npos) << lower.refusal;
  EXPECT_EQ(store_->GetRecord("a")->Score_3Overs, 40);
  EXPECT_TRUE(store_->PutRecord(Record("a", 50, 70, 520, 31, 10)).stored);  // a best may change, totals grow
  EXPECT_EQ(store_->GetRecord("a")->TotalRuns, 520);
}

TEST_P(StoreTest, AnInstallIsRegisteredOnceAndRemoteValuesRoundTrip) {
  EXPECT_TRUE(store_->AddInstall("a", "hash1"));
  EXPECT_FALSE(store_->AddInstall("a", "hash2"));
  EXPECT_EQ(store_->InstallTokenHash("a"), "hash1");
  EXPECT_FALSE(store_->InstallTokenHash("b").has_value());
  EXPECT_EQ(store_->RemoteValues(), nlohmann::json::object());
  store_->SetRemoteValues({{"ShouldFetchData", "YES"}, {"Targets", "150/3"}});
  EXPECT_EQ(store_->RemoteValues()["Targets"], "150/3");
}

// A name can hold anything: it is a parameter, never part of the SQL.
TEST_P(StoreTest, NamesWithQuotesAndBracesAreStoredAsTheyAre) {
  cloud::ScoreRecord r = Record("q", 1, 2, 3, 4, 5);
  r.PlayerName = "O'Brien {\"x\"}; DROP TABLE player_scores; --";
  ASSERT_TRUE(store_->PutRecord(r).stored);
  EXPECT_EQ(store_->GetRecord("q")->PlayerName, r.PlayerName);
  EXPECT_EQ(store_->RecordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
