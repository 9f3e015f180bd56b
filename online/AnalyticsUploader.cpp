/*
 * Moves posted events through the queue to the sender. Update polls for answers each frame and, on
 * a tick, saves the queue and may send a batch; OnAnswer then removes the batch or sets the pause
 * before the next try. inFlight_ keeps a second batch from leaving before the first is answered.
 */
#include "online/AnalyticsUploader.h"

#include <algorithm>

#include "engine/Log.h"

AnalyticsUploader::AnalyticsUploader(engine::Storage& storage, std::unique_ptr<AnalyticsSender> sender)
    : queue_(storage), sender_(std::move(sender)) {}

AnalyticsUploader::~AnalyticsUploader() {
  *alive_ = false;
  queue_.Save();
}

void AnalyticsUploader::Post(AnalyticsEvent event) {
  if (event.day.empty()) event.day = AnalyticsEvent::Today();
  queue_.Push(std::move(event));
}

void AnalyticsUploader::Update(float realDeltaSeconds) {
  // Polled before the tick test, so an answer arriving now clears inFlight_ in time for this
  // frame's SendBatch.
  if (sender_) sender_->Poll();
  sinceTick_ += realDeltaSeconds;
  pause_ -= realDeltaSeconds;
  if (sinceTick_ < kTickSeconds) return;
  sinceTick_ = 0.0f;
  queue_.Save();
  if (pause_ <= 0.0f) SendBatch();
}

void AnalyticsUploader::Tick() {
  queue_.Save();
  SendBatch();
}

void AnalyticsUploader::SendBatch() {
  if (!sender_ || inFlight_ > 0 || queue_.size() == 0) return;
  // A full batch that is too large is halved until it fits: 50, 25, 12, 6, 3, 1. A single event is
  // sent whatever its size.
  size_t count = std::min(kBatchSize, queue_.size());
  std::string batch = queue_.Batch(count);
  while (count > 1 && batch.size() > kMaxBatchBytes) batch = queue_.Batch(count /= 2);
  // Set before Send, so that an answer given within the call would not be overwritten.
  inFlight_ = count;
  std::weak_ptr<bool> alive = alive_;
  sender_->Send(std::move(batch), [this, alive, count](AnalyticsDelivery delivery, const std::string& why) {
    if (const auto live = alive.lock(); live && *live) OnAnswer(count, delivery, why);
  });
}

void AnalyticsUploader::OnAnswer(size_t count, AnalyticsDelivery delivery, const std::string& why) {
  inFlight_ = 0;
  switch (delivery) {
    case AnalyticsDelivery::Delivered:
      queue_.PopFront(count);
      troubleLogged_ = false;
      nextPause_ = kTickSeconds;
      pause_ = 0.0f;
      break;
    case AnalyticsDelivery::Refused:
      engine::Log::Error("The analytics service refused " + std::to_string(count) + " events (" + why +
                         "); they are dropped");
      queue_.PopFront(count);
      break;
    case AnalyticsDelivery::Unreachable:
      if (!troubleLogged_) {
        engine::Log::Info("The analytics service cannot be reached (" + why + "); events wait on disk");
        troubleLogged_ = true;
      }
      // Failures in a row wait 5, 10, 20, 40 and then 60 seconds; a delivered batch brings the
      // next wait back to 5.
      pause_ = nextPause_;
      nextPause_ = std::min(nextPause_ * 2.0f, kMaxPauseSeconds);
      break;
  }
}
