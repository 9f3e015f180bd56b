#pragma once
// Scores proven in a cloud service's store as if the run records of their
// innings had been accepted, for tests that fill the boards with other
// players: the service takes a 3- or 5-over score only once it is proven.
#include <memory>
#include <string>

#include "server/CloudService.h"

namespace testsupport {

inline void ProveScore(cloud::Store& store, const std::string& uniqueId, int overs, int score) {
  const std::string digest = "proven/" + uniqueId + "/" + std::to_string(overs) + "/" + std::to_string(score);
  store.AddVerifiedRun(digest, uniqueId, overs, score);
}

// The SQLite store in a service's data folder; usable while the service runs.
inline std::unique_ptr<cloud::Store> ServiceStore(const std::string& serviceDataDir) {
  cloud::CloudConfig config;
  config.dataDir = serviceDataDir;
  config.connections = 1;
  return cloud::OpenStore(config);
}

}  // namespace testsupport
