// The three daily reminders: when they fall due for a fixed clock (in a
// time zone with daylight saving, on ordinary days and across both
// changes), that every start leaves exactly ids 1 to 3 in the schedule in
// the data folder, that the desktop delivers each once when due and keeps
// its local time of day, and that the setting switches them off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/notify/DesktopNotifications.h"
#include "engine/world/GameObject.h"
#include "online/NotificationController.h"
#include "support/TestEngine.h"

namespace {

// Great Britain's rule, written out so no time-zone database is needed:
// GMT in winter, BST (UTC+1) from the last Sunday of March, 01:00 UTC,
// to the last Sunday of October.
constexpr const char* kLondon = "GMT0BST,M3.5.0/1,M10.5.0";

class LocalZone {
 public:
  explicit LocalZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~LocalZone() {
    if (saved_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", saved_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string saved_;
};

std::int64_t Utc(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return static_cast<std::int64_t>(timegm(&t));
}

std::string LocalText(std::int64_t epoch) {
  const std::time_t t = static_cast<std::time_t>(epoch);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M %Z", &local);
  return text;
}

TEST(RemindersTest, PlannedForAFixedClockAcrossDaylightSaving) {
  LocalZone zone(kLondon);
  struct Case {
    const char* what;
    std::int64_t now;
    const char* second;  // reminder 2, local
    const char* third;   // reminder 3, local
  } cases[] = {
      {"noon in winter", Utc(2024, 1, 10, 12, 0), "2024-01-10 13:30 GMT", "2024-01-10 20:30 GMT"},
      {"21:00 in winter", Utc(2024, 1, 10, 21, 0), "2024-01-11 13:30 GMT", "2024-01-11 20:30 GMT"},
      {"13:30 exactly is no longer ahead", Utc(2024, 1, 10, 13, 30), "2024-01-11 13:30 GMT", "2024-01-10 20:30 GMT"},
      {"noon in summer", Utc(2024, 7, 10, 11, 0), "2024-07-10 13:30 BST", "2024-07-10 20:30 BST"},
      {"the evening before the clocks go forward", Utc(2024, 3, 30, 21, 0), "2024-03-31 13:30 BST",
       "2024-03-31 20:30 BST"},
      {"the evening before the clocks go back", Utc(2024, 10, 26, 20, 0), "2024-10-27 13:30 GMT",
       "2024-10-27 20:30 GMT"},
  };
  for (const Case& c : cases) {
    const std::vector<NotificationController::Plan> plans = NotificationController::PlanReminders(c.now);
    ASSERT_EQ(plans.size(), 3u) << c.what;
    EXPECT_EQ(plans[0].id, 1) << c.what;
    EXPECT_EQ(plans[0].delaySeconds, 24 * 60 * 60) << c.what;
    EXPECT_EQ(plans[1].id, 2) << c.what;
    EXPECT_EQ(LocalText(c.now + plans[1].delaySeconds), c.second) << c.what;
    EXPECT_EQ(plans[2].id, 3) << c.what;
    EXPECT_EQ(LocalText(c.now + plans[2].delaySeconds), c.third) << c.what;
  }
  // Across the change a day is 23 or 25 hours long, not 24.
  EXPECT_EQ(NotificationController::PlanReminders(Utc(2024, 3, 30, 21, 0))[1].delaySeconds, 15 * 3600 + 1800);
  EXPECT_EQ(NotificationController::PlanReminders(Utc(2024, 10, 26, 20, 0))[1].delaySeconds, 17 * 3600 + 1800);
}

struct Delivered {
  std::string title;
  std::string message;
};

class ReminderGame : public ::testing::Test {
 protected:
  testsupport::TestEngine test;
  std::int64_t now = Utc(2024, 3, 29, 12, 0);  // a Friday noon, two days before the clocks go forward
  std::vector<Delivered> delivered;
  LocalZone zone{kLondon};

  std::unique_ptr<engine::DesktopNotifications> Service() {
    return std::make_unique<engine::DesktopNotifications>(
        engine::storage(), [this] { return now; },
        [this](const std::string& t, const std::string& m) { delivered.push_back({t, m}); });
  }
  // One start of the game: a controller created with the desktop's service.
  NotificationController* Start() {
    engine::GameObject* object = test.world().CreateObject("NotificationController");
    object->SetActive(false);
    auto* controller = object->AddComponent<NotificationController>();
    controller->title = "Wicket Wheel";
    controller->msgList = {"Come back and bat", "The arrow is waiting", "A six is due"};
    controller->notifications = Service();
    controller->clock = [this] { return now; };
    object->SetActive(true);
    return controller;
  }
  void Quit(NotificationController* controller) {
    test.world().Destroy(&controller->gameObject());
    test.world().Step(1.0f / 60.0f);
  }
  std::vector<int> ScheduledIds() {
    std::vector<int> ids;
    const auto service = Service();
    for (const auto& e : service->entries()) ids.push_back(e.id);
    return ids;
  }
};

TEST_F(ReminderGame, EveryStartLeavesExactlyTheThreeReminders) {
  Quit(Start());
  now += 40 * 60;
  NotificationController* second = Start();
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{1, 2, 3}));
  const auto entries = Service()->entries();
  EXPECT_EQ(entries[0].dueEpoch, now + 24 * 3600);  // moved to a day after the latest start
  EXPECT_EQ(LocalText(entries[1].dueEpoch), "2024-03-29 13:30 GMT");
  EXPECT_EQ(LocalText(entries[2].dueEpoch), "2024-03-29 20:30 GMT");
  for (const auto& e : entries) {
    EXPECT_EQ(e.title, "Wicket Wheel");
    EXPECT_EQ(e.intervalSeconds, 24 * 3600);
    EXPECT_NE(std::find(second->msgList.begin(), second->msgList.end(), e.message), second->msgList.end());
  }
  // A second controller in the same run leaves at once and schedules nothing.
  NotificationController* extra = Start();
  test.world().Step(1.0f / 60.0f);
  EXPECT_EQ(NotificationController::Instance, second);
  EXPECT_NE(extra, second);
  Quit(second);
}

TEST_F(ReminderGame, DeliveredOnceWhenDueAndKeptAtTheirLocalTime) {
  engine::DesktopNotifications service(engine::storage(), [this] { return now; },
                                       [this](const std::string& t, const std::string& m) {
                                         delivered.push_back({t, m});
                                       });
  service.ScheduleRepeating({2, 5400, 24 * 3600, "Wicket Wheel", "Bat again"});  // Friday 13:30
  service.Poll(now + 5399);
  EXPECT_TRUE(delivered.empty());
  service.Poll(now + 5400);
  service.Poll(now + 5401);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].message, "Bat again");
  EXPECT_EQ(LocalText(service.entries()[0].dueEpoch), "2024-03-30 13:30 GMT");
  // Closed over Saturday and Sunday (the clocks go forward): one delivery on
  // Monday morning, then Monday's 13:30 in summer time.
  service.Poll(Utc(2024, 4, 1, 8, 0));
  EXPECT_EQ(delivered.size(), 2u);
  EXPECT_EQ(LocalText(service.entries()[0].dueEpoch), "2024-04-01 13:30 BST");
  // The schedule outlives the run.
  EXPECT_EQ(LocalText(Service()->entries()[0].dueEpoch), "2024-04-01 13:30 BST");
}

TEST_F(ReminderGame, SwitchedOffBySettingAndADamagedScheduleStartsAfresh) {
  engine::storage().WriteAtomic(engine::DesktopNotifications::kFileName, "{\"notifications\": [{\"id\": \"x\"}]");
  EXPECT_TRUE(Service()->entries().empty());
  Quit(Start());
  EXPECT_EQ(ScheduledIds(), (std::vector<int>{1, 2, 3}));
  engine::settings().Set("reminders", "0");
  Quit(Start());
  EXPECT_TRUE(ScheduledIds().empty());
}

}  // namespace
