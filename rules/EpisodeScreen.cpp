/*
 * Fills the career ladder from the profile's match records and starts the chosen match.
 * SpawnLevelObjects groups the records by level and hands each group to SetUpLevelButtons, which
 * pairs records with the panel's buttons; SetUpButton then labels each one, wires its presses and
 * shows it open or locked. OnEnable compares lastLevel_ and lastSubLevel with the profile's unlock
 * pointer to choose between a rebuild and a mere scroll. Ladder presses and Next on a result meet
 * in StartMatch, while the other buttons lead to the tournament, free play and live matches.
 */
#include "rules/EpisodeScreen.h"

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "rules/FreePlayScreen.h"
#include "screens/ComingSoon.h"
#include "screens/InputController.h"
#include "screens/MainBG.h"
#include "screens/StackManager.h"

EpisodeScreen* EpisodeScreen::Instance = nullptr;

namespace {

constexpr const char* kCareerGameType = "CareerMode";
constexpr engine::Color32 kOpaqueWhite{255, 255, 255, 255};
constexpr engine::Color32 kFadedWhite{255, 255, 255, 128};
constexpr engine::Color32 kOpaqueBlack{0, 0, 0, 255};
constexpr engine::Color32 kFadedBlack{0, 0, 0, 128};
// A panel's first three children are taken as its buttons, so their order in the scene decides
// which match each one gets.
constexpr int kSubLevelsPerLevel = 3;
// The ring round each button tells its state at a glance.
constexpr engine::Color32 kWonRing{46, 150, 80, 255};
constexpr engine::Color32 kLatestRing{236, 190, 60, 255};
constexpr engine::Color32 kLockedRing{96, 100, 108, 255};

// Null when either the path or the component is absent; callers then skip that part of the look.
template <class T>
T* ComponentAt(const engine::Transform& root, const char* path) {
  engine::Transform* found = root.Find(path);
  return found != nullptr ? found->gameObject().GetComponent<T>() : nullptr;
}

// The ring is the button's own image, while the face and its number are the child "Img-level" and
// the text below it.
void SetButtonLook(engine::Transform& button, engine::Color32 image, engine::Color32 text, engine::Color32 ring) {
  if (auto* img = ComponentAt<engine::Image>(button, "Img-level")) img->color = image;
  if (auto* label = ComponentAt<engine::Text>(button, "Img-level/Text")) label->color = text;
  if (auto* own = button.gameObject().GetComponent<engine::Image>()) own->color = ring;
}

// A locked button takes no press, but says why it did nothing.
void SetPlayable(engine::Transform& button, bool playable) {
  if (auto* press = button.gameObject().GetComponent<engine::Button>()) press->interactable = playable;
}

void ShowLock(engine::Transform& button, bool shown) {
  if (engine::Transform* lock = button.Find("Img-Lock")) lock->gameObject().SetActive(shown);
}

}  // namespace

// ---- Lifecycle ----

void EpisodeScreen::Awake() {
  if (Instance == nullptr) Instance = this;
  // Only the first instance registers, so a second screen cannot take over Next on career results.
  if (Instance == this) StackManager::Instance()->RegisterResultNextHandler(kCareerGameType, this);
}

void EpisodeScreen::OnDestroy() {
  if (Instance != this) return;
  // The stack may already be gone when this object is destroyed, so it is asked for only if it
  // still exists.
  if (StackManager::HasInstance()) StackManager::Instance()->UnregisterResultNextHandler(kCareerGameType, this);
  Instance = nullptr;
}

// Shown: no mode is being played while the ladder is in front.
void EpisodeScreen::OnEnable() {
  // Comes before the check for empty records, so the mode is cleared even when there is no ladder
  // to build.
  UserProfile::Instance()->ResetGameMode();
  if (UserProfile::GameDetails().empty()) return;
  // The buttons follow the unlock pointer even when it moved without a
  // refresh of the ladder (another screen, a restore of the profile).
  const bool current = lastLevel_ == UserProfile::UserLevel() && lastSubLevel == UserProfile::UserSubLevel();
  if (isLevelSpawned && current) {
    ShowLastLevelOnCenter();
  } else {
    SpawnLevelObjects();
  }
}

