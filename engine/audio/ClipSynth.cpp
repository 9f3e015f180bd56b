#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace engine {

namespace {

using Signal = std::vector<float>;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift32: the same white noise on every machine for a given seed.
struct Noise {
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

int SampleCount(float seconds, int rate) { return static_cast<int>(std::lround(seconds * static_cast<float>(rate))); }

float Seconds(int index, int rate) { return static_cast<float>(index) / static_cast<float>(rate); }

// Coefficient of a one-pole low-pass, y += a * (x - y).
float OnePole(float cutoffHz, int rate) { return 1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(rate)); }

// White noise limited to [lowCut, highCut] Hz (lowCut 0: no high-pass); the
// top edge is two poles, so the hiss above it falls away quickly.
Signal BandNoise(int count, Noise& noise, float lowCut, float highCut, int rate) {
  const float low = lowCut > 0.0f ? OnePole(lowCut, rate) : 0.0f;
  const float high = OnePole(highCut, rate);
  float lowState = 0.0f, high1 = 0.0f, high2 = 0.0f;
  Signal out(static_cast<std::size_t>(count));
  for (float& s : out) {
    const float x = noise.Next();
    lowState += low * (x - lowState);
    const float band = lowCut > 0.0f ? x - lowState : x;
    high1 += high * (band - high1);
    high2 += high * (high1 - high2);
    s = high2;
  }
  return out;
}

// A linear rise over `attack`, then an exponential fall with time constant `tau`.
float Strike(float t, float attack, float tau) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// A half-cosine fade over the last `release` seconds of `duration`.
float Release(float t, float duration, float release) {
  const float left = duration - t;
  if (left >= release) return 1.0f;
  if (left <= 0.0f) return 0.0f;
  return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * left / release);
}

// Adds `part` to `out` from sample `start`; samples past the end wrap to the
// front when `wrap`, else they are dropped.
void Mix(Signal& out, const Signal& part, int start, float gain, bool wrap) {
  const int size = static_cast<int>(out.size());
  for (int i = 0; i < static_cast<int>(part.size()); ++i) {
    int at = start + i;
    if (at >= size) {
      if (!wrap) break;
      at %= size;
    }
    out[static_cast<std::size_t>(at)] += gain * part[static_cast<std::size_t>(i)];
  }
}

struct Tone {
  float frequency = 440.0f;
  float duration = 0.3f;
  int harmonics = 1;
  float harmonicFalloff = 1.0f;  // harmonic n has amplitude 1 / n^falloff
  float attack = 0.005f;
  float tau = 1.0f;              // decay time constant
  float release = 0.03f;
  float brassOnset = 0.0f;       // harmonic n enters over n * brassOnset seconds
  float vibratoDepth = 0.0f;     // fraction of the frequency
  float vibratoDelay = 0.12f;
  float glideTo = 0.0f;          // if set, the pitch slides there exponentially (a kick)
  float glideTau = 0.05f;
};

// One note, band-limited: harmonics at or above the Nyquist rate are left out.
Signal Render(const Tone& tone, int rate) {
  Signal out(static_cast<std::size_t>(SampleCount(tone.duration, rate)));
  const float nyquist = 0.5f * static_cast<float>(rate);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i), rate);
    float freq = tone.frequency;
    if (tone.glideTo > 0.0f) freq = tone.glideTo + (tone.frequency - tone.glideTo) * std::exp(-t / tone.glideTau);
    if (tone.vibratoDepth > 0.0f && t > tone.vibratoDelay) {
      freq *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * 5.5f * (t - tone.vibratoDelay));
    }
    float sum = 0.0f;
    for (int n = 1; n <= tone.harmonics && freq * static_cast<float>(n) < nyquist; ++n) {
      float amp = 1.0f / std::pow(static_cast<float>(n), tone.harmonicFalloff);
      if (tone.brassOnset > 0.0f) amp *= std::min(1.0f, t / (tone.brassOnset * static_cast<float>(n)));
      sum += amp * std::sin(static_cast<float>(n) * phase);
    }
    out[i] = sum * Strike(t, tone.attack, tone.tau) * Release(t, tone.duration, tone.release);
    phase = std::fmod(phase + kTwoPi * freq / static_cast<float>(rate), kTwoPi);
  }
  return out;
}

