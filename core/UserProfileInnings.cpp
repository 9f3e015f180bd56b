// The innings in progress: scoring, strike, the next batsman, the end of the
// innings, the par scores of the live and world cup modes, the saved-innings
// reset and the ball strip.
#include <string>

#include "core/InningsRules.h"
#include "core/LevelRecords.h"
#include "core/ParScores.h"
#include "core/SavedInnings.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

// The returned reference is usable whether or not a controller is installed, so callers need no
// null check.
InningsCallbacks& UserProfile::callbacks() {
  static InningsCallbacks none;  // every step does nothing
  return inningsCallbacks != nullptr ? *inningsCallbacks : none;
}

// Applies one ball's runs, doubled first when the power is in use, so the total, the required
// runs, the figures and the challenge check all get the same number. With a run of 4 doubled,
// requiredRuns goes from 20 to 12.
void UserProfile::AddRunsWktsBalls(int run, bool isExtra) {
  InningsCallbacks& cb = callbacks();
  const int runs = cb.isPowerInUse_DoubleUp() ? run * 2 : run;
  cb.addTotalRunsToPrefs(runs);
  requiredRuns -= runs;
  InningsRules::CountRuns(*this, runs, isExtra, !IsChallengeMode);

  if (IsChallengeMode) {  // a challenge keeps no batsmen's figures and no strike
    UpdateScoreEvent();
    cb.CheckForChallengeComplete(runs);
    return;
  }
  // Live, free-play and world cup innings do not end on reaching Target; they run on until the
  // balls or wickets are used up.
  if (!IsFirebaseGame && !IsFreePlayGame && !IsTournamentGame && CurrentScore >= Target) {
    IsResultDeclared = true;
    cb.AddWinAnimation();
  }
  UpdateScoreEvent();
  if (remainingBalls == 0) {
    if (IsFreePlayGame) RecordFreePlayInnings();
    IsResultDeclared = true;
    // A chase won on the last ball has already had its win animation. With Target 50, a final
    // score of 50 skips this one and 49 gets it.
    if (IsFirebaseGame || IsFreePlayGame || IsTournamentGame || CurrentScore < Target) {
      cb.AddOversCompletedAnimation();
    }
  }
  cb.requiredTextUpdate();
}

void UserProfile::AddWkts() {
  InningsCallbacks& cb = callbacks();
  // The wicket is counted before the par score lookup and JudgeWicket, since both work from the
  // updated innings.
  InningsRules::CountWicket(*this, !IsChallengeMode);
  if (IsChallengeMode) {
    UpdateScoreEvent();
    cb.CheckForChallengeComplete(-1);
    return;
  }
  if (IsFirebaseGame) {
    TargetForFirebase = ParScoreFor(firebaseTargets, WktFallen, TargetForFirebase, "of the live match");
  } else if (IsTournamentGame) {
    TargetForTournament = ParScoreFor(TournamentTargets, WktFallen, TargetForTournament, "of the world cup");
  }
  UpdateScoreEvent();

  switch (InningsRules::JudgeWicket(*this)) {
    case InningsRules::AfterWicket::OversUp:
      if (IsFreePlayGame) RecordFreePlayInnings();
      IsResultDeclared = true;
      cb.AddOversCompletedAnimation();
      // Returning here skips the new batsman, the strike change and the text update; an all-out
      // innings still goes through the last two.
      return;
    case InningsRules::AfterWicket::AllOut:
      if (IsFreePlayGame) RecordFreePlayInnings();
      IsResultDeclared = true;
      cb.AddAllOutAnimation();
      break;
    case InningsRules::AfterWicket::NextBatsman:
      ChangeBatsmanOnWktFall();
      break;
  }
  // This comes after the new batsman is placed: he takes the slot BatsmanOnstrike points to, so an
  // earlier change of strike could name the wrong one.
  InningsRules::ChangeStrikeAtOverEnd(*this);
  cb.requiredTextUpdate();
}

void UserProfile::RecordFreePlayInnings() {
  engine::Prefs& p = engine::prefs();
  // Only a strictly higher score is written. A missing entry counts as 0, so a score of 0 is not
  // stored.
  if (CurrentScore > p.GetInt("FreePlayHighScore", 0)) p.SetInt("FreePlayHighScore", CurrentScore);
  InningsCallbacks& cb = callbacks();
  cb.SetLast5ScoreOfFreePlay(CurrentScore, currentBalls);
  cb.SetLastFiveScoreText();
}

