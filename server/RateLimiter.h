#pragma once
// RateLimiter: a token bucket per key (an install id, or a peer address for
// requests that name no install): `ratePerSecond` requests on average, bursts
// up to `burst`. Buckets left full for a minute are forgotten.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cloud {

class RateLimiter {
 public:
  RateLimiter(double ratePerSecond, double burst) : rate_(ratePerSecond), burst_(burst) {}
  // True when the request may go ahead (and takes one token).
  bool Allow(const std::string& key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  void Prune(Clock::time_point now);

  double rate_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastPrune_ = Clock::now();
};

}  // namespace cloud
