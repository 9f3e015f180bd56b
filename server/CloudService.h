#pragma once
// CloudService: one instance of the cloud service — an HTTP server on its
// address, the route groups and the store it opens from its settings.
// Listen() blocks until Stop() (from any thread).
#include <httplib.h>

#include <memory>
#include <string>

#include "server/CloudConfig.h"
#include "server/ServiceContext.h"
#include "server/Store.h"

namespace cloud {

// Opens the configured store: PostgreSQL when a connection string is set,
// else SQLite in the data folder. Throws DatabaseError.
std::unique_ptr<Store> OpenStore(const CloudConfig& config);

class CloudService {
 public:
  // Opens the store (throws DatabaseError) and reads the game content (throws std::runtime_error).
  explicit CloudService(const CloudConfig& config);
  ~CloudService();
  CloudService(const CloudService&) = delete;
  CloudService& operator=(const CloudService&) = delete;

  int Bind();  // the port bound, or -1
  bool Listen();
  void Stop();
  Store& store() { return *store_; }
  LatencyStats& latency() { return context_->latency; }

 private:
  CloudConfig config_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<ServiceContext> context_;
  httplib::Server server_;
};

}  // namespace cloud
