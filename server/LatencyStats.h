#pragma once
// LatencyStats: how long the service takes to answer, kept as a histogram of
// logarithmic buckets (about 4% wide) so percentiles cost no memory per request.
#include <array>
#include <cstdint>
#include <mutex>

#include <nlohmann/json.hpp>

namespace cloud {

class LatencyStats {
 public:
  void Record(double microseconds);
  double Percentile(double fraction) const;  // in microseconds; 0 with no requests
  std::uint64_t Count() const;
  void Reset();
  nlohmann::json ToJson() const;  // {"requests", "p50Ms", "p99Ms", "maxMs"}

 private:
  static constexpr int kBuckets = 512;
  static int BucketOf(double microseconds);
  static double UpperBound(int bucket);
  mutable std::mutex mutex_;
  std::array<std::uint64_t, kBuckets> buckets_{};
  std::uint64_t count_ = 0;
  double max_ = 0.0;
};

}  // namespace cloud
