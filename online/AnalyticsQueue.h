#pragma once
// AnalyticsQueue: the events not yet taken by the service, oldest first,
// kept in the private data directory (AnalyticsQueue.json) so events of an
// offline run are sent by a later one. Pushing only touches memory; Save
// writes the file (atomically) when something changed, and the uploader
// calls it every few seconds, never once per event. Past kMaxEvents the
// oldest are dropped: a player who never goes online must not fill the disk.
#include <cstddef>
#include <deque>
#include <string>

#include "online/AnalyticsEvent.h"

namespace engine {
class Storage;
}

class AnalyticsQueue {
 public:
  static constexpr const char* kFileName = "AnalyticsQueue.json";
  static constexpr size_t kMaxEvents = 5000;

  explicit AnalyticsQueue(engine::Storage& storage);

  void Push(AnalyticsEvent event);
  // The oldest `count` events as a batch {"events":[...]}.
  std::string Batch(size_t count) const;
  // Removes the oldest `count` events (a batch taken or refused).
  void PopFront(size_t count);
  size_t size() const { return events_.size(); }
  const std::deque<AnalyticsEvent>& events() const { return events_; }
  void Save();
  // Forgets every event and the file (analytics switched off).
  void Clear();

 private:
  void Load();

  engine::Storage& storage_;
  std::deque<AnalyticsEvent> events_;
  bool dirty_ = false;
  bool overflowLogged_ = false;
};
