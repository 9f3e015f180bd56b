// The career on the profile: setting up a sub-level's situation (with the
// resume of a saved innings), the opponent, unlocking the next sub-level, the
// reward after a match and the match information popup.
#include <string>
#include <vector>

#include "core/GameRandom.h"
#include "core/SavedInnings.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "rules/EpisodeScreen.h"
#include "screens/StackManager.h"

bool UserProfile::isPlayedPreviousCareerLevel = false;
std::function<void()> UserProfile::OnTournamentLevelButtons;

namespace {

constexpr int kT20Balls = 120;
constexpr int kOdiBalls = 300;
constexpr int kThreeOverBalls = 18;
constexpr int kFiveOverBalls = 30;

// Whole numbers from min to max, both included.
int Between(int min, int max) { return GameRandom::Presentation().Range(min, max + 1); }

int FreePlayCoins(int score, const int (&floors)[4]) {
  if (score >= floors[0]) return Between(46, 50);
  if (score >= floors[1]) return Between(41, 45);
  if (score >= floors[2]) return Between(36, 40);
  if (score >= floors[3]) return Between(31, 35);
  return Between(26, 30);
}

char FirstChar(const std::string& text) { return text.empty() ? '\0' : text.front(); }

// The saved career innings is a sub-level's only when it was left in that
// sub-level; a record without an owner is taken as the latest sub-level's.
bool SavedInningsBelongsTo(int level, const std::string& subLevel) {
  const engine::Prefs& prefs = engine::prefs();
  if (!SavedInnings::InRange(SavedInnings::kLocal)) return false;
  if (!prefs.HasKey(UserProfile::kSavedCareerLevelKey)) return true;
  return prefs.GetInt(UserProfile::kSavedCareerLevelKey, 0) == level &&
         prefs.GetString(UserProfile::kSavedCareerSubLevelKey, "") == subLevel;
}

}  // namespace

// ---- Locks ----

bool UserProfile::IsSubLevelUnlocked(int level, const std::string& subLevel) {
  if (level < _UserLevel) return true;
  return level == _UserLevel && FirstChar(subLevel) <= FirstChar(_UserSubLevel);
}

bool UserProfile::IsLatestSubLevel(int level, const std::string& subLevel) {
  return level == _UserLevel && subLevel == _UserSubLevel;
}

// ---- Setting up a sub-level ----

void UserProfile::LoadCurrentGameData(int level, const std::string& subLevel) {
  const GameData* data = nullptr;
  for (const GameData& entry : _gameDetails) {
    if (entry.LevelNo == level && entry.SubLevelNo == subLevel) {
      data = &entry;
      break;
    }
  }
  if (data == nullptr) {
    engine::Log::Error("No career situation for level " + std::to_string(level) + " \"" + subLevel + "\"");
    return;
  }
  engine::Prefs& prefs = engine::prefs();
  const bool resume = IsLatestSubLevel(level, subLevel) && SavedInningsBelongsTo(level, subLevel);
  const std::string prefix = SavedInnings::kLocal;
  const auto saved = [&](const char* key, int fallback) {
    const int value = resume ? prefs.GetInt(prefix + key, 0) : 0;
    return value != 0 ? value : fallback;
  };

  OppTeam = ChooseRandomTeam();
  MatchBetween = OppTeam + "-" + PlayerSelectedTeam;
  MyTeam = PlayerSelectedTeam;
  Target = data->Target;
  CurrentScore = saved("CurrentScore", data->CurrentScore);
  WktFallen = saved("WktFallen", data->WktFallen);
  requiredRuns = saved("RequiredRuns", data->NeededRuns);
  BatsmanOnstrike = 1;
  GameMode = data->GameMode;
  remainingBalls = saved("RemainingBalls", data->OversLeft * 6);
  EnableLowerBallPanel(remainingBalls);
  SetBatsmanFacedBallsAndScore(*data, level, subLevel);
  if (data->GameMode == "T20") {
    currentBalls = saved("CurrentBalls", kT20Balls - data->OversLeft * 6);
  } else if (data->GameMode == "ODI") {
    currentBalls = saved("CurrentBalls", kOdiBalls - data->OversLeft * 6);
  } else {
    // Balls bowled only align the overs; an unknown format starts on an over's first ball.
    engine::Log::Error("Career level " + std::to_string(level) + subLevel + " has the format \"" + data->GameMode +
                       "\"; balls bowled before it are taken as 0");
    currentBalls = saved("CurrentBalls", 0);
  }
  prefs.SetInt(kSavedCareerLevelKey, level);
  prefs.SetString(kSavedCareerSubLevelKey, subLevel);

  UpdateScoreEvent();
  callbacks().requiredTextUpdate();
  callbacks().SetBatsMenCenturyStatus();
}

// A resumed innings takes the batsmen from the saved record as a whole: a
// batsman on 0 there is a new batsman, not a missing value. The line-up names
// the batsmen from the wickets down first; a resumed innings then puts the
// saved names back on their own figures (naming them afresh would move a name
// onto the other batsman's score).
void UserProfile::SetBatsmanFacedBallsAndScore(const GameData& data, int level, const std::string& sublevel) {
  SetBatsmenFromTexts(data.BatsMan1, data.BatsMan2, data.ToBat, PlayerSelectedTeam);

  const std::string prefix = SavedInnings::kLocal;
  if (IsLatestSubLevel(level, sublevel) && SavedInningsBelongsTo(level, sublevel) && SavedInnings::Has(prefix)) {
    SavedInnings::LoadBatsmen(prefix, *this);
  }
}

