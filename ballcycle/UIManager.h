#pragma once
// UIManager: owner of the delivery in progress, from the moment the wheel is
// shown to the moment the next wheel is shown, and host of the match HUD.
//
// A ball is a chain of callbacks and named delayed calls on this component
// (all in scaled game time, so the slow motion before a boundary stretches
// whatever is pending):
//   tap -> bowler runs in -> release (bowler's animation event)
//   release + 0.7 s  stroke (the delivered ball calls startShotHitAnimation)
//   stroke + 2 s     skip control        tap + 1.5 s  wheel panel hides
//   release + 7 s    checkForUmpireAnimation: scoring, or the umpire (4 s)
//   milestone        3 s celebration before scoring
//   scoring + 1.5 s  autoStartNext: the next wheel
//
// Split by concern: UIManager.cpp (lifecycle, controls, reset),
// UIManagerLaunch.cpp (launch choice and struck balls), UIManagerTimeline.cpp
// (release to scoring, milestones, camera), UIManagerScoring.cpp (applying the
// outcome), UIManagerHud.cpp (HUD texts and the innings end),
// UIManagerTutorial.cpp (the first player's walkthrough and the menu tour)
// and UIManagerMenuButtons.cpp (the menu's store, stats and leaderboard).
//
// It is the innings' InningsCallbacks and installs itself on the profile.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ballcycle/WheelControl.h"
#include "core/InningsCallbacks.h"
#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine
class BowlingBall;
class BowlingData;
class MoveToTarget;
class PlayerHandler;
class SmoothFollow;
class SmoothFollowCustom;
class UmpireHandler;
class UserProfile;

class UIManager : public engine::Component, public InningsCallbacks {
 public:
  static UIManager* Instance;

  // ---- Delivery state ----
  // The next ball may be offered; the innings-end paths clear it and the
  // mode screens set it again when a match starts.
  bool shouldNextPressed = true;
  // The wheel and this controller share these with the wheel's arrows.
  static inline bool& isRotateArrow = WheelControl::isRotateArrow;
  // True while a ball is being played: pausing is not allowed then (the
  // screen stack reads it).
  static bool isPauseOff;
  static inline int& shotTypeIndex = WheelControl::shotTypeIndex;
  int shotAnimationIndex = 13;  // 10 a leave, 13 the fallback stroke
  std::string curShotResult;
  static inline int& curArrowStopIndex = WheelControl::curArrowStopIndex;
  int curBallEndPointIndex = 1;
  float ballForce = 0.0f;
  bool isTowringSix = false;
  int curShotRuns = 0;
  std::vector<int> list_ShotAnimData;  // animIndex of this ball's candidate strokes