bool EpisodeScreen::OnResultNext() {
  // Plays whatever the unlock pointer names now, not the match just finished: after a replay of an
  // older sub-level, Next goes on to the latest one.
  StartMatch(UserProfile::UserLevel(), UserProfile::UserSubLevel());
  return false;
}

// ---- Buttons ----

void EpisodeScreen::OnLevelButtonPressed(int levelNumber, const std::string& subLevel) {
  if (!InputController::canInput()) return;
  StartMatch(levelNumber, subLevel);
}

void EpisodeScreen::StartMatch(int levelNumber, const std::string& subLevel) {
  if (!UserProfile::IsSubLevelUnlocked(levelNumber, subLevel)) return;  // a locked sub-level does nothing
  UserProfile* profile = UserProfile::Instance();
  lastSubLevel = UserProfile::UserSubLevel();
  profile->CurrentCareerLevel = levelNumber;
  profile->CurrentCareerSubLevel = subLevel;
  // True for an unlocked sub-level other than the latest, which marks the match as a replay.
  UserProfile::isPlayedPreviousCareerLevel = !UserProfile::IsLatestSubLevel(levelNumber, subLevel);

  profile->IsLeagueGame = true;
  UIManager::PrepareMatchScreen();
  profile->LoadCurrentGameData(levelNumber, subLevel);
  profile->IsMatchCompleted = false;
  profile->IsMatchWon = false;
  profile->IsResultDeclared = false;  // a new innings has no result yet

  // Spawned once the profile holds the level, the loaded match data and the cleared result flags
  // of the new match.
  StackManager::Instance()->SpawnUIScreen("GamePlayCanvas", false, true);
  // Drops a popup still waiting from an earlier start, so two starts within the delay do not leave
  // two pending.
  CancelInvoke("SpawnMatchInfoPopup");
  Invoke("SpawnMatchInfoPopup", [] { UserProfile::Instance()->SpawnMatchInfoPopup(); }, kMatchInfoDelay);
  PlayButtonSound();
}

std::string EpisodeScreen::LockedMessage() {
  const int level = UserProfile::UserLevel();
  const std::string sub = UserProfile::UserSubLevel();
  // Sub-levels are letters turned into numbers: "a" gives 1 and "c" gives 3. An empty one counts
  // as 1, which also avoids reading a character that is not there.
  const int number = sub.empty() ? 1 : sub[0] - 'a' + 1;
  return "Each match opens once the one before it is won. Next to win: " + LevelName(level) + " " +
         std::to_string(number) + ".";
}

void EpisodeScreen::SayWhyLocked() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->ShowMessage("Locked", LockedMessage());
  PlayButtonSound();
}

void EpisodeScreen::OnTournamentButtonClicked() {
  if (!InputController::canInput()) return;
  PlayButtonSound();
  StackManager* stack = StackManager::Instance();
  // A stack without this screen gets the notice instead of a request to spawn it.
  if (stack->HasScreen("TournamentEpisodeScreen")) {
    stack->SpawnUIScreen("TournamentEpisodeScreen", false, true);
  } else {
    ComingSoon::Say("Tournament");
  }
}

void EpisodeScreen::OnFreePlayButtonPressed(int overs) {
  if (!InputController::canInput()) return;
  // Only 3 passes through as 3; every other number, 0 included, becomes 5 overs.
  FreePlayScreen::PrepareNewInnings(overs == 3 ? 3 : 5);
  StackManager::Instance()->SpawnUIScreen("GamePlayCanvas", false, true);
  PlayButtonSound();
}

// The menu's live start, without its loading panel: the match was fetched
// at start-up, so it opens in this frame and a panel would only flash.
void EpisodeScreen::OnLiveGameButtonPlayed() {
  if (!InputController::canInput()) return;
  PlayButtonSound();
  MainBG::StartLiveMatch();
}

