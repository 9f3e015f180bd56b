// UIManager: the match HUD (situation line, batsman lines, remaining balls)
// and the end of an innings or a challenge: the result sentence, the coins,
// the record of the result and the match-end screen.
#include <string>

#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/LevelCompleteScreen.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {

// A score level with the par falls in the second branch: par 120 and score 120 reads "0 runs ahead
// (DLS)", while score 119 reads "1 runs behind (DLS)".
std::string DlsSentence(int parTarget, int score) {
  const int d = parTarget - score;
  return d >= 1 ? std::to_string(d) + " runs behind (DLS)" : std::to_string(-d) + " runs ahead (DLS)";
}

// A null parent, a path with no child and a child without a Text component each give null, which
// SetText ignores, so a missing piece of the screen only skips its line.
engine::Text* ChildText(engine::GameObject* parent, const char* path) {
  if (parent == nullptr) return nullptr;
  engine::Transform* child = parent->transform().Find(path);
  return child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

engine::GameObject* ObjectOf(engine::Text* text) { return text ? &text->gameObject() : nullptr; }

// Both tests are exact matches: ten wickets down or no balls left. A reached target is not
// considered, so callers test the score first or let a later win line overwrite the lost one.
bool InningsOver(const UserProfile& p) { return p.WktFallen == 10 || p.remainingBalls == 0; }

}  // namespace

// ---- HUD --------------------------------------------------------------------

void UIManager::requiredTextUpdate() {
  UserProfile* profile = Profile();
  if (profile == nullptr) return;
  // Every refresh also dresses both sides: the match's teams, the kit bought.
  if (GameManagerCustom* staging = GameManagerCustom::instance) staging->setupTeamDress();
  SetShown(ObjectOf(Batsman1Score), true);
  // The mode-specific pieces start hidden and HudForMode turns back on what the current mode uses,
  // so nothing of an earlier tournament or live match stays visible.
  SetShown(TournamentRemainingBalls, false);
  SetShown(DLSInfoButton, false);
  // In a challenge requiredText keeps what ShowChallengeRemainingBalls wrote, the batsman lines
  // are left alone and UpdateScoreEvent does not run. The team dress has been applied by then.
  if (profile->IsChallengeMode) return;  // the challenge writes its own texts
  SetShown(ObjectOf(requiredText), true);
  HudForMode(*profile);
  // HudForResult has to follow HudForMode because it overwrites the same line. When it has no
  // sentence to write, as with a tournament score below par and balls left, the running line
  // stays.
  if (profile->IsResultDeclared) HudForResult(*profile);
  HudBatsmen(*profile);
  profile->UpdateScoreEvent();
}

void UIManager::HudForMode(UserProfile& p) {
  const int s = p.CurrentScore;
  if (p.IsFreePlayGame) {
    SetShown(ObjectOf(requiredText), false);
  } else if (p.IsFirebaseGame) {
    SetShown(DLSInfoButton, true);
    SetText(requiredText, DlsSentence(p.TargetForFirebase, s));
  } else if (p.IsTournamentGame) {
    SetShown(DLSInfoButton, true);
    SetShown(TournamentRemainingBalls, true);
    SetText(ChildText(TournamentRemainingBalls, "Txt-Remaining"),
            "Remaining balls : " + std::to_string(p.remainingBalls));
    SetText(requiredText, DlsSentence(p.TargetForTournament, s));
  } else if (s < p.Target) {
    // With a target of 150 the line shows at 149 and disappears at 150. The runs needed come from
    // the profile's requiredRuns, not from a subtraction here, so that field must be current.
    SetShown(ObjectOf(requiredText), true);
    SetText(requiredText, "Need " + std::to_string(p.requiredRuns) + " runs in " + std::to_string(p.remainingBalls) +
                              " balls");
  } else {
    SetShown(ObjectOf(requiredText), false);
  }
}

void UIManager::HudForResult(UserProfile& p) {
  SetShown(DLSInfoButton, false);
  const int s = p.CurrentScore;
  if (p.IsFirebaseGame || p.IsTournamentGame) {
    const int par = p.IsFirebaseGame ? p.TargetForFirebase : p.TargetForTournament;
    SetShown(ObjectOf(requiredText), true);
    if (s >= par) {
      SetText(requiredText, "Won by " + std::to_string(s - par) + " runs");
    } else if (InningsOver(p)) {
      SetText(requiredText, "Lost by " + std::to_string(par - s) + " runs");
    }
  } else if (p.IsFreePlayGame) {
    SetShown(ObjectOf(requiredText), true);
    // Integer division keeps whole overs only: 45 balls reads as 7 overs.
    SetText(requiredText, "You made " + std::to_string(s) + " in " + std::to_string(p.currentBalls / 6) + " overs");
  } else if (p.IsLeagueGame) {
    SetShown(ObjectOf(requiredText), true);
    // requiredRuns counts up to a win while the margin is measured to a tie, hence one less: 6
    // still needed reads "Lost by 5 runs".
    if (InningsOver(p)) SetText(requiredText, "Lost by " + std::to_string(p.requiredRuns - 1) + " runs");
    // This test must stay after the one above. A target reached on the last ball also has
    // remainingBalls at 0, so the lost sentence is written first and replaced here. The margin is
    // wickets in hand: 4 down gives 6.
    if (s >= p.Target) SetText(requiredText, "won by " + std::to_string(10 - p.WktFallen) + " wickets");
  }
}