// A noise burst shaped by Strike and cut off cleanly at `duration`.
Signal Burst(Noise& noise, float duration, float lowCut, float highCut, float attack, float tau, int rate) {
  Signal out = BandNoise(SampleCount(duration, rate), noise, lowCut, highCut, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i), rate);
    out[i] *= Strike(t, attack, tau) * Release(t, duration, std::min(0.02f, duration / 4.0f));
  }
  return out;
}

std::shared_ptr<const AudioClip> ToClip(const std::string& name, const Signal& signal, float peak, int rate) {
  float loudest = 0.0f;
  for (float s : signal) loudest = std::max(loudest, std::abs(s));
  std::vector<std::int16_t> pcm(signal.size(), 0);
  if (loudest > 0.0f) {
    const float scale = peak * 32767.0f / loudest;
    for (std::size_t i = 0; i < signal.size(); ++i) pcm[i] = static_cast<std::int16_t>(std::lround(signal[i] * scale));
  }
  return std::make_shared<const AudioClip>(name, rate, std::move(pcm));
}

int ValidRate(int rate) { return rate > 0 ? rate : ClipSynth::kDefaultRate; }

// --- the background loop's parts ---

constexpr float kBeat = 60.0f / ClipSynth::kLoopBeatsPerMinute;

struct Chord {
  float bass;
  float notes[3];
};

// I - vi - IV - V in C, one chord a bar.
constexpr Chord kProgression[ClipSynth::kLoopBars] = {
    {65.41f, {261.63f, 329.63f, 392.00f}},  // C
    {55.00f, {220.00f, 261.63f, 329.63f}},  // Am
    {43.65f, {174.61f, 220.00f, 261.63f}},  // F
    {49.00f, {196.00f, 246.94f, 293.66f}},  // G
};

void AddDrums(Signal& out, Noise& noise, int rate) {
  Tone kick;
  kick.frequency = 120.0f;
  kick.glideTo = 48.0f;
  kick.glideTau = 0.04f;
  kick.duration = 0.4f;
  kick.attack = 0.002f;
  kick.tau = 0.09f;
  const Signal kickWave = Render(kick, rate);
  const int beats = ClipSynth::kLoopBars * ClipSynth::kLoopBeatsPerBar;
  for (int beat = 0; beat < beats; ++beat) {
    const float t = kBeat * static_cast<float>(beat);
    const int inBar = beat % ClipSynth::kLoopBeatsPerBar;
    if (inBar == 0 || inBar == 2) Mix(out, kickWave, SampleCount(t, rate), 0.9f, true);
    if (inBar == 1 || inBar == 3) {
      Mix(out, Burst(noise, 0.25f, 900.0f, 4500.0f, 0.002f, 0.06f, rate), SampleCount(t, rate), 0.45f, true);
    }
    Mix(out, Burst(noise, 0.1f, 6000.0f, 12000.0f, 0.001f, 0.02f, rate), SampleCount(t + kBeat / 2.0f, rate), 0.3f,
        true);
  }
}

