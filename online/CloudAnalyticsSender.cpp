/*
 * Posts batches over HTTP and sorts each reply into Delivered, Refused or Unreachable. Send only
 * hands the request to the client; its completion runs when Poll dispatches it, so Poll must keep
 * being called for answers to arrive.
 */
#include "online/CloudAnalyticsSender.h"

#include "engine/net/HttpClient.h"

CloudAnalyticsSender::CloudAnalyticsSender(std::string baseUrl) {
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
  // The trimming above makes a base with or without trailing slashes give the same address.
  url_ = baseUrl + "/analytics/events";
  engine::net::HttpClientOptions options;
  options.connectTimeoutMs = 3000;
  options.requestTimeoutMs = 8000;
  options.maxResponseBytes = 64 * 1024;  // the answer is a short acknowledgement
  http_ = std::make_unique<engine::net::HttpClient>(options);
}

// Defined here because the header only declares HttpClient, and unique_ptr needs the complete type
// to delete it.
CloudAnalyticsSender::~CloudAnalyticsSender() = default;

void CloudAnalyticsSender::Send(const std::string& batch,
                                std::function<void(AnalyticsDelivery, const std::string&)> done) {
  engine::net::HttpRequest request;
  request.method = "POST";
  request.url = url_;
  request.body = batch;
  request.headers = {"Content-Type: application/json"};
  http_->Send(std::move(request), [done = std::move(done)](const engine::net::HttpResponse& r) {
    if (r.ok()) return done(AnalyticsDelivery::Delivered, "");
    const std::string why = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
    // A 4xx other than "too many" means the batch itself is at fault: sending it again will not help.
    const bool refused = r.answered() && r.status >= 400 && r.status < 500 && r.status != 429;
    // 429 and 5xx count as Unreachable, which keeps the batch queued for a later try.
    done(refused ? AnalyticsDelivery::Refused : AnalyticsDelivery::Unreachable, why);
  });
}

void CloudAnalyticsSender::Poll() { http_->DispatchCompletions(); }
