/*
 * Reads a batch of analytics events from a JSON body. AnalyticsBatch::Read checks the outer shape
 * and the size, then has CheckEvent look at each event and give a reason when it is refused. One
 * refused event refuses the whole batch; accepted ones are kept as day, name and the params as
 * JSON text.
 */
#include "server/AnalyticsBatch.h"

#include <cctype>
#include <chrono>

namespace cloud {

namespace {

bool IsEventName(const std::string& text) {
  if (text.empty() || text.size() > AnalyticsBatch::kMaxNameLength) return false;
  for (const char c : text) {
    // The cast matters: isalnum is undefined for negative values, which a plain char can have for
    // non-ASCII bytes.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

bool IsParameterValue(const nlohmann::ordered_json& value) {
  // Fractions, null, arrays and nested objects fall through and are refused.
  if (value.is_boolean() || value.is_number_integer()) return true;
  return value.is_string() && value.get_ref<const std::string&>().size() <= AnalyticsBatch::kMaxValueLength;
}

// Why the event is not one, or empty.
std::string CheckEvent(const nlohmann::ordered_json& event) {
  if (!event.is_object()) return "is not an object";
  const auto name = event.find("name");
  if (name == event.end() || !name->is_string() || !IsEventName(name->get<std::string>())) {
    return "has no name of up to 40 letters, digits and underscores";
  }
  const auto day = event.find("day");
  if (day == event.end() || !day->is_string() || !IsCalendarDay(day->get<std::string>())) {
    return "has no day written YYYY-MM-DD";
  }
  const auto params = event.find("params");
  if (params == event.end() || !params->is_object()) return "has no params object";
  if (params->size() > AnalyticsBatch::kMaxParams) return "has more than 10 params";
  for (const auto& [key, value] : params->items()) {
    if (!IsEventName(key)) return "has a parameter name that is not letters, digits and underscores";
    if (!IsParameterValue(value)) return "has parameter " + key + " that is not a string of up to 100 characters, a whole number or a boolean";
  }
  return "";
}

}  // namespace

bool IsCalendarDay(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // Checked before std::stoi, which would throw on text without digits and accept signs or spaces.
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  const std::chrono::year_month_day day{std::chrono::year{std::stoi(text.substr(0, 4))},
                                        std::chrono::month{static_cast<unsigned>(std::stoi(text.substr(5, 2)))},
                                        std::chrono::day{static_cast<unsigned>(std::stoi(text.substr(8, 2)))}};
  // Refuses dates the calendar lacks: 2023-02-29 fails, 2024-02-29 passes.
  return day.ok();
}

AnalyticsBatch AnalyticsBatch::Read(const nlohmann::ordered_json& body) {
  AnalyticsBatch batch;
  const auto events = body.is_object() ? body.find("events") : body.end();
  if (!body.is_object() || events == body.end() || !events->is_array()) {
    batch.error = "the body must be {\"events\": [...]}";
    return batch;
  }
  if (events->size() > kMaxEvents) {
    batch.error = "a batch holds at most 100 events";
    return batch;
  }
  for (size_t i = 0; i < events->size(); ++i) {
    const nlohmann::ordered_json& event = (*events)[i];
    const std::string why = CheckEvent(event);
    if (!why.empty()) {
      // Drops the events already read, so an error never comes with part of a batch. If the third
      // event is bad, the message starts with "event 2", counted from zero.
      batch = AnalyticsBatch{};
      batch.error = "event " + std::to_string(i) + " " + why;
      return batch;
    }
    // The event is const, so [] cannot add a missing key; CheckEvent has made sure all three are
    // present.
    batch.events.push_back({event["day"].get<std::string>(), event["name"].get<std::string>(), event["params"].dump()});
  }
  return batch;
}

}  // namespace cloud
