#include "online/RemoteValues.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/UserProfile.h"

namespace {

struct Key {
  const char* remote;  // the remote value's key
  std::string FirebaseDataValues::*member;
};

// The overs of the first innings come under the key "MinInningOvers1st".
constexpr Key kKeys[] = {
    {"MatchBetween", &FirebaseDataValues::MatchBetween},
    {"GameMode", &FirebaseDataValues::GameMode},
    {"TeamBatting1st", &FirebaseDataValues::TeamBatting1st},
    {"MidInningStart1st", &FirebaseDataValues::MidInningStart1st},
    {"MinInningOvers1st", &FirebaseDataValues::MidInningOvers1st},
    {"ActualScore1st", &FirebaseDataValues::ActualScore1st},
    {"TeamBatting2nd", &FirebaseDataValues::TeamBatting2nd},
    {"MidInningStart2nd", &FirebaseDataValues::MidInningStart2nd},
    {"MidInningOvers2nd", &FirebaseDataValues::MidInningOvers2nd},
    {"ActualScore2nd", &FirebaseDataValues::ActualScore2nd},
    {"OversLeftForBatting", &FirebaseDataValues::OversLeftForBatting},
    {"Targets", &FirebaseDataValues::Targets},
    {"Batsman1Score", &FirebaseDataValues::Batsman1Score},
    {"Batsman2Score", &FirebaseDataValues::Batsman2Score},
    {"BatsmanToCome", &FirebaseDataValues::BatsmanToCome},
    {"SixCount", &FirebaseDataValues::SixCount},
    {"FourCount", &FirebaseDataValues::FourCount},
    {"WktCount", &FirebaseDataValues::WktCount},
    {"ZeroCount", &FirebaseDataValues::ZeroCount},
    {"OneCount", &FirebaseDataValues::OneCount},
    {"TwoCount", &FirebaseDataValues::TwoCount},
    {"ThreeCount", &FirebaseDataValues::ThreeCount},
    {"ExtraCount", &FirebaseDataValues::ExtraCount},
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A missing key reads as "", as an unset remote value does.
std::string ValueOf(const nlohmann::json& values, const char* key) {
  const auto it = values.find(key);
  return it != values.end() ? it->get<std::string>() : std::string();
}

}  // namespace

bool ParseRemoteValues(const std::string& body, RemoteValues& out, std::string& error) {
  const nlohmann::json values = nlohmann::json::parse(body, nullptr, false);
  if (!values.is_object()) {
    error = values.is_discarded() ? "the answer is not JSON" : "the answer is not an object of remote values";
    return false;
  }
  for (const auto& [key, value] : values.items()) {
    if (!value.is_string()) {
      error = "the remote value " + key + " is not a string";
      return false;
    }
  }
  RemoteValues read;
  read.ShouldFetchData = Lower(ValueOf(values, "ShouldFetchData")) == "yes";
  read.IsLiveGameAvailable = Lower(ValueOf(values, "IsLiveGameAvailable")) == "yes";
  for (const Key& key : kKeys) read.data.*key.member = ValueOf(values, key.remote);
  if (read.ShouldFetchData) {
    if (const std::string fault = UserProfile::LiveMatchFault(read.data); !fault.empty()) {
      error = "the live match cannot be played: " + fault;
      return false;
    }
  }
  out = std::move(read);
  return true;
}
