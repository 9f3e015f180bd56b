#pragma once
// The remote values: a flat JSON object of short strings (the live match's
// members and the switches ShouldFetchData and IsLiveGameAvailable).
#include <string>

#include <nlohmann/json.hpp>

namespace cloud {

// "" when `values` may be stored, else why not.
std::string CheckRemoteValues(const nlohmann::json& values);

}  // namespace cloud
