/*
 * Bowls single balls at a UserProfile and checks the innings arithmetic: runs, strike, wickets,
 * par scores and the way an innings ends. A typical test sets up a situation, calls
 * AddRunsWktsBalls or AddWkts, then compares the profile's fields with the calls that
 * RecordingCallbacks collected in place of the match scene. Tests that loop over cases keep one
 * profile and one recorder for all passes, so whatever a ball changes and a later check reads has
 * to be set back at the top of the pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/InningsCallbacks.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/TestEngine.h"

namespace {

// Records what the innings calls outside itself, in order.
struct RecordingCallbacks : InningsCallbacks {
  // Set by a test to make the profile see Double Up in use; it stays on for every following ball
  // until cleared.
  bool doubleUp = false;
  // Holds names in call order, so a test can check the sequence as well as the count. Calls that
  // carry figures go to the vectors below instead and do not appear here.
  std::vector<std::string> calls;
  std::vector<int> totalRuns;
  std::vector<int> challengeRuns;
  std::vector<std::pair<int, int>> lastScores;

  void AddWinAnimation() override { calls.push_back("win"); }
  void AddOversCompletedAnimation() override { calls.push_back("overs"); }
  void AddAllOutAnimation() override { calls.push_back("allout"); }
  void requiredTextUpdate() override { calls.push_back("required"); }
  void SetBatsMenCenturyStatus() override { calls.push_back("century"); }
  bool isPowerInUse_DoubleUp() const override { return doubleUp; }
  void addTotalRunsToPrefs(int run) override { totalRuns.push_back(run); }
  void CheckForChallengeComplete(int run) override { challengeRuns.push_back(run); }
  void SetLast5ScoreOfFreePlay(int score, int balls) override { lastScores.emplace_back(score, balls); }
  void SetLastFiveScoreText() override { calls.push_back("lastFiveText"); }

  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  // True once any of the three endings has been called since the list was last cleared.
  bool Ended() const { return Count("win") + Count("overs") + Count("allout") > 0; }
};

// The number in each name is its index in the line-up, P0 to P10, so an expected name shows
// directly which position was picked.
std::vector<std::string> ElevenNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 11; ++i) names.push_back("P" + std::to_string(i));
  return names;
}

// Supplies a fresh profile wired to the recorder, with a line-up for IND only; any other team
// counts as unknown.
class InningsTest : public ::testing::Test {
 protected:
  InningsTest() {
    profile.inningsCallbacks = &cb;
    profile.TeamPlayernames = {{"IND", ElevenNames()}};
  }

  // A career situation: `balls` already bowled, `left` to come.
  void Career(int target, int score, int balls, int left) {
    // Turns the league flag on and leaves the other mode flags alone, so a test of another mode
    // has to clear it after this call. Wickets, batsmen and the declared result are not touched
    // either.
    profile.IsLeagueGame = true;
    profile.Target = target;
    profile.CurrentScore = score;
    profile.requiredRuns = target - score;
    profile.currentBalls = balls;
    profile.remainingBalls = left;
  }

  // Members are built in this order and destroyed in reverse: the engine is there before the
  // profile, and the recorder outlives the profile that points to it.
  testsupport::TestEngine env;
  RecordingCallbacks cb;
  UserProfile profile;
};

// Two separate swaps decide the strike: one for an odd number of runs, one for the end of an over.
// A single on the sixth ball triggers both, so batsman 1 keeps the strike; a dot there triggers
// only the second and batsman 2 faces next.
TEST_F(InningsTest, StrikeFollowsOddRunsAndTheEndOfTheOver) {
  struct Case {
    const char* name;
    int ballsBefore;
    int run;
    bool isExtra;
    bool doubleUp;
    int striker;  // after the ball; batsman 1 faced it
  };
  // Oddness is judged after doubling, so a doubled single leaves the strike alone. The extras at 6
  // and 0 balls check that a ball count already on a multiple of six does not end an over again,
  // since an extra leaves the count as it was: one run swaps once, giving batsman 2.
  const Case cases[] = {
      {"dot on the sixth ball", 5, 0, false, false, 2},
      {"single on the sixth ball", 5, 1, false, false, 1},
      {"three on the sixth ball", 5, 3, false, false, 1},
      {"four on the sixth ball", 5, 4, false, false, 2},
      {"single on the fifth ball", 4, 1, false, false, 2},
      {"two on the fifth ball", 4, 2, false, false, 1},
      {"single doubled to two", 2, 1, false, true, 1},
      {"extra of one", 2, 1, true, false, 2},
      {"extra doubled to two", 2, 1, true, true, 1},
      {"extra right after an over", 6, 1, true, false, 2},
      {"extra at the start of the innings", 0, 1, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A target of 500 keeps the win out of reach, so no case ends the innings; the 400 expected
    // below is 500 less 100.
    Career(500, 100, c.ballsBefore, 30);
    profile.BatsmanOnstrike = 1;
    profile.Batsman1Score = 10;
    profile.Batsman1BallFaced = 7;
    profile.Batsman2Score = 20;
    cb.doubleUp = c.doubleUp;
    profile.AddRunsWktsBalls(c.run, c.isExtra);
    EXPECT_EQ(profile.BatsmanOnstrike, c.striker);
    const int runs = c.doubleUp ? c.run * 2 : c.run;
    EXPECT_EQ(profile.CurrentScore, 100 + runs);
    EXPECT_EQ(profile.requiredRuns, 400 - runs);
    EXPECT_EQ(cb.totalRuns.back(), runs);
    // An extra's runs go to the team only and the ball is not counted.
    EXPECT_EQ(profile.currentBalls, c.ballsBefore + (c.isExtra ? 0 : 1));
    EXPECT_EQ(profile.remainingBalls, c.isExtra ? 30 : 29);
    EXPECT_EQ(profile.Batsman1Score, c.isExtra ? 10 : 10 + runs);
    EXPECT_EQ(profile.Batsman1BallFaced, c.isExtra ? 7 : 8);
    EXPECT_EQ(profile.Batsman2Score, 20);
  }
}

TEST_F(InningsTest, EveryBallRaisesScoreThenOvers) {
  std::vector<std::string> order;
  // The events are static and outlive this test, while the handlers capture the local vector by
  // reference. That is why both handles are kept and removed before the vector goes away.
  const auto score = UserProfile::OnScoreUpdated.Add([&] { order.push_back("score"); });
  const auto overs = UserProfile::OnOversUpdated.Add([&] { order.push_back("overs"); });
  Career(500, 0, 0, 30);
  profile.AddRunsWktsBalls(2, false);
  profile.AddWkts();
  UserProfile::OnScoreUpdated.Remove(score);
  UserProfile::OnOversUpdated.Remove(overs);
  EXPECT_EQ(order, (std::vector<std::string>{"score", "overs", "score", "overs"}));
  EXPECT_EQ(cb.Count("required"), 3);  // twice for the wicket: new batsman and the ball
}

// From 48 a four makes 52 against a target of 50. On the last ball the win and the end of the
// balls fall together, and only the win may be announced.
TEST_F(InningsTest, CareerEndsWithOnlyTheWinWhenTheTargetIsReached) {
  struct Case {
    const char* name;
    int left;
  };
  for (const Case& c : {Case{"with balls left", 10}, Case{"on the last ball", 1}}) {
    SCOPED_TRACE(c.name);
    cb.calls.clear();
    Career(50, 48, 20, c.left);
    // The pass before left the result declared, so without this reset the check after the ball
    // would prove nothing.
    profile.IsResultDeclared = false;
    profile.AddRunsWktsBalls(4, false);
    EXPECT_TRUE(profile.IsResultDeclared);
    EXPECT_EQ(cb.Count("win"), 1);
    EXPECT_EQ(cb.Count("overs"), 0);
    EXPECT_EQ(cb.Count("allout"), 0);
  }
}

// 45 and a four make 49, one short of the target of 50. A tie has no ending of its own: it is
// announced by the end of the balls, before the required runs are refreshed.
TEST_F(InningsTest, CareerOneRunShortAtTheEndIsATieThroughTheEndOfBalls) {
  Career(50, 45, 29, 1);
  profile.AddRunsWktsBalls(4, false);
  EXPECT_EQ(profile.Target, profile.CurrentScore + 1);
  EXPECT_TRUE(profile.IsResultDeclared);
  EXPECT_EQ(cb.calls, (std::vector<std::string>{"overs", "required"}));
}

// The score of 48 is already far past the target of 10, yet a six must not end the innings,
// because these modes are measured against a par score and play out their balls.
TEST_F(InningsTest, ParModesNeverEndEarlyOnAScore) {
  for (bool live : {true, false}) {
    SCOPED_TRACE(live ? "live match" : "world cup");
    cb.calls.clear();
    Career(10, 48, 5, 10);
    // Must follow Career, which has just turned the league flag on.
    profile.IsLeagueGame = false;
    profile.IsFirebaseGame = live;
    profile.IsTournamentGame = !live;
    profile.IsResultDeclared = false;
    profile.AddRunsWktsBalls(6, false);
    EXPECT_FALSE(profile.IsResultDeclared);
    EXPECT_FALSE(cb.Ended());
    // ... but the last ball ends them whatever the score.
    profile.remainingBalls = 1;
    profile.AddRunsWktsBalls(1, false);
    EXPECT_EQ(cb.Count("overs"), 1);
    EXPECT_EQ(cb.Count("win"), 0);
  }
}

// When the tenth wicket falls on the last ball both endings apply, and the end of the balls takes
// precedence over all out. Exactly one of them may be called.
TEST_F(InningsTest, TenthWicketEndsByAllOutOrByTheEndOfBalls) {
  struct Case {
    const char* name;
    int left;
    const char* handler;
  };
  for (const Case& c : {Case{"balls left", 5, "allout"}, Case{"on the last ball", 1, "overs"}}) {
    SCOPED_TRACE(c.name);
    cb.calls.clear();
    Career(200, 120, 30, c.left);
    profile.WktFallen = 9;
    profile.IsResultDeclared = false;
    profile.AddWkts();
    EXPECT_EQ(profile.WktFallen, 10);
    EXPECT_TRUE(profile.IsResultDeclared);
    EXPECT_EQ(cb.Count(c.handler), 1);
    EXPECT_EQ(cb.Count("allout") + cb.Count("overs"), 1);
    EXPECT_EQ(cb.Count("century"), 0);  // no new batsman comes in
  }
}

// The third wicket falls here, so the entry for 3 gives 140. The table without one falls back to
// its last entry, 180. Both modes follow the same rule on their own table.
TEST_F(InningsTest, WicketLooksUpTheParScoreForTheWicketsLost) {
  const std::vector<FirebaseTargets> withThree = {{1, 100}, {2, 120}, {3, 140}, {4, 160}};
  const std::vector<FirebaseTargets> withoutThree = {{1, 100}, {2, 120}, {5, 180}};
  struct Case {
    const char* name;
    bool live;
    const std::vector<FirebaseTargets>* table;
    int par;
  };
  const Case cases[] = {
      {"live, entry for 3", true, &withThree, 140},
      {"live, no entry for 3", true, &withoutThree, 180},
      {"world cup, entry for 3", false, &withThree, 140},
      {"world cup, no entry for 3", false, &withoutThree, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Career(0, 50, 10, 20);
    profile.IsLeagueGame = false;
    profile.IsFirebaseGame = c.live;
    profile.IsTournamentGame = !c.live;
    profile.WktFallen = 2;
    // The -1 in both fields shows that the wicket writes the par score of the mode in play and
    // leaves the other alone.
    profile.TargetForFirebase = -1;
    profile.TargetForTournament = -1;
    (c.live ? profile.firebaseTargets : profile.TournamentTargets) = *c.table;
    profile.AddWkts();
    EXPECT_EQ(c.live ? profile.TargetForFirebase : profile.TargetForTournament, c.par);
    EXPECT_EQ(c.live ? profile.TargetForTournament : profile.TargetForFirebase, -1);
  }
}

// The fixture's profile starts with no par table. The wicket then keeps the 90 and logs one error.
TEST_F(InningsTest, EmptyParTableKeepsTheParScore) {
  Career(0, 50, 10, 20);
  profile.IsLeagueGame = false;
  profile.IsFirebaseGame = true;
  profile.TargetForFirebase = 90;
  const int errors = engine::Log::ErrorCount();
  profile.AddWkts();
  EXPECT_EQ(profile.TargetForFirebase, 90);
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
}

TEST_F(InningsTest, FreePlayRecordsTheInningsHoweverItEnds) {
  struct Case {
    const char* name;
    bool wicket;
    int wicketsBefore;
    int left;
  };
  // The three ways out of a free play innings must all record it, including a wicket that brings
  // no runs.
  const Case cases[] = {
      {"run off the last ball", false, 3, 1},
      {"wicket off the last ball", true, 3, 1},
      {"tenth wicket with balls left", true, 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cb.calls.clear();
    cb.lastScores.clear();
    // Put back on each pass, since the pass before raised the best score and the new one has to
    // beat 30 by itself.
    engine::prefs().SetInt("FreePlayHighScore", 30);
    profile.ResetGameMode();
    profile.IsFreePlayGame = true;
    profile.CurrentScore = 44;
    profile.WktFallen = c.wicketsBefore;
    profile.currentBalls = 18 - c.left;
    profile.remainingBalls = c.left;
    if (c.wicket) {
      profile.AddWkts();
    } else {
      profile.AddRunsWktsBalls(2, false);
    }
    const int score = c.wicket ? 44 : 46;
    EXPECT_EQ(engine::prefs().GetInt("FreePlayHighScore", 0), score);
    ASSERT_EQ(cb.lastScores.size(), 1u);
    // The reported length includes the ball just bowled: with 4 left of 18, 14 were bowled before,
    // so 15 is expected.
    EXPECT_EQ(cb.lastScores[0], std::make_pair(score, 18 - c.left + 1));
    EXPECT_EQ(cb.Count("lastFiveText"), 1);
    EXPECT_TRUE(profile.IsResultDeclared);
  }
}

// A 40 leaves the best of 90 in place, but the innings still goes to the list of last scores.
TEST_F(InningsTest, FreePlayBestScoreIsNeverLowered) {
  engine::prefs().SetInt("FreePlayHighScore", 90);
  profile.IsFreePlayGame = true;
  profile.CurrentScore = 40;
  profile.currentBalls = 17;
  profile.remainingBalls = 1;
  profile.AddRunsWktsBalls(0, false);
  EXPECT_EQ(engine::prefs().GetInt("FreePlayHighScore", 0), 90);
  EXPECT_EQ(cb.lastScores.size(), 1u);
}

// The incoming batsman is the entry two past the wickets down before the ball, as the first two
// open: 0 gives P2, 4 gives P6 and 8 gives P10, the last of eleven.
TEST_F(InningsTest, NewBatsmanComesFromTheLineUpOnStrike) {
  struct Case {
    int wicketsBefore;
    int striker;
    const char* name;
  };
  const Case cases[] = {{0, 1, "P2"}, {4, 2, "P6"}, {8, 2, "P10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This is the third ball of the over, so no change of ends hides who is on strike.
    Career(300, 100, 2, 20);
    profile.playernamesList = ElevenNames();
    profile.WktFallen = c.wicketsBefore;
    profile.BatsmanOnstrike = c.striker;
    profile.Batsman1Type = "one";
    profile.Batsman2Type = "two";
    profile.Batsman1Score = profile.Batsman2Score = 33;
    profile.Batsman1BallFaced = profile.Batsman2BallFaced = 21;
    profile.AddWkts();
    EXPECT_EQ(c.striker == 1 ? profile.Batsman1Type : profile.Batsman2Type, c.name);
    // The partner keeps both name and figures; only the striker's slot is refilled.
    EXPECT_EQ(c.striker == 1 ? profile.Batsman2Type : profile.Batsman1Type, c.striker == 1 ? "two" : "one");
    EXPECT_EQ(c.striker == 1 ? profile.Batsman1Score : profile.Batsman2Score, 0);
    EXPECT_EQ(c.striker == 1 ? profile.Batsman1BallFaced : profile.Batsman2BallFaced, 0);
    EXPECT_EQ(c.striker == 1 ? profile.Batsman2Score : profile.Batsman1Score, 33);
    EXPECT_EQ(profile.BatsmanOnstrike, c.striker);  // the new batsman faces the next ball
  }
  EXPECT_GE(cb.Count("century"), 3);
}

// With 5 balls bowled the wicket completes the over. P2 takes slot 1 first, then the strike passes
// to slot 2, so the new batsman does not face next.
TEST_F(InningsTest, WicketOnTheLastBallOfAnOverSwapsTheStrike) {
  Career(300, 100, 5, 20);
  profile.playernamesList = ElevenNames();
  profile.BatsmanOnstrike = 1;
  profile.AddWkts();
  EXPECT_EQ(profile.Batsman1Type, "P2");
  EXPECT_EQ(profile.Batsman1BallFaced, 0);
  EXPECT_EQ(profile.BatsmanOnstrike, 2);
}

// Without names the slot keeps its label, yet the figures still start from zero for the new
// batsman.
TEST_F(InningsTest, NoLineUpKeepsTheBattingOrderLabel) {
  Career(300, 100, 2, 20);
  profile.playernamesList.clear();
  profile.Batsman1Type = "TO";
  profile.Batsman1Score = 12;
  profile.AddWkts();
  EXPECT_EQ(profile.Batsman1Type, "TO");
  EXPECT_EQ(profile.Batsman1Score, 0);
}

// The wickets down serve as the index of the first name, so 3 gives P3 and P4. The team's line-up
// is also copied to playernamesList, from which later batsmen are taken.
TEST_F(InningsTest, SetBatsmanTypeNamesTheNextTwoOfTheLineUp) {
  profile.WktFallen = 3;
  profile.Batsman1Type = "TO";
  profile.Batsman2Type = "AR";
  profile.SetBatsmanType("AUS");  // unknown team: nothing changes
  EXPECT_EQ(profile.Batsman1Type, "TO");
  EXPECT_EQ(profile.Batsman2Type, "AR");
  EXPECT_TRUE(profile.playernamesList.empty());

  profile.SetBatsmanType("IND");
  EXPECT_EQ(profile.playernamesList, ElevenNames());
  EXPECT_EQ(profile.Batsman1Type, "P3");
  EXPECT_EQ(profile.Batsman2Type, "P4");
}

TEST_F(InningsTest, ChallengeCountsBallsAndRunsButNoBatsmen) {
  profile.IsChallengeMode = true;
  profile.currentBalls = 5;
  profile.remainingBalls = 7;
  profile.BatsmanOnstrike = 1;
  cb.doubleUp = true;
  profile.AddRunsWktsBalls(3, false);
  profile.AddRunsWktsBalls(1, true);
  cb.doubleUp = false;
  profile.AddWkts();
  // Runs are reported after doubling, 3 as 6 and the extra as 2, and a wicket is reported as -1.
  // The score is therefore 8, and only two of the three deliveries count as balls.
  EXPECT_EQ(cb.challengeRuns, (std::vector<int>{6, 2, -1}));
  EXPECT_EQ(profile.CurrentScore, 8);
  EXPECT_EQ(profile.currentBalls, 7);
  EXPECT_EQ(profile.remainingBalls, 5);
  EXPECT_EQ(profile.WktFallen, 1);
  EXPECT_EQ(profile.Batsman1Score, 0);
  EXPECT_EQ(profile.Batsman1BallFaced, 0);
  // The first ball brings the count to 6, but the strike stays put because a challenge has no
  // batsmen to swap.
  EXPECT_EQ(profile.BatsmanOnstrike, 1);
  EXPECT_FALSE(cb.Ended());
}

TEST_F(InningsTest, ResetGameModeClearsEveryModeFlag) {
  profile.IsLeagueGame = profile.IsChallengeMode = profile.IsFreePlayGame = true;
  profile.IsTournamentGame = profile.IsFirebaseGame = true;
  profile.ResetGameMode();
  EXPECT_FALSE(profile.IsLeagueGame || profile.IsChallengeMode || profile.IsFreePlayGame ||
               profile.IsTournamentGame || profile.IsFirebaseGame);
}

}  // namespace
