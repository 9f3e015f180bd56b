// Duel codes: every field survives its text, typing slack (case, dashes,
// spaces, O for 0, I and L for 1) is forgiven, every single mistyped symbol
// and malformed codes are refused with a message, a run no code can name is
// refused, and the content tag tells content versions apart.
#include <gtest/gtest.h>

#include <string>

#include "replay/DuelCode.h"

namespace {

// Builds codes field by field with Code, writes them out with Text, reads them back with Parse and
// compares both ends through ExpectSame. The refusal tests compare the whole message, so rewording
// one in DuelCode means editing it here too. The last test starts from a RunRecord instead and
// goes through DuelCode::Of. Code and that run both take their content from kHash, so their tags
// can agree.
constexpr const char* kHash = "3fa94c0e12b7d655";

DuelCode Code(int overs, int level, const char* sub, std::uint64_t seed) {
  DuelCode c;
  c.overs = overs;
  c.level = level;
  c.subLevel = sub;
  c.seed = seed;
  c.contentTag = DuelCode::ContentTagOf(kHash);
  return c;
}

void ExpectSame(const DuelCode& a, const DuelCode& b) {
  EXPECT_EQ(a.overs, b.overs);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.subLevel, b.subLevel);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.contentTag, b.contentTag);
}

TEST(DuelCodeTest, EveryFieldSurvivesItsText) {
  // Seeds 0 and kSeedMask are the two ends of what a code can carry; a field packed too narrowly
  // or into its neighbour's bits would come back changed.
  for (const DuelCode& c : {Code(3, 1, "a", 0), Code(5, 10, "c", DuelCode::kSeedMask), Code(3, 63, "p", 12345678),
                            Code(5, 7, "b", 1)}) {
    const std::string text = c.Text();
    SCOPED_TRACE(text);
    // Twelve symbols and two dashes make 14 characters.
    EXPECT_EQ(text.size(), 14u);
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ-"), std::string::npos) << "URL-safe symbols only";
    std::string error;
    const std::optional<DuelCode> back = DuelCode::Parse(text, &error);
    ASSERT_TRUE(back.has_value()) << error;
    ExpectSame(*back, c);
  }
}

TEST(DuelCodeTest, TypingSlackIsForgiven) {
  const DuelCode c = Code(5, 4, "b", 0);  // a zero seed: zeros to type as O
  const std::string text = c.Text();
  // Four ways of typing the same code: lower case, no dashes, blanks for dashes with one more at
  // each end, and the letters o and l for 0 and 1.
  std::string lower, bare, spaced, lettered;
  for (char ch : text) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ch != '-') bare += ch;
    spaced += ch == '-' ? ' ' : ch;
    lettered += ch == '0' ? 'o' : (ch == '1' ? 'l' : ch);
  }
  for (const std::string& typed : {lower, bare, " " + spaced + " ", lettered}) {
    SCOPED_TRACE(typed);
    const std::optional<DuelCode> back = DuelCode::Parse(typed);
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, c);
  }
}

TEST(DuelCodeTest, EverySingleMistypedSymbolIsRefused) {
  const std::string text = Code(3, 2, "a", 987654).Text();
  const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  // Twelve symbols with 31 wrong choices each give 372 texts to refuse. Dashes are skipped because
  // they carry nothing: a code typed without them still parses.
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '-') continue;
    for (char other : alphabet) {
      if (other == text[at]) continue;
      std::string typed = text;
      typed[at] = other;
      std::string error;
      EXPECT_FALSE(DuelCode::Parse(typed, &error).has_value()) << typed;
      EXPECT_EQ(error, "This duel code has a typing mistake. Check it letter by letter.");
    }
  }
}

TEST(DuelCodeTest, MalformedCodesAreRefusedWithTheirReason) {
  const std::string good = Code(3, 2, "a", 987654).Text();
  struct Case {
    std::string typed;
    const char* error;
  };
  // The count leaves out dashes: cutting the 14 characters to 13 leaves 11 symbols, and adding "7"
  // makes 13. The last two texts come from Text itself, so they hold no typing mistake and Parse
  // gets as far as judging the overs and the wheel.
  const Case cases[] = {
      {"", "A duel code has 12 letters and digits; this one has 0."},
      {good.substr(0, 13), "A duel code has 12 letters and digits; this one has 11."},
      {good + "7", "A duel code has 12 letters and digits; this one has 13."},
      {"U" + good.substr(1), "\"U\" is not in duel codes: they use the digits and letters but U."},
      {good.substr(0, 5) + "!" + good.substr(6), "\"!\" is not in duel codes: they use the digits and letters but U."},
      {Code(4, 2, "a", 5).Text(), "This duel code is not of 3 or 5 overs."},
      {Code(3, 0, "a", 5).Text(), "This duel code names no wheel."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string error;
    EXPECT_FALSE(DuelCode::Parse(c.typed, &error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

TEST(DuelCodeTest, OnlyAFreePlayRunWithANarrowSeedMakesACode) {
  RunRecord run;
  run.content = kHash;
  // 30 balls are the 5 overs expected below, at six balls an over.
  run.balls = 30;
  run.level = 3;
  run.subLevel = "b";
  run.seed = 4242;
  const std::optional<DuelCode> code = DuelCode::Of(run);
  ASSERT_TRUE(code.has_value());
  ExpectSame(*code, Code(5, 3, "b", 4242));
  EXPECT_TRUE(code->IsFor(kHash));
  EXPECT_FALSE(code->IsFor("9c0e3fa412b7d655")) << "another content version";

  // Each record below differs from the accepted run in one field, so that field alone explains the
  // refusal: 24 balls would be 4 overs, and kSeedMask + 1 is the first seed too wide.
  const auto refused = [](RunRecord r) { return !DuelCode::Of(r).has_value(); };
  RunRecord challenge = run;
  challenge.mode = "challenge";
  RunRecord odd = run;
  odd.balls = 24;
  RunRecord wide = run;
  wide.seed = DuelCode::kSeedMask + 1;
  RunRecord unnamed = run;
  unnamed.subLevel = "aa";
  for (const RunRecord& r : {challenge, odd, wide, unnamed}) EXPECT_TRUE(refused(r));
}

}  // namespace
