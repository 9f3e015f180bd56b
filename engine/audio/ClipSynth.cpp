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

// Shapes a sound: a linear rise over `attack`, then an exponential fall with
// time constant `tau` (one multiplication a sample), and a half-cosine fade
// over the last `release` seconds of `duration`.
void Envelope(Signal& out, float attack, float tau, float duration, float release, int rate) {
  const std::size_t count = out.size();
  std::size_t i = 0;
  for (; i < count && Seconds(static_cast<int>(i), rate) < attack; ++i) out[i] *= Seconds(static_cast<int>(i), rate) / attack;
  if (i < count) {
    const float fall = std::exp(-1.0f / (tau * static_cast<float>(rate)));
    float level = std::exp(-(Seconds(static_cast<int>(i), rate) - attack) / tau);
    for (; i < count; ++i) {
      out[i] *= level;
      level *= fall;
    }
  }
  for (std::size_t j = 0; j < count; ++j) {
    const float left = duration - Seconds(static_cast<int>(j), rate);
    if (left >= release) continue;
    out[j] *= left <= 0.0f ? 0.0f : 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * left / release);
  }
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

// The pitch of a tone at each sample: its frequency, sliding to glideTo and
// wavering with vibrato where asked.
Signal Pitch(const Tone& tone, std::size_t count, int rate) {
  Signal freq(count, tone.frequency);
  if (tone.glideTo > 0.0f) {
    // exp(-t / glideTau), one multiplication a sample.
    const float fall = std::exp(-1.0f / (tone.glideTau * static_cast<float>(rate)));
    float left = 1.0f;
    for (float& f : freq) {
      f = tone.glideTo + (tone.frequency - tone.glideTo) * left;
      left *= fall;
    }
  }
  if (tone.vibratoDepth > 0.0f) {
    for (std::size_t i = 0; i < count; ++i) {
      const float t = Seconds(static_cast<int>(i), rate);
      if (t > tone.vibratoDelay) freq[i] *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * 5.5f * (t - tone.vibratoDelay));
    }
  }
  return freq;
}

// One note, band-limited: harmonics at or above the Nyquist rate are left out.
// The fundamental's sine and cosine are taken once a sample; each harmonic
// follows from the two below it (sin nx = 2 cos x sin (n-1)x - sin (n-2)x),
// so the loops over samples are plain arithmetic the compiler vectorises.
Signal Render(const Tone& tone, int rate) {
  const auto count = static_cast<std::size_t>(SampleCount(tone.duration, rate));
  const Signal freq = Pitch(tone, count, rate);
  Signal sine(count), cosine(count);
  float phase = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    sine[i] = std::sin(phase);
    cosine[i] = std::cos(phase);
    phase = std::fmod(phase + kTwoPi * freq[i] / static_cast<float>(rate), kTwoPi);
  }
  const float nyquist = 0.5f * static_cast<float>(rate);
  const float step = 1.0f / static_cast<float>(rate);
  Signal out(count, 0.0f);
  Signal below(count, 0.0f);  // sin (n-1)x; sin 0x is 0
  Signal current = sine;      // sin nx
  for (int n = 1; n <= tone.harmonics; ++n) {
    const float harmonic = static_cast<float>(n);
    const float amp = 1.0f / std::pow(harmonic, tone.harmonicFalloff);
    // Harmonic n enters over n * brassOnset seconds.
    // (No onset: it is whole from the first sample.)
    const float rise = tone.brassOnset > 0.0f ? step / (tone.brassOnset * harmonic) : 1e30f;
    for (std::size_t i = 0; i < count; ++i) {
      const float onset = std::min(1.0f, static_cast<float>(i) * rise);
      const float audible = freq[i] * harmonic < nyquist ? amp : 0.0f;
      out[i] += audible * onset * current[i];
      const float above = 2.0f * cosine[i] * current[i] - below[i];
      below[i] = current[i];
      current[i] = above;
    }
  }
  Envelope(out, tone.attack, tone.tau, tone.duration, tone.release, rate);
  return out;
}

