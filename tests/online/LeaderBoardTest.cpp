// The leaderboard: each tab's ranking (the best 99 and the player, with the
// local best put in), the medals and rank badges of its rows, the pinned
// row of a player below tenth, and the ticks of proven scores.
#include <gtest/gtest.h>

#include <map>

#include "OnlineGame.h"
#include "engine/ui/Image.h"
#include "engine/world/RectTransform.h"
#include "online/LeaderBoardRanking.h"
#include "online/LeaderBoardScreen.h"

namespace {

using onlinetest::OnlineGame;

// 250 players: player i has a 3-over best of 250 - i (so "p000" leads), ids in that order.
std::vector<PlayerScoreData> Players(int count) {
  std::vector<PlayerScoreData> players;
  for (int i = 0; i < count; ++i) {
    const std::string digits = std::to_string(i);
    const std::string id = "p" + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
    players.push_back({id, "Player " + id, "AUS", count - i, 0, 1000 - i, 0, 0});
  }
  return players;
}

TEST(LeaderBoardRankingTest, APlayerOutsideTheBestIsAppendedWithTheCloudValues) {
  const std::vector<PlayerScoreData> all = Players(250);
  const PlayerScoreData me = all[200];  // 3-over best 50
  const auto tab = RankForTab(all, &PlayerScoreData::Score_3Overs, me.UniqueID, 60, me);
  ASSERT_EQ(tab.size(), 100u);
  EXPECT_EQ(tab.back().UniqueID, me.UniqueID);
  EXPECT_EQ(tab.back().Score_3Overs, 50);  // its cloud value, as the Part's screen shows it
}

TEST(LeaderBoardRankingTest, APlayerInsideTheBestGetsTheLocalValueAndMovesUp) {
  const std::vector<PlayerScoreData> all = Players(250);
  const PlayerScoreData me = all[50];  // 200 in the cloud
  const auto tab = RankForTab(all, &PlayerScoreData::Score_3Overs, me.UniqueID, 245, me);
  ASSERT_EQ(tab.size(), 99u);
  // Behind 250..245: the equal 245 was ahead in the list and keeps its place.
  EXPECT_EQ(tab[5].UniqueID, "p005");
  EXPECT_EQ(tab[6].UniqueID, me.UniqueID);
  EXPECT_EQ(tab[6].Score_3Overs, 245);
}

TEST(LeaderBoardRankingTest, RanksReadAsTwoDigits) {
  EXPECT_EQ(RankText(4), "04");
  EXPECT_EQ(RankText(9), "09");
  EXPECT_EQ(RankText(10), "10");
  EXPECT_EQ(RankText(100), "100");
}

// The screen in the real game, offline, on records handed to the controller.
class LeaderBoardScreenTest : public testing::Test {
 protected:
  void Open(int myPosition) {
    std::vector<PlayerScoreData> all = Players(250);
    all[static_cast<size_t>(myPosition)].UniqueID = game_.profile().UniqueID = "me";
    FirebaseController& cloud = game_.cloud();
    cloud.playerDataList = all;
    cloud.myScoreData = all[static_cast<size_t>(myPosition)];
    game_.prefs().SetInt(GameManagerCustomKey(), all[static_cast<size_t>(myPosition)].TotalRuns);
    game_.stack().SpawnUIScreen("FreePlayLeaderBoard", false, true);
    game_.Frame();
    screen_ = game_.world().FindObjectOfType<LeaderBoardScreen>(false);
    ASSERT_NE(screen_, nullptr);
  }
  static const char* GameManagerCustomKey() { return "Prefs_PlayerStates_TotalRun"; }
  engine::GameObject* Row(int index) {
    engine::GameObject* list = game_.world().Find("Canvas/FreePlayLeaderBoard/Page-Runs/Content");
    return &list->transform().children().at(static_cast<size_t>(index))->gameObject();
  }
  bool Shown(engine::GameObject* row, const char* path) {
    engine::Transform* child = row->transform().Find(path);
    return child != nullptr && child->gameObject().activeSelf();
  }
  std::string Text(engine::GameObject* row, const char* path) {
    return row->transform().Find(path)->gameObject().GetComponent<engine::Text>()->text;
  }
  engine::GameObject* Pinned() {
    return &game_.world().Find("Canvas/FreePlayLeaderBoard/Page-Runs")->transform().Find("Content_MyStat")->gameObject();
  }
  // Each row of a tab's page by its name: whether its verified tick shows.
  std::map<std::string, bool> Ticks(int tab, const std::string& page) {
    screen_->SwitchTab(tab);
    std::map<std::string, bool> ticks;
    engine::GameObject* list = game_.world().Find("Canvas/FreePlayLeaderBoard/" + page + "/Content");
    if (list == nullptr) {
      ADD_FAILURE() << page << " is not shown";
      return ticks;
    }
    for (engine::Transform* row : list->transform().children()) {
      ticks[Text(&row->gameObject(), LeaderBoardScreen::kNamePath)] = Shown(&row->gameObject(),
                                                                             LeaderBoardScreen::kVerifiedPath);
    }
    return ticks;
  }
  void ScrollTo(float y) {
    game_.world().Find("Canvas/FreePlayLeaderBoard/Page-Runs/Content")->GetComponent<engine::RectTransform>()
        ->anchoredPosition.y = y;
    game_.Frame();
  }

