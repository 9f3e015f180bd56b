#pragma once
// CloudAnalyticsSender: batches of analytics events to the cloud service's
// analytics endpoint (POST {cloudBaseUrl}/analytics/events, the batch as
// JSON), over the HTTP client's worker thread. No id of the player or the
// install goes with them.
#include <memory>
#include <string>

#include "online/AnalyticsSender.h"

namespace engine::net {
class HttpClient;
}

class CloudAnalyticsSender : public AnalyticsSender {
 public:
  explicit CloudAnalyticsSender(std::string baseUrl);
  ~CloudAnalyticsSender() override;

  void Send(const std::string& batch, std::function<void(AnalyticsDelivery, const std::string& why)> done) override;
  void Poll() override;

 private:
  std::string url_;
  std::unique_ptr<engine::net::HttpClient> http_;
};
