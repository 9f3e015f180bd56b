#pragma once
// FreePlayScreen: free play of 3 or 5 overs. Each length shows its last five
// scores (newest first) and its best, or that it has not been played yet.
// A length's button starts a new innings, or, while an unfinished innings
// of that length is saved, asks through "PlayResumeScreen" whether to
// continue it or start afresh. The leaderboard button opens the world-wide
// board of the cloud service. Under the cards stands the duel code of the
// last innings, to share; the duel button opens "DuelCodeScreen" to enter
// one, and back from a duel innings the comparison "DuelComparisonScreen"
// opens.
#include "engine/world/Component.h"
#include "engine/world/Routine.h"

namespace engine {
class Text;
}

class FreePlayScreen : public engine::Component {
 public:
  static FreePlayScreen* Instance;  // the first free-play screen to wake

  static constexpr float kMatchInfoDelay = 0.2f;
  static constexpr float kResumeDelay = 0.5f;

  int PlayOvers = 3;  // the length chosen last: 3 or 5
  engine::Text* Txt_Last5Score_3 = nullptr;
  engine::Text* Txt_Score_3 = nullptr;
  engine::Text* Txt_YetToPlayGame_3 = nullptr;
  engine::Text* Txt_Last5Score_5 = nullptr;
  engine::Text* Txt_Score_5 = nullptr;
  engine::Text* Txt_YetToPlayGame_5 = nullptr;
  // The best score of each length, shown under its last scores.
  engine::Text* Txt_BestScore_3 = nullptr;
  engine::Text* Txt_BestScore_5 = nullptr;
  engine::Text* Txt_DuelCode = nullptr;  // the last innings' duel code

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "FreePlayScreen"; }

  // ---- Buttons ----
  void OnFreePlayButtonPressed(int overs);
  // From the resume question: continue the saved innings, or start afresh.
  void OnContinuePressed(bool isContinuePressed);
  void OnLeaderBoardPressed();
  void OnDuelPressed();
  // A duel code was entered: its innings starts at once, never a resumed one.
  void StartDuel(int overs);
  void OnBackButtonPressed();

  void SetLastFiveScoreText();
  void SetDuelCodeText();

  // The set-up of a new innings of `overs` overs, shared with the career
  // screen's free-play buttons: the match screen prepared, the innings
  // filled, no result yet. The caller opens the match screen.
  static void PrepareNewInnings(int overs);

 private:
  static void PrepareInnings(int overs, bool resume);
  engine::Routine StartInningsAfterQuestion(bool isContinuePressed);
  void StartNewInnings(int overs);
  static void SetLengthTexts(int overs, engine::Text* heading, engine::Text* scores, engine::Text* yetToPlay,
                             engine::Text* best);
};
