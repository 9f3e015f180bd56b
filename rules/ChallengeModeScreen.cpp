/*
 * Builds the challenge ladder once and starts challenge matches from it. Records and progress live
 * in UserProfile; the screen itself keeps the entry count and whether the ladder was built. A
 * press on an entry and Next on a result both end in StartChallenge, which resets the profile's
 * match state before it spawns the play screen. The first instance to wake registers as result
 * handler for its game type, and that same instance withdraws the registration when it is
 * destroyed.
 */
#include "rules/ChallengeModeScreen.h"

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

ChallengeModeScreen* ChallengeModeScreen::Instance = nullptr;

namespace {

constexpr const char* kChallengeGameType = "ChallengeMode";
constexpr std::uint8_t kOpenAlpha = 255;
constexpr std::uint8_t kLockedAlpha = 150;

// Gives null both when the path finds nothing and when the object there has no T, so one null
// check at the call covers both.
template <class T>
T* ComponentAt(engine::Transform& root, const char* path) {
  engine::Transform* found = root.Find(path);
  return found != nullptr ? found->gameObject().GetComponent<T>() : nullptr;
}

// Replaces the whole colour, so a tint from the entry template is lost and only the alpha tells
// entries apart.
void SetTextLook(engine::Transform& entry, const char* path, std::uint8_t alpha) {
  if (auto* text = ComponentAt<engine::Text>(entry, path)) text->color = {255, 255, 255, alpha};
}

// IsCompleted must be exactly 1 for an entry to open, so the field acts as the unlock mark here;
// an unplayable record stays closed whatever it holds.
bool IsOpen(const ChallengeData& c) { return c.isPlayable && c.IsCompleted == 1; }

}  // namespace

const std::vector<ChallengeData>& ChallengeModeScreen::challengeNodes() { return UserProfile::ChallengeDetails(); }

// ---- Lifecycle ----

void ChallengeModeScreen::Awake() {
  if (Instance == nullptr) Instance = this;
  // A second instance fails this test and leaves the registration alone, so Next keeps going to
  // the first one.
  if (Instance == this) StackManager::Instance()->RegisterResultNextHandler(kChallengeGameType, this);
}

void ChallengeModeScreen::OnDestroy() {
  if (Instance != this) return;
  // The stack may already be gone when this object is destroyed, so it is asked for only if it
  // still exists.
  if (StackManager::HasInstance()) StackManager::Instance()->UnregisterResultNextHandler(kChallengeGameType, this);
  Instance = nullptr;
}

void ChallengeModeScreen::OnEnable() {
  UserProfile* profile = UserProfile::Instance();
  profile->IsFirebaseGame = false;
  profile->IsTournamentGame = false;
  profile->IsFreePlayGame = false;
  if (isLevelSpawned) {
    ShowLastLevelOnCenter();
  } else {
    SpawnChallengeLevels();
  }
}

// ---- The ladder ----

