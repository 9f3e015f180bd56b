/*
 * Holds at most one record as JSON text in one file: putting overwrites it, and peeking reads
 * without taking it out.
 */
#include "online/CloudOutbox.h"

#include "engine/Log.h"
#include "engine/Storage.h"

bool CloudOutbox::Put(const PlayerScoreData& record) { return storage_.WriteAtomic(kFileName, ToJsonText(record)); }

// Const covers only the object: a damaged file is removed from storage here, so the next call
// finds nothing and logs nothing.
std::optional<PlayerScoreData> CloudOutbox::Peek() const {
  const std::optional<std::string> text = storage_.Read(kFileName);
  if (!text) return std::nullopt;
  PlayerScoreData record;
  std::string error;
  if (!ParsePlayerScoreData(nlohmann::json::parse(*text, nullptr, false), record, error)) {
    engine::Log::Error(std::string("The waiting cloud record ") + kFileName + " is damaged (" + error +
                       "); it is dropped");
    storage_.Remove(kFileName);
    return std::nullopt;
  }
  return record;
}

void CloudOutbox::Delivered(const PlayerScoreData& sent) {
  const std::optional<PlayerScoreData> waiting = Peek();
  // If B was put while A was being sent, the two texts differ and B stays.
  if (waiting && ToJsonText(*waiting) == ToJsonText(sent)) storage_.Remove(kFileName);
}

void CloudOutbox::Drop() {
  if (storage_.Exists(kFileName)) storage_.Remove(kFileName);
}
