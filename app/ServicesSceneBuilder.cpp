/*
 * Connects the finished scene to analytics, reminder notifications and the social login. The
 * screens know nothing of these services: they call static hooks, and the functions installed here
 * look the service up at each call and pass the report or question on. Settings decide what is
 * created, such as whether analytics has an uploader and whether that has a sender. Build needs
 * the menu and the UIManager to exist already, and Uninstall has to run before the scene goes,
 * because the static hooks and listeners outlast its objects.
 */
#include "app/ServicesSceneBuilder.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ballcycle/LevelCompleteScreen.h"
#include "ballcycle/PowerBar.h"
#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/notify/DesktopNotifications.h"
#include "engine/platform/LibnotifyPopup.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "online/AnalyticsQueue.h"
#include "online/AnalyticsUploader.h"
#include "online/CloudAnalyticsSender.h"
#include "online/EventAnalyticsController.h"
#include "online/FaceBookManager.h"
#include "online/NotificationController.h"
#include "online/SessionAnalyticsController.h"
#include "scene/AudioManager.h"
#include "screens/MainBG.h"
#include "screens/ShopScreen.h"

namespace {

// Null when no controller exists, so callers test the result before using it.
EventAnalyticsController* Analytics() { return EventAnalyticsController::Instance; }

void FireButtonClick(const std::string& name) {
  if (EventAnalyticsController* a = Analytics()) a->FireButtonClickEvent(name);
}

// The game's screens report through hooks looked up at call time, so a
// report after the scene is gone does nothing.
void InstallAnalyticsHooks() {
  // Hooks set on a class stay set after the scene is gone; each one installed here needs its
  // matching reset in Uninstall.
  MainBG::hook_FireButtonClickEvent = FireButtonClick;
  AudioManager::hook_FireButtonClickEvent = FireButtonClick;
  LevelCompleteScreen::OnChallengeLevelEvent = [](int level, bool completed) {
    if (EventAnalyticsController* a = Analytics()) a->FireChallengeLevelEvent(level, completed);
  };
  LevelCompleteScreen::OnCareerLevelEvent = [](const std::string& gameType, int level, const std::string& subLevel,
                                               bool won) {
    EventAnalyticsController* a = Analytics();
    if (a == nullptr) return;
    // One hook serves both outcomes: won picks the complete event, otherwise the failed event gets
    // the same three values.
    if (won) {
      a->FireCareerLevelCompleteEvent(gameType, level, subLevel);
    } else {
      a->FireCareerLevelFailedEvent(gameType, level, subLevel);
    }
  };
  UserProfile::hook_FireFreePlayGameCompleteEvent = [](const std::string& mode, int score, int overs, bool isBest) {
    if (EventAnalyticsController* a = Analytics()) a->FireFreePlayGameCompleteEvent(mode, score, overs, isBest);
  };
  PowerBar::hook_FirePowerUseEvent = [](int powerId, const std::string& powerName) {
    if (EventAnalyticsController* a = Analytics()) a->FirePowerUseEvent(powerId, powerName);
  };
  ShopScreen::hook_FireBuyFromShopEvent = [](const std::string& type, int id, int coinValue) {
    if (EventAnalyticsController* a = Analytics()) a->FireBuyFromShopEvent(type, id, coinValue);
  };
  // This hook belongs to the UIManager object rather than the class, so it goes with that object
  // and Uninstall does not list it. Without a UIManager at this point, tournament results are not
  // reported.
  if (UIManager* ui = UIManager::Instance) {
    ui->hook_TournamentMatchComplete = [](const std::string& winner, bool won) {
      EventAnalyticsController* a = Analytics();
      const UserProfile* p = UserProfile::Instance();
      // The two teams are joined into one label: MyTeam "IND" and OppTeam "AUS" give "IND-AUS".
      if (a != nullptr) a->FireTournamentMatchCompleteEvent(p->CurrentTournamentLevel, p->MyTeam + "-" + p->OppTeam,
                                                            false, winner, won);
    };
  }
}

void BuildAnalytics(engine::World& world) {
  // Stays null when analytics is off, and both controllers below then receive that null. This
  // differs from an uploader with a null sender, which is the case of no cloud address or an
  // offline run.
  std::shared_ptr<AnalyticsUploader> uploader;
  // Only the exact value "0" switches analytics off; a missing setting counts as "1".
  if (engine::settings().GetOr("analytics", "1") == "0") {
    AnalyticsQueue(engine::storage()).Clear();  // off means nothing waiting is sent later either
    engine::Log::Info("Analytics are switched off");
  } else {
    // Without a cloud service (or offline) the events wait on disk for a run that has one.
    const std::string cloud = engine::settings().GetOr("cloudBaseUrl", "");
    std::unique_ptr<AnalyticsSender> sender;
    if (!cloud.empty() && engine::settings().GetOr("offline", "0") != "1") {
      sender = std::make_unique<CloudAnalyticsSender>(cloud);
    }
    uploader = std::make_shared<AnalyticsUploader>(engine::storage(), std::move(sender));
  }
  // Both controllers share this one uploader, so their events go through the same queue and
  // sender.
  world.CreateObject("EventAnalyticsController")->AddComponent<EventAnalyticsController>()->uploader = uploader;
  engine::GameObject* session = world.CreateObject("SessionAnalyticsController");
  // Kept inactive until the uploader is set, so that the component's wake step already finds it.
  session->SetActive(false);
  session->AddComponent<SessionAnalyticsController>()->uploader = uploader;
  session->SetActive(true);
  InstallAnalyticsHooks();
}

std::vector<std::string> ReminderMessages() {
  const std::optional<std::string> text = engine::resources().LoadText(ServicesSceneBuilder::kReminderMessages);
  // With exceptions turned off, damaged JSON gives a discarded value instead of throwing. That is
  // no array, and neither is the null document used for a missing file, so both end as an empty
  // list.
  const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  std::vector<std::string> messages;
  if (doc.is_array()) {
    for (const nlohmann::json& m : doc) {
      // Entries that are not strings are skipped: ["a", 5, "b"] gives two messages.
      if (m.is_string()) messages.push_back(m.get<std::string>());
    }
  }
  if (messages.empty()) {
    engine::Log::Error(std::string("The reminder texts ") + ServicesSceneBuilder::kReminderMessages +
                       ".json are missing or hold no text");
  }
  return messages;
}

// Whole seconds since the Unix epoch, from the wall clock rather than a steady one, so the values
// still compare after a restart.
std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void BuildReminders(engine::World& world) {
  engine::GameObject* object = world.CreateObject("NotificationController");
  object->SetActive(false);  // configured first: its wake step schedules the reminders
  auto* reminders = object->AddComponent<NotificationController>();
  reminders->title = engine::settings().GetOr("displayName", "Wicket Wheel");
  reminders->msgList = ReminderMessages();
  // Shared because the show and close callbacks each keep a copy; the popup lives as long as
  // either of them.
  auto popup = std::make_shared<engine::LibnotifyPopup>(reminders->title);
  // Title, messages and this notifier must all be in place before SetActive(true) below starts the
  // scheduling.
  reminders->notifications = std::make_unique<engine::DesktopNotifications>(
      engine::storage(), SystemNow,
      [popup](const std::string& title, const std::string& message) { popup->Show(title, message); },
      [popup] { popup->CloseShown(); });
  object->SetActive(true);
}

// The social login: the menu's button starts it, its events reach the menu
// (which lives the whole run), and the menu reads the pictures as they come.
void BuildSocialLogin(engine::World& world, MainBG& menu) {
  // The manager is asked straight after it is added, and the login button is hidden on that one
  // answer; the hooks below ask again at each call.
  const FaceBookManager* manager = world.CreateObject("FaceBookManager")->AddComponent<FaceBookManager>();
  // With no social service set up there is nothing to log in to: no button offers it.
  if (!manager->IsInitialized() && menu.FacebookButton != nullptr) menu.FacebookButton->SetActive(false);
  MainBG::hook_IsSocialServiceConnected = [] {
    const FaceBookManager* social = FaceBookManager::Instance;
    // All three must hold: a manager exists, it is initialized, and the internet is reachable.
    return social != nullptr && social->IsInitialized() && social->isInternetAvailable();
  };
  MainBG::hook_StartSocialLogin = [] {
    if (FaceBookManager* social = FaceBookManager::Instance) social->OnLoginButtonPressed();
  };
  MainBG::hook_FriendPicture = [](const std::string& uid) -> std::shared_ptr<const engine::TextureImage> {
    const FaceBookManager* social = FaceBookManager::Instance;
    // A null picture covers the case of no manager, so the menu has to accept null.
    return social != nullptr ? social->PictureOf(uid) : nullptr;
  };
  MainBG::hook_PlayingFriendIds = [] {
    std::vector<std::string> ids;
    if (const FaceBookManager* social = FaceBookManager::Instance) {
      for (const PlayingFriendsData& f : social->lstPlayingFriendsData) ids.push_back(f.id);
    }
    return ids;
  };
  // Both listeners hold the menu by reference, so it must stay alive until Uninstall clears these
  // static events.
  FaceBookManager::OnLoginCompleted.Add([&menu](bool isLoggedIn) { menu.OnLoginCompleted(isLoggedIn); });
  FaceBookManager::OnImageDownloadCompleted.Add([&menu](const std::string& uid) { menu.OnImageDownloaded(uid); });
  // The menu was first shown before the login existed: its automatic login of a later start happens now.
  if (menu.isActiveAndEnabled() && engine::prefs().GetInt("isFacebookLoginDone", 0) == 1) menu.OnFaceBookLoginPressed();
}

}  // namespace

