#include "online/NotificationController.h"

#include <chrono>
#include <random>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/notify/LocalTime.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

NotificationController* NotificationController::Instance = nullptr;

namespace {

constexpr int kReminderIds[] = {1, 2, 3};

// The reminders' own draws: taking them from the game's streams would move
// every later draw of a seeded run (the staging of the balls) whenever a
// reminder is planned.
std::minstd_rand& ReminderRandom() {
  static std::minstd_rand random(std::random_device{}());
  return random;
}

}  // namespace

std::vector<NotificationController::Plan> NotificationController::PlanReminders(std::int64_t nowEpoch) {
  return {{1, kRepeatSeconds},
          {2, engine::NextLocalTimeOfDay(nowEpoch, 13, 30) - nowEpoch},
          {3, engine::NextLocalTimeOfDay(nowEpoch, 20, 30) - nowEpoch}};
}

void NotificationController::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::world().Destroy(&gameObject());
    return;
  }
  Instance = this;
  CheckAndSetNotification();
}

void NotificationController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void NotificationController::CheckAndSetNotification() {
  if (notifications == nullptr) return;
  notifications->ClearShown();
  StopAllNotification();
  if (engine::settings().GetOr("reminders", "1") == "0") {
    engine::Log::Info("Reminders are switched off");
    return;
  }
  for (const Plan& plan : PlanReminders(Now())) {
    SendRepeatingNotification(plan.id, static_cast<long>(plan.delaySeconds), static_cast<long>(kRepeatSeconds), title,
                              PickMessage());
  }
}

void NotificationController::SendRepeatingNotification(int id, long delay, long timeOut, const std::string& titleText,
                                                       const std::string& msg) {
  if (notifications == nullptr) return;
  notifications->ScheduleRepeating({id, delay, timeOut, titleText, msg});
}

void NotificationController::StopAllNotification() {
  if (notifications == nullptr) return;
  for (int id : kReminderIds) notifications->Cancel(id);
}

std::vector<std::string> NotificationController::ShuffleList(const std::vector<std::string>& list) {
  std::vector<std::string> copy = list;
  std::vector<std::string> result;
  result.reserve(copy.size());
  while (!copy.empty()) {
    std::uniform_int_distribution<size_t> pick(0, copy.size() - 1);
    const size_t index = pick(ReminderRandom());
    result.push_back(std::move(copy[index]));
    copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return result;
}

// An empty list gives the title alone rather than no reminder at all.
std::string NotificationController::PickMessage() const {
  const std::vector<std::string> shuffled = ShuffleList(msgList);
  return shuffled.empty() ? title : shuffled.front();
}

void NotificationController::Update() {
  if (notifications == nullptr) return;
  sincePoll_ += engine::world().time().unscaledDeltaTime;
  if (sincePoll_ < kPollSeconds) return;
  sincePoll_ = 0.0f;
  notifications->Poll(Now());
}

std::int64_t NotificationController::Now() const {
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
