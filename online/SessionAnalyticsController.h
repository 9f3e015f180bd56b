#pragma once
// SessionAnalyticsController: the start and the end of a play session, as a
// "Progression" event (Status "Start" or "Complete", the app's version, and
// Progression "game"). The start is reported 0.5 s after the controller is
// created, the end when it is destroyed (the game closing); the end waits in
// the queue on disk and reaches the service with the next session's events.
#include <memory>
#include <string>

#include "engine/world/Component.h"

class AnalyticsUploader;

class SessionAnalyticsController : public engine::Component {
 public:
  static SessionAnalyticsController* Instance;
  static constexpr float kStartDelay = 0.5f;

  std::shared_ptr<AnalyticsUploader> uploader;  // shared with the event analytics; null: analytics off

  void StartAnalyticsSession();
  void EndAnalyticsSession();

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "SessionAnalyticsController"; }

 private:
  void Progression(const char* status);
};
