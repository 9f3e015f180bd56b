#pragma once
// DesktopNotifications: the reminder service of a desktop, where no system
// scheduler wakes the game. The schedule lives in the data folder
// (Reminders.json, handed to the save writer on every change) so it outlives the
// run; while the game runs, Poll hands each reminder that has fallen due to
// the delivery function (the desktop's notification popup) once, then moves
// it to its next time. Reminders missed while the game was closed are
// delivered once at the next Poll, not once per missed day.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/notify/LocalNotifications.h"

namespace engine {

class Storage;

class DesktopNotifications : public LocalNotifications {
 public:
  static constexpr const char* kFileName = "Reminders.json";
  static constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

  using Clock = std::function<std::int64_t()>;  // seconds since the epoch
  using Deliver = std::function<void(const std::string& title, const std::string& message)>;
  using Close = std::function<void()>;  // closes the notifications shown in this run

  struct Entry {
    int id = 0;
    std::int64_t dueEpoch = 0;
    std::int64_t intervalSeconds = 0;
    std::string title;
    std::string message;
  };

  DesktopNotifications(Storage& storage, Clock clock, Deliver deliver, Close close = nullptr);

  void ScheduleRepeating(const RepeatingNotification& notification) override;
  void Cancel(int id) override;
  void ClearShown() override;
  void Poll(std::int64_t nowEpoch) override;

  const std::vector<Entry>& entries() const { return entries_; }
  // The time after `dueEpoch` at which a reminder repeating every
  // `intervalSeconds` comes next, later than `nowEpoch`.
  static std::int64_t NextDue(std::int64_t dueEpoch, std::int64_t intervalSeconds, std::int64_t nowEpoch);

 private:
  void Load();
  void Save();

  Storage& storage_;
  Clock clock_;
  Deliver deliver_;
  Close close_;
  std::vector<Entry> entries_;  // in id order
};

}  // namespace engine
