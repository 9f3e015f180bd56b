#pragma once
// CloudOutbox: the player's record waiting to reach the cloud service, kept
// in the private data directory (written atomically) so a record written
// while the service cannot be reached survives a restart and is sent when
// the service answers again. A write replaces the whole record, so only the
// latest one waits.
#include <optional>
#include <string>

#include "online/PlayerScoreData.h"

namespace engine {
class Storage;
}

class CloudOutbox {
 public:
  static constexpr const char* kFileName = "CloudOutbox.json";

  explicit CloudOutbox(engine::Storage& storage) : storage_(storage) {}
  // Keeps `record` as the one to send; false when it could not be saved.
  bool Put(const PlayerScoreData& record);
  // The waiting record; a damaged file is logged and dropped.
  std::optional<PlayerScoreData> Peek() const;
  // Removes the waiting record if it is still `sent` (a newer one stays).
  void Delivered(const PlayerScoreData& sent);
  void Drop();

 private:
  engine::Storage& storage_;
};
