#pragma once
// ClipSynth: the game's sounds, made in code so the game ships no sound
// files. Each clip is returned at once with its name and length; its samples
// are rendered when first needed (see AudioClip). Every generator is
// deterministic (its noise comes from a fixed seed, not from the game's
// random streams), so two runs sound the same and synthesis never shifts the
// presentation stream.
//
// Levels: each clip is scaled so its loudest sample sits below full scale,
// leaving the mixer headroom when effects overlap the music. One-shots start
// and end in silence, so they never click. The background loop is rendered on
// a circle: tails of its last notes wrap into its first beat, so it repeats
// with no seam.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipSynth {
 public:
  static constexpr int kDefaultRate = 44100;
  // Loudest sample of a clip, as a fraction of full scale.
  static constexpr float kEffectPeak = 0.8f;
  static constexpr float kMusicPeak = 0.5f;
  // The background loop: four bars of four beats.
  static constexpr int kLoopBeatsPerMinute = 120;
  static constexpr int kLoopBars = 4;
  static constexpr int kLoopBeatsPerBar = 4;
  static constexpr float LoopSeconds() {
    return 60.0f / kLoopBeatsPerMinute * static_cast<float>(kLoopBars * kLoopBeatsPerBar);
  }

  // Willow on leather: a short burst of bright noise with a sharp attack over
  // a woody knock.
  static std::shared_ptr<const AudioClip> BatCrack(int rate = kDefaultRate);
  // The crowd: band-limited noise that swells and fades, with a slow flutter.
  static std::shared_ptr<const AudioClip> CrowdRoar(int rate = kDefaultRate);
  // A button: a tiny, high, dry tick.
  static std::shared_ptr<const AudioClip> Click(int rate = kDefaultRate);
  // A wicket: a falling minor arpeggio ending on a low note.
  static std::shared_ptr<const AudioClip> WicketSting(int rate = kDefaultRate);
  // A boundary: a rising major triad of brass-like tones, the top note held.
  static std::shared_ptr<const AudioClip> BoundaryFanfare(int rate = kDefaultRate);
  // Bowled: knocks of wood on wood as the stumps and bails fly.
  static std::shared_ptr<const AudioClip> StumpsRattle(int rate = kDefaultRate);
  // The menu and match music: kick, clap, hats, bass and chord stabs over
  // four bars that repeat seamlessly.
  static std::shared_ptr<const AudioClip> BackgroundLoop(int rate = kDefaultRate);
};

}  // namespace engine
