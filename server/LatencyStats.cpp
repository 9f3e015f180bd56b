/*
 * Counts request times in buckets whose bounds grow by a fixed factor, and reads percentiles back
 * by adding up counts from the fastest bucket. One mutex guards the counts, the total and the
 * maximum.
 */
#include "server/LatencyStats.h"

#include <algorithm>
#include <cmath>

namespace cloud {

namespace {
constexpr double kGrowth = 1.04;
}

int LatencyStats::BucketOf(double microseconds) {
  if (microseconds <= 1.0) return 0;
  // 1000 microseconds gives 176 + 1 = 177, whose upper bound is about 1035.
  const int bucket = static_cast<int>(std::log(microseconds) / std::log(kGrowth)) + 1;
  return std::min(bucket, kBuckets - 1);
}

double LatencyStats::UpperBound(int bucket) { return std::pow(kGrowth, bucket); }

void LatencyStats::Record(double microseconds) {
  std::lock_guard lock(mutex_);
  ++buckets_[static_cast<size_t>(BucketOf(microseconds))];
  ++count_;
  max_ = std::max(max_, microseconds);
}

double LatencyStats::Percentile(double fraction) const {
  std::lock_guard lock(mutex_);
  if (count_ == 0) return 0.0;
  const auto wanted = static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(count_)));
  std::uint64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += buckets_[static_cast<size_t>(b)];
    // The cap keeps a bucket's bound from exceeding the slowest time recorded.
    if (seen >= wanted) return std::min(UpperBound(b), max_);
  }
  return max_;
}

std::uint64_t LatencyStats::Count() const {
  std::lock_guard lock(mutex_);
  return count_;
}

void LatencyStats::Reset() {
  std::lock_guard lock(mutex_);
  buckets_.fill(0);
  count_ = 0;
  max_ = 0.0;
}

nlohmann::json LatencyStats::ToJson() const {
  // Percentile locks the mutex itself, and it is not recursive, so both calls must come before the
  // lock below.
  const double p50 = Percentile(0.50);
  const double p99 = Percentile(0.99);
  std::lock_guard lock(mutex_);
  return {{"requests", count_}, {"p50Ms", p50 / 1000.0}, {"p99Ms", p99 / 1000.0}, {"maxMs", max_ / 1000.0}};
}

}  // namespace cloud
