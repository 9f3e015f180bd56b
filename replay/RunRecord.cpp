/*
 * Writes a run record as one JSON object and reads it back under strict checks. Taps and powers
 * travel as compact strings, each with a pair of steps that must stay inverse to each other.
 * FromJson checks the form and ranges that a replay relies on; whether the innings is possible and
 * its score true is left to Replay and Verify.
 */
#include "replay/RunRecord.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/ArrowReading.h"

namespace {

// A digit's position is its value, so reordering them would change the meaning of stored records:
// Misfield, 16, is written as g.
constexpr const char* kPowerDigits = "0123456789abcdefghijklmnopqrstuv";  // 5 bits a ball
constexpr size_t kMaxBalls = 1000;  // far beyond any innings; keeps a hostile record small

std::string JoinTaps(const std::vector<float>& taps) {
  std::string out;
  char buffer[32];
  for (float t : taps) {
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(t));
    if (!out.empty()) out += ' ';
    out += buffer;
  }
  return out;
}

bool SplitTaps(const std::string& text, std::vector<float>& taps) {
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    char* end = nullptr;
    const float t = std::strtof(word.c_str(), &end);
    // The whole word must be a number, so 12x is refused. A value too large for a float reads as
    // infinity and fails the finite check, and the size limit is tested before each tap is added.
    if (end == word.c_str() || *end != '\0' || !std::isfinite(t) || taps.size() >= kMaxBalls) return false;
    taps.push_back(t);
  }
  return true;
}

bool SplitPowers(const std::string& text, std::vector<int>& powers) {
  const std::string digits = kPowerDigits;
  for (char c : text) {
    const size_t at = digits.find(c);
    if (at == std::string::npos) return false;
    powers.push_back(static_cast<int>(at));
  }
  return true;
}

}  // namespace

std::string RunRecord::ToJson() const {
  std::string powerText;
  // The mask keeps the index within the 32 digits; bits above the five powers are not stored.
  for (int p : powers) powerText += kPowerDigits[p & 31];
  nlohmann::json j{{"v", kVersion}, {"content", content}, {"seed", seed},     {"mode", mode},
                   {"level", level}, {"sub", subLevel},   {"balls", balls},   {"start", startTravel},
                   {"taps", JoinTaps(taps)}, {"powers", powerText}, {"score", score}, {"wickets", wickets}};
  if (mode == "challenge") j["challenge"] = challenge;
  j["offset"] = tapOffsetMs;
  return j.dump();
}

std::optional<RunRecord> RunRecord::FromJson(const std::string& text, std::string* error) {
  const auto fail = [error](const std::string& why) -> std::optional<RunRecord> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return fail("the run record is not a JSON object");
  if (!j.contains("v") || !j["v"].is_number_integer()) return fail("the run record has no version");
  const int version = j["v"].get<int>();
  if (version != 1 && version != kVersion) return fail("the run record is of version " + j["v"].dump() + ", not 1 to " + std::to_string(kVersion));
  // Refuses negative numbers and fractions, so the read below keeps all 64 bits of the seed.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return fail("the run record's seed is not a whole number");
  RunRecord r;
  try {
    r.content = j.at("content").get<std::string>();
    r.seed = j.at("seed").get<std::uint64_t>();
    r.mode = j.at("mode").get<std::string>();
    r.level = j.at("level").get<int>();
    r.subLevel = j.at("sub").get<std::string>();
    r.balls = j.at("balls").get<int>();
    r.startTravel = j.at("start").get<float>();
    r.score = j.at("score").get<int>();
    r.wickets = j.at("wickets").get<int>();
    // Written only for challenges, so it is optional here. A challenge record without it keeps 0,
    // which FindChallenge does not find, and Replay refuses it.
    if (j.contains("challenge")) r.challenge = j.at("challenge").get<int>();
    // A version 1 record keeps the default offset of 0, while version 2 must have the field.
    if (version >= 2) r.tapOffsetMs = j.at("offset").get<int>();
    if (!SplitTaps(j.at("taps").get<std::string>(), r.taps)) return fail("the run record's taps are not numbers");
    if (!SplitPowers(j.at("powers").get<std::string>(), r.powers)) return fail("the run record's powers are damaged");
  } catch (const nlohmann::json::exception& e) {
    // Catches a missing key or a wrong type from any of the reads above, so bad input comes back
    // as a message instead of an exception.
    return fail(std::string("the run record lacks a field or has one of the wrong kind (") + e.what() + ")");
  }
  if (r.mode != "free" && r.mode != "challenge") return fail("the run record's mode '" + r.mode + "' is unknown");
  // Replay indexes powers by tap number, so the two lists must be of equal length.
  if (r.powers.size() != r.taps.size()) return fail("the run record has a different number of taps and powers");
  if (r.balls <= 0 || static_cast<size_t>(r.balls) > kMaxBalls) return fail("the run record's innings length is out of range");
  // With a start of minus infinity, any first tap would pass Replay's shortest-sweep check.
  if (!std::isfinite(r.startTravel)) return fail("the run record's start is not a number");
  if (std::abs(r.tapOffsetMs) > ArrowReading::kMaxTapOffsetMs) return fail("the run record's tap offset is out of range");
  return r;
}
