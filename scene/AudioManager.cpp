/*
 * Plays the game's one-shot effects through one audio source and its looping music through
 * another, both governed by a single on/off setting kept in the preferences. Awake publishes the
 * shared instance and fills empty clips with synthesised ones; Start then applies the stored
 * setting and starts the music. A tap on the switch rewrites the setting and goes through
 * setupSoundUI again, so the stored value decides the flag, the mutes and the switch pictures
 * together. Callers that hold only a method name go through PlayByName, which acts on the shared
 * instance.
 */
#include "scene/AudioManager.h"

#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "screens/InputController.h"

AudioManager* AudioManager::instance = nullptr;
std::function<void(const std::string&)> AudioManager::hook_FireButtonClickEvent;

namespace {

struct ClipSet {
  AudioManager::Clip click, crowd, fanfare, sting, batCrack, stumps, music;
};

// Made once per process; their samples only when a sound device asks.
const ClipSet& SynthesisedClips() {
  // The clips are matched to the ClipSet members by position, so both lists must keep the same
  // order; swapping two entries would compile and play the wrong sounds.
  static const ClipSet clips{engine::ClipSynth::Click(),       engine::ClipSynth::CrowdRoar(),
                             engine::ClipSynth::BoundaryFanfare(), engine::ClipSynth::WicketSting(),
                             engine::ClipSynth::BatCrack(),    engine::ClipSynth::StumpsRattle(),
                             engine::ClipSynth::BackgroundLoop()};
  return clips;
}

// Accepts a null object, as a scene may have no switch, and leaves an object alone when it is
// already in the wanted state.
void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

engine::GameObject* ChildObject(engine::Transform& parent, const char* name) {
  engine::Transform* child = parent.Find(name);
  if (child == nullptr) {
    engine::Log::Error(std::string("The sound switch \"") + parent.gameObject().name + "\" has no child \"" + name +
                       "\"");
    return nullptr;
  }
  return &child->gameObject();
}

}  // namespace

void AudioManager::Awake() {
  instance = this;
  // Must come before the loop below, which prepares whatever clips the fields hold at that moment.
  AssignMissingClips();
  // A sound device has them made now, off the main thread; the null backend
  // of a headless run makes none.
  for (const Clip* clip : {&audioClip_ButtonPress, &audioClip_CrowdCheear, &audioClip_Result_Boundries,
                           &audioClip_Result_Out, &audioClip_BallHit, &audioClip_BowledOut, &audioClip_MainBg}) {
    engine::AudioSystem::Prepare(*clip);
  }
}

void AudioManager::Start() {
  // Applied before Play, so with the sound off the music starts muted. It runs on silently, and
  // switching the sound on needs only an unmute.
  setupSoundUI();
  if (audioSource_MainBg != nullptr && !audioSource_MainBg->isPlaying()) {
    // A clip already set on the source wins over audioClip_MainBg.
    if (!audioSource_MainBg->clip) audioSource_MainBg->clip = audioClip_MainBg;
    audioSource_MainBg->loop = true;
    audioSource_MainBg->Play();
  }
}

void AudioManager::OnDestroy() {
  // If a newer manager has taken over the instance, destroying the older one must not clear it.
  if (instance == this) instance = nullptr;
}

void AudioManager::AssignMissingClips() {
  const ClipSet& synth = SynthesisedClips();
  // Only empty fields are filled, so a clip assigned beforehand is kept.
  if (!audioClip_ButtonPress) audioClip_ButtonPress = synth.click;
  if (!audioClip_CrowdCheear) audioClip_CrowdCheear = synth.crowd;
  if (!audioClip_Result_Boundries) audioClip_Result_Boundries = synth.fanfare;
  if (!audioClip_Result_Out) audioClip_Result_Out = synth.sting;
  if (!audioClip_BallHit) audioClip_BallHit = synth.batCrack;
  if (!audioClip_BowledOut) audioClip_BowledOut = synth.stumps;
  if (!audioClip_MainBg) audioClip_MainBg = synth.music;
}

void AudioManager::playButtonPressSFX() { PlayEffect(audioClip_ButtonPress, 1.0f); }
void AudioManager::play_CrowdCheear() { PlayEffect(audioClip_CrowdCheear, 1.0f); }
void AudioManager::play_Result_Out() { PlayEffect(audioClip_Result_Out, 1.0f); }
void AudioManager::play_Result_Boundries() { PlayEffect(audioClip_Result_Boundries, 1.0f); }
void AudioManager::play_Result_BallHit() { PlayEffect(audioClip_BallHit, kSoftEffectScale); }
void AudioManager::play_BowledOut() { PlayEffect(audioClip_BowledOut, kSoftEffectScale); }

