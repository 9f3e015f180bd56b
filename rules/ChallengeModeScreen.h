#pragma once
// ChallengeModeScreen: the challenge ladder. The first time it is shown it
// builds one entry per challenge record under LevelContainerParent, named
// "Challenges-<n>", kSpacing apart with challenge 1 at the bottom; each entry
// is a button holding the texts "Txt-Level", "Txt-Descreption" and
// "Txt-State". An open entry is opaque and takes presses, the latest opened
// one is marked; a locked or unplayable one is faded, takes no press and
// says why.
// Pressing an open entry starts its challenge; the screen also says what
// Next on a challenge's result does: the same challenge after a failure,
// the next one after a completion.
#include <functional>
#include <string>
#include <vector>

#include "core/ChallengeData.h"
#include "core/DifficultyTable.h"
#include "engine/ui/Color.h"
#include "engine/world/Component.h"
#include "screens/ResultNextHandler.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class ChallengeModeScreen : public engine::Component, public ResultNextHandler {
 public:
  static ChallengeModeScreen* Instance;  // the first challenge screen to wake

  static constexpr float kSpacing = 200.0f;  // the scroll to the latest entry assumes it
  static constexpr float kMatchInfoDelay = 0.2f;

  // ---- Scene references and assets ----
  // Builds one ladder entry under the parent (the entry template).
  std::function<engine::GameObject*(engine::GameObject& parent)> LevelObject;
  DifficultyTable difficulty;  // the stars of each entry ("Txt-Stars")
  engine::RectTransform* LevelContainerParent = nullptr;
  float firstEntryY = -320.0f;  // where challenge 1 stands in the unscrolled container
  std::string Img_LatestLevel = "LatestLevel";
  std::string Img_UnlockedLevel = "UnlockedLevel";
  std::string Img_LockedLevel = "LockedLevel";
  // The colours the three sprites are drawn in.
  engine::Color32 latestColor{214, 150, 20, 255};
  engine::Color32 unlockedColor{34, 110, 52, 255};
  engine::Color32 lockedColor{90, 96, 110, 255};

  int TotalChallengeLevels = 0;
  bool isLevelSpawned = false;

  // The ladder's records (the profile's challenge list, record n challenge n).
  static const std::vector<ChallengeData>& challengeNodes();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "ChallengeModeScreen"; }

  void SpawnChallengeLevels();
  void ShowLastLevelOnCenter();
  // The ladder text of a task; an unknown kind leaves the text as it is.
  static void SetDescreption(engine::Text& text, const ChallengeData& element);
  // An entry's look and whether it takes presses, from its record and the
  // latest opened challenge. Nothing for a number off the ladder.
  void RefreshEntry(int level);
  engine::Transform* Entry(int level) const;

  // ---- Buttons ----
  void OnChallengePlayButtonPressed(int id);
  void OnBackButtonPressed();
  // A press on a locked entry says why it does not start.
  static std::string LockedMessage(int level);

  // Next on a challenge's result: retry or the next challenge; true when the
  // last one was completed (the stack then shows this screen again).
  bool OnResultNext() override;

 private:
  // Starts an open challenge; false (nothing changed) for a locked or unknown one.
  bool StartChallenge(int id);
  void SayWhyLocked(int level);
  void PlayButtonSound();
};
