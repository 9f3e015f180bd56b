/*
 * Reads the active tournament from the profile's XML, builds one list row per match and turns
 * button presses into a running match or a question screen. The first showing loads the data and
 * then spawns the rows; later showings only scroll. A press passes SelectMatch, which refuses
 * locked or unplayable matches and puts the two sides into UserProfile, and then StartMatch, which
 * relies on that having happened. Rows are found again by name, such as "Match-5", and match
 * numbers are compared with the match count, so the numbering has to run from 1 without gaps. The
 * stored XML nodes are handles into the profile's documents and are valid only while those live.
 */
#include "online/TournamentEpisodeScreen.h"

#include <algorithm>

#include "ballcycle/UIManager.h"
#include "core/LevelRecords.h"
#include "core/ParScores.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "rules/TournamentRecords.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

TournamentEpisodeScreen* TournamentEpisodeScreen::Instance = nullptr;

namespace {

constexpr const char* kTournamentGameType = "TournamentMode";
// Counted from 1. Row 3 is placed at offset 0, and the list starts to scroll once the latest match
// is 4 or higher.
constexpr int kCentredRow = 3;       // the row in the middle of the list before it scrolls
constexpr std::uint8_t kLockedAlpha = 150;
constexpr std::uint8_t kOpaque = 255;
// Used by index: 0 is the label, 1 the pairing, 2 the winner line. Changing the order here changes
// which text SetUpRow and ShowPlayability write to.
constexpr const char* kRowTexts[] = {"TextPanel/Txt-Level", "TextPanel/Txt-Descreption", "TextPanel/Txt-Winner"};
// Used by index as well: 0 plays at once, 1 opens the question. SetLevelEnableDisable adds "/Text"
// to these paths to reach the captions.
constexpr const char* kRowButtons[] = {"Btn-Play", "Btn-Skip"};

// Gives nullptr both when the path is absent and when the object there lacks the component. The
// callers and the helpers below accept that, so a row template may leave parts out.
template <class T>
T* ComponentAt(const engine::Transform& root, const char* path) {
  engine::Transform* found = root.Find(path);
  return found != nullptr ? found->gameObject().GetComponent<T>() : nullptr;
}

void SetShown(const engine::Transform& row, const char* path, bool shown) {
  if (engine::Transform* found = row.Find(path)) found->gameObject().SetActive(shown);
}

void SetText(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

// A flat colour stands for the sprite: the tint keeps each part's own colour
// and changes only how opaque it is.
template <class T>
void SetAlpha(T* part, std::uint8_t alpha) {
  if (part != nullptr) part->color.a = alpha;
}

// The row's image; the latest row also shows its marker "Img-Latest".
void SetRowSprite(engine::Transform& row, const std::string& sprite, bool latest) {
  if (auto* image = row.gameObject().GetComponent<engine::Image>()) image->sprite = sprite;
  SetShown(row, "Img-Latest", latest);
}

// pugixml gives an empty string for a missing attribute or an empty node, so a missing attribute
// and an empty one look the same to the callers.
std::string Attribute(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }

// Any value other than exactly "1", a missing attribute included, counts as locked.
bool IsUnlocked(const pugi::xml_node& game) { return Attribute(game, "IsUnlocked") == "1"; }

bool IsRain(const pugi::xml_node& game) { return Attribute(game, "OriginalWinner") == TournamentRecords::kRain; }

}  // namespace

// ---- Lifecycle ----

void TournamentEpisodeScreen::Awake() {
  // The first screen to wake keeps the role. A second one returns on the next line, before it
  // could replace the registered handler or the callback.
  if (Instance == nullptr) Instance = this;
  if (Instance != this) return;
  StackManager::Instance()->RegisterResultNextHandler(kTournamentGameType, this);
  // The callback captures nothing and looks Instance up when it runs, so it holds no pointer to a
  // screen that has been destroyed.
  UserProfile::OnTournamentLevelButtons = [] {
    if (Instance != nullptr) Instance->HighlightNextRow();
  };
}

void TournamentEpisodeScreen::OnDestroy() {
  // A screen that lost the race in Awake registered nothing, so it must not undo what the active
  // one registered.
  if (Instance != this) return;
  if (StackManager::HasInstance()) StackManager::Instance()->UnregisterResultNextHandler(kTournamentGameType, this);
  UserProfile::OnTournamentLevelButtons = nullptr;
  Instance = nullptr;
}

// Shown: no mode is being played while the list is in front.
void TournamentEpisodeScreen::OnEnable() {
  UserProfile::Instance()->ResetGameMode();
  UserProfile::TournamentLastPlayedmatch = engine::prefs().GetInt(UserProfile::kTournamentLastPlayedKey, 1);
  // Rows are built once. Building them again would put a second set with the same names under the
  // parent, and FindRow could no longer tell them apart.
  if (isLevelSpawned) {
    ShowLastLevelOnCenter();
    return;
  }
  LoadTournament();
  SpawnRows();
}

// ---- Reading the tournament ----

void TournamentEpisodeScreen::LoadTournament() {
  // The lists are emptied first, so without an active tournament they stay empty and no rows are
  // made.
  TournamentGameDataList.clear();
  TournamentWheelDataList.clear();
  TournamentPointDataList.clear();
  gameDataList.clear();
  unplayable_.clear();
  UserProfile* profile = UserProfile::Instance();
  if (profile->xdoc_TournamentData) {
    const std::vector<pugi::xml_node> active = TournamentRecords::ActiveTournaments(*profile->xdoc_TournamentData);
    if (active.size() > 1) {
      engine::Log::Error("The world cup data hold " + std::to_string(active.size()) +
                         " active tournaments; only the first is shown");
    }
    if (!active.empty()) {
      const pugi::xml_node tournament = active.front();
      CurrentTournament = Attribute(tournament, "name");
      TotalTeams = Attribute(tournament, "TotalTeams");
      // Zero makes KnockoutsKnown false, which turns off the pairing of semi-finals and final and
      // the final's extra test in IsPlayable.
      if (!ParseRecordInt(Attribute(tournament, "TotalLeagueMatches"), TotalLeagueMatches)) TotalLeagueMatches = 0;
      TopFourTeams = Attribute(tournament, "TopFourTeams");
      TopTwoTeams = Attribute(tournament, "TopTwoTeams");
      for (pugi::xml_node game : tournament.children("MatchGameData")) {
        gameDataList.push_back(game);
        // A match without a readable number is kept under 0, so it still gets a row and still
        // counts towards TotalTournamentLevel.
        TournamentGameDataList.push_back({TournamentRecords::MatchNumber(game).value_or(0), game});
      }
      for (pugi::xml_node wheel : tournament.children("MatchWheelData")) {
        TournamentWheelDataList.push_back({TournamentRecords::MatchNumber(wheel).value_or(0), wheel});
      }
      // This count also serves as the highest match number: scrolling, HighlightNextRow and
      // OnResultNext compare match numbers with it or with the list's size.
      TotalTournamentLevel = static_cast<int>(gameDataList.size());
      CheckMatches(tournament);
    }
  }
  if (profile->xdoc_TournamentPointData) {
    for (const pugi::xml_node& tournament : TournamentRecords::ActiveTournaments(*profile->xdoc_TournamentPointData)) {
      for (pugi::xml_node result : tournament.children("MatchResult")) {
        TournamentPointDataList.push_back({TournamentRecords::MatchNumber(result).value_or(0), result});
      }
    }
  }
  // Has to come before SpawnRows, because SetUpRow reads the unlock state from the match nodes
  // while it builds the rows.
  profile->UnlockAfterRecordedResults();
}

void TournamentEpisodeScreen::CheckMatches(const pugi::xml_node& tournament) {
  if (!KnockoutsKnown()) {
    engine::Log::Error("The world cup's TotalLeagueMatches \"" + Attribute(tournament, "TotalLeagueMatches") +
                       "\" is not a whole number; the knockouts cannot be paired");
  }
  // Agreement of the data is tested first. Only a match without a problem goes on to the par score
  // test, and that test writes to the log but leaves unplayable_ as it is.
  for (const TournamentGameClass& entry : TournamentGameDataList) {
    const std::string problem = TournamentRecords::MatchProblem(tournament, entry.gameData);
    if (problem.empty()) {
      ReportIfUnwinnable(tournament, entry.gameData);
      continue;
    }
    unplayable_[entry.matchID] = problem;
    engine::Log::Error("World cup match " + Attribute(entry.gameData, "id") + " cannot be played: " + problem);
  }
}

// A match its par score puts beyond its wheel stays playable (it can still
// be lost or skipped), but the designers are told.
void TournamentEpisodeScreen::ReportIfUnwinnable(const pugi::xml_node& tournament, const pugi::xml_node& game) {
  std::string problem;
  const std::optional<TournamentSituation> s = TournamentRecords::ReadSituation(game, problem);
  const std::optional<int> id = TournamentRecords::MatchNumber(game);
  // A washed-out match has no chase to judge. Unreadable data also end here without a message,
  // since the problem text is local to this method.
  if (!s || !id || std::string(game.attribute("OriginalWinner").value()) == TournamentRecords::kRain) return;
  const std::optional<WheelData> wheel = TournamentRecords::ReadWheel(TournamentRecords::FindMatch(tournament, "MatchWheelData", *id), problem);
  if (!wheel) return;
  // The runs still needed: with a par score of 250 and 200 already scored, need is 50, to be made
  // in the balls left.
  const int need = ParScoreFor(s->targets, s->wickets, 0, "of the world cup") - s->score;
  if (IsChaseWinnable(*wheel, need, s->ballsLeft)) return;
  engine::Log::Error("World cup match " + std::to_string(*id) + " cannot be won: " + std::to_string(need) + " runs in " +
                     std::to_string(s->ballsLeft) + " balls is more than its wheel gives");
}

// Combines two sources: unplayable_, filled while loading, and unfilledFinal_, read afresh on each
// call so that the answer for the final can change later. Semi-finals directly follow the league
// and the final comes third: after 45 league matches they are 46 and 47, and the final is 48.
bool TournamentEpisodeScreen::IsPlayable(int matchNo) const {
  if (unplayable_.count(matchNo) != 0) return false;
  return !(KnockoutsKnown() && matchNo == TotalLeagueMatches + 3 && !unfilledFinal_.empty());
}

// ---- Rows ----

void TournamentEpisodeScreen::SpawnRows() {
  // Set before the test below, so a screen without a list logs its error once and later showings
  // do not try again.
  isLevelSpawned = true;
  if (LevelContainerParent == nullptr || !LevelObject) {
    engine::Log::Error("The world cup screen has no list to show its matches in");
    return;
  }
  // Counts down because the rows are made from the end of the list: the semi-final met first is
  // labelled 2, the next one 1.
  int semiFinalCount = 2;
  for (size_t i = TournamentGameDataList.size(); i-- > 0;) {
    const TournamentGameClass& entry = TournamentGameDataList[i];
    engine::GameObject* row = LevelObject(LevelContainerParent->gameObject());
    // The name must be set before SetUpRow, which ends in ShowPlayability, and that looks the row
    // up by this name.
    row->name = "Match-" + std::to_string(entry.matchID);
    row->transform().localScale = glm::vec3(1.0f);
    if (auto* rect = row->GetComponent<engine::RectTransform>()) {
      // The index becomes an int before the subtraction, as an unsigned 0 + 1 - 3 would wrap. The
      // first row gets -2 * 170 = -340, the third 0 and the fifth 340.
      rect->anchoredPosition = {0.0f, kRowSpacing * static_cast<float>(static_cast<int>(i) + 1 - kCentredRow)};
    }
    SetUpRow(row->transform(), entry, semiFinalCount);
  }
  UserProfile::Instance()->AddTournamentDataInPointXML();
  ShowLastLevelOnCenter();
  // Without a valid league length the knockout numbers below would be wrong: 0 + 1 and 0 + 2 would
  // point at league matches.
  if (!KnockoutsKnown()) return;
  if (lastUnlockedMatch >= TotalLeagueMatches - 1) SetSemiFinalistTeam();
  // The final's pairing is known once both semi-finals have a result.
  if (ResultOf(TotalLeagueMatches + 1) && ResultOf(TotalLeagueMatches + 2)) SetFinalistTeam();
}

void TournamentEpisodeScreen::SetUpRow(engine::Transform& row, const TournamentGameClass& entry, int& semiFinalCount) {
  const pugi::xml_node& game = entry.gameData;
  const int id = entry.matchID;
  const bool unlocked = IsUnlocked(game);
  std::string winner;
  if (unlocked) {
    // A result is looked up only for an unlocked match. Without one, winner stays empty and the
    // winner line is not switched on here.
    const auto result = std::find_if(TournamentPointDataList.begin(), TournamentPointDataList.end(),
                                     [id](const TournamentGameClass& r) { return r.matchID == id; });
    if (result != TournamentPointDataList.end()) {
      SetShown(row, kRowTexts[2], true);
      winner = Attribute(result->gameData, "Winner");
    }
  }
  const std::string type = Attribute(game, "MatchType");
  engine::Text* description = ComponentAt<engine::Text>(row, kRowTexts[1]);
  if (type == "SEMI-FINAL") {
    SetText(ComponentAt<engine::Text>(row, kRowTexts[0]), "Semi Final - " + std::to_string(semiFinalCount));
    SetMatchDesc(description, game, semiFinalCount);
    --semiFinalCount;
  } else if (type == "FINAL") {
    SetText(ComponentAt<engine::Text>(row, kRowTexts[0]), "Final");
    SetMatchDesc(description, game, 0);
  } else {
    SetText(ComponentAt<engine::Text>(row, kRowTexts[0]), "Match - " + std::to_string(id));
    SetMatchDesc(description, game, 0);
  }
  SetText(ComponentAt<engine::Text>(row, kRowTexts[2]), "Winner : " + winner);

  if (auto* play = ComponentAt<engine::Button>(row, kRowButtons[0])) {
    // Listeners already on the button are dropped first, so that one press runs one action. The
    // new one copies the match number but holds a plain pointer to this screen, so the screen must
    // outlive its rows' buttons.
    play->onClick.Clear();
    play->onClick.Add([this, id] { OnTournamentButtonClicked(id, true); });
  }
  if (auto* skip = ComponentAt<engine::Button>(row, kRowButtons[1])) {
    skip->onClick.Clear();
    skip->onClick.Add([this, id] { OnTournamentButtonClicked(id, false); });
  }
  // Must precede the test for the latest row. With matches 1 to 5 unlocked, row 5 raises the value
  // to 5, and rows 4 to 1 then fail the comparison and get the ordinary sprite.
  if (unlocked && lastUnlockedMatch < id) lastUnlockedMatch = id;
  SetLevelEnableDisable(row, unlocked);
  // Rows are built from the highest number down: only the highest unlocked one is the latest.
  const bool latest = lastUnlockedMatch == id;
  SetRowSprite(row, latest ? Img_LatestLevel : Img_UnlockedLevel, latest);
  ShowPlayability(id);
}

// Depends on the row being under the parent and named. For a playable match it sets only the
// buttons and leaves the winner line as it was; for an unplayable one the reason takes that line's
// place.
void TournamentEpisodeScreen::ShowPlayability(int matchNo) {
  engine::Transform* row = FindRow(matchNo);
  const TournamentGameClass* entry = FindEntry(matchNo);
  if (row == nullptr || entry == nullptr) return;
  const bool playable = IsPlayable(matchNo);
  // A washed-out match can only go through the question.
  SetShown(*row, kRowButtons[0], playable && !IsRain(entry->gameData));
  SetShown(*row, kRowButtons[1], playable);
  if (playable) return;
  SetShown(*row, kRowTexts[2], true);
  SetText(ComponentAt<engine::Text>(*row, kRowTexts[2]), unplayable_.count(matchNo) != 0
                                                              ? "Cannot be played: bad match data"
                                                              : "Waits for both semi-final winners");
}

void TournamentEpisodeScreen::SetMatchDesc(engine::Text* text, const pugi::xml_node& element, int sfCount) {
  const std::string type = Attribute(element, "MatchType");
  if (type == "SEMI-FINAL") {
    // Placeholders by table position until the teams are known: the first semi-final pairs places
    // 1 and 4, the second 2 and 3.
    SetText(text, sfCount == 1 ? "TB1 - TB4" : "TB2 - TB3");
  } else if (type == "FINAL") {
    SetText(text, "W(SF1) - W(SF2)");
  } else {
    SetText(text, Attribute(element, "MatchBetween"));
  }
}

// Changes the look alone. The buttons of a faded row still send their clicks, and it is
// SelectMatch that turns them away.
void TournamentEpisodeScreen::SetLevelEnableDisable(engine::Transform& row, bool isSetEnable) {
  const std::uint8_t alpha = isSetEnable ? kOpaque : kLockedAlpha;
  SetAlpha(row.gameObject().GetComponent<engine::Image>(), alpha);
  for (const char* path : kRowTexts) SetAlpha(ComponentAt<engine::Text>(row, path), alpha);
  for (const char* button : kRowButtons) {
    SetAlpha(ComponentAt<engine::Image>(row, button), alpha);
    SetAlpha(ComponentAt<engine::Text>(row, (std::string(button) + "/Text").c_str()), alpha);
  }
}

engine::Transform* TournamentEpisodeScreen::FindRow(int matchNo) const {
  if (LevelContainerParent == nullptr) return nullptr;
  return LevelContainerParent->transform().Find("Match-" + std::to_string(matchNo));
}

void TournamentEpisodeScreen::ShowLastLevelOnCenter() {
  // Capped at the number of matches, so the list is not scrolled past its last row.
  const int latest = std::min(lastUnlockedMatch, TotalTournamentLevel);
  if (latest <= kCentredRow || LevelContainerParent == nullptr) return;
  // Cancels the row's own offset: row 5 stands at 340 and the list moves to 170 * (3 - 5) = -340,
  // which brings it to the middle.
  LevelContainerParent->anchoredPosition = {0.0f, kRowSpacing * static_cast<float>(kCentredRow - latest)};
}

// The next row looks unlocked, and is the latest unless a later match already is.
void TournamentEpisodeScreen::HighlightNextRow() {
  const int level = UserProfile::Instance()->CurrentTournamentLevel;
  // After the last match there is no next row to highlight.
  if (level >= TotalTournamentLevel) return;
  engine::Transform* next = FindRow(level + 1);
  if (next == nullptr) return;
  // After match 7, row 8 is the latest whether lastUnlockedMatch is still 7 or already 8. After a
  // replay of match 3 with match 8 unlocked, 4 >= 8 fails: row 4 is made opaque and the marker
  // stays on row 8.
  const bool latest = level + 1 >= lastUnlockedMatch;
  if (latest) SetRowSprite(*next, Img_LatestLevel, true);
  SetLevelEnableDisable(*next, true);
  if (engine::Transform* current = FindRow(level); current != nullptr && latest) {
    SetRowSprite(*current, Img_UnlockedLevel, false);
    SetAlpha(current->gameObject().GetComponent<engine::Image>(), kOpaque);
  }
}

// ---- Buttons ----

const TournamentGameClass* TournamentEpisodeScreen::FindEntry(int matchNo) const {
  const auto it = std::find_if(TournamentGameDataList.begin(), TournamentGameDataList.end(),
                               [matchNo](const TournamentGameClass& e) { return e.matchID == matchNo; });
  // Points into TournamentGameDataList, so the result must not be kept across LoadTournament,
  // which clears that list.
  return it == TournamentGameDataList.end() ? nullptr : &*it;
}

pugi::xml_node TournamentEpisodeScreen::WheelOf(int matchNo) const {
  for (const TournamentWheelClass& wheel : TournamentWheelDataList) {
    if (wheel.matchID == matchNo) return wheel.wheelData;
  }
  return {};
}

// The fixture whose buttons were pressed, with the sides the player and the
// opponent take; nullptr for a locked, unplayable or unknown match.
const TournamentGameClass* TournamentEpisodeScreen::SelectMatch(int matchNo) {
  const TournamentGameClass* entry = FindEntry(matchNo);
  // The refusals come before any field is written, so a refused press leaves the previous
  // selection and the profile's teams unchanged.
  if (entry == nullptr || !IsUnlocked(entry->gameData)) return nullptr;
  if (!IsPlayable(matchNo)) {
    engine::Log::Info("World cup match " + std::to_string(matchNo) + " cannot be played");
    return nullptr;
  }
  const pugi::xml_node& game = entry->gameData;
  MatchBetween = Attribute(game, "MatchBetween");
  OriginalWinner = Attribute(game, "OriginalWinner");
  IfPointGivenEqual = OriginalWinner == TournamentRecords::kRain;
  // Without a first-innings start the player takes the side batting second, otherwise the side
  // batting first. The opponent gets the other one.
  const bool chasing = Attribute(game, "MidInningStart1st") == TournamentRecords::kNoResult;
  UserProfile* profile = UserProfile::Instance();
  profile->MyTeam = Attribute(game, chasing ? "TeamBatting2nd" : "TeamBatting1st");
  profile->OppTeam = Attribute(game, chasing ? "TeamBatting1st" : "TeamBatting2nd");
  return entry;
}

void TournamentEpisodeScreen::OnTournamentButtonClicked(int matchNo, bool isPlayClicked) {
  if (!InputController::canInput()) return;
  if (SelectMatch(matchNo) == nullptr) return;
  if (!isPlayClicked) {
    // The question's Play button passes no match number; OnPlayButtonPressed reads it from here,
    // so it is set before the screen opens.
    UserProfile::Instance()->CurrentTournamentLevel = matchNo;
    PlayButtonSound();
    StackManager::Instance()->SpawnUIScreen("PlaySkipScreen", false, true);
    return;
  }
  StartMatch(matchNo);
}

void TournamentEpisodeScreen::OnPlayButtonPressed() { StartMatch(UserProfile::Instance()->CurrentTournamentLevel); }

// Tests neither the lock nor playability and does not set the teams: SelectMatch must have
// accepted the match before. Returns true only when the match was started, which OnResultNext uses
// to decide whether to go back to the list.
bool TournamentEpisodeScreen::StartMatch(int matchNo) {
  const TournamentGameClass* entry = FindEntry(matchNo);
  if (entry == nullptr) return false;
  if (IsRain(entry->gameData)) {
    engine::Log::Info("World cup match " + std::to_string(matchNo) + " was washed out; it can only be skipped");
    return false;
  }
  InitializeGame();
  UserProfile* profile = UserProfile::Instance();
  profile->CurrentTournamentLevel = matchNo;
  if (UIManager* ui = UIManager::Instance) {
    ui->OnPlayButtonPressed();
  } else {
    engine::Log::Error("No delivery controller in the scene; the world cup match has no ball cycle");
  }
  profile->IsTournamentGame = true;
  // Cleared before the start, because OnResultNext reads it to choose between repeating this match
  // and moving to the next.
  profile->IsMatchWon = false;
  profile->StartTournamentGame(matchNo, entry->gameData, WheelOf(matchNo));
  return true;
}

void TournamentEpisodeScreen::InitializeGame() {
  StackManager::Instance()->IsGameCompleted = false;
  if (UIManager* ui = UIManager::Instance) {
    ui->shouldNextPressed = true;
    if (ui->ShotSelectionCircle != nullptr) ui->ShotSelectionCircle->SetActive(false);
  }
}

// Next on a world cup result: the same match after a loss, the next after a
// win; back to the list when there is none to start.
bool TournamentEpisodeScreen::OnResultNext() {
  const UserProfile* profile = UserProfile::Instance();
  const int next = profile->IsMatchWon ? profile->CurrentTournamentLevel + 1 : profile->CurrentTournamentLevel;
  // After a win in match 48 of 48, next is 49 and the list returns. SelectMatch also sets the
  // teams for the match about to start.
  if (next > static_cast<int>(gameDataList.size()) || SelectMatch(next) == nullptr) return true;
  // A washed-out match passes SelectMatch but StartMatch refuses it, so the result is true and the
  // player returns to the list, where it can be skipped.
  return !StartMatch(next);
}

void TournamentEpisodeScreen::OnBackButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

void TournamentEpisodeScreen::OnPointTableButtonClicked() {
  if (!InputController::canInput()) return;
  PlayButtonSound();
  StackManager::Instance()->SpawnUIScreen("PointTable", false, true);
}

void TournamentEpisodeScreen::PlayButtonSound() {
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_PlaySound) ui->hook_PlaySound("playButtonPressSFX");
}
