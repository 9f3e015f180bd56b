#pragma once
// AnalyticsBatch: reads a batch of play events as the game sends it,
//   {"events": [{"name": "Button_Click", "day": "2024-05-01",
//                "params": {"Button_Name": "CareerMode"}}, ...]}
// and checks every event before any is stored: a name and parameter names of
// letters, digits and underscores, a real calendar day, parameters that are
// strings, whole numbers or booleans, and limits on every size. A batch with
// one bad event is refused whole, naming the event, so the sender learns of
// its fault instead of losing part of a batch silently.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cloud {

struct AnalyticsRecord {
  std::string day;     // YYYY-MM-DD
  std::string name;
  std::string params;  // the parameters as compact JSON, in the order sent
};

struct AnalyticsBatch {
  static constexpr size_t kMaxEvents = 100;
  static constexpr size_t kMaxNameLength = 40;
  static constexpr size_t kMaxParams = 10;
  static constexpr size_t kMaxValueLength = 100;

  std::vector<AnalyticsRecord> events;
  std::string error;  // why the batch was refused; empty when it was read

  static AnalyticsBatch Read(const nlohmann::ordered_json& body);
};

// True for a real calendar day written YYYY-MM-DD.
bool IsCalendarDay(const std::string& text);

}  // namespace cloud
