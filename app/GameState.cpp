#include "app/GameState.h"

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

using json = nlohmann::json;

json GameState::Snapshot() {
  // Only reads: a lookup here must never create a profile or a navigator.
  const UserProfile* profile = UserProfile::instance;
  json state;
  state["profile"] = Profile(profile);
  if (profile != nullptr) {
    state["innings"] = Innings(*profile);
    state["modes"] = Modes(*profile);
  }
  state["canInput"] = InputController::canInput();
  state["isPauseOff"] = UIManager::isPauseOff;
  state["IsGameCompleted"] = StackManager::instance != nullptr && StackManager::instance->IsGameCompleted;
  state["screens"] = Screens();
  return state;
}

json GameState::Profile(const UserProfile* profile) {
  json powers = json::array();
  for (const PowerData& power : UserProfile::PowerDetails()) {
    powers.push_back({{"id", power._powerId},
                      {"count", power._powerCount},
                      {"name", power._powerDesc},
                      {"price", power._powerValue}});
  }
  json out{{"CoinBalance", UserProfile::CoinBalance()},   {"TrophyBalance", UserProfile::TrophyBalance()},
           {"UserLevel", UserProfile::UserLevel()},       {"UserSubLevel", UserProfile::UserSubLevel()},
           {"ChallengeLevel", UserProfile::ChallengeLevel()}, {"powers", std::move(powers)}};
  if (profile != nullptr) {
    out["PlayerName"] = profile->PlayerName;
    out["PlayerSelectedTeam"] = profile->PlayerSelectedTeam;
    out["UniqueID"] = profile->UniqueID;
    out["TshirtID"] = profile->TshirtID;
    out["TrackID"] = profile->TrackID;
    out["BatID"] = profile->BatID;
    out["AccessoryID"] = profile->AccessoryID;
  }
  return out;
}

json GameState::Innings(const UserProfile& p) {
  return json{{"CurrentScore", p.CurrentScore},
              {"WktFallen", p.WktFallen},
              {"currentBalls", p.currentBalls},
              {"remainingBalls", p.remainingBalls},
              {"requiredRuns", p.requiredRuns},
              {"Target", p.Target},
              {"BatsmanOnstrike", p.BatsmanOnstrike},
              {"Batsman1Score", p.Batsman1Score},
              {"Batsman2Score", p.Batsman2Score},
              {"Batsman1BallFaced", p.Batsman1BallFaced},
              {"Batsman2BallFaced", p.Batsman2BallFaced},
              {"Batsman1Type", p.Batsman1Type},
              {"Batsman2Type", p.Batsman2Type},
              {"NextBatsmanToCome", p.NextBatsmanToCome},
              {"GameMode", p.GameMode},
              {"MyTeam", p.MyTeam},
              {"OppTeam", p.OppTeam},
              {"MatchBetween", p.MatchBetween},
              {"IsResultDeclared", p.IsResultDeclared},
              {"IsMatchCompleted", p.IsMatchCompleted},
              {"IsMatchWon", p.IsMatchWon}};
}

json GameState::Modes(const UserProfile& p) {
  return json{{"IsLeagueGame", p.IsLeagueGame},
              {"IsChallengeMode", p.IsChallengeMode},
              {"IsFreePlayGame", p.IsFreePlayGame},
              {"IsTournamentGame", p.IsTournamentGame},
              {"IsFirebaseGame", p.IsFirebaseGame}};
}

json GameState::Screens() {
  if (StackManager::instance == nullptr) return json::array();
  return StackManager::instance->StackNames();
}