// One draw among the codes that differ from the player's team, so a list
// holding only that team cannot keep the draw going for ever.
std::string UserProfile::ChooseRandomTeam() {
  std::vector<const std::string*> opponents;
  for (const std::string& code : teamSelectionNames) {
    if (code != PlayerSelectedTeam) opponents.push_back(&code);
  }
  if (opponents.empty()) {
    engine::Log::Error("No opponent team differs from " + PlayerSelectedTeam + "; the match has no opponent");
    return "";
  }
  const int index = GameRandom::Presentation().Range(0, static_cast<int>(opponents.size()));
  return *opponents[static_cast<size_t>(index)];
}

// ---- Unlocking ----

// Every career win advances the latest unlocked sub-level by one, counted
// from the latest, whichever sub-level was won: replaying an earlier one is a
// way forward too. Only the ladder's colours skip a replay (EnableLevelButton).
void UserProfile::UpdateLastUnlockedLevel(bool isTournament) {
  if (isTournament) return;
  size_t position = _gameDetails.size();
  for (size_t i = 0; i < _gameDetails.size(); ++i) {
    if (_gameDetails[i].LevelNo == _UserLevel && _gameDetails[i].SubLevelNo == _UserSubLevel) {
      position = i;
      break;
    }
  }
  if (position + 1 >= _gameDetails.size()) return;  // not found, or the last sub-level stays the latest
  _UserLevel = _gameDetails[position + 1].LevelNo;
  _UserSubLevel = _gameDetails[position + 1].SubLevelNo;
  engine::Prefs& prefs = engine::prefs();
  prefs.SetInt("LastunlockedLevel", _UserLevel);
  prefs.SetString("LastunlockedSubLevel", _UserSubLevel);
  UpdateLastUnlockedLevelInXML();
  EnableLevelButton(false);
}

void UserProfile::UpdateLastUnlockedLevelInXML() {
  pugi::xml_document* doc = UserDocument();
  if (doc == nullptr) return;
  OnPlayerLevelUpdated.Invoke();
  if (pugi::xml_node entry = ProfileEntry(*doc, "UserLevel", true)) {
    pugi::xml_attribute value = entry.attribute("value");
    if (!value) value = entry.append_attribute("value");
    value.set_value(std::to_string(_UserLevel).c_str());
  }
  if (pugi::xml_node entry = ProfileEntry(*doc, "UserSubLevel", true)) {
    pugi::xml_attribute value = entry.attribute("value");
    if (!value) value = entry.append_attribute("value");
    value.set_value(_UserSubLevel.c_str());
  }
  if (UserProfile* profile = Loaded()) profile->SaveUserData();
}

void UserProfile::EnableLevelButton(bool isTournament) {
  if (isTournament) {
    if (OnTournamentLevelButtons) OnTournamentLevelButtons();
    return;
  }
  if (isPlayedPreviousCareerLevel) return;
  EpisodeScreen* screen = EpisodeScreen::Instance;
  if (screen == nullptr || !screen->isLevelSpawned) return;  // the ladder is coloured when it is first shown
  if (engine::Transform* latest = screen->FindSubLevelButton(_UserLevel, _UserSubLevel)) {
    screen->ShowUnlocked(*latest, true);
  }
  const char sub = FirstChar(_UserSubLevel);
  const int previousLevel = sub == 'a' ? _UserLevel - 1 : _UserLevel;
  const std::string previousSub = sub == 'a' ? "c" : (sub == 'b' ? "a" : "b");
  if (engine::Transform* previous = screen->FindSubLevelButton(previousLevel, previousSub)) {
    screen->ShowUnlocked(*previous, false);
  }
}

// ---- Rewards ----

void UserProfile::AddCointAfterWon(const std::string& gameType, bool isGameWon) {
  int coins = 0;
  if (gameType == "League") {
    coins = 6 * remainingBalls + 20;
  } else if (gameType == "Tournament") {
    coinGivenAfterGame = isGameWon ? Between(51, 60) : Between(21, 30);
    return;  // shown on the result screen, never credited
  } else if (gameType == "Live") {
    return;
  } else if (gameType == "LimitedOvers") {
    // The innings' length, not the balls bowled: an innings all out early
    // is still a 3- or 5-over game.
    const int length = currentBalls + remainingBalls;
    static constexpr int kThreeOverFloors[4] = {50, 40, 30, 22};
    static constexpr int kFiveOverFloors[4] = {70, 60, 50, 40};
    if (length >= kFiveOverBalls) {
      coins = FreePlayCoins(CurrentScore, kFiveOverFloors);
    } else if (length >= kThreeOverBalls) {
      coins = FreePlayCoins(CurrentScore, kThreeOverFloors);
    } else {
      coins = coinGivenAfterGame;
    }
  } else if (gameType == "Challenge") {
    coins = Between(26, 50);
  } else {
    engine::Log::Error("No reward for the game type \"" + gameType + "\"");
    return;
  }
  coinGivenAfterGame = coins;
  AddCoins(coins);
  PowerIdAfterGame = GetRandomPower();
  SetPowerCount(PowerIdAfterGame, GetPowerCount(PowerIdAfterGame) + 1);
}

// Exactly the powers unlocked at the career level.
int UserProfile::GetRandomPower() {
  const int highest = _UserLevel >= 1 && _UserLevel <= 4 ? _UserLevel : 5;
  return Between(1, highest);
}

void UserProfile::SpawnMatchInfoPopup() {
  StackManager::Instance()->SpawnUIScreen(IsTournamentGame ? "DLSInfoScreen" : "MatchInfoScreen", false, true);
}
