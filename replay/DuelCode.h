#pragma once
// DuelCode: a free-play innings named in twelve letters and digits, so a
// second player can face the same wheels: "K3F9-0QXM-27TD". It carries the
// mode and length, the wheel record (level and sub-level), the innings'
// outcome seed and a 15-bit tag of the content hash, so a code made on
// another content version is told apart instead of playing another match.
//
// The symbols are base 32 without I, L, O and U (read back as 1, 1, 0; U is
// refused), so a code is easy to read aloud, type and put in a URL; case,
// spaces and dashes do not matter when typed. The last symbol is a Luhn mod
// 32 check: any one mistyped symbol is caught, and nearly every swap of two
// neighbours.
//
// Symbols: mode and overs | level and sub-level (2) | seed (5) | content (3) | check.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "replay/RunRecord.h"

struct DuelCode {
  static constexpr int kSeedBits = 25;
  static constexpr std::uint64_t kSeedMask = (std::uint64_t{1} << kSeedBits) - 1;
  static constexpr const char* kOtherVersionMessage = "This duel was made with another version of the game.";

  int overs = 3;
  int level = 1;
  std::string subLevel = "a";
  std::uint64_t seed = 0;
  int contentTag = 0;

  // The code of a finished free-play innings; nullopt (with why) for a run no code can name.
  static std::optional<DuelCode> Of(const RunRecord& record, std::string* error = nullptr);
  // The part of a content hash a code carries.
  static int ContentTagOf(const std::string& contentHash);
  bool IsFor(const std::string& contentHash) const { return contentTag == ContentTagOf(contentHash); }

  // The canonical text, three groups of four: what is shown and sent.
  std::string Text() const;
  // A typed code; nullopt with a message for the player when it is not one.
  static std::optional<DuelCode> Parse(std::string_view typed, std::string* error = nullptr);
};