void UIManager::HudBatsmen(UserProfile& p) {
  // A value other than 1 puts the star on the second batsman, so exactly one line carries it. The
  // runs follow on the next row with the balls faced in brackets, as in 34 (20).
  const bool oneOnStrike = p.BatsmanOnstrike == 1;
  SetText(Batsman1Score, p.Batsman1Type + (oneOnStrike ? "*\n" : "\n") + std::to_string(p.Batsman1Score) + " (" +
                             std::to_string(p.Batsman1BallFaced) + ")");
  SetText(Batsman2Score, p.Batsman2Type + (oneOnStrike ? "\n" : "*\n") + std::to_string(p.Batsman2Score) + " (" +
                             std::to_string(p.Batsman2BallFaced) + ")");
}

void UIManager::ShowChallengeRemainingBalls(int remainingBalls) {
  SetShown(DLSInfoButton, false);
  SetShown(TournamentRemainingBalls, false);
  SetShown(ObjectOf(requiredText), true);
  SetText(requiredText, "Remaining balls : " + std::to_string(remainingBalls));
}

void UIManager::SetBatsmanLines(const std::string& first, const std::string& second) {
  SetText(Batsman1Score, first);
  SetText(Batsman2Score, second);
}

void UIManager::OnDLSButtonClicked() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->SpawnUIScreen("DLSInfoScreen", false, true);
}

// ---- Innings end ------------------------------------------------------------

void UIManager::AddWinAnimation() { EndInnings(true); }
void UIManager::AddAllOutAnimation() { EndInnings(false); }
void UIManager::AddOversCompletedAnimation() { EndInnings(false); }

// The order matters: the flags are set first, UpdateWonLostText may then correct IsMatchWon, and
// Addnewgamedata comes last because it decides from that corrected value whether to call
// UpdateLastUnlockedLevel.
void UIManager::EndInnings(bool won) {
  UserProfile* profile = Profile();
  if (profile == nullptr) return;
  if ((won || !profile->IsFreePlayGame) && hook_WritePlayerData) hook_WritePlayerData();
  shouldNextPressed = false;
  profile->IsMatchCompleted = true;
  profile->IsResultDeclared = false;
  profile->IsMatchWon = won;
  UpdateWonLostText();
  SetShown(ShotSelectionCircle, false);
  SetShown(BtnStart, false);
  SetShown(nextButton, false);
  Addnewgamedata();
}

void UIManager::SetRunText(const std::string& sentence) { SetText(ChildText(runObj, "Text"), sentence); }

std::string UIManager::RunText() const {
  const engine::Text* text = ChildText(runObj, "Text");
  return text ? text->text : std::string();
}

void UIManager::UpdateWonLostText() {
  UserProfile* profile = Profile();
  if (profile == nullptr) return;
  UserProfile& p = *profile;
  const int s = p.CurrentScore;
  if (p.IsFirebaseGame || p.IsTournamentGame) {
    const bool live = p.IsFirebaseGame;
    const int par = live ? p.TargetForFirebase : p.TargetForTournament;
    SetShown(runObj, true);
    if (s >= par) {
      // A tournament is decided by par, not by how the innings ended: all out at 155 against a par
      // of 150 arrives with IsMatchWon false and leaves with it true. A live match keeps the value
      // EndInnings set.
      if (!live) p.IsMatchWon = true;
      p.AddCointAfterWon(live ? "Live" : "Tournament", true);
      SetRunText("Won by " + std::to_string(s - par) + " runs");
    } else if (InningsOver(p)) {
      if (!live) {
        p.IsMatchWon = false;
        p.AddCointAfterWon("Tournament", false);
      }
      SetRunText(par == s + 1 ? std::string("Match tied") : "Lost by " + std::to_string(par - s) + " runs");
    }
  } else if (p.IsFreePlayGame) {
    p.AddCointAfterWon("LimitedOvers", true);
    SetShown(runObj, false);
  } else {
    SetShown(runObj, true);
    if (s >= p.Target) {
      p.AddCointAfterWon("League", true);
      SetRunText("Won by " + std::to_string(10 - p.WktFallen) + " wickets");
    } else if (InningsOver(p)) {
      SetRunText(p.Target == s + 1 ? std::string("Match tied")
                                   : "Lost by " + std::to_string(p.requiredRuns - 1) + " runs");
    }
  }

  if (p.IsFirebaseGame || p.IsFreePlayGame) {
    // Live and free-play matches go back through the screen stack after a second, with no result
    // screen. Cancelling first keeps a repeated call from leaving two timers pending.
    CancelInvoke("EndLiveGame");
    Invoke("EndLiveGame", [this] { EndLiveGame(); }, 1.0f);
    return;
  }
  if (p.IsTournamentGame) {
    // One short of the par score reads as a tie but goes to the opponent.
    const bool won = s >= p.TargetForTournament;
    const std::string winner = won ? p.MyTeam : p.OppTeam;
    if (hook_TournamentMatchComplete) hook_TournamentMatchComplete(winner, won);
    p.UpdateTournamentGameWinner(winner);
  }
  // Only the object is hidden. Its text stays, and SpawnLevelCompleteScreen reads the sentence
  // from it a second later, so clearing the text here would leave the result screen without one.
  SetShown(runObj, false);
  CancelInvoke("SpawnLevelCompleteScreen");
  Invoke("SpawnLevelCompleteScreen", [this] { SpawnLevelCompleteScreen(); }, 1.0f);
}