void EpisodeScreen::OnBackButtonClicked() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

void EpisodeScreen::OnPauseButtonClicked() { OnBackButtonClicked(); }

void EpisodeScreen::PlayButtonSound() {
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_PlaySound) ui->hook_PlaySound("playButtonPressSFX");
}

// ---- The ladder ----

std::string EpisodeScreen::LevelName(int levelNumber) {
  switch (levelNumber) {
    case 2: return "School";
    case 3: return "Under 16";
    case 4: return "University";
    case 5: return "Under 19";
    case 6: return "County";
    case 7: return "Country-A";
    case 8: return "International";
    case 9: return "International T20";
    case 10: return "World T20";
    // Level 1 ends up here, as does any number outside 2 to 10.
    default: return "Practice";
  }
}

engine::Transform* EpisodeScreen::LevelPanel(int levelNumber) const {
  if (LevelContainerParent == nullptr) return nullptr;
  return LevelContainerParent->transform().Find("Level-" + std::to_string(levelNumber));
}

engine::Transform* EpisodeScreen::FindSubLevelButton(int levelNumber, const std::string& subLevel) const {
  engine::Transform* panel = LevelPanel(levelNumber);
  // Finds a button by its sub-level, which works only after SetUpButton has renamed it; before
  // that it still carries its scene name.
  return panel != nullptr ? panel->Find(subLevel) : nullptr;
}

void EpisodeScreen::SetLevelText(engine::Transform& levelPanel, int levelNumber) {
  if (auto* text = ComponentAt<engine::Text>(levelPanel, "Txt-LeagueMode")) text->text = LevelName(levelNumber);
}

// Walks the records from the last level to the first; a level's records are
// consecutive, its last one goes on the panel's third button.
void EpisodeScreen::SpawnLevelObjects() {
  // Records the unlock pointer this build is drawn from, so that OnEnable does not rebuild while
  // the pointer stays put.
  lastSubLevel = UserProfile::UserSubLevel();
  lastLevel_ = UserProfile::UserLevel();
  // A level panel with no situation in the records stays locked.
  if (LevelContainerParent != nullptr) {
    for (engine::Transform* panel : LevelContainerParent->transform().children()) {
      for (int k = 0; k < kSubLevelsPerLevel && k < panel->childCount(); ++k) ShowLocked(*panel->GetChild(k));
    }
  }
  const std::vector<GameData>& records = UserProfile::GameDetails();
  size_t end = records.size();
  while (end > 0) {
    const int levelNo = records[end - 1].LevelNo;
    // Moves first back to the start of the level's run. With level numbers 1, 1, 1, 2, 2, end is 5
    // and first stops at 3, so records 3 and 4 belong to level 2; end then becomes 3 and the next
    // pass takes records 0 to 2.
    size_t first = end - 1;
    while (first > 0 && records[first - 1].LevelNo == levelNo) --first;
    if (engine::Transform* panel = LevelPanel(levelNo)) {
      SetLevelText(*panel, levelNo);
      SetUpLevelButtons(*panel, first, end - 1);
    } else {
      // A missing panel loses just its own level; end still moves on below, so the walk continues.
      engine::Log::Error("The career screen has no panel Level-" + std::to_string(levelNo));
    }
    end = first;
  }
  isLevelSpawned = true;
  ShowLastLevelOnCenter();
}

