/*
 * Puts one service instance together and runs its HTTP server. The constructor copies the
 * settings, opens the store, loads the game content into the shared context and only then
 * registers the routes, which all work on that context. Bind must succeed before Listen, which
 * serves on the socket that Bind opened.
 */
#include "server/CloudService.h"

#include <filesystem>
#include <stdexcept>

#include "replay/RunContentFiles.h"

namespace cloud {

std::unique_ptr<Store> OpenStore(const CloudConfig& config) {
  if (!config.postgres.empty()) {
    // The lambda holds its own copy of the string, so it does not depend on the lifetime of
    // `config`.
    const std::string conninfo = config.postgres;
    return std::make_unique<Store>([conninfo] { return OpenPostgres(conninfo); }, config.connections);
  }
  // With an error code, a failure to create the folder does not throw here.
  std::error_code ec;
  std::filesystem::create_directories(config.dataDir, ec);
  const std::string path = config.SqlitePath();
  return std::make_unique<Store>([path] { return OpenSqlite(path); }, config.connections);
}

namespace {

RunContent LoadContent(const CloudConfig& config) {
  std::string error;
  std::optional<RunContent> content = LoadRunContent(config.AssetsPath(), error);
  if (!content) throw std::runtime_error("the game content to replay run records against: " + error);
  return std::move(*content);
}

}  // namespace

CloudService::CloudService(const CloudConfig& config) : config_(config), store_(OpenStore(config_)) {
  context_ = std::make_unique<ServiceContext>(config_, *store_, LoadContent(config_));
  const int workers = config_.workers;
  // The server takes ownership of the pool that this returns.
  server_.new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<size_t>(workers)); };
  server_.set_payload_max_length(static_cast<size_t>(config_.maxBodyBytes));
  // A kept-alive connection holds a worker, so an idle one gives it back after two seconds.
  server_.set_keep_alive_timeout(2);
  server_.set_tcp_nodelay(true);  // an answer's last bytes go out at once, not after the peer's delayed ACK
  server_.set_read_timeout(5);
  server_.set_write_timeout(5);
  AddInstallRoutes(server_, *context_);
  AddRecordRoutes(server_, *context_);
  AddRunRoutes(server_, *context_);
  AddDuelRoutes(server_, *context_);
  AddRemoteValueRoutes(server_, *context_);
  AddStatsRoutes(server_, *context_);
  AddSessionRoutes(server_, *context_);
  AddAnalyticsRoutes(server_, *context_);
  server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // An answer that already has a body, such as a route's own refusal, is left as it is.
    if (res.body.empty()) Refuse(res, res.status, res.status == 413 ? "the request is too large" : "no such path");
  });
}

CloudService::~CloudService() { Stop(); }

int CloudService::Bind() {
  if (config_.port == 0) return server_.bind_to_any_port(config_.host);
  return server_.bind_to_port(config_.host, config_.port) ? config_.port : -1;
}

bool CloudService::Listen() { return server_.listen_after_bind(); }

void CloudService::Stop() { server_.stop(); }

}  // namespace cloud
