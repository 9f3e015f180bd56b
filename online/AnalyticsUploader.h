#pragma once
// AnalyticsUploader: takes events from the game, keeps them in the queue on
// disk and hands them to the sender in batches, off the frame:
//
//   Post (any point of play; memory only) -> every kTickSeconds of real
//   time: the queue is saved if it changed, and, with no batch in flight, up
//   to kBatchSize events (fewer when they pass kMaxBatchBytes) are sent -> Delivered or Refused: they leave the
//   queue -> Unreachable: they stay, and the next try waits twice as long
//   (up to kMaxPauseSeconds); the trouble is logged once until a batch gets
//   through.
//
// Destroying the uploader saves the queue; a batch still in flight stays
// queued and is sent again by a later run (the service counts by batch
// arrival, so a batch lost with its answer may be counted twice: analytics
// can bear that, the player's data is never involved).
#include <cstddef>
#include <memory>
#include <string>

#include "online/AnalyticsQueue.h"
#include "online/AnalyticsSender.h"

class AnalyticsUploader {
 public:
  static constexpr float kTickSeconds = 5.0f;
  static constexpr float kMaxPauseSeconds = 60.0f;
  static constexpr size_t kBatchSize = 50;
  static constexpr size_t kMaxBatchBytes = 6 * 1024;  // the service takes bodies of up to 8 KiB

  AnalyticsUploader(engine::Storage& storage, std::unique_ptr<AnalyticsSender> sender);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  void Post(AnalyticsEvent event);
  // Once a frame, with the frame's real time.
  void Update(float realDeltaSeconds);
  // Saves and sends now, whatever the tick (tests, and the end of a session).
  void Tick();

  const AnalyticsQueue& queue() const { return queue_; }
  bool inFlight() const { return inFlight_ > 0; }

 private:
  void SendBatch();
  void OnAnswer(size_t count, AnalyticsDelivery delivery, const std::string& why);

  AnalyticsQueue queue_;
  std::unique_ptr<AnalyticsSender> sender_;
  float sinceTick_ = 0.0f;
  float pause_ = 0.0f;       // real seconds still to wait before the next try
  float nextPause_ = kTickSeconds;
  size_t inFlight_ = 0;      // events of the batch being sent
  bool troubleLogged_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers after destruction are dropped
};