void EpisodeScreen::SetUpLevelButtons(engine::Transform& levelPanel, size_t first, size_t last) {
  const std::vector<GameData>& records = UserProfile::GameDetails();
  // A button without a situation would start nothing: only those with one show.
  for (int k = 0; k < kSubLevelsPerLevel && k < levelPanel.childCount(); ++k) {
    // Buttons are used from the last one back. With two records, k = 0 needs three and is hidden,
    // while k = 1 needs two and k = 2 needs one, so both show.
    const bool used = static_cast<size_t>(kSubLevelsPerLevel - k) <= last + 1 - first;
    levelPanel.GetChild(k)->gameObject().SetActive(used);
  }
  int index = kSubLevelsPerLevel - 1;
  // The test comes before the decrement, so the body sees last down to first and the unsigned i
  // does no harm when first is 0. With first 3 and last 4, record 4 goes on index 2 and record 3
  // on index 1.
  for (size_t i = last + 1; i-- > first && index >= 0; --index) {
    engine::Transform* button = index < levelPanel.childCount() ? levelPanel.GetChild(index) : nullptr;
    if (button == nullptr) {
      engine::Log::Error("The career panel " + levelPanel.gameObject().name + " lacks sub-level button " +
                         std::to_string(index + 1));
      // The loop header still lowers index and i has already moved, so the remaining records keep
      // their buttons.
      continue;
    }
    SetUpButton(*button, records[i].LevelNo, records[i].SubLevelNo, index);
  }
  if (last + 1 - first > static_cast<size_t>(kSubLevelsPerLevel)) {
    engine::Log::Error("Career level " + std::to_string(records[first].LevelNo) +
                       " has more than three sub-levels; the first ones have no button");
  }
}

void EpisodeScreen::SetUpButton(engine::Transform& button, int levelNumber, const std::string& subLevel, int index) {
  button.gameObject().name = subLevel;
  // The number comes from the button's place on the panel, not from subLevel, so the third button
  // reads 3.
  if (auto* label = ComponentAt<engine::Text>(button, "Img-level/Text")) label->text = std::to_string(index + 1);
  if (auto* stars = ComponentAt<engine::Text>(button, "Txt-Stars")) {
    stars->text = DifficultyTable::StarsText(difficulty.CareerStars(levelNumber, subLevel));
  }
  if (auto* press = button.gameObject().GetComponent<engine::Button>()) {
    // A rebuild runs over the same buttons. Without the clears each one would add another handler,
    // and a single press would call OnLevelButtonPressed several times.
    press->onClick.Clear();
    // The string is captured by value because subLevel refers to a field of a profile record, and
    // the handler outlives this call.
    press->onClick.Add([this, levelNumber, subLevel] { OnLevelButtonPressed(levelNumber, subLevel); });
    press->onRefused.Clear();
    press->onRefused.Add([this] { SayWhyLocked(); });
  }
  if (UserProfile::IsSubLevelUnlocked(levelNumber, subLevel)) {
    ShowUnlocked(button, UserProfile::IsLatestSubLevel(levelNumber, subLevel));
  } else {
    ShowLocked(button);
  }
}

// SpawnLevelObjects locks the buttons before it opens any, so this must undo each thing ShowLocked
// sets: the colours, the refusal of presses and the lock image.
void EpisodeScreen::ShowUnlocked(engine::Transform& button, bool latest) const {
  SetButtonLook(button, kOpaqueWhite, kOpaqueBlack, latest ? kLatestRing : kWonRing);
  SetPlayable(button, true);
  if (auto* img = ComponentAt<engine::Image>(button, "Img-level")) {
    img->sprite = latest ? CurrentLevelEnableImage : LevelEnableImage;
  }
  ShowLock(button, false);
}

void EpisodeScreen::ShowLocked(engine::Transform& button) {
  SetButtonLook(button, kFadedWhite, kFadedBlack, kLockedRing);
  SetPlayable(button, false);
  ShowLock(button, true);
}

void EpisodeScreen::ShowLastLevelOnCenter() {
  const int level = UserProfile::UserLevel();
  if (level < 3 || LevelContainerParent == nullptr) return;
  // Levels 1 and 2 leave the container where it is. Level 3 gives 920 - 1380 = -460 and level 4
  // gives -920, so each level scrolls by 460.
  LevelContainerParent->anchoredPosition = {0.0f, 920.0f - 460.0f * static_cast<float>(level)};
}