  // ---- Scene references (wired by the match scene builder) ----
  engine::GameObject* ShotSelectionCircle = nullptr;
  engine::GameObject* BtnStart = nullptr;
  engine::GameObject* BtnPause = nullptr;
  engine::GameObject* nextButton = nullptr;
  engine::GameObject* obj_SkipButton = nullptr;
  engine::GameObject* runObj = nullptr;  // the result banner; its child "Text" holds the sentence
  engine::GameObject* obj_Result_Six = nullptr;
  engine::GameObject* obj_Result_Four = nullptr;
  engine::GameObject* obj_Result_Three = nullptr;
  engine::GameObject* obj_Result_Two = nullptr;
  engine::GameObject* obj_Result_One = nullptr;
  engine::GameObject* obj_Result_Extra = nullptr;
  engine::GameObject* obj_Result_Zero = nullptr;
  engine::GameObject* obj_Result_Out = nullptr;
  engine::Text* text_SixDistance = nullptr;
  engine::GameObject* obj_CenturyPlayer = nullptr;
  engine::Animator* bowlerAnimator = nullptr;
  engine::Animator* batsManStumpsAnimator = nullptr;
  engine::Animator* keeperAnimator = nullptr;
  engine::Transform* mainCam = nullptr;
  // The camera's three movers, components of mainCam (unset in a scene
  // without a camera): the circling follower that looks at the struck ball,
  // the plain follower behind it, and the straight mover to a fixed view.
  SmoothFollowCustom* script_SmoothFollowCustom = nullptr;
  SmoothFollow* script_SmoothFollow = nullptr;
  MoveToTarget* script_MoveToTarget = nullptr;
  engine::Transform* ResetPos_FarFront = nullptr;
  engine::Transform* pos_OneTwoThreeRunCamFocus = nullptr;
  engine::Transform* pos_OneTwoThreeRunCamLookAt = nullptr;
  engine::Transform* umpireFocusPos = nullptr;
  engine::Transform* pos_PlayerCenturyAnimation = nullptr;
  engine::Transform* pos_KeeperFocus = nullptr;
  engine::Transform* pos_KeeperFocus_Lookat = nullptr;
  engine::Transform* pos_BowledOutFocus = nullptr;
  engine::Transform* pos_BowledOutFocus_Lookat = nullptr;
  engine::Transform* bowled_LookAtTarget = nullptr;
  engine::Transform* pos_BallGeneration = nullptr;  // launch point; its x angle is the pitch
  engine::GameObject* obj_CurrentBallInGame = nullptr;
  PlayerHandler* script_PlayerHandler_StrikePlayer = nullptr;
  PlayerHandler* script_PlayerHandler_NonStrikePlayer = nullptr;
  BowlingBall* script_BowlingBall = nullptr;
  BowlingData* script_BowlingData = nullptr;
  UmpireHandler* script_UmpireHandler = nullptr;

  // Instantiates the struck ball's template (an object with a Ball);
  // unset, a plain object named "Ball" stands in.
  std::function<engine::GameObject*()> obj_BallPrefab;
  // Optional seams over the struck ball's Ball component (unset: the
  // component is used directly): the push, and where a six first touched
  // the ground (its position when it has not), nullopt without a Ball.
  std::function<void(engine::GameObject& ball, float force)> hook_BallAddForce;
  std::function<std::optional<glm::vec3>(engine::GameObject& ball)> hook_SixLandingPoint;
  // Sounds by the audio manager's method name ("play_Result_Out", ...).
  std::function<void(const std::string& sound)> hook_PlaySound;
  std::function<void()> hook_WritePlayerData;  // the cloud record of the player
  // Opens the leaderboard through the cloud client: its connection test, the
  // input gate, the loading screen and the read of the boards.
  std::function<void()> hook_OpenLeaderBoard;
  // The world cup's end of a match, for analytics (the hook reads the match
  // number and the pairing from the profile); the winner is recorded by the
  // profile either way.
  std::function<void(const std::string& winner, bool won)> hook_TournamentMatchComplete;

  // ---- HUD (scene references) ----
  engine::Text* requiredText = nullptr;
  // Where the last tap stopped against the best part within reach; empty
  // until the innings' first tap.
  engine::Text* nearMissText = nullptr;
  engine::GameObject* TournamentRemainingBalls = nullptr;  // child "Txt-Remaining" holds a text
  engine::Text* Batsman1Score = nullptr;
  engine::Text* Batsman2Score = nullptr;
  engine::GameObject* DLSInfoButton = nullptr;
  // The ball strip: its parent and the marker maker, handed to the
  // profile's strip when the controller installs itself.
  engine::GameObject* runOnBallParent = nullptr;
  std::function<engine::GameObject*(engine::GameObject& parent)> runOnBallObj;

