/*
 * Keeps the reminder list in entries_ and hands the whole list to the save writer after a change.
 * The constructor loads the saved list, ScheduleRepeating and Cancel edit it by id, and Poll
 * delivers what is due and either advances or removes it. The current time comes from outside,
 * through clock_ when scheduling and as an argument to Poll.
 */
#include "engine/notify/DesktopNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SaveWriter.h"
#include "engine/Storage.h"
#include "engine/notify/LocalTime.h"

namespace engine {

namespace {

std::string StringOr(const nlohmann::json& item, const char* key) {
  const auto it = item.find(key);
  return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

DesktopNotifications::DesktopNotifications(Storage& storage, Clock clock, Deliver deliver, Close close)
    : storage_(storage), clock_(std::move(clock)), deliver_(std::move(deliver)), close_(std::move(close)) {
  Load();
}

void DesktopNotifications::ScheduleRepeating(const RepeatingNotification& notification) {
  // Scheduling an id again replaces the old entry, so its delay starts over from now.
  std::erase_if(entries_, [&](const Entry& e) { return e.id == notification.id; });
  entries_.push_back({notification.id, clock_() + notification.delaySeconds, notification.intervalSeconds,
                      notification.title, notification.message});
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
  Save();
}

void DesktopNotifications::Cancel(int id) {
  if (std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0) Save();
}

void DesktopNotifications::ClearShown() {
  if (close_) close_();
}

std::int64_t DesktopNotifications::NextDue(std::int64_t dueEpoch, std::int64_t intervalSeconds,
                                           std::int64_t nowEpoch) {
  if (intervalSeconds == kDaySeconds) {
    // A daily reminder keeps its local time of day across daylight saving.
    std::int64_t next = dueEpoch;
    while (next <= nowEpoch) next = AddLocalDays(next, 1);
    return next;
  }
  // A due time equal to now counts as passed. Due 1000, interval 600 and now 2500 give 1000 + (2 +
  // 1) * 600 = 2800, skipping the missed times in one step. The interval must not be zero here;
  // Poll removes such entries first.
  if (nowEpoch < dueEpoch) return dueEpoch;
  return dueEpoch + ((nowEpoch - dueEpoch) / intervalSeconds + 1) * intervalSeconds;
}

void DesktopNotifications::Poll(std::int64_t nowEpoch) {
  bool changed = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->dueEpoch > nowEpoch) {
      ++it;
      continue;
    }
    // The delivery function runs inside the loop, so it must not schedule or cancel: that would
    // invalidate the iterator.
    if (deliver_) deliver_(it->title, it->message);
    changed = true;
    // An interval of zero or less makes a one-time reminder.
    if (it->intervalSeconds <= 0) {
      it = entries_.erase(it);
      continue;
    }
    it->dueEpoch = NextDue(it->dueEpoch, it->intervalSeconds, nowEpoch);
    ++it;
  }
  if (changed) Save();
}

void DesktopNotifications::Load() {
  engine::saveWriter().Flush();  // read what this run saved, not what the disk held before
  const std::optional<std::string> text = storage_.Read(kFileName);
  if (!text) return;
  // With exceptions off, unreadable text gives a discarded value, which fails the object check
  // below.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array()) {
    Log::Error(std::string("The reminder schedule ") + kFileName + " is damaged; it is started afresh");
    return;
  }
  for (const nlohmann::json& item : doc["notifications"]) {
    // A missing field defaults to null and so fails the integer check; a bad item costs only
    // itself.
    if (!item.is_object() || !item.value("id", nlohmann::json()).is_number_integer() ||
        !item.value("due", nlohmann::json()).is_number_integer() ||
        !item.value("interval", nlohmann::json()).is_number_integer()) {
      Log::Error(std::string("A reminder in ") + kFileName + " lacks its id, due or interval; it is dropped");
      continue;
    }
    // The file's order is kept without sorting, since Save writes the list in id order.
    entries_.push_back({item["id"].get<int>(), item["due"].get<std::int64_t>(), item["interval"].get<std::int64_t>(),
                        StringOr(item, "title"), StringOr(item, "message")});
  }
}

void DesktopNotifications::Save() {
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& e : entries_) {
    list.push_back({{"id", e.id}, {"due", e.dueEpoch}, {"interval", e.intervalSeconds}, {"title", e.title},
                    {"message", e.message}});
  }
  engine::saveWriter().Save(kFileName, nlohmann::json{{"notifications", list}}.dump(1), false);
}

}  // namespace engine
