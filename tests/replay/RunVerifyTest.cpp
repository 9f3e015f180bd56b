// The replay of run records on the shipped content: an honest record
// verifies; forged ones (a higher score, other content, taps the arrow could
// not have made, taps after the end, a short run, powers the bar could not
// have given) and damaged texts are refused with a reason; the same seed
// builds the same wheels.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/HonestRun.h"

namespace {

using testsupport::HonestRecord;

// Takes honest records made by HonestRecord on the shipped content, changes them in one respect
// and checks what the replay makes of them. FromJson judges the text and its values, Replay plays
// the taps again, and Verify also holds the outcome against what the record claims. Refusals are
// matched by a fragment of their message, so a reworded reason can break these tests. The last
// test drives InningsReplay directly, ball by ball.
RunContent Content() { return testsupport::ShippedRunContent(); }

TEST(RunVerifyTest, HonestRecordsOfManySeedsVerifyAndSurviveTheirText) {
  const RunContent content = Content();
  for (std::uint64_t seed : {1ull, 7ull, 99ull, 4096ull, 123456789ull}) {
    // The unary plus makes each constant a plain int, so that the list has one type together with
    // 0.
    for (int powers : {0, +RunRecord::kThreeArrows, +RunRecord::kSuperShot, +RunRecord::kDoubleUp, +RunRecord::kMisfield}) {
      const RunRecord r = HonestRecord(content, seed, powers);
      const std::optional<RunRecord> back = RunRecord::FromJson(r.ToJson());
      ASSERT_TRUE(back.has_value());
      // Exact equality is meant: a tap that came back slightly rounded could read another part of
      // the wheel near an edge and change the score.
      EXPECT_EQ(back->taps, r.taps) << "every tap reads back as the very same float";
      const ReplayResult result = Verify(content, *back);
      EXPECT_TRUE(result.ok) << result.error;
      EXPECT_GE(result.balls, 1);
      EXPECT_LT(r.ToJson().size(), 1024u);
    }
  }
}

TEST(RunVerifyTest, PowersChangeWhatTheSameTapsScore) {
  const RunContent content = Content();
  RunRecord plain = HonestRecord(content, 31);
  RunRecord doubled = plain;
  // One power on each ball, with the taps left alone, so any difference in score comes from the
  // power.
  for (int& p : doubled.powers) p = RunRecord::kDoubleUp;
  // Replay and not Verify, because doubled still claims the score of plain, which its own replay
  // is expected to beat.
  const ReplayResult a = Replay(content, plain), b = Replay(content, doubled);
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(a.codes, b.codes) << "Double Up changes no reading";
  EXPECT_GT(b.score, a.score);
}

TEST(RunVerifyTest, ForgedRecordsAreRefusedWithTheirReason) {
  const RunContent content = Content();
  const RunRecord honest = HonestRecord(content, 2024);
  struct Forgery {
    const char* name;
    std::function<void(RunRecord&)> forge;
    const char* reason;
  };
  // Taps and powers are lengthened or shortened together, so that the reason found is the one
  // named and not a mismatch of the two lists. Distances matter too: a tap 30 degrees after the
  // last is too quick, while the added balls come 1000 degrees later, far enough to be refused for
  // their number instead.
  const Forgery forgeries[] = {
      {"a higher score", [](RunRecord& r) { r.score += 6; }, "not the claimed"},
      {"fewer wickets", [](RunRecord& r) { r.wickets = r.wickets > 0 ? r.wickets - 1 : 1; }, "not the claimed"},
      {"another content", [](RunRecord& r) { r.content = "0123456789abcdef"; }, "played on content"},
      {"a tap backwards", [](RunRecord& r) { r.taps[3] = r.taps[2] - 10.0f; }, "could not have made"},
      {"a tap too quick", [](RunRecord& r) { r.taps[5] = r.taps[4] + 30.0f; }, "could not have made"},
      {"a tap before the first sweep", [](RunRecord& r) { r.startTravel = r.taps[0]; }, "could not have made"},
      {"a ball after the end", [](RunRecord& r) { r.taps.push_back(r.taps.back() + 1000.0f); r.powers.push_back(0); },
       "after its innings"},
      {"a run cut short", [](RunRecord& r) { r.taps.pop_back(); r.powers.pop_back(); }, "before its innings"},
      {"an odd length", [](RunRecord& r) { r.balls = 42; }, "18 or 30"},
      {"an extra ball's mark without its ball", [](RunRecord& r) { r.powers[2] = RunRecord::kExtraBall; },
       "before its innings"},
      {"two powers on one ball", [](RunRecord& r) { r.powers[1] = RunRecord::kExtraBall | RunRecord::kDoubleUp; },
       "more than one power"},
      {"more extra balls than the innings can be given",
       [](RunRecord& r) {
         while (r.taps.size() <= static_cast<size_t>(MaxExtraBalls(r.balls))) r.taps.push_back(r.taps.back() + 1000.0f);
         // The loop above stops at no fewer than MaxExtraBalls(r.balls) + 1 taps, so marking every
         // ball as an extra one goes over the limit by at least one.
         r.powers.assign(r.taps.size(), RunRecord::kExtraBall);
       },
       "more than an innings"},
      {"an unknown challenge", [](RunRecord& r) { r.mode = "challenge"; r.challenge = 999; }, "not on the ladder"},
  };
  // The untouched record must pass first; otherwise the refusals below would prove nothing about
  // the forgeries.
  ASSERT_TRUE(Verify(content, honest).ok);
  for (const Forgery& f : forgeries) {
    RunRecord forged = honest;
    f.forge(forged);
    const ReplayResult result = Verify(content, forged);
    EXPECT_FALSE(result.ok) << f.name;
    EXPECT_NE(result.error.find(f.reason), std::string::npos) << f.name << ": " << result.error;
  }
}

// A player whose taps land late by their calibrated offset: each tap is read
// that much earlier, so late taps score what on-time ones do, the offset
// travels in the record, and a record of the first version (no offset) still
// replays as one of offset 0.
TEST(RunVerifyTest, TheTapOffsetIsTakenOffEveryReadingInTheReplay) {
  const RunContent content = Content();
  const RunRecord onTime = HonestRecord(content, 77);
  const ReplayResult expected = Verify(content, onTime);
  ASSERT_TRUE(expected.ok) << expected.error;

  RunRecord late = onTime;
  late.tapOffsetMs = 120;
  // 120 ms is 0.12 s of arrow travel: at 240 degrees a second, for example, each tap would move
  // 28.8 degrees on. This must match tapOffsetMs above, or the readings would not come back to the
  // on-time ones.
  for (float& t : late.taps) t += static_cast<float>(content.arrowSpeed) * 0.12f;
  const std::optional<RunRecord> back = RunRecord::FromJson(late.ToJson());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->tapOffsetMs, 120);
  const ReplayResult replayed = Verify(content, *back);
  ASSERT_TRUE(replayed.ok) << replayed.error;
  EXPECT_EQ(replayed.codes, expected.codes);
  EXPECT_EQ(replayed.strip, expected.strip);