  // ---- Tutorial (UIManagerTutorial.cpp; its story is told there) ----
  // The overlay: an image, a button, "HandImage" and the caption box
  // "Txt-ClickAnywhere" with its text "Txt-ClickAnywhere/Txt-ClickAnywhere".
  engine::GameObject* TutorialPanel = nullptr;
  std::string TutorialPopupMode;   // the step of the menu tour; "" before it
  bool isButtonInputFalse = false; // set while the menu tour runs: the menu buttons do nothing
  engine::GameObject* ChallengeButton = nullptr;
  engine::GameObject* CareerModeButton = nullptr;
  engine::GameObject* FreePLayButton = nullptr;
  engine::GameObject* WorldCupButton = nullptr;
  engine::GameObject* StoreButton = nullptr;
  engine::GameObject* StatsButton = nullptr;
  engine::GameObject* LeaderBoardButton = nullptr;
  engine::GameObject* Wheel_Ground = nullptr;
  engine::GameObject* Wheel_Circle = nullptr;
  engine::GameObject* Wheel_FielderPos = nullptr;
  engine::GameObject* Wheel_Arrow = nullptr;
  engine::GameObject* LoadingScreen = nullptr;
  static constexpr float kTourStepSeconds = 2.0f;
  static constexpr int kLiftedSortingOrder = 2;

  // "StartTutorial", "Challenge", "OnLevelPlay", "StartPressed", "ChallengeComplete".
  void EnableTutorialPanel(const std::string& clickedEvent);
  void AddComponentForTutorial();
  void OrderSet();
  void OnBackButtonPressedEvent();
  void OnTutorialButtonPressed();
  // Whether the overlay shows: the walkthrough or the tour is running. The
  // power bar asks it too: no power is offered while the tutorial runs.
  bool IsTutorialShowing() const;
  void HideTutorialHand();
  void OnTutorialWheelStopped();                           // the tap ends the wheel step
  void OnTutorialChallengeResult(engine::GameObject* btnBack);  // the result screen prepares the last step
  void OnTutorialMatchLeft();  // the match screen was hidden
  // A lifted control draws and takes touches above the overlay.
  static void Lift(engine::GameObject* control);
  static void Drop(engine::GameObject* control);

  // ---- Menu buttons (UIManagerMenuButtons.cpp) ----
  // Each does nothing while the tour runs or input is blocked.
  void OnLeaderBoardButtonPressed();
  void Button_Store();
  void Button_PlayerStats();
  // The leaderboard from the cloud database; a scene without the cloud
  // client says it cannot be reached.
  void OpenLeaderBoard();

  // ---- Lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "UIManager"; }

  // ---- Controls ----
  void StartAnimation();
  void StopAnimation();
  // Whether a screen-wide tap now would stop the arrow: it turns, the wheel
  // shows with nothing over it, the ball is not bowled yet and the input
  // gate is open (the arrow is drawn lit exactly then, see ArrowReadiness).
  bool TapStopsArrow() const;
  void OnSkipButtonPressed();
  void OnNextButtonPressed();
  void OnPlayButtonPressed();
  // A new match's screen: the navigator holds the match as not over, the
  // next ball may be offered, the wheel hides and the start control shows.
  static void PrepareMatchScreen();
  void ShowStartControl();
  void Button_ToggleInitialCamPos();
  void resetAll();

  // ---- Launch (UIManagerLaunch.cpp) ----
  float getBallVelocity(const std::string& shotResult);
  void setShotAnimationIndex(int shotResultIndex);
  void generateBall();
  void generateBall_bowled();
  void generateBall_ZeroRun(engine::Transform* lookAtFielderTarget);
  void generateBall_TowardsBowler(engine::Transform* lookAtFielderTarget);
  // The force given to the last struck ball.
  float lastLaunchForce() const { return lastLaunchForce_; }
  // The launch pitch chosen at the tap, in degrees (negative lofts the ball).
  float launchPitch() const { return launchPitch_; }
  // The delivery type drawn for this ball (0..4).
  int ballTypeIndex() const { return ballTypeIndex_; }

  // ---- Time line (UIManagerTimeline.cpp) ----
  void activateThrowingBallProcess();
  void startShotHitAnimation();
  void checkForUmpireAnimation();
  void showUmpireResult();
  void addScoreAnimation();
  bool isPlayerCentury() const;
  bool checkForPlayerCentury();
  void showCenturyAnimation();
  void SetBatsMenCenturyStatus() override;
  void SetUpCamLookAt(engine::Transform* TargetTransform, float eularY);
  void SetUpCamLookAt_CatchOut(engine::Transform* TargetTransform);
  void SetUpCamAt_TowringSix(engine::Transform* TargetTransform);
  void SetUpCamAt_OneTwoThreeRuns();
  void SetUpCamLookAt_BowledOut();
  void SetUpCamLookAt_BallToKeeper();

