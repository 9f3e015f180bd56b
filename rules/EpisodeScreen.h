#pragma once
// EpisodeScreen: the career ladder. Under LevelContainerParent stands one
// panel per career level, "Level-<n>": its first three children are the
// sub-level buttons, in the order "a", "b", "c", and it holds a name text
// "Txt-LeagueMode". Each button holds
// "Img-level" (its image), "Img-level/Text" (1, 2 or 3) and "Img-Lock".
// The buttons are set up from the level records the first time the screen is
// shown, refreshed after every unlock, and start a match when an unlocked one
// is pressed. The screen also says what Next on a career result does: replay
// or advance to the latest unlocked sub-level. Its other buttons start free
// play of 3 or 5 overs, the live match and the world cup.
#include <string>

#include "core/DifficultyTable.h"
#include "engine/world/Component.h"
#include "screens/ResultNextHandler.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class EpisodeScreen : public engine::Component, public ResultNextHandler {
 public:
  static EpisodeScreen* Instance;  // the first career screen to wake

  engine::RectTransform* LevelContainerParent = nullptr;
  std::string LevelEnableImage = "LevelEnable";                // an unlocked sub-level
  std::string CurrentLevelEnableImage = "CurrentLevelEnable";  // the latest unlocked sub-level
  DifficultyTable difficulty;  // the stars under each sub-level button ("Txt-Stars")
  bool isLevelSpawned = false;
  std::string lastSubLevel;

  static constexpr float kMatchInfoDelay = 0.2f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "EpisodeScreen"; }

  // ---- Buttons ----
  void OnLevelButtonPressed(int levelNumber, const std::string& subLevel);
  void OnTournamentButtonClicked();
  // Always a new innings of that length, without the information popup.
  void OnFreePlayButtonPressed(int overs);
  void OnLiveGameButtonPlayed();
  void OnBackButtonClicked();
  void OnPauseButtonClicked();

  // ---- The ladder ----
  void SpawnLevelObjects();
  void SetLevelText(engine::Transform& levelPanel, int levelNumber);
  void ShowLastLevelOnCenter();
  static std::string LevelName(int levelNumber);
  // The button of a sub-level once the ladder is set up; nullptr if none.
  engine::Transform* FindSubLevelButton(int levelNumber, const std::string& subLevel) const;
  // Unlocked look: opaque image (the latest sprite or the plain one), opaque
  // text, lock hidden. Locked look: half-transparent image and text, lock shown.
  void ShowUnlocked(engine::Transform& button, bool latest) const;
  // Locked: the look above and the button takes no press; pressing it says
  // why instead (SayWhyLocked).
  static void ShowLocked(engine::Transform& button);
  // What a press on a locked sub-level tells the player.
  static std::string LockedMessage();
  void SayWhyLocked();

  // Next on a career result: the latest unlocked sub-level.
  bool OnResultNext() override;

 private:
  engine::Transform* LevelPanel(int levelNumber) const;
  // Sets up the level's buttons from the records [first, last] of one level.
  void SetUpLevelButtons(engine::Transform& levelPanel, size_t first, size_t last);
  void SetUpButton(engine::Transform& button, int levelNumber, const std::string& subLevel, int index);
  void StartMatch(int levelNumber, const std::string& subLevel);
  void PlayButtonSound();

  int lastLevel_ = 0;  // UserLevel when the buttons were last set up
};
