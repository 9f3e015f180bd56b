/*
 * Packs the settings of a free-play innings into a twelve-symbol code that can be typed by hand,
 * and reads such a code back. Of checks that a run record fits the code's fields, Text packs and
 * prints them, and Parse reverses that after testing length and check symbol. The layout is shared
 * by Text and Parse and must change in both: symbol 0 holds mode and overs, 1 and 2 the wheel, 3
 * to 7 the seed, 8 to 10 the content tag, 11 the check.
 */
#include "replay/DuelCode.h"

#include <array>
#include <cctype>

namespace {

// A symbol's place here is its five-bit value, so reordering the string would change the meaning
// of existing codes.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = 32;
constexpr size_t kPayload = 11;
constexpr size_t kSymbols = kPayload + 1;
constexpr int kFreeMode = 0;
constexpr int kMaxLevel = 63;
constexpr int kSubLevels = 16;  // 'a' to 'p'

using Symbols = std::array<int, kSymbols>;

std::nullopt_t Refuse(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return std::nullopt;
}

// Luhn mod N: every second symbol from the right doubled (its base-32
// digits summed), so a single change or a neighbour swap moves the sum.
int CheckSymbol(const Symbols& s) {
  int sum = 0;
  bool twice = true;
  for (size_t i = kPayload; i-- > 0;) {
    int addend = s[i] * (twice ? 2 : 1);
    // Adds the two base-32 digits: 20 doubled is 40, which gives 1 + 8 = 9.
    addend = addend / kBase + addend % kBase;
    sum += addend;
    twice = !twice;
  }
  // Brings the total to a multiple of 32: a sum of 70 leaves 6 and gives 26. The outer remainder
  // turns 32 into 0 when nothing is left over.
  return (kBase - sum % kBase) % kBase;
}

// Writes the most significant symbol first, five bits each; higher bits that do not fit are
// dropped. The value 70 in two symbols becomes 2 and 6.
void PutBits(Symbols& s, size_t first, size_t count, std::uint64_t value) {
  for (size_t i = first + count; i-- > first;) {
    s[i] = static_cast<int>(value % kBase);
    value /= kBase;
  }
}

std::uint64_t GetBits(const Symbols& s, size_t first, size_t count) {
  std::uint64_t value = 0;
  for (size_t i = first; i < first + count; ++i) value = value * kBase + static_cast<std::uint64_t>(s[i]);
  return value;
}

int SymbolOf(char typed) {
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
  // Letters easily mistaken for digits are read as those digits. U has no such reading and gives
  // -1.
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  const size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

int DuelCode::ContentTagOf(const std::string& contentHash) {
  int tag = 0;
  for (size_t i = 0; i < 4 && i < contentHash.size(); ++i) {
    const int digit = std::isxdigit(static_cast<unsigned char>(contentHash[i]))
                          ? std::stoi(std::string(1, contentHash[i]), nullptr, 16)
                          : 0;
    tag = tag * 16 + digit;
  }
  // Four hex digits make 16 bits and the lowest is dropped to fit three symbols: "ffff" gives
  // 32767. Hashes that differ only later on share a tag.
  return tag >> 1;  // 15 bits
}

std::optional<DuelCode> DuelCode::Of(const RunRecord& record, std::string* error) {
  DuelCode code;
  code.overs = record.balls / 6;
  code.level = record.level;
  code.subLevel = record.subLevel;
  code.seed = record.seed;
  code.contentTag = ContentTagOf(record.content);
  const bool wheelNamed = record.subLevel.size() == 1 && record.subLevel[0] >= 'a' &&
                          record.subLevel[0] < 'a' + kSubLevels && record.level >= 1 && record.level <= kMaxLevel;
  if (record.mode != "free") return Refuse(error, "only a free-play innings makes a duel");
  if (record.balls != 18 && record.balls != 30) return Refuse(error, "a duel is of 3 or 5 overs");
  // Text would mask a wider seed and so describe a different innings; refusing it here prevents
  // that.
  if (record.seed > kSeedMask) return Refuse(error, "the innings' seed is wider than a duel code holds");
  if (!wheelNamed) return Refuse(error, "the innings' wheel record has no place in a duel code");
  return code;
}

std::string DuelCode::Text() const {
  Symbols s{};
  s[0] = kFreeMode << 3 | (overs & 7);
  const int sub = subLevel.size() == 1 ? (subLevel[0] - 'a') & (kSubLevels - 1) : 0;
  // Level 4 with sub-level 'g' gives 4 * 16 + 6 = 70, the symbols 2 and 6.
  PutBits(s, 1, 2, static_cast<std::uint64_t>(level & kMaxLevel) << 4 | static_cast<std::uint64_t>(sub));
  PutBits(s, 3, 5, seed & kSeedMask);
  PutBits(s, 8, 3, static_cast<std::uint64_t>(contentTag & 0x7fff));
  s[kPayload] = CheckSymbol(s);
  std::string text;
  for (size_t i = 0; i < kSymbols; ++i) {
    if (i > 0 && i % 4 == 0) text += '-';
    text += kAlphabet[static_cast<size_t>(s[i])];
  }
  return text;
}

std::optional<DuelCode> DuelCode::Parse(std::string_view typed, std::string* error) {
  Symbols s{};
  size_t count = 0;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    const int symbol = SymbolOf(c);
    if (symbol < 0) {
      return Refuse(error, std::string("\"") + c + "\" is not in duel codes: they use the digits and letters but U.");
    }
    if (count < kSymbols) s[count] = symbol;
    // Counts on past the twelfth symbol without storing it, so the message can state the real
    // length.
    ++count;
  }
  if (count != kSymbols) {
    return Refuse(error, "A duel code has 12 letters and digits; this one has " + std::to_string(count) + ".");
  }
  // Tested before decoding, so a slip of the keyboard is reported as such and not as a wrong mode
  // or number of overs.
  if (CheckSymbol(s) != s[kPayload]) {
    return Refuse(error, "This duel code has a typing mistake. Check it letter by letter.");
  }
  DuelCode code;
  const int mode = s[0] >> 3;
  code.overs = s[0] & 7;
  const std::uint64_t wheel = GetBits(s, 1, 2);
  code.level = static_cast<int>(wheel >> 4);
  code.subLevel = std::string(1, static_cast<char>('a' + (wheel & 15)));
  code.seed = GetBits(s, 3, 5);
  code.contentTag = static_cast<int>(GetBits(s, 8, 3));
  if (mode != kFreeMode) return Refuse(error, "This duel code is not for free play.");
  if (code.overs != 3 && code.overs != 5) return Refuse(error, "This duel code is not of 3 or 5 overs.");
  if (code.level < 1) return Refuse(error, "This duel code names no wheel.");
  return code;
}
