// The synthesised sounds: lengths, levels, silent ends, determinism, the
// shape each one is meant to have, and the background loop's seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

namespace {

using engine::AudioClip;
using engine::ClipSynth;
using Generator = std::function<std::shared_ptr<const AudioClip>(int)>;
constexpr int kRate = ClipSynth::kDefaultRate;
constexpr float kFullScale = 32767.0f;

struct ClipCase {
  const char* name;
  Generator make;
  float minSeconds, maxSeconds;
  float peak;  // fraction of full scale
  bool loops;
};

const std::vector<ClipCase>& Cases() {
  static const std::vector<ClipCase> cases = {
      {"BatCrack", ClipSynth::BatCrack, 0.1f, 0.5f, ClipSynth::kEffectPeak, false},
      {"CrowdRoar", ClipSynth::CrowdRoar, 1.5f, 4.0f, 0.6f, false},
      {"Click", ClipSynth::Click, 0.01f, 0.1f, ClipSynth::kEffectPeak, false},
      {"WicketSting", ClipSynth::WicketSting, 0.8f, 2.0f, ClipSynth::kEffectPeak, false},
      {"BoundaryFanfare", ClipSynth::BoundaryFanfare, 0.8f, 2.5f, ClipSynth::kEffectPeak, false},
      {"StumpsRattle", ClipSynth::StumpsRattle, 0.2f, 0.8f, ClipSynth::kEffectPeak, false},
      {"BackgroundLoop", ClipSynth::BackgroundLoop, 4.0f, 16.0f, ClipSynth::kMusicPeak, true},
  };
  return cases;
}

// Root-mean-square of samples [from, to) in seconds.
double Rms(const AudioClip& clip, float from, float to) {
  const auto begin = static_cast<std::size_t>(from * static_cast<float>(clip.sampleRate()));
  const auto end = std::min(clip.sampleCount(), static_cast<std::size_t>(to * static_cast<float>(clip.sampleRate())));
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += double(clip.samples()[i]) * clip.samples()[i];
  return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}

// The fundamental in [from, to) seconds by autocorrelation: the first peak
// of the correlation that comes within 10% of the best one (a periodic tone
// correlates as well at twice its period).
double PitchHz(const AudioClip& clip, float from, float to) {
  const int rate = clip.sampleRate();
  const auto begin = static_cast<std::size_t>(from * static_cast<float>(rate));
  const auto end = static_cast<std::size_t>(to * static_cast<float>(rate));
  const int minLag = rate / 2000, maxLag = rate / 100;
  std::vector<double> corr(static_cast<std::size_t>(maxLag + 1), 0.0);
  for (int lag = minLag; lag <= maxLag; ++lag) {
    for (std::size_t i = begin; i + static_cast<std::size_t>(lag) < end; ++i) {
      corr[static_cast<std::size_t>(lag)] += double(clip.samples()[i]) * clip.samples()[i + static_cast<std::size_t>(lag)];
    }
  }
  for (int lag = minLag; lag <= maxLag; ++lag) corr[static_cast<std::size_t>(lag)] /= double(end - begin - lag);
  const double best = *std::max_element(corr.begin(), corr.end());
  for (int lag = minLag + 1; lag < maxLag; ++lag) {
    const double c = corr[static_cast<std::size_t>(lag)];
    const bool peak = c >= corr[static_cast<std::size_t>(lag - 1)] && c >= corr[static_cast<std::size_t>(lag + 1)];
    if (peak && c >= 0.9 * best) return double(rate) / lag;
  }
  return 0.0;
}

TEST(AudioSynthTest, EveryClipHasItsLengthAndAPeakJustBelowFullScale) {
  for (const ClipCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto clip = c.make(kRate);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->sampleRate(), kRate);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    // Scaled to its peak: loud enough to hear, never clipped.
    EXPECT_NEAR(clip->peak(), c.peak * kFullScale, 2.0);
    EXPECT_LT(clip->peak(), 32767);
  }
}

TEST(AudioSynthTest, OneShotsStartAndEndInSilence) {
  for (const ClipCase& c : Cases()) {
    if (c.loops) continue;
    SCOPED_TRACE(c.name);
    const auto clip = c.make(kRate);
    EXPECT_LT(std::abs(clip->samples().front()), clip->peak() / 50) << "a click at the start";
    EXPECT_LT(std::abs(clip->samples().back()), clip->peak() / 100) << "cut off at the end";
    EXPECT_LT(Rms(*clip, clip->length() - 0.01f, clip->length()), clip->peak() * 0.01) << "still sounding at the end";
  }
}

TEST(AudioSynthTest, SynthesisIsDeterministicAndEveryClipDiffers) {
  std::vector<std::vector<std::int16_t>> seen;
  for (const ClipCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto first = c.make(kRate), second = c.make(kRate);
    EXPECT_EQ(first->samples(), second->samples());
    EXPECT_NE(first->id(), second->id()) << "each clip is its own object for the backend's cache";
    for (const auto& other : seen) EXPECT_NE(first->samples(), other);
    seen.push_back(first->samples());
  }
}

