#pragma once
// A cloud service in this process on a free loopback port, and an HTTP
// client of it, for tests of what the service answers.
#include <httplib.h>

#include <memory>
#include <thread>

#include "StoreFixture.h"
#include "support/ProvenScores.h"

namespace servicetest {

class RunningService {
 public:
  explicit RunningService(const cloud::CloudConfig& config) : service_(OnAnyPort(config)) {
    port_ = service_.Bind();
    thread_ = std::thread([this] { service_.Listen(); });
  }
  ~RunningService() {
    service_.Stop();
    thread_.join();
  }
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
  }
  cloud::Store& store() { return service_.store(); }
  int port() const { return port_; }

 private:
  static cloud::CloudConfig OnAnyPort(cloud::CloudConfig config) {
    config.port = 0;  // tests run side by side
    return config;
  }
  cloud::CloudService service_;
  int port_ = -1;
  std::thread thread_;
};

inline nlohmann::json Body(const httplib::Result& result) {
  return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
}

inline httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// Registers `id` and returns its token.
inline std::string Register(httplib::Client& client, const std::string& id) {
  const auto result = client.Post("/installs.json", nlohmann::json{{"UniqueID", id}}.dump(), "application/json");
  EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
  return result ? Body(result).value("token", "") : "";
}

inline nlohmann::json RecordJson(const std::string& id, int s3 = 40, int runs = 500) {
  return {{"UniqueID", id},  {"PlayerName", "P " + id}, {"PlayerTeam", "IND"}, {"Score_3Overs", s3},
          {"Score_5Overs", 60}, {"TotalRuns", runs},    {"TotalFours", 30},    {"TotalSixes", 10}};
}

// Lets the service take `record`'s 3- and 5-over scores as if their run
// records had been accepted, for tests of the other rules of a write.
inline void ProveScores(cloud::Store& store, const nlohmann::json& record) {
  const std::string id = record["UniqueID"];
  for (int overs : {3, 5}) {
    testsupport::ProveScore(store, id, overs, record["Score_" + std::to_string(overs) + "Overs"]);
  }
}

}  // namespace servicetest
