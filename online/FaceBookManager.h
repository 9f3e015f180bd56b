#pragma once
// FaceBookManager: the player's social login and the friends who play.
// One live instance (static Instance, the first one created). The social
// service is named by the settings: socialBaseUrl (its address), socialAppId
// (this app's id there) and socialToken (the player's login key, standing in
// for the phone's login dialog; a secret, never logged). Without them the
// service is not initialised and the login button is not offered.
//
// A login's life, each step on the main thread, no step waiting:
//
//   OnLoginButtonPressed -> (logged in already: OnLoginCompleted(true) at
//   once) or POST /oauth/login asking for public_profile, user_friends, email
//   -> refused or failed: OnLoginCompleted(false), a message, a log line ->
//   the permissions granted, read once a run -> GET /me: the player's id and
//   name, the first entry of lstPlayingFriendsData, OnLoginCompleted(true)
//   -> with the friends permission and only the player listed: GET
//   /me/friends, each friend who plays added once -> the pictures, one
//   download at a time, each decoded (size-capped) and announced with
//   OnImageDownloadCompleted(uid).
//
// The preference isFacebookLoginDone = 1 after every successful login makes
// the menu log in by itself on later starts. A malformed answer is logged
// once and the chain stops there; a failed picture is skipped. Nothing else
// in the game depends on the login.
//
// Split by concern: FaceBookManager.cpp (login, permissions, profile,
// friends), FaceBookManagerPictures.cpp (the picture downloads).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/world/Component.h"
#include "online/PlayingFriendsData.h"

namespace engine::net {
class HttpClient;
struct HttpResponse;
}  // namespace engine::net

class FaceBookManager : public engine::Component {
 public:
  static FaceBookManager* Instance;
  static engine::Event<bool> OnLoginCompleted;
  static engine::Event<std::string> OnImageDownloadCompleted;
  static constexpr const char* kPermissions = "public_profile,user_friends,email";
  static constexpr size_t kMaxAnswerBytes = 256 * 1024;  // a profile or friends answer

  std::map<std::string, std::string> permissionList;
  bool isUserFriendsPermission = false;
  bool isEmailPermission = false;
  std::string FaceBookName = "NA";
  std::string FaceBookID = "NA";
  std::vector<PlayingFriendsData> lstPlayingFriendsData;
  std::vector<ImageUrlDownload> lstPlayingFriendsImage;

  void OnLoginButtonPressed();
  bool isInternetAvailable() const;
  bool IsInitialized() const { return http_ != nullptr; }
  bool IsLoggedIn() const { return !accessToken_.empty(); }
  // The downloaded picture of the entry with that id, or null.
  std::shared_ptr<const engine::TextureImage> PictureOf(const std::string& uid) const;
  // Requests sent whose answer has not been taken yet (the chain is idle at 0).
  int PendingRequests() const;
  // Whether a run of picture downloads is under way.
  bool IsDownloadingPictures() const { return pictureNext_.has_value(); }

  FaceBookManager();
  ~FaceBookManager() override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "FaceBookManager"; }

 private:
  void Initialise();
  void LoggedIn();
  void ReadPermissions();
  void ReadProfile();
  void ReadFriends();
  void DownloadPictures();
  void DownloadNextPicture(int run);
  void OnPicture(int run, const std::string& uid, const engine::net::HttpResponse& response);
  void OnLoginAnswer(const engine::net::HttpResponse& response);
  void OnProfileAnswer(const engine::net::HttpResponse& response);
  void OnFriendsAnswer(const engine::net::HttpResponse& response);
  void LoginFailed(const std::string& why);
  void AddPlayingFriend(const std::string& id, const std::string& name);
  void Get(const std::string& path, void (FaceBookManager::*onAnswer)(const engine::net::HttpResponse&));
  std::string PictureUrl(const std::string& id) const;

  std::unique_ptr<engine::net::HttpClient> http_;
  std::string baseUrl_;
  std::string appId_;
  std::string loginKey_;     // a secret: never logged
  std::string accessToken_;  // a secret: never logged
  std::vector<std::string> granted_;  // the permissions of the current access token
  bool loggingIn_ = false;
  std::optional<size_t> pictureNext_;  // the next download of the picture run under way
  int pictureRunId_ = 0;               // a new run (the chain ran again) makes older answers stale
};