  // ---- Scoring (UIManagerScoring.cpp) ----
  void EnableNextAndRun(const std::string& tag);
  void ShowNearMiss(const std::string& line);

  // ---- HUD and innings end (UIManagerHud.cpp) ----
  void requiredTextUpdate() override;
  void AddWinAnimation() override;
  void AddAllOutAnimation() override;
  void AddOversCompletedAnimation() override;
  void CompleteChallange();
  void FailChallange();
  void UpdateWonLostText();
  void Addnewgamedata();
  void SpawnLevelCompleteScreen();
  void SpawnChallengeCompleteScreen();
  void EndLiveGame();
  void OnDLSButtonClicked();
  // A challenge's own HUD: the balls left on the situation line (the par
  // score's controls hidden), and its task on the two batsman lines.
  void ShowChallengeRemainingBalls(int remainingBalls);
  void SetBatsmanLines(const std::string& first, const std::string& second);

  // ---- The rest of what the innings calls ----
  bool isPowerInUse_DoubleUp() const override;
  bool isAnyPowerUsedInCurrentBall() const override;
  void addTotalRunsToPrefs(int run) override;
  void CheckForChallengeComplete(int run) override;
  void SetLast5ScoreOfFreePlay(int score, int balls) override;
  void SetLastFiveScoreText() override;

  // The eight result pop-ups, in the order Six, Four, Three, Two, One, Extra, Zero, Out.
  std::vector<engine::GameObject*> ResultPopups() const;

  // Camera preset labels, by "Prefs_ToggleCamVal".
  static const char* CamPresetLabel(int value);
  static constexpr const char* kCamPrefKey = "Prefs_ToggleCamVal";

 private:
  bool ArrowStoppable() const;  // the tap's own conditions, without the panel check
  void InstallOnProfile();
  static UserProfile* Profile();  // the registered profile; never creates one
  void Play(const char* sound);
  void HideResultPopups();
  void SetShown(engine::GameObject* obj, bool shown);
  void PlaceCamera(const engine::Transform* mark);
  void MoveCameraTo(engine::Transform* focus, engine::Transform* lookAt);
  void StopCameraMovers();
  engine::GameObject* LaunchBall();
  void PushBall(engine::GameObject& ball, float force);
  void SetLaunchPitch(float pitch);
  void ChooseStroke(int group);
  void ChooseDeliveryPath(int midIndex, int endIndex);
  void CancelPendingScoring();
  void ApplyOutcome(const std::string& tag, UserProfile& profile);
  void ShowSixDistance();
  void SetRunText(const std::string& sentence);
  std::string RunText() const;
  void EndInnings(bool won);
  void EndChallenge(bool complete);
  void HudForMode(UserProfile& profile);
  void HudForResult(UserProfile& profile);
  void HudBatsmen(UserProfile& profile);
  int StrikerScore() const;
  bool* StrikerFlag(bool hundred) const;
  // Tutorial steps and its overlay.
  void StartWalkthrough();
  void LiftFirstChallenge(float handTurn);
  void FinishTour();
  void PointHandAt(engine::GameObject* control, float turn);
  void ShowCaption(const std::string& caption, bool withWheelGuide);
  void HideCaption();
  void SetOverlayCatchesTouches(bool catches);
  void SetOverlayButtonInteractable(bool interactable);
  void SetOverlayColor(engine::Color32 color);
  std::vector<engine::GameObject*> WheelLayers() const;

  float lastLaunchForce_ = 0.0f;
  float launchPitch_ = 0.0f;
  int ballTypeIndex_ = 0;
  bool isDuplicate_ = false;
  engine::GameObject* liftedLevelButton_ = nullptr;  // the first challenge's entry while lifted
};