void UserProfile::ChangeBatsmanOnStrike() { InningsRules::ChangeStrike(*this); }

// The striker is out; the next batsman of the line-up comes in on strike.
void UserProfile::ChangeBatsmanOnWktFall() {
  const int size = static_cast<int>(playernamesList.size());
  // Entries 0 and 1 open, so the first wicket brings in entry 2. With 11 names, the tenth wicket
  // would need entry 11, which does not exist, and the index stays at 10. An empty list leaves
  // named false.
  const int next = WktFallen + 1 < size ? WktFallen + 1 : WktFallen;
  const bool named = next >= 0 && next < size;
  InningsRules::ResetStriker(*this);
  if (named) (BatsmanOnstrike == 1 ? Batsman1Type : Batsman2Type) = playernamesList[static_cast<size_t>(next)];
  // A side without a line-up keeps the batting-order label of the situation.
  InningsCallbacks& cb = callbacks();
  cb.requiredTextUpdate();
  cb.SetBatsMenCenturyStatus();
}

// Takes the first line-up whose code equals team and names the pair at the crease from WktFallen,
// which must therefore be set beforehand. When no line-up matches, nothing changes.
void UserProfile::SetBatsmanType(const std::string& team) {
  for (const TeamPlayerName& lineup : TeamPlayernames) {
    if (lineup.TeamName != team) continue;
    playernamesList = lineup.playernames;
    const auto at = [this](int i) -> const std::string* {
      return i >= 0 && static_cast<size_t>(i) < playernamesList.size() ? &playernamesList[static_cast<size_t>(i)]
                                                                        : nullptr;
    };
    // Three wickets down gives entries 3 and 4. Past the end of the list the lookup yields nullptr
    // and that batsman keeps his present label.
    if (const std::string* name = at(WktFallen)) Batsman1Type = *name;
    if (const std::string* name = at(WktFallen + 1)) Batsman2Type = *name;
    return;
  }
}

void UserProfile::SetBatsmenFromTexts(const std::string& batsman1, const std::string& batsman2,
                                      const std::string& toCome, const std::string& team) {
  const BatsmanText first = ParseBatsmanText(batsman1);
  const BatsmanText second = ParseBatsmanText(batsman2);
  Batsman1Score = first.runs;
  Batsman1BallFaced = first.balls;
  Batsman1Type = first.label;
  Batsman2Score = second.runs;
  Batsman2BallFaced = second.balls;
  Batsman2Type = second.label;
  NextBatsmanToCome = toCome;
  // This runs last so that real names replace the labels just read; run earlier, it would be
  // overwritten by them.
  SetBatsmanType(team);
}

// The events carry no values, so they are raised after the innings fields have changed and
// listeners read the new state from the profile.
void UserProfile::UpdateScoreEvent() {
  OnScoreUpdated.Invoke();
  OnOversUpdated.Invoke();
}

void UserProfile::ResetGameplayPrefs(bool isTournament) {
  SavedInnings::Clear(isTournament ? SavedInnings::kTournament : SavedInnings::kLocal);
}

// With all the flags clear, AddRunsWktsBalls treats the innings as a plain chase of Target, so a
// mode must set its own flag after this call.
void UserProfile::ResetGameMode() {
  IsChallengeMode = false;
  IsTournamentGame = false;
  IsFirebaseGame = false;
  IsFreePlayGame = false;
  IsLeagueGame = false;
}

void UserProfile::EnableLowerBallPanel(int ballCount) { ballStrip.Enable(ballCount); }

void UserProfile::SetLowerBallPositionAndRun(int remainingballs, int run) {
  InningsCallbacks& cb = callbacks();
  // Both power states are queried at the moment of the call, so it has to come before they are
  // cleared for the next ball.
  ballStrip.SetPositionAndRun(remainingballs, run, cb.isPowerInUse_DoubleUp(), cb.isAnyPowerUsedInCurrentBall());
}

void UserProfile::AddBallToOvers(int count, bool isPower) { ballStrip.AddBallToOvers(count, isPower); }