// Built from the last challenge down, so the entries follow the ladder's
// order from its top; challenge 1 stands lowest.
void ChallengeModeScreen::SpawnChallengeLevels() {
  // This early return and the next leave isLevelSpawned false, so the next OnEnable tries the
  // build again.
  if (!UserProfile::Instance()->xdoc_ChallengeData) {
    engine::Log::Error("The challenge document is not loaded; the ladder is empty");
    return;
  }
  if (LevelContainerParent == nullptr || !LevelObject) {
    engine::Log::Error("The challenge screen has no container or entry template; the ladder is empty");
    return;
  }
  TotalChallengeLevels = static_cast<int>(challengeNodes().size());
  for (int i = TotalChallengeLevels; i >= 1; --i) {
    engine::GameObject* entry = LevelObject(LevelContainerParent->gameObject());
    // A template that yields nothing costs just this entry: the others take name and position from
    // i, so they do not shift.
    if (entry == nullptr) continue;
    entry->name = "Challenges-" + std::to_string(i);
    entry->transform().localScale = glm::vec3(1.0f);
    if (auto* rect = entry->GetComponent<engine::RectTransform>()) {
      // With firstEntryY at -320 and kSpacing at 200, challenge 1 stands at -320, challenge 2 at
      // -120 and challenge 5 at 480.
      rect->anchoredPosition = {0.0f, firstEntryY + kSpacing * static_cast<float>(i - 1)};
    }
    const ChallengeData& element = challengeNodes()[static_cast<size_t>(i - 1)];
    if (auto* level = ComponentAt<engine::Text>(entry->transform(), "Txt-Level")) {
      level->text = "Challenge - " + std::to_string(i);
    }
    if (auto* description = ComponentAt<engine::Text>(entry->transform(), "Txt-Descreption")) {
      SetDescreption(*description, element);
    }
    if (auto* stars = ComponentAt<engine::Text>(entry->transform(), "Txt-Stars")) {
      stars->text = DifficultyTable::StarsText(difficulty.ChallengeStars(element.LevelNo));
    }
    if (auto* button = entry->GetComponent<engine::Button>()) {
      // Copied out so that the press handler holds its own number instead of a reference into the
      // profile's list.
      const int levelNo = element.LevelNo;
      button->onClick.Clear();
      button->onClick.Add([this, levelNo] { OnChallengePlayButtonPressed(levelNo); });
      button->onRefused.Clear();
      button->onRefused.Add([this, i] { SayWhyLocked(i); });
    }
    // Runs after the entry is named, because RefreshEntry finds it again through Entry by that
    // name.
    RefreshEntry(i);
  }
  isLevelSpawned = true;
  ShowLastLevelOnCenter();
}

engine::Transform* ChallengeModeScreen::Entry(int level) const {
  if (LevelContainerParent == nullptr) return nullptr;
  return LevelContainerParent->transform().Find("Challenges-" + std::to_string(level));
}

void ChallengeModeScreen::RefreshEntry(int level) {
  const ChallengeData* record = UserProfile::FindChallenge(level);
  engine::Transform* entry = Entry(level);
  if (record == nullptr || entry == nullptr) return;
  const bool open = IsOpen(*record);
  // The open test matters here: an unplayable record at the unlock pointer is drawn locked instead
  // of being marked "PLAY".
  const bool latest = open && level == UserProfile::ChallengeLevel();
  const std::uint8_t alpha = open ? kOpenAlpha : kLockedAlpha;
  if (auto* button = entry->gameObject().GetComponent<engine::Button>()) button->interactable = open;
  if (auto* image = entry->gameObject().GetComponent<engine::Image>()) {
    image->sprite = latest ? Img_LatestLevel : (open ? Img_UnlockedLevel : Img_LockedLevel);
    engine::Color32 color = latest ? latestColor : (open ? unlockedColor : lockedColor);
    // Overwrites the alpha of the colour fields, so changing it in latestColor, unlockedColor or
    // lockedColor has no effect; 255 or 150 applies.
    color.a = alpha;
    image->color = color;
  }
  SetTextLook(*entry, "Txt-Level", alpha);
  SetTextLook(*entry, "Txt-Descreption", alpha);
  SetTextLook(*entry, "Txt-State", alpha);
  SetTextLook(*entry, "Txt-Stars", alpha);
  if (auto* state = ComponentAt<engine::Text>(*entry, "Txt-State")) {
    state->text = latest ? "PLAY" : (open ? "\u2713" : "LOCKED");
  }
}

void ChallengeModeScreen::SetDescreption(engine::Text& text, const ChallengeData& element) {
  const std::string n = std::to_string(element.Count);
  const std::string& kind = element.Challenge;
  // Kinds are matched by exact spelling, so altering one of these strings alone would leave its
  // tasks with the template's text.
  if (kind == "ConsicutiveSix") {
    text.text = "Hit " + n + " consicutive six";
  } else if (kind == "SaveWkt") {
    text.text = "Don't loose wicket";
  } else if (kind == "Six") {
    text.text = "Hit " + n + " six";
  } else if (kind == "Boundry") {
    text.text = "Hit " + n + " boundry";
  } else if (kind == "Six/SaveWkt") {
    text.text = "Hit " + n + " six & don't loose wkt";
  } else if (kind == "Run") {
    text.text = "Hit " + n + " run";
  } else if (kind == "Four") {
    text.text = "Hit " + n + " four";
  }
}

