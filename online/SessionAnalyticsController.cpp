#include "online/SessionAnalyticsController.h"

#include "online/AnalyticsEvent.h"
#include "online/AnalyticsUploader.h"

#ifndef WW_APP_VERSION
#define WW_APP_VERSION "0"
#endif

SessionAnalyticsController* SessionAnalyticsController::Instance = nullptr;

void SessionAnalyticsController::Awake() {
  if (Instance == nullptr) Instance = this;
  Invoke("StartAnalyticsSession", [this] { StartAnalyticsSession(); }, kStartDelay);
}

void SessionAnalyticsController::OnDestroy() {
  EndAnalyticsSession();
  if (Instance == this) Instance = nullptr;
}

void SessionAnalyticsController::StartAnalyticsSession() { Progression("Start"); }

void SessionAnalyticsController::EndAnalyticsSession() { Progression("Complete"); }

void SessionAnalyticsController::Progression(const char* status) {
  if (!uploader) return;
  AnalyticsEvent event{"Progression", {}, {}};
  event.Add("Status", std::string(status)).Add("Version", std::string(WW_APP_VERSION)).Add("Progression", std::string("game"));
  uploader->Post(std::move(event));
}
