#pragma once
// The ranges of the profile's numbers, and their reader. A value read from
// the profile document or the preferences outside its range is rejected
// where it enters, with a log line naming the file, element and field, and
// the game keeps the value it had; the other entries still load. Coin
// arithmetic saturates at the same limit, so a stored balance always reads
// back.
#include <string>

#include <pugixml.hpp>

struct ProfileLimits {
  static constexpr int kMaxCoins = 1000000000;  // also trophies and prices
  static constexpr int kMaxLevel = 1000;        // career and challenge levels
  static constexpr int kMaxPowerCount = 1000000;
  static constexpr int kMaxKitId = 1000000;     // kit ids; -1 is the team's own kit
};

// The attribute as a whole number within [min, max]; false (logged, naming
// `file`, the element and the attribute) when it is missing, malformed or
// out of range, and `out` is left as it was.
bool ReadProfileInt(const pugi::xml_node& node, const char* attribute, int min, int max, int& out,
                    const std::string& file = "UserData.xml");

// A preference as a whole number within [min, max]; `fallback` (and a log
// line naming the key) when the stored value lies outside.
int ReadPrefInRange(const std::string& key, int fallback, int min, int max);
