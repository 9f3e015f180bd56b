/*
 * Turns events into JSON records and back, so the queue can store them and read them in a later
 * run. ToJson and FromJson share the members "name", "day" and "params", so a change to one needs
 * the same change in the other.
 */
#include "online/AnalyticsEvent.h"

#include <chrono>
#include <cstdio>
#include <ctime>

const AnalyticsValue* AnalyticsEvent::Find(const std::string& key) const {
  // The first match wins when a key was added twice. The pointer goes into the vector, so adding a
  // parameter may invalidate it.
  for (const auto& [parameter, value] : parameters) {
    if (parameter == key) return &value;
  }
  return nullptr;
}

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& parameter : parameters) {
    const std::string& key = parameter.first;  // a named copy: clang 14 lambdas cannot capture a structured binding
    // A key added twice ends up once in the object, with its last value.
    std::visit([&](const auto& v) { params[key] = v; }, parameter.second);
  }
  return {{"name", name}, {"day", day}, {"params", params}};
}

std::optional<AnalyticsEvent> AnalyticsEvent::FromJson(const nlohmann::ordered_json& record) {
  if (!record.is_object()) return std::nullopt;
  const auto name = record.find("name");
  const auto day = record.find("day");
  const auto params = record.find("params");
  if (name == record.end() || !name->is_string() || name->get<std::string>().empty()) return std::nullopt;
  if (day == record.end() || !day->is_string()) return std::nullopt;
  if (params == record.end() || !params->is_object()) return std::nullopt;
  AnalyticsEvent event{name->get<std::string>(), {}, day->get<std::string>()};
  for (const auto& [key, value] : params->items()) {
    if (value.is_boolean()) {
      event.Add(key, value.get<bool>());
    } else if (value.is_number_integer()) {
      event.Add(key, value.get<int>());
    } else if (value.is_string()) {
      event.Add(key, value.get<std::string>());
    } else {
      // One parameter of another kind, such as 1.5 or null, rejects the whole record.
      return std::nullopt;
    }
  }
  return event;
}

std::string AnalyticsEvent::Today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[48];
  // tm_year counts from 1900 and tm_mon from 0: 124, 2 and 5 print as 2024-03-05.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
  return text;
}
