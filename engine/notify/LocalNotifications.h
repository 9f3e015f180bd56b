#pragma once
// LocalNotifications: what the game asks of the device's reminder service —
// repeating notifications by id, cancel by id, clear the ones shown. On a
// phone the platform's scheduler keeps and delivers them even while the game
// is closed; on the desktop DesktopNotifications keeps the schedule in the
// data folder and delivers what falls due while the game runs.
#include <cstdint>
#include <string>

namespace engine {

struct RepeatingNotification {
  int id = 0;
  std::int64_t delaySeconds = 0;     // from now to the first delivery
  std::int64_t intervalSeconds = 0;  // between deliveries; a whole day keeps the local time of day
  std::string title;
  std::string message;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Replaces any notification with the same id.
  virtual void ScheduleRepeating(const RepeatingNotification& notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void ClearShown() = 0;
  // Delivers whatever is due at `nowEpoch` (seconds); a no-op where the
  // platform delivers by itself.
  virtual void Poll(std::int64_t nowEpoch) = 0;
};

}  // namespace engine