TEST(AudioSynthTest, ALowerRateKeepsTheDurations) {
  for (const ClipCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto high = c.make(kRate), low = c.make(22050);
    EXPECT_EQ(low->sampleRate(), 22050);
    EXPECT_NEAR(low->length(), high->length(), 0.001f);
  }
  // A rate that cannot be is replaced by the default rather than dividing by it.
  EXPECT_EQ(ClipSynth::Click(0)->sampleRate(), kRate);
}

TEST(AudioSynthTest, TheLoopIsWholeBarsAndHasNoSeam) {
  const auto loop = ClipSynth::BackgroundLoop(kRate);
  EXPECT_EQ(loop->sampleCount(), static_cast<std::size_t>(std::lround(ClipSynth::LoopSeconds() * kRate)));
  EXPECT_FLOAT_EQ(ClipSynth::LoopSeconds(), 8.0f);
  const auto& s = loop->samples();
  // Going round from the last sample to the first bends the wave no more
  // than it bends on either side: a note sounding over the end carries on at
  // the start. (Second differences: the kick's attack makes big but smooth
  // steps there, a cut-off note a kink.)
  EXPECT_LT(std::abs(int(s.back()) - int(s.front())), 0.01 * kFullScale);
  const auto at = [&](long i) { return long(s[std::size_t((i + long(s.size())) % long(s.size()))]); };
  const auto bend = [&](long i) { return std::abs(at(i) - 2 * at(i - 1) + at(i - 2)); };
  const long seam = std::max(bend(0), bend(1));
  long around = 1;
  for (long i = 2; i < kRate / 500; ++i) around = std::max({around, bend(i), bend(-i + 1)});
  EXPECT_LE(seam, 2 * around) << "the wave bends by " << seam << " at the seam, by at most " << around << " around it";
  EXPECT_GT(Rms(*loop, loop->length() - 0.01f, loop->length()), 0.0) << "something sounds across the seam";
  // A tune, not silence: every bar has sound in it.
  for (int bar = 0; bar < ClipSynth::kLoopBars; ++bar) {
    EXPECT_GT(Rms(*loop, 2.0f * bar, 2.0f * bar + 2.0f), 0.05 * loop->peak()) << "bar " << bar;
  }
}

TEST(AudioSynthTest, TheStingFallsAndTheFanfareRises) {
  const auto sting = ClipSynth::WicketSting(kRate);
  EXPECT_NEAR(PitchHz(*sting, 0.02f, 0.12f), 659.25, 20.0);  // E5, alone before the next note
  EXPECT_NEAR(PitchHz(*sting, 0.8f, 1.0f), 220.0, 7.0);      // A3, alone once the others have rung out
  // The fanfare's stabs are 0.12 s apart and the top note is held alone
  // until the low C comes in under it at 0.7 s.
  const auto fanfare = ClipSynth::BoundaryFanfare(kRate);
  const double expected[] = {523.25, 659.25, 783.99, 1046.50};
  const float windows[][2] = {{0.02f, 0.11f}, {0.14f, 0.23f}, {0.26f, 0.35f}, {0.4f, 0.65f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(PitchHz(*fanfare, windows[i][0], windows[i][1]), expected[i], expected[i] * 0.03) << "note " << i;
  }
}

TEST(AudioSynthTest, TheBatCrackIsSharpAndTheRoarSwells) {
  const auto crack = ClipSynth::BatCrack(kRate);
  const auto& s = crack->samples();
  const auto loudest = std::max_element(s.begin(), s.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); });
  EXPECT_LT(std::distance(s.begin(), loudest), kRate / 200) << "the peak comes within 5 ms";
  EXPECT_GT(Rms(*crack, 0.0f, 0.03f), 10.0 * Rms(*crack, 0.1f, 0.3f)) << "over almost at once";

  const auto roar = ClipSynth::CrowdRoar(kRate);
  const double middle = Rms(*roar, 0.9f, 1.3f);
  EXPECT_GT(middle, 3.0 * Rms(*roar, 0.0f, 0.1f));
  EXPECT_GT(middle, 3.0 * Rms(*roar, roar->length() - 0.2f, roar->length()));
}

TEST(AudioSynthTest, AClipWithAnImpossibleRateIsLoggedAndSilent) {
  const int errors = engine::Log::ErrorCount();
  const AudioClip clip("Broken", 0, std::vector<std::int16_t>(100, 5));
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
  EXPECT_TRUE(clip.empty());
  EXPECT_GT(clip.sampleRate(), 0);
  EXPECT_EQ(clip.length(), 0.0f);
}

}  // namespace
