#pragma once
// NotificationController: the three daily reminders that bring the player
// back. At every start of the game they are cancelled and scheduled afresh:
//
//   id 1: 24 hours after this start, then every 24 hours;
//   id 2: the next 13:30 local time (today's if still ahead), then daily;
//   id 3: the next 20:30 local time, then daily.
//
// Each message is an independent random pick from msgList; the title is the
// game's display name. The reminders go to the device's reminder service
// (`notifications`, wired by the scene builder): on the desktop the schedule
// kept in the data folder, delivered through the desktop's notification
// popup while the game runs, polled once a second of real time. The setting
// "reminders" = "0" cancels them and schedules none.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/notify/LocalNotifications.h"
#include "engine/world/Component.h"

class NotificationController : public engine::Component {
 public:
  static NotificationController* Instance;

  static constexpr std::int64_t kRepeatSeconds = 1440 * 60;
  static constexpr float kPollSeconds = 1.0f;

  // When a reminder first falls due, seconds after `nowEpoch`, in the local
  // time zone of the C library (TZ).
  struct Plan {
    int id = 0;
    std::int64_t delaySeconds = 0;
  };
  static std::vector<Plan> PlanReminders(std::int64_t nowEpoch);

  std::vector<std::string> msgList;
  std::string title;                                // the game's display name
  std::unique_ptr<engine::LocalNotifications> notifications;  // the device's reminder service
  std::function<std::int64_t()> clock;              // seconds since the epoch; the system clock when unset

  void CheckAndSetNotification();
  void SendRepeatingNotification(int id, long delay, long timeOut, const std::string& titleText,
                                 const std::string& msg);
  void StopAllNotification();
  // A shuffled copy: elements moved one by one, uniformly at random, to the end of the result.
  static std::vector<std::string> ShuffleList(const std::vector<std::string>& list);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "NotificationController"; }

 private:
  std::int64_t Now() const;
  std::string PickMessage() const;

  float sincePoll_ = 0.0f;
};
