/*
 * Holds events in memory, oldest first, and mirrors them to one file. The constructor loads what
 * was stored; later changes set dirty_, and Save writes only when it is set. The file has the same
 * shape as a batch for the service, so Batch serves both.
 */
#include "online/AnalyticsQueue.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SaveWriter.h"
#include "engine/Storage.h"

AnalyticsQueue::AnalyticsQueue(engine::Storage& storage) : storage_(storage) { Load(); }

void AnalyticsQueue::Push(AnalyticsEvent event) {
  events_.push_back(std::move(event));
  dirty_ = true;
  // A push onto 5000 events makes 5001, and dropping the front one brings it back to 5000.
  if (events_.size() <= kMaxEvents) return;
  events_.pop_front();
  if (!overflowLogged_) {
    engine::Log::Info("The analytics queue is full; its oldest events are dropped");
    overflowLogged_ = true;
  }
}

std::string AnalyticsQueue::Batch(size_t count) const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (size_t i = 0; i < count && i < events_.size(); ++i) list.push_back(events_[i].ToJson());
  return nlohmann::ordered_json{{"events", list}}.dump();
}

void AnalyticsQueue::PopFront(size_t count) {
  if (count == 0) return;
  // Clamped so that a count beyond the queue empties it instead of moving the iterator past the
  // end.
  count = std::min(count, events_.size());
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(count));
  dirty_ = true;
}

// Through the save writer: the disk is never waited for in a frame, and a
// folder that cannot be written is reported once for every save of the run.
void AnalyticsQueue::Save() {
  if (!dirty_) return;
  engine::saveWriter().Save(kFileName, Batch(events_.size()), false);
  dirty_ = false;
}

void AnalyticsQueue::Clear() {
  events_.clear();
  // Set even when nothing was queued, so that Save hands over an empty list to replace the stored
  // one.
  dirty_ = true;
  Save();
}

void AnalyticsQueue::Load() {
  engine::saveWriter().Flush();  // read what this run saved, not what the disk held before
  const std::optional<std::string> text = storage_.Read(kFileName);
  if (!text) return;
  // With exceptions off, unreadable text gives a discarded value, which the is_object test turns
  // away.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    engine::Log::Error(std::string("The analytics queue ") + kFileName + " is damaged; its events are dropped");
    // The next Save then replaces the damaged file, and the error is not logged again by a later
    // run.
    dirty_ = true;
    return;
  }
  int dropped = 0;
  for (const nlohmann::ordered_json& record : doc["events"]) {
    if (std::optional<AnalyticsEvent> event = AnalyticsEvent::FromJson(record)) {
      events_.push_back(std::move(*event));
    } else {
      ++dropped;
    }
  }
  if (dropped > 0) {
    engine::Log::Error(std::string("The analytics queue ") + kFileName + " held " + std::to_string(dropped) +
                       " unreadable events; they are dropped");
    dirty_ = true;
  }
}
