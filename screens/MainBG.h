#pragma once
// MainBG: the main menu, the bottom panel of the screen stack. Its mode
// buttons open the ways to play; its live-match and social-login buttons lean
// on online services that plug in through the hooks below (unset, the live
// match is never available and there is no social service).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class GameObject;
class Image;
struct TextureImage;
}  // namespace engine

class MainBG : public engine::Component {
 public:
  static constexpr float kLiveStartDelay = 1.0f;
  static constexpr const char* kLiveStartCall = "OnLiveGamePlay";

  engine::GameObject* loadingScreen = nullptr;  // the overlay with the loading dots
  engine::GameObject* lowerScorePanel = nullptr;
  engine::GameObject* FacebookButton = nullptr;
  engine::Image* profileImage = nullptr;  // the logged-in player's picture
  engine::GameObject* friendsStrip = nullptr;  // shown once a friend's picture has arrived
  std::vector<engine::Image*> friendPictures;  // the strip's places, in the friends' order
  // Scene references the menu keeps but does not use.
  engine::GameObject* GamePlayCanvas = nullptr;
  engine::GameObject* challengeButton = nullptr;

  // ---- Services that arrive with the online parts of the game ----
  // Whether the cloud service holds a live match.
  static std::function<bool()> hook_IsLiveGameAvailable;
  // Hands the fetched live match to the live mode, which opens it.
  static std::function<void()> hook_ConvertFirebaseDataIntoLocalData;
  // Tells the player why there is no live match to play (no connection, none today).
  static std::function<void()> hook_LiveMatchUnavailable;
  // The analytics report of a menu button ("CareerMode", ...).
  static std::function<void(const std::string& name)> hook_FireButtonClickEvent;
  // The social service: whether it exists and is connected, and its login.
  static std::function<bool()> hook_IsSocialServiceConnected;
  static std::function<void()> hook_StartSocialLogin;
  // The downloaded picture of the playing friend with that id (null if none),
  // and the ids of the player and the friends who play, the player first.
  static std::function<std::shared_ptr<const engine::TextureImage>(const std::string& uid)> hook_FriendPicture;
  static std::function<std::vector<std::string>()> hook_PlayingFriendIds;
  static void ClearHooks();

  // modeName: "League", "Tournament", "Live", "Free" or "Challenge"; any
  // other value plays the career without a button report.
  void OnPlayButtonPressed(const std::string& modeName);
  void OnFaceBookLoginPressed();
  void OnLoginCompleted(bool isLoggedIn);
  void OnImageDownloaded(const std::string& uid);
  void OnLiveGamePlay();
  void InitializeGame();
  // The one start of a live match, for the menu, the play options and the
  // career screen: with a playable match it prepares the match screen and
  // hands the record over; otherwise the player is told why. True if started.
  static bool StartLiveMatch();

  void OnEnable() override;
  std::string_view TypeName() const override { return "MainBG"; }

  // The panel a mode name opens, and the report its button sends ("" for none).
  static const char* ModeScreen(const std::string& modeName);
  static const char* ModeReport(const std::string& modeName);
  // Opens a mode's screen; for one this version of the game lacks, the button says so.
  static void SpawnModeScreen(const std::string& modeName, const std::string& screenName);

 private:
  void StartLiveMatchLoading();
  void EndLiveMatchLoading();
};