void UIManager::EndLiveGame() { StackManager::Instance()->OnBackButtonPressed(false); }

// Tournament is tested before league, and a match that is neither only raises IsGameCompleted: its
// gameplay prefs are not reset and no level is unlocked.
void UIManager::Addnewgamedata() {
  UserProfile* profile = Profile();
  if (profile == nullptr) return;
  StackManager::Instance()->IsGameCompleted = true;
  if (profile->IsTournamentGame) {
    profile->ResetGameplayPrefs(true);
    if (profile->IsMatchWon) profile->UpdateLastUnlockedLevel(true);
  } else if (profile->IsLeagueGame) {
    profile->ResetGameplayPrefs(false);
    if (profile->IsMatchWon) profile->UpdateLastUnlockedLevel(false);
  }
}

void UIManager::SpawnLevelCompleteScreen() {
  const UserProfile* profile = Profile();
  // UpdateWonLostText writes no sentence into runObj for free play, so the HUD line supplies it
  // there and in challenges. If the text object is missing, the sentence is empty.
  const bool fromLine = profile != nullptr && (profile->IsFreePlayGame || profile->IsChallengeMode);
  const std::string sentence = fromLine ? (requiredText ? requiredText->text : std::string()) : RunText();
  SetShown(runObj, false);
  engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("LevelCompleteScreen", false, true);
  if (auto* result = screen ? screen->GetComponent<LevelCompleteScreen>() : nullptr) {
    result->WonLooseText = sentence;
    result->ChangeMainText();
  } else {
    engine::Log::Error("The result screen LevelCompleteScreen could not be shown");
  }
  HideResultPopups();
}

// ---- Challenge end ----------------------------------------------------------

void UIManager::CompleteChallange() { EndChallenge(true); }
void UIManager::FailChallange() { EndChallenge(false); }

void UIManager::EndChallenge(bool complete) {
  UserProfile* profile = Profile();
  if (profile == nullptr) return;
  if (hook_WritePlayerData) hook_WritePlayerData();
  shouldNextPressed = false;
  profile->IsMatchCompleted = true;
  // SpawnChallengeCompleteScreen runs from a timer and gets no argument, so the outcome travels to
  // it in this flag.
  profile->IsChallengeComplete = complete;
  SetShown(ObjectOf(requiredText), false);
  SetShown(ShotSelectionCircle, false);
  SetShown(BtnStart, false);
  SetShown(runObj, false);
  CancelInvoke("SpawnChallengeCompleteScreen");
  Invoke("SpawnChallengeCompleteScreen", [this] { SpawnChallengeCompleteScreen(); }, 1.0f);
}

void UIManager::SpawnChallengeCompleteScreen() {
  HideResultPopups();
  const UserProfile* profile = Profile();
  const bool complete = profile != nullptr && profile->IsChallengeComplete;
  engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("LevelCompleteScreen", false, true);
  if (auto* result = screen ? screen->GetComponent<LevelCompleteScreen>() : nullptr) {
    result->WonLooseText = complete ? "Congratulations...!\nChallenge Completed!" : "Oops...!\nChallenge Failed!";
    result->ChangeMainText();
  } else {
    engine::Log::Error("The result screen LevelCompleteScreen could not be shown");
  }
  // After a challenge IsGameCompleted is raised only now, a second after the end, whereas
  // EndInnings raises it at once, before its timer fires.
  Addnewgamedata();
}