void ChallengeModeScreen::ShowLastLevelOnCenter() {
  const int level = UserProfile::ChallengeLevel();
  if (level < 5 || LevelContainerParent == nullptr) return;
  // Levels 1 to 4 leave the container where it is. Level 5 gives 800 - 1000 = -200, and each
  // further level moves it another 200 down.
  LevelContainerParent->anchoredPosition = {0.0f, 800.0f - kSpacing * static_cast<float>(level)};
}

// ---- Buttons ----

void ChallengeModeScreen::OnChallengePlayButtonPressed(int id) {
  if (!InputController::canInput()) return;
  StartChallenge(id);
}

bool ChallengeModeScreen::StartChallenge(int id) {
  UserProfile* profile = UserProfile::Instance();
  if (!profile->xdoc_ChallengeData) return false;
  const ChallengeData* challenge = UserProfile::FindChallenge(id);
  if (challenge == nullptr || !IsOpen(*challenge)) return false;  // a locked or unknown challenge does nothing
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->IsTutorialShowing()) ui->HideTutorialHand();

  profile->IsChallengeComplete = false;
  UIManager::PrepareMatchScreen();
  profile->CurrentChallengeLevel = id;
  profile->Challenge_ConsecutiveSix = 0;
  profile->Challenge_CurrentRuns = 0;
  profile->Challenge_CurrentWkts = 0;
  profile->Challenge_FourCount = 0;
  profile->Challenge_SixCount = 0;
  // No other mode's flag, and nothing of the last match's end, carries over.
  profile->ResetGameMode();
  // Set after ResetGameMode so that the reset cannot undo it.
  profile->IsChallengeMode = true;
  profile->IsMatchCompleted = false;
  profile->IsMatchWon = false;
  profile->IsResultDeclared = false;
  profile->FillChallengeModeData(*challenge);

  // The play screen comes last, once the profile holds the mode, the cleared counters and the
  // challenge's data.
  StackManager::Instance()->SpawnUIScreen("GamePlayCanvas", false, true);
  PlayButtonSound();
  // Drops a popup still waiting from an earlier start, so a quick restart does not leave two
  // pending.
  CancelInvoke("SpawnMatchInfoPopup");
  Invoke("SpawnMatchInfoPopup", [] { UserProfile::Instance()->SpawnMatchInfoPopup(); }, kMatchInfoDelay);
  return true;
}

bool ChallengeModeScreen::OnResultNext() {
  const UserProfile* profile = UserProfile::Instance();
  // The result is negated: false means a match has started, true that none has, which also covers
  // a retry that StartChallenge refuses.
  if (!profile->IsChallengeComplete) return !StartChallenge(profile->CurrentChallengeLevel);
  const int next = UserProfile::NextPlayableChallenge(profile->CurrentChallengeLevel);
  // A next of 0 means there is no challenge to go on to, and testing it first keeps 0 out of
  // StartChallenge.
  return next == 0 || !StartChallenge(next);
}

std::string ChallengeModeScreen::LockedMessage(int level) {
  const ChallengeData* record = UserProfile::FindChallenge(level);
  // An unplayable record gets its own message because completing the challenge before it would not
  // open it. A number with no record falls through to the general one.
  if (record != nullptr && !record->isPlayable) return "This challenge cannot be played: its record is damaged.";
  return "Each challenge opens once the one before it is completed. Next to complete: Challenge " +
         std::to_string(UserProfile::ChallengeLevel()) + ".";
}

void ChallengeModeScreen::SayWhyLocked(int level) {
  if (!InputController::canInput()) return;
  StackManager::Instance()->ShowMessage("Locked", LockedMessage(level));
  PlayButtonSound();
}

void ChallengeModeScreen::OnBackButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

void ChallengeModeScreen::PlayButtonSound() {
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->hook_PlaySound) ui->hook_PlaySound("playButtonPressSFX");
}
