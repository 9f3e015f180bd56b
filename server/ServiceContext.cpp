/*
 * Holds the steps that request handlers share: answering in JSON, reading the token and body,
 * checking ownership and timing. The checks that take a Response write the refusal themselves and
 * return false or nullopt, so the handler only has to return. Timed wraps a handler from outside,
 * catches what it throws and records the time that the stats route reports.
 */
#include "server/ServiceContext.h"

#include <charconv>
#include <chrono>
#include <iostream>

#include "server/InstallTokens.h"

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
  // The `false` turns off parse exceptions: bad input comes back as a discarded value and gets a
  // 400, where a throw would reach Timed and become a 503.
  nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
  if (body.is_discarded()) {
    Refuse(res, 400, "the body is not JSON");
    return std::nullopt;
  }
  return body;
}

std::string Unquoted(std::string value) {
  // A lone quote mark is both front and back, and size() - 2 would wrap around; the length test
  // leaves it as it is.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

bool ParseLimit(const std::string& text, int max, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Comparing `end` refuses trailing text: "10x" parses as 10 but stops before the x. `out` may
  // already be changed when this is false.
  return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= max;
}

bool OwnerOnly(ServiceContext& context, const httplib::Request& req, httplib::Response& res,
               const std::string& uniqueId) {
  const std::optional<std::string> token = BearerToken(req);
  if (!token) {
    Refuse(res, 401, "a write needs the install's token");
    return false;
  }
  const std::optional<std::string> stored = context.store.InstallTokenHash(uniqueId);
  // An id with no stored hash and a wrong token get the same 403.
  if (!stored || !SameHash(*stored, HashToken(*token))) {
    Refuse(res, 403, "this record belongs to another install");
    return false;
  }
  return true;
}

std::optional<nlohmann::json> OwnWriteBody(ServiceContext& context, const httplib::Request& req,
                                           httplib::Response& res, const std::string& uniqueId) {
  if (!context.writes.Allow(uniqueId)) {
    Refuse(res, 429, "too many writes; slow down");
    return std::nullopt;
  }
  // Ownership comes before parsing, so a caller without the token gets 401 or 403 even when the
  // body is not JSON.
  if (!OwnerOnly(context, req, res, uniqueId)) return std::nullopt;
  return JsonBody(req, res);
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
    // Reached after a caught failure too, so 503 answers count in the figures.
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
