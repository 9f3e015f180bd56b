#pragma once
// RunRecord: everything that decides a free-play innings or a challenge, and
// nothing else: the content it was played on (its hash), the innings' outcome
// seed, the wheel record and length, and for each ball the arrow's travel at
// the tap and the powers in use. The 3D staging draws from the presentation
// stream and changes no score, so it is not recorded.
//
// Stored as one line of JSON, versioned ("v"); the taps are one string of
// floats written with 9 significant digits (enough to read back the very same
// float), the powers one character a ball. A 5-over innings takes about 500
// bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunRecord {
  static constexpr int kVersion = 2;  // 2: the tap offset ("offset"); a version 1 record has none

  // The powers of one ball, as bits.
  enum Power : int { kThreeArrows = 1, kSuperShot = 2, kDoubleUp = 4, kExtraBall = 8, kMisfield = 16 };

  std::string content;      // RunContent::Hash() of the game that played it
  std::uint64_t seed = 0;   // the innings' outcome seed
  std::string mode = "free";  // "free" or "challenge"
  int level = 1;            // the wheel record's level and sub-level
  std::string subLevel = "a";
  int balls = 0;            // legal balls of the innings
  int challenge = 0;        // the challenge's ladder number (challenge mode)
  float startTravel = 0.0f; // the arrow's travel when the first sweep began
  std::vector<float> taps;  // the travel at each tap
  std::vector<int> powers;  // the power bits of each ball, aligned with taps
  int tapOffsetMs = 0;      // the player's calibrated tap latency, taken off every tap's reading
  // What the game scored (a claim: the replay decides).
  int score = 0;
  int wickets = 0;

  std::string ToJson() const;
  // nullopt (with the reason in `error`) for anything that is not a record of
  // a version this game reads.
  static std::optional<RunRecord> FromJson(const std::string& text, std::string* error = nullptr);
};
