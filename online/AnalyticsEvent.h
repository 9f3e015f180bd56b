#pragma once
// AnalyticsEvent: one named event of play with its typed parameters, in the
// order they were added, and the day (UTC, "YYYY-MM-DD") it happened on, by
// which the service counts it. Nothing else travels: no player, install or
// device id.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

using AnalyticsValue = std::variant<std::string, int, bool>;

struct AnalyticsEvent {
  std::string name;
  std::vector<std::pair<std::string, AnalyticsValue>> parameters;
  std::string day;

  AnalyticsEvent& Add(const std::string& key, AnalyticsValue value) {
    parameters.emplace_back(key, std::move(value));
    return *this;
  }
  const AnalyticsValue* Find(const std::string& key) const;

  nlohmann::ordered_json ToJson() const;
  // nullopt when the record is not an event (no name, a parameter neither
  // string, whole number nor bool).
  static std::optional<AnalyticsEvent> FromJson(const nlohmann::ordered_json& record);
  // Today's date in UTC, as events carry it.
  static std::string Today();
};