  // The same late taps without their offset, to show that the shift is large enough to matter and
  // the match above is no accident.
  RunRecord uncorrected = late;
  uncorrected.tapOffsetMs = 0;
  EXPECT_NE(Replay(content, uncorrected).codes, expected.codes) << "the offset must change what late taps read";

  // Turns the text into a first-version one by hand. The lengths 5 and 11 are those of "v":2 and
  // ,"offset":0 as ToJson writes them, so a change in its spacing or field order needs a change
  // here. If a fragment is not found, replace or erase throws and the test fails.
  std::string versionOne = onTime.ToJson();
  versionOne.replace(versionOne.find("\"v\":2"), 5, "\"v\":1");
  versionOne.erase(versionOne.find(",\"offset\":0"), 11);
  const std::optional<RunRecord> old = RunRecord::FromJson(versionOne);
  ASSERT_TRUE(old.has_value()) << versionOne;
  EXPECT_EQ(old->tapOffsetMs, 0);
  EXPECT_EQ(Verify(content, *old).codes, expected.codes);

  // ToJson writes the value as it stands; the range is checked on reading, by FromJson.
  RunRecord absurd = late;
  absurd.tapOffsetMs = 5000;
  std::string error;
  EXPECT_FALSE(RunRecord::FromJson(absurd.ToJson(), &error).has_value());
  EXPECT_NE(error.find("tap offset"), std::string::npos) << error;
}

TEST(RunVerifyTest, DamagedTextsAreNotRecords) {
  const RunRecord r = HonestRecord(Content(), 5);
  std::string text = r.ToJson();
  // The fourth text is valid JSON that lacks most fields. The last three edit a good record just
  // past a key: 8 characters lead to the first character of the taps, which is overwritten, 10 to
  // the start of the powers, where a symbol is inserted, and the seed gets a minus sign.
  const std::string cases[] = {
      "",
      "not json",
      "[1,2]",
      R"({"v":2,"content":"x"})",
      text.substr(0, text.size() / 2),
      std::string(text).replace(text.find("\"taps\":\"") + 8, 1, "x"),
      std::string(text).replace(text.find("\"powers\":\"") + 10, 0, "!"),
      std::string(text).replace(text.find("\"seed\":"), 7, "\"seed\":-"),
  };
  for (const std::string& bad : cases) {
    std::string error;
    EXPECT_FALSE(RunRecord::FromJson(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(RunVerifyTest, TheSameSeedBuildsTheSameWheelsBallByBall) {
  const RunContent content = Content();
  InningsReplay::Setup setup;
  setup.seed = 77;
  InningsReplay a(content, setup), b(content, setup);
  setup.seed = 78;
  InningsReplay other(content, setup);
  int differ = 0;
  // Every innings builds one wheel and takes the same outcome per ball, so the three stay in step
  // and only the seed can set them apart.
  for (int ball = 0; ball < 30; ++ball) {
    const auto codesA = a.BuildWheel(0).codes;
    EXPECT_EQ(codesA, b.BuildWheel(0).codes) << "ball " << ball;
    if (codesA != other.BuildWheel(0).codes) ++differ;
    a.ApplyOutcome(1, 0);
    b.ApplyOutcome(1, 0);
    other.ApplyOutcome(1, 0);
  }
  // At least 26 of the 30 wheels must differ, which leaves room for a few that happen to be alike.
  EXPECT_GT(differ, 25) << "another seed builds other wheels";
}

}  // namespace
