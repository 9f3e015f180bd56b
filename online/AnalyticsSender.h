#pragma once
// AnalyticsSender: where batches of analytics events go. The game's one is
// the cloud service's analytics endpoint (CloudAnalyticsSender); tests may
// record instead. Send never waits: the answer arrives through `done`, on
// the main thread, from a later Poll.
#include <functional>
#include <string>

enum class AnalyticsDelivery {
  Delivered,    // stored by the service: drop the batch from the queue
  Refused,      // the service will never take it (4xx): drop it, with a log line
  Unreachable,  // no answer, or the service is in trouble (5xx): keep it and try later
};

class AnalyticsSender {
 public:
  virtual ~AnalyticsSender() = default;
  // `batch` is the JSON text {"events":[...]}.
  virtual void Send(const std::string& batch, std::function<void(AnalyticsDelivery, const std::string& why)> done) = 0;
  // Runs the completions that have arrived; called once a frame.
  virtual void Poll() = 0;
};
