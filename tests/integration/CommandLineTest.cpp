/*
 * Feeds argument lists straight to CommandLine::Parse and checks the parsed fields, the frame
 * figures derived from them and the error text, which stays empty on success and is filled on a
 * refusal.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so parsing through a signed or
  // floating type would fail here.
  const CommandLine cl = CommandLine::Parse(
      {"--headless", "--automation", "--data-dir", "/tmp/x", "--seed", "18446744073709551615", "--fps", "30",
       "--frames", "0"});
  EXPECT_TRUE(cl.error.empty()) << cl.error;
  EXPECT_TRUE(cl.headless);
  EXPECT_TRUE(cl.automation);
  EXPECT_EQ(cl.dataDir, "/tmp/x");
  EXPECT_EQ(cl.seed, 18446744073709551615ull);
  EXPECT_EQ(cl.fps, 30);
  EXPECT_EQ(cl.frames, 0);
}

TEST(CommandLineTest, DefaultsLeaveTheSeedOpen) {
  const CommandLine cl = CommandLine::Parse({});
  EXPECT_TRUE(cl.error.empty());
  EXPECT_FALSE(cl.seed.has_value());
  EXPECT_FALSE(cl.fps.has_value());
  EXPECT_FLOAT_EQ(cl.FrameDelta(), 1.0f / 60.0f);
  // Negative means no frame count was given, since an explicit 0 is a valid count.
  EXPECT_LT(cl.frames, 0);
}

TEST(CommandLineTest, TheWindowsFrameRateCapComesFromTheFlagThenTheSetting) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> setting;
    // A valid flag beats the setting ("--fps 144" over "30" gives 144); a missing, empty, zero or
    // non-numeric setting falls back to 60.
    int cap;
  } cases[] = {
      {{}, std::nullopt, 60},           {{}, "30", 30},     {{"--fps", "144"}, "30", 144},
      {{}, "0", 60},                    {{}, "fast", 60},   {{}, "", 60},
      {{"--fps", "20"}, std::nullopt, 20},
  };
  for (const auto& c : cases) {
    const CommandLine cl = CommandLine::Parse(c.args);
    ASSERT_TRUE(cl.error.empty());
    EXPECT_EQ(cl.FrameRateCap(c.setting), c.cap) << c.setting.value_or("(none)");
  }
}

TEST(CommandLineTest, RejectsBadValues) {
  // Includes values just past a limit: 18446744073709551616 is one more than the seed can hold.
  const std::vector<std::vector<std::string>> bad = {
      {"--seed"},          {"--seed", "x"},       {"--seed", "-1"},      {"--seed", "18446744073709551616"},
      {"--fps", "0"},      {"--fps", "1001"},     {"--fps", "60x"},      {"--frames", "-2"},
      {"--data-dir", ""},  {"--data-dir"},        {"--unknown"},         {"play"},
  };
  for (const auto& args : bad) {
    // A lone flag has no args[1], hence the size check before printing it.
    EXPECT_FALSE(CommandLine::Parse(args).error.empty()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
  }
}

}  // namespace