void AudioManager::PlayEffect(const Clip& clip, float volumeScale) {
  // With the sound off an effect is not started at all, so none can become audible halfway through
  // when the sound returns.
  if (!isSoundOn || audioSource_SFX == nullptr) return;
  audioSource_SFX->PlayOneShot(clip, volumeScale);
}

void AudioManager::increaseBGSoundVolume() { SetMusicVolume(kMenuMusicVolume); }
void AudioManager::decreaseBGSoundVolume() { SetMusicVolume(kMatchMusicVolume); }

void AudioManager::SetMusicVolume(float volume) {
  // A volume change asked for while the sound is off is dropped, not kept for later.
  if (!isSoundOn || audioSource_MainBg == nullptr || audioSource_MainBg->mute()) return;
  audioSource_MainBg->SetVolume(volume);
}

void AudioManager::setupSoundUI() {
  engine::Prefs& prefs = engine::prefs();
  // With no stored setting the sound starts on, and that choice is saved at once.
  if (!prefs.HasKey(kPrefsSoundStatus)) {
    prefs.SetInt(kPrefsSoundStatus, 1);
    prefs.Save();
  }
  // A value of another type reads as "not 1": off, as for any other value.
  ApplySound(prefs.GetInt(kPrefsSoundStatus, 0) == 1);
}

void AudioManager::Button_ToggleSound(engine::Transform* t) {
  if (!InputController::canInput()) return;
  if (hook_FireButtonClickEvent) hook_FireButtonClickEvent("SoundOnOff");
  engine::Prefs& prefs = engine::prefs();
  // A stored 1 becomes 0, and anything else becomes 1, matching setupSoundUI, where only 1 means
  // on.
  prefs.SetInt(kPrefsSoundStatus, prefs.GetInt(kPrefsSoundStatus, 0) != 1 ? 1 : 0);
  prefs.Save();
  if (t != nullptr) {
    // The tapped switch becomes the one that ApplySound updates, so this precedes setupSoundUI. A
    // child that is not found leaves the earlier reference in place.
    if (engine::GameObject* on = ChildObject(*t, "Img-On")) obj_SoundUI_On = on;
    if (engine::GameObject* off = ChildObject(*t, "Img-Off")) obj_SoundUI_Off = off;
  }
  setupSoundUI();
}

void AudioManager::ApplySound(bool on) {
  SetShown(obj_SoundUI_On, on);
  SetShown(obj_SoundUI_Off, !on);
  isSoundOn = on;
  if (audioSource_MainBg != nullptr) audioSource_MainBg->SetMute(!on);
  // Muting the effects too cuts a roar or fanfare still sounding at the tap.
  if (audioSource_SFX != nullptr) audioSource_SFX->SetMute(!on);
}

void AudioManager::PlayByName(const std::string& methodName) {
  using Method = void (*)(AudioManager&);
  // Built on the first call and shared afterwards. A new sound can be reached by name only once it
  // has a row here.
  static const std::map<std::string, Method, std::less<>> kMethods = {
      {"playButtonPressSFX", [](AudioManager& m) { m.playButtonPressSFX(); }},
      {"play_CrowdCheear", [](AudioManager& m) { m.play_CrowdCheear(); }},
      {"play_Result_Out", [](AudioManager& m) { m.play_Result_Out(); }},
      {"play_Result_Boundries", [](AudioManager& m) { m.play_Result_Boundries(); }},
      {"play_Result_BallHit", [](AudioManager& m) { m.play_Result_BallHit(); }},
      {"play_BowledOut", [](AudioManager& m) { m.play_BowledOut(); }},
      {"increaseBGSoundVolume", [](AudioManager& m) { m.increaseBGSoundVolume(); }},
      {"decreaseBGSoundVolume", [](AudioManager& m) { m.decreaseBGSoundVolume(); }},
  };
  const auto it = kMethods.find(methodName);
  // The name is checked before the instance, so a misspelt one is logged even when no manager
  // exists; a known name without a manager does nothing.
  if (it == kMethods.end()) {
    engine::Log::Error("AudioManager has no sound \"" + methodName + "\"");
    return;
  }
  if (instance != nullptr) it->second(*instance);
}