void AddHarmony(Signal& out, int rate) {
  Tone bass;
  bass.harmonics = 4;
  bass.harmonicFalloff = 2.0f;
  bass.duration = 0.45f;
  bass.tau = 0.18f;
  Tone stab;
  stab.harmonics = 3;
  stab.harmonicFalloff = 1.5f;
  stab.duration = 0.3f;
  stab.tau = 0.12f;
  // Bass on beats 1, 2-and, 3 and 4; stabs on the offbeats of 2 and 4.
  constexpr float kBassBeats[] = {0.0f, 1.5f, 2.0f, 3.0f};
  constexpr float kStabBeats[] = {1.5f, 3.5f};
  for (int bar = 0; bar < ClipSynth::kLoopBars; ++bar) {
    const float barStart = kBeat * static_cast<float>(bar * ClipSynth::kLoopBeatsPerBar);
    bass.frequency = kProgression[bar].bass;
    const Signal bassWave = Render(bass, rate);
    for (float b : kBassBeats) Mix(out, bassWave, SampleCount(barStart + b * kBeat, rate), 0.7f, true);
    for (float note : kProgression[bar].notes) {
      stab.frequency = note;
      const Signal stabWave = Render(stab, rate);
      for (float b : kStabBeats) Mix(out, stabWave, SampleCount(barStart + b * kBeat, rate), 0.18f, true);
    }
  }
}

}  // namespace

std::shared_ptr<const AudioClip> ClipSynth::BatCrack(int rate) {
  rate = ValidRate(rate);
  Noise noise{0x5eed0001u};
  Signal out(static_cast<std::size_t>(SampleCount(0.3f, rate)), 0.0f);
  Mix(out, Burst(noise, 0.3f, 1800.0f, 7000.0f, 0.0005f, 0.018f, rate), 0, 0.8f, false);
  Tone knock;
  knock.duration = 0.3f;
  knock.attack = 0.0005f;
  knock.tau = 0.035f;
  for (float f : {1250.0f, 2150.0f}) {
    knock.frequency = f;
    Mix(out, Render(knock, rate), 0, 0.45f, false);
  }
  knock.frequency = 180.0f;
  knock.tau = 0.025f;
  Mix(out, Render(knock, rate), 0, 0.3f, false);
  return ToClip("BatCrack", out, kEffectPeak, rate);
}

std::shared_ptr<const AudioClip> ClipSynth::CrowdRoar(int rate) {
  rate = ValidRate(rate);
  constexpr float kLength = 2.6f, kRise = 0.7f, kHold = 1.4f;
  Noise noise{0x5eed0002u};
  Signal out = BandNoise(SampleCount(kLength, rate), noise, 250.0f, 2200.0f, rate);
  // A second, brighter layer of voices that swells a little later.
  const Signal voices = BandNoise(static_cast<int>(out.size()), noise, 700.0f, 3200.0f, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i), rate);
    float swell = 1.0f;
    if (t < kRise) {
      const float x = t / kRise;
      swell = x * x * (3.0f - 2.0f * x);
    } else if (t > kHold) {
      swell = 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * (t - kHold) / (kLength - kHold));
    }
    const float flutter = 1.0f + 0.15f * std::sin(kTwoPi * 2.3f * t) + 0.1f * std::sin(kTwoPi * 3.7f * t + 1.0f);
    const float cheer = std::clamp((t - 0.3f) / 0.6f, 0.0f, 1.0f);
    out[i] = (out[i] + 0.5f * cheer * voices[i]) * swell * flutter;
  }
  return ToClip("CrowdRoar", out, 0.6f, rate);
}

std::shared_ptr<const AudioClip> ClipSynth::Click(int rate) {
  rate = ValidRate(rate);
  Noise noise{0x5eed0003u};
  Signal out(static_cast<std::size_t>(SampleCount(0.05f, rate)), 0.0f);
  Tone tick;
  tick.duration = 0.05f;
  tick.attack = 0.0002f;
  tick.release = 0.005f;
  tick.frequency = 2400.0f;
  tick.tau = 0.004f;
  Mix(out, Render(tick, rate), 0, 0.7f, false);
  tick.frequency = 1200.0f;
  tick.tau = 0.006f;
  Mix(out, Render(tick, rate), 0, 0.5f, false);
  Mix(out, Burst(noise, 0.05f, 3000.0f, 9000.0f, 0.0002f, 0.0015f, rate), 0, 0.3f, false);
  return ToClip("Click", out, kEffectPeak, rate);
}