// Social login comes last because it may start a login at once, by which time the analytics hooks
// are in place to report it.
void ServicesSceneBuilder::Build(engine::World& world, MainBG& menu) {
  BuildAnalytics(world);
  BuildReminders(world);
  BuildSocialLogin(world, menu);
}

// Resets the static hooks that InstallAnalyticsHooks and BuildSocialLogin set. The service objects
// themselves are not destroyed here; they belong to the world.
void ServicesSceneBuilder::Uninstall() {
  MainBG::hook_FireButtonClickEvent = nullptr;
  AudioManager::hook_FireButtonClickEvent = nullptr;
  LevelCompleteScreen::OnChallengeLevelEvent = nullptr;
  LevelCompleteScreen::OnCareerLevelEvent = nullptr;
  UserProfile::hook_FireFreePlayGameCompleteEvent = nullptr;
  PowerBar::hook_FirePowerUseEvent = nullptr;
  ShopScreen::hook_FireBuyFromShopEvent = nullptr;
  MainBG::hook_IsSocialServiceConnected = nullptr;
  MainBG::hook_StartSocialLogin = nullptr;
  MainBG::hook_FriendPicture = nullptr;
  MainBG::hook_PlayingFriendIds = nullptr;
  FaceBookManager::OnLoginCompleted.Clear();  // its listeners reach into the scene that is going
  FaceBookManager::OnImageDownloadCompleted.Clear();
}
