#pragma once
// HttpClient: HTTP requests off the main thread. One worker thread runs
// every transfer through libcurl; the game thread only queues requests and,
// once a frame, collects what has finished:
//
//   Send (game thread) -> worker: connect (<= connectTimeoutMs), transfer
//   (whole request <= requestTimeoutMs) -> a failure to reach the server, a
//   5xx or a 429 is tried again after a capped exponential backoff with
//   jitter, up to the request's maxAttempts -> the response is queued ->
//   DispatchCompletions (game thread) calls the completion.
//
// Completions never run on the worker, so they may touch game state freely.
// Destroying the client aborts what is in flight; those completions are
// never called.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::net {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::string body;
  std::vector<std::string> headers;  // "Name: value"
  int maxAttempts = 1;
};

struct HttpResponse {
  long status = 0;     // 0 when no answer came
  std::string body;
  std::string error;   // why no answer came ("Connection refused", "Timeout was reached", ...)
  int attempts = 0;
  bool answered() const { return error.empty() && status != 0; }
  bool ok() const { return answered() && status >= 200 && status < 300; }
};

struct HttpClientOptions {
  int connectTimeoutMs = 5000;
  int requestTimeoutMs = 10000;
  int backoffBaseMs = 250;   // the wait before the second attempt (before jitter)
  int backoffMaxMs = 4000;   // no wait is longer
  size_t maxResponseBytes = 4 * 1024 * 1024;
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void Send(HttpRequest request, Completion done);
  // Calls the completions that have arrived, in the order they finished, on
  // the calling thread. Returns how many ran.
  int DispatchCompletions();
  // Requests sent whose completion has not been dispatched yet.
  int Pending() const { return pending_.load(); }
  const HttpClientOptions& options() const { return options_; }

  // The wait before attempt `attempt + 1` (attempt >= 1), `unit` in [0, 1) drawing the jitter:
  // min(max, base * 2^(attempt-1)), scaled into its upper half.
  static int BackoffMs(const HttpClientOptions& options, int attempt, double unit);

 private:
  struct Transfer;
  struct Worker;
  void Complete(Completion done, HttpResponse response);

  HttpClientOptions options_;
  std::atomic<int> pending_{0};
  std::mutex doneMutex_;
  std::vector<std::pair<Completion, HttpResponse>> done_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine::net
