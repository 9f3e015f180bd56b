// The events of play as the real game queues them, with their parameters
// in order and typed: the session's start, the menu's buttons, a career
// match won and lost, a free-play innings beating the best, and world cup
// matches skipped (one washed out). They wait in the queue on disk, since no
// cloud service is set up here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballcycle/PowerBar.h"
#include "core/UserProfile.h"
#include "online/AnalyticsQueue.h"
#include "online/AnalyticsUploader.h"
#include "online/EventAnalyticsController.h"
#include "screens/ShopScreen.h"
#include "support/CareerTestGame.h"
#include "support/WorldCupTestGame.h"

namespace {

// An event as name(param=value,...), values typed: "s" strings quoted, bools as true/false.
std::string Describe(const AnalyticsEvent& e) {
  std::string text = e.name + "(";
  for (size_t i = 0; i < e.parameters.size(); ++i) {
    const auto& [key, value] = e.parameters[i];
    text += (i ? "," : "") + key + "=";
    if (const auto* s = std::get_if<std::string>(&value)) text += "\"" + *s + "\"";
    if (const auto* n = std::get_if<int>(&value)) text += std::to_string(*n);
    if (const auto* b = std::get_if<bool>(&value)) text += *b ? "true" : "false";
  }
  return text + ")";
}

std::vector<std::string> Queued(const std::string& name = "") {
  std::vector<std::string> out;
  for (const AnalyticsEvent& e : EventAnalyticsController::Instance->uploader->queue().events()) {
    if (name.empty() || e.name == name) out.push_back(Describe(e));
  }
  return out;
}

class CareerEvents : public CareerTestGame {
 protected:
  void PlayOut(int runsEachBall) {
    UserProfile& p = profile();
    while (!p.IsMatchCompleted && p.remainingBalls > 0) p.AddRunsWktsBalls(runsEachBall, false);
    Wait(1.2f);  // the result screen follows the innings by a second
  }
};

TEST_F(CareerEvents, SessionButtonsCareerAndFreePlay) {
  Wait(0.6f);
  EXPECT_EQ(Queued("Progression"), (std::vector<std::string>{
                                       "Progression(Status=\"Start\",Version=\"0.1\",Progression=\"game\")"}));
  Press("Canvas/MainBG/Btn-Career");
  Play(1, "a");
  PlayOut(6);
  Back();
  Play(1, "b");
  PlayOut(0);
  EXPECT_EQ(Queued("Button_Click"), std::vector<std::string>{"Button_Click(Button_Name=\"CareerMode\")"});
  EXPECT_EQ(Queued("Level_Complete"),
            std::vector<std::string>{"Level_Complete(Level_Mode=\"CareerMode\",Level_No=1,SubLevel_No=\"b\")"});
  EXPECT_EQ(Queued("Level_Failed"),
            std::vector<std::string>{"Level_Failed(Level_Mode=\"CareerMode\",Level_No=1,SubLevel_No=\"b\")"});

  // A 5-over innings above the stored best, then one below it.
  profile().remainingBalls = 0;
  profile().SetLast5ScoreOfFreePlay(41, 30);
  profile().SetLast5ScoreOfFreePlay(12, 30);
  EXPECT_EQ(Queued("FreePlay_HighScore"),
            (std::vector<std::string>{
                "FreePlay_HighScore(Level_Mode=\"LimitedOversMode\",HighScore=41,TotalOvers=5,MadeHighScore=true)",
                "FreePlay_HighScore(Level_Mode=\"LimitedOversMode\",HighScore=12,TotalOvers=5,MadeHighScore=false)"}));
}

// The shop and the power bar report through hooks the services builder sets.
TEST_F(CareerEvents, APurchaseAndAPowerUsedReachTheQueue) {
  ASSERT_TRUE(ShopScreen::hook_FireBuyFromShopEvent && PowerBar::hook_FirePowerUseEvent);
  ShopScreen::hook_FireBuyFromShopEvent("Tshirt", 4, 75);
  PowerBar::hook_FirePowerUseEvent(2, "Double the runs of a ball");
  EXPECT_EQ(Queued("User_Purchase"),
            std::vector<std::string>{"User_Purchase(Object_Type=\"Tshirt\",Object_Id=4,Object_Value=75)"});
  EXPECT_EQ(Queued("Power_Use"),
            std::vector<std::string>{"Power_Use(PowerID=2,PowerName=\"Double the runs of a ball\")"});
}

class WorldCupEvents : public worldcuptest::WorldCupTestGame {};

TEST_F(WorldCupEvents, SkippedMatchesReportTheDesignedWinnerOrATie) {
  Start(worldcuptest::FiveTeamCup());
  OpenWorldCup();
  Skip(1);
  Skip(2);  // washed out
  EXPECT_EQ(Queued("Tournament_Matches"),
            (std::vector<std::string>{"Tournament_Matches(MatchNo=1,MatchBetween=\"IND-AUS\",IsSkiped=true,"
                                      "Winner=\"AUS\",isUserWon=false)",
                                      "Tournament_Matches(MatchNo=2,MatchBetween=\"ENG-NZ\",IsSkiped=true,"
                                      "Winner=\"Match_Tie\",isUserWon=false)"}));
}

}  // namespace
