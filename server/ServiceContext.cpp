#include "server/ServiceContext.h"

#include <chrono>
#include <iostream>

namespace cloud {

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& message) {
  Answer(res, status, nlohmann::json{{"error", message}});
}

std::optional<std::string> BearerToken(const httplib::Request& req) {
  static const std::string kPrefix = "Bearer ";
  const std::string header = req.get_header_value("Authorization");
  if (header.rfind(kPrefix, 0) != 0 || header.size() == kPrefix.size()) return std::nullopt;
  return header.substr(kPrefix.size());
}

std::optional<nlohmann::json> JsonBody(const httplib::Request& req, httplib::Response& res) {
  nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
  if (body.is_discarded()) {
    Refuse(res, 400, "the body is not JSON");
    return std::nullopt;
  }
  return body;
}

httplib::Server::Handler Timed(ServiceContext& context, RouteHandler handler) {
  return [&context, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    const auto start = std::chrono::steady_clock::now();
    try {
      handler(req, res);
    } catch (const std::exception& e) {
      std::cerr << "wicketwheel-cloud: " << req.method << " " << req.path << " failed: " << e.what() << "\n";
      Refuse(res, 503, "the store is not available; try again later");
    }
    const auto took = std::chrono::steady_clock::now() - start;
    context.latency.Record(std::chrono::duration<double, std::micro>(took).count());
  };
}

void AddStatsRoutes(httplib::Server& server, ServiceContext& context) {
  server.Get("/stats.json", [&context](const httplib::Request&, httplib::Response& res) {
    Answer(res, 200, context.latency.ToJson());
  });
}

}  // namespace cloud