std::shared_ptr<const AudioClip> ClipSynth::WicketSting(int rate) {
  rate = ValidRate(rate);
  // E5, C5, A4 falling, landing on A3: A minor.
  constexpr float kNotes[] = {659.25f, 523.25f, 440.00f, 220.00f};
  Signal out(static_cast<std::size_t>(SampleCount(1.5f, rate)), 0.0f);
  Tone note;
  note.harmonics = 5;
  note.harmonicFalloff = 2.0f;
  note.attack = 0.008f;
  note.release = 0.06f;
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    note.frequency = kNotes[i];
    note.duration = last ? 1.0f : 0.35f;
    note.tau = last ? 0.35f : 0.25f;
    Mix(out, Render(note, rate), SampleCount(0.14f * static_cast<float>(i), rate), last ? 1.0f : 0.8f, false);
  }
  return ToClip("WicketSting", out, kEffectPeak, rate);
}

std::shared_ptr<const AudioClip> ClipSynth::BoundaryFanfare(int rate) {
  rate = ValidRate(rate);
  // C5, E5, G5 as short stabs, then C6 held: C major.
  constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.50f};
  constexpr float kStep = 0.12f;
  Signal out(static_cast<std::size_t>(SampleCount(1.65f, rate)), 0.0f);
  Tone horn;
  horn.harmonics = 8;
  horn.harmonicFalloff = 1.0f;
  horn.attack = 0.015f;
  horn.brassOnset = 0.008f;
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    horn.frequency = kNotes[i];
    horn.duration = last ? 1.2f : kStep;
    horn.release = last ? 0.08f : 0.03f;
    horn.tau = last ? 1.5f : 0.6f;
    horn.vibratoDepth = last ? 0.004f : 0.0f;
    Mix(out, Render(horn, rate), SampleCount(kStep * static_cast<float>(i), rate), last ? 1.0f : 0.8f, false);
  }
  // A low C swells in under the held note to give it body.
  horn.frequency = 261.63f;
  horn.duration = 0.86f;
  horn.attack = 0.1f;
  horn.vibratoDepth = 0.0f;
  Mix(out, Render(horn, rate), SampleCount(0.7f, rate), 0.4f, false);
  return ToClip("BoundaryFanfare", out, kEffectPeak, rate);
}

std::shared_ptr<const AudioClip> ClipSynth::StumpsRattle(int rate) {
  rate = ValidRate(rate);
  constexpr float kTimes[] = {0.0f, 0.06f, 0.15f, 0.24f};
  constexpr float kGains[] = {1.0f, 0.7f, 0.5f, 0.3f};
  Noise noise{0x5eed0004u};
  Signal out(static_cast<std::size_t>(SampleCount(0.5f, rate)), 0.0f);
  Tone wood;
  wood.duration = 0.25f;
  wood.attack = 0.0005f;
  wood.tau = 0.03f;
  for (int i = 0; i < 4; ++i) {
    const int at = SampleCount(kTimes[i], rate);
    // Each knock is a little higher: a bail, not the stump, on the later ones.
    for (float f : {820.0f, 1320.0f}) {
      wood.frequency = f * (1.0f + 0.15f * static_cast<float>(i));
      Mix(out, Render(wood, rate), at, 0.5f * kGains[i], false);
    }
    Mix(out, Burst(noise, 0.08f, 0.0f, 4000.0f, 0.0005f, 0.008f, rate), at, 0.6f * kGains[i], false);
  }
  return ToClip("StumpsRattle", out, kEffectPeak, rate);
}

std::shared_ptr<const AudioClip> ClipSynth::BackgroundLoop(int rate) {
  rate = ValidRate(rate);
  Noise noise{0x5eed0005u};
  Signal out(static_cast<std::size_t>(SampleCount(LoopSeconds(), rate)), 0.0f);
  AddDrums(out, noise, rate);
  AddHarmony(out, rate);
  return ToClip("BackgroundLoop", out, kMusicPeak, rate);
}

}  // namespace engine