  OnlineGame game_{testsupport::MakeTempDir("ww-board-"), ""};
  LeaderBoardScreen* screen_ = nullptr;
};

TEST_F(LeaderBoardScreenTest, MedalsForTheFirstThreeAndTwoDigitBadgesAfter) {
  Open(24);
  EXPECT_EQ(screen_->myTotalRunRank, 25);
  for (int i : {0, 1, 2}) {
    EXPECT_TRUE(Shown(Row(i), LeaderBoardScreen::kMedalPath)) << i;
    EXPECT_FALSE(Shown(Row(i), LeaderBoardScreen::kBadgePath)) << i;
  }
  const auto* gold = Row(0)->transform().Find(LeaderBoardScreen::kMedalPath)->gameObject().GetComponent<engine::Image>();
  EXPECT_EQ(gold->sprite, screen_->Image1st.sprite);
  EXPECT_FALSE(Shown(Row(3), LeaderBoardScreen::kMedalPath));
  EXPECT_EQ(Text(Row(3), LeaderBoardScreen::kBadgeTextPath), "04");
  EXPECT_EQ(Text(Row(8), LeaderBoardScreen::kBadgeTextPath), "09");
  EXPECT_EQ(Text(Row(9), LeaderBoardScreen::kBadgeTextPath), "10");
  EXPECT_EQ(Text(Row(0), LeaderBoardScreen::kNamePath), "Player p000");
  EXPECT_EQ(Text(Row(0), LeaderBoardScreen::kScorePath), "1000");
  EXPECT_EQ(Row(24)->GetComponent<engine::Image>()->sprite, screen_->myImage.sprite);
}

TEST_F(LeaderBoardScreenTest, TheTwentyFifthIsPinnedUntilTheListReachesTheRealRow) {
  Open(24);
  EXPECT_EQ(screen_->posTotalRun, 1275);
  EXPECT_TRUE(Pinned()->activeSelf());
  EXPECT_EQ(Text(Pinned(), LeaderBoardScreen::kBadgeTextPath), "25");
  ScrollTo(1269.0f);
  EXPECT_TRUE(Pinned()->activeSelf());
  ScrollTo(1270.0f);
  EXPECT_FALSE(Pinned()->activeSelf());
}

// Only a score shown as the service proved it has its tick: not one with
// nothing proven, not a lower proven one, not the player's local best above
// their proven one, not a score of 0, and nothing on the totals' tabs.
TEST_F(LeaderBoardScreenTest, ATickMarksExactlyTheScoresTheServiceProved) {
  game_.cloud().verifiedThreeOvers = {{"p000", 250}, {"p002", 240}, {"me", 247}, {"p004", 246}};
  game_.cloud().verifiedFiveOvers = {{"p000", 0}};
  game_.prefs().SetInt("3OversHighScore", 249);
  Open(3);  // "me" is p003's row: 247 in the cloud
  const std::map<std::string, bool> ticks = Ticks(1, "Page-3Overs");
  EXPECT_TRUE(ticks.at("Player p000"));
  EXPECT_TRUE(ticks.at("Player p004"));
  EXPECT_FALSE(ticks.at("Player p001"));
  EXPECT_FALSE(ticks.at("Player p002"));
  EXPECT_FALSE(ticks.at("Player p003"));
  for (const auto& [name, tick] : Ticks(2, "Page-5Overs")) EXPECT_FALSE(tick) << name;
  screen_->SwitchTab(3);
  EXPECT_FALSE(Shown(Row(0), LeaderBoardScreen::kVerifiedPath));
}

TEST_F(LeaderBoardScreenTest, TheTenthIsNeverPinned) {
  Open(9);
  EXPECT_EQ(screen_->myTotalRunRank, 10);
  EXPECT_FALSE(Pinned()->activeSelf());
}

}  // namespace