// A noise burst shaped by Envelope and cut off cleanly at `duration`.
Signal Burst(Noise& noise, float duration, float lowCut, float highCut, float attack, float tau, int rate) {
  Signal out = BandNoise(SampleCount(duration, rate), noise, lowCut, highCut, rate);
  Envelope(out, attack, tau, duration, std::min(0.02f, duration / 4.0f), rate);
  return out;
}

AudioClip::Samples ToPcm(const Signal& signal, float peak) {
  float loudest = 0.0f;
  for (float s : signal) loudest = std::max(loudest, std::abs(s));
  AudioClip::Samples pcm(signal.size(), 0);
  if (loudest > 0.0f) {
    const float scale = peak * 32767.0f / loudest;
    // Rounded half away from zero, as lround does, without its call a sample.
    for (std::size_t i = 0; i < signal.size(); ++i) {
      const float x = signal[i] * scale;
      pcm[i] = static_cast<std::int16_t>(x + (x < 0.0f ? -0.5f : 0.5f));
    }
  }
  return pcm;
}

// A clip of `seconds` whose samples `make` renders when they are first needed.
std::shared_ptr<const AudioClip> Clip(const char* name, float seconds, int rate, Signal (*make)(int rate), float peak) {
  return std::make_shared<const AudioClip>(name, rate, static_cast<std::size_t>(SampleCount(seconds, rate)),
                                           [make, rate, peak] { return ToPcm(make(rate), peak); });
}

int ValidRate(int rate) { return rate > 0 ? rate : ClipSynth::kDefaultRate; }

// --- the background loop's parts ---

constexpr float kBeat = 60.0f / ClipSynth::kLoopBeatsPerMinute;
constexpr float kRoarSeconds = 2.6f;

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

Signal RenderBatCrack(int rate) {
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
  return out;
}

Signal RenderCrowdRoar(int rate) {
  constexpr float kLength = kRoarSeconds, kRise = 0.7f, kHold = 1.4f;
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
  return out;
}

Signal RenderClick(int rate) {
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
  return out;
}

Signal RenderWicketSting(int rate) {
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
  return out;
}

Signal RenderBoundaryFanfare(int rate) {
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
  return out;
}

Signal RenderStumpsRattle(int rate) {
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
  return out;
}

Signal RenderBackgroundLoop(int rate) {
  Noise noise{0x5eed0005u};
  Signal out(static_cast<std::size_t>(SampleCount(ClipSynth::LoopSeconds(), rate)), 0.0f);
  AddDrums(out, noise, rate);
  AddHarmony(out, rate);
  return out;
}

}  // namespace

std::shared_ptr<const AudioClip> ClipSynth::BatCrack(int rate) {
  return Clip("BatCrack", 0.3f, ValidRate(rate), &RenderBatCrack, kEffectPeak);
}

std::shared_ptr<const AudioClip> ClipSynth::CrowdRoar(int rate) {
  return Clip("CrowdRoar", kRoarSeconds, ValidRate(rate), &RenderCrowdRoar, 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynth::Click(int rate) {
  return Clip("Click", 0.05f, ValidRate(rate), &RenderClick, kEffectPeak);
}

std::shared_ptr<const AudioClip> ClipSynth::WicketSting(int rate) {
  return Clip("WicketSting", 1.5f, ValidRate(rate), &RenderWicketSting, kEffectPeak);
}

std::shared_ptr<const AudioClip> ClipSynth::BoundaryFanfare(int rate) {
  return Clip("BoundaryFanfare", 1.65f, ValidRate(rate), &RenderBoundaryFanfare, kEffectPeak);
}

std::shared_ptr<const AudioClip> ClipSynth::StumpsRattle(int rate) {
  return Clip("StumpsRattle", 0.5f, ValidRate(rate), &RenderStumpsRattle, kEffectPeak);
}

std::shared_ptr<const AudioClip> ClipSynth::BackgroundLoop(int rate) {
  return Clip("BackgroundLoop", ClipSynth::LoopSeconds(), ValidRate(rate), &RenderBackgroundLoop, kMusicPeak);
}

}  // namespace engine
