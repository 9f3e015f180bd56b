/*
 * Keeps a token bucket for each key and refills it only when that key asks again, from the time
 * passed since its last request.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace cloud {

bool RateLimiter::Allow(const std::string& key) {
  const Clock::time_point now = Clock::now();
  std::lock_guard lock(mutex_);
  Prune(now);
  auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!added) {
    const double seconds = std::chrono::duration<double>(now - bucket.last).count();
    // At a rate of 2 and a burst of 20, an empty bucket holds 6 tokens after three seconds.
    bucket.tokens = std::min(burst_, bucket.tokens + seconds * rate_);
    bucket.last = now;
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

void RateLimiter::Prune(Clock::time_point now) {
  if (now - lastPrune_ < std::chrono::minutes(1)) return;
  lastPrune_ = now;
  std::erase_if(buckets_, [&](const auto& entry) {
    const double seconds = std::chrono::duration<double>(now - entry.second.last).count();
    // A bucket that would be full by now equals a new one, so dropping it changes no answer.
    return entry.second.tokens + seconds * rate_ >= burst_;
  });
}

}  // namespace cloud
