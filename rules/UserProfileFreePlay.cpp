// Free play on the profile: a new or a resumed innings of 3 or 5 overs from
// nothing, against an opponent drawn from the ten teams of free play, and
// the record of a finished innings: the best score of its length and its
// last five scores, newest first.
#include <sstream>
#include <string>
#include <vector>

#include "ballcycle/UIManager.h"
#include "core/GameRandom.h"
#include "core/SavedInnings.h"
#include "core/UserProfile.h"
#include "rules/DuelSession.h"
#include "rules/RunRecorder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

std::function<void(const std::string&, int, int, bool)> UserProfile::hook_FireFreePlayGameCompleteEvent;

namespace {

constexpr const char* kOpeningOrder = "TO,TO,AR,AR,H,H,BO,BO";
constexpr const char* kOpener = "TO";
constexpr int kThreeOverBalls = 18;
constexpr int kFiveOverBalls = 30;
constexpr const char* kPlaces[] = {"1st", "2nd", "3rd", "4th", "5th"};

std::vector<std::string> FreePlayTeams() {
  std::vector<std::string> teams;
  std::istringstream list(UserProfile::kFreePlayTeams);
  for (std::string team; std::getline(list, team, ',');) teams.push_back(team);
  return teams;
}

std::string LastScoreKey(int place, int overs) {
  return std::string("FreeScore") + kPlaces[place] + "_" + std::to_string(overs) + "Overs";
}

}  // namespace

// ---- Setting up an innings ----

void UserProfile::LoadFreeGameData(int overs) {
  CurrentScore = 0;
  WktFallen = 0;
  currentBalls = 0;
  Batsman1Score = Batsman1BallFaced = 0;
  Batsman2Score = Batsman2BallFaced = 0;
  Batsman1Type = Batsman2Type = kOpener;
  SetUpFreePlayInnings(overs * 6);
  RunRecorder::BeginFreePlay(overs * 6, pendingDuel);
  pendingDuel.reset();
  RefreshInnings();
}

// The saved innings of that length, with its batsmen on their own figures:
// the line-up is loaded first, then the saved names go back on top of it.
void UserProfile::ResumeFreePlayGameData(int overs) {
  const std::string prefix = overs == 3 ? SavedInnings::kFree3 : SavedInnings::kFree5;
  SavedInnings::Load(prefix, *this);
  if (remainingBalls <= 0) {
    engine::Log::Error("The saved " + std::to_string(overs) + "-over innings has no balls left; a new one starts");
    LoadFreeGameData(overs);
    return;
  }
  Batsman1Type = Batsman2Type = kOpener;
  RunRecorder::Cancel();  // its earlier balls were played in another run of the game
  SetUpFreePlayInnings(remainingBalls);
  SavedInnings::LoadBatsmen(prefix, *this);
  RefreshInnings();
}

void UserProfile::SetUpFreePlayInnings(int balls) {
  BatsmanOnstrike = 1;
  requiredRuns = 0;
  remainingBalls = balls;
  extraBallsGiven = 0;  // not saved: a resumed innings that had one is not recorded (its length reads wrong)
  EnableLowerBallPanel(remainingBalls);
  NextBatsmanToCome = kOpeningOrder;
  DrawFreePlayOpponent();
  SetBatsmanType(MyTeam);
}

void UserProfile::RefreshInnings() {
  UpdateScoreEvent();
  callbacks().requiredTextUpdate();
  callbacks().SetBatsMenCenturyStatus();
}

// One draw among the nine teams that are not the player's, the same odds as
// drawing until another team comes up, without the loop.
void UserProfile::DrawFreePlayOpponent() {
  const std::vector<std::string> teams = FreePlayTeams();
  std::vector<const std::string*> opponents;
  for (const std::string& team : teams) {
    if (team != PlayerSelectedTeam) opponents.push_back(&team);
  }
  if (opponents.size() == teams.size()) {
    engine::Log::Error("The team " + PlayerSelectedTeam + " is not one of the free-play teams; it bats as itself");
  }
  const int q = GameRandom::Presentation().Range(0, static_cast<int>(opponents.size()));
  MyTeam = PlayerSelectedTeam;
  OppTeam = *opponents[static_cast<size_t>(q)];
  MatchBetween = OppTeam + "-" + MyTeam;
}

// ---- The record of a finished innings ----

void UserProfile::SetLast5ScoreOfFreePlay(int score, int currentballs) {
  const int total = currentballs + remainingBalls - extraBallsGiven;
  const int overs = total == kFiveOverBalls ? 5 : (total == kThreeOverBalls ? 3 : 0);
  if (overs == 0) {
    engine::Log::Info("A free-play innings of " + std::to_string(total) + " balls is not a 3- or 5-over innings; "
                      "it is not recorded");
    return;
  }
  engine::Prefs& prefs = engine::prefs();
  const std::string bestKey = std::to_string(overs) + "OversHighScore";
  const bool isBest = score > prefs.GetInt(bestKey, 0);
  if (hook_FireFreePlayGameCompleteEvent) hook_FireFreePlayGameCompleteEvent("LimitedOversMode", score, overs, isBest);
  if (const std::optional<RunRecord> record = RunRecorder::Finish(score, WktFallen, isBest)) {
    DuelSession::OnFreePlayFinished(*record);
  }
  if (isBest) {
    prefs.SetInt(bestKey, score);
    if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_WritePlayerData) ui->hook_WritePlayerData();
  }
  for (int place = 4; place > 0; --place) {
    prefs.SetInt(LastScoreKey(place, overs), prefs.GetInt(LastScoreKey(place - 1, overs), -1));
  }
  prefs.SetInt(LastScoreKey(0, overs), score);
}

std::vector<int> UserProfile::LastFreePlayScores(int overs) {
  std::vector<int> scores;
  const engine::Prefs& prefs = engine::prefs();
  for (int place = 0; place < 5; ++place) {
    const int score = prefs.GetInt(LastScoreKey(place, overs), -1);
    if (score == -1) break;
    scores.push_back(score);
  }
  return scores;
}
