#pragma once
// AudioManager: the game's sound. One object in the scene; `instance` is set
// when it wakes. It owns two sources, the music (looped) and the effects
// (one-shots), the sound switch and its two images, and the clips, made once
// and shared by every later start in the process; their samples are
// synthesised only for a sound device, on worker threads from Awake.
//
// The switch lives in the preference "Prefs_SoundStatus": 1 is on, anything
// else off; a first start stores 1. Off mutes both sources and silences the
// effects; the music keeps running muted, so switching on resumes it. The
// music sits at 0.8 in the menus and 0.4 in a match; with sound off or the
// music muted those level changes are ignored.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/world/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

class AudioManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  static constexpr const char* kPrefsSoundStatus = "Prefs_SoundStatus";
  static constexpr float kMenuMusicVolume = 0.8f;
  static constexpr float kMatchMusicVolume = 0.4f;
  static constexpr float kSoftEffectScale = 0.5f;  // bat on ball, the bowled rattle

  static AudioManager* instance;
  // The analytics report of the switch ("SoundOnOff"), connected by the scene.
  static std::function<void(const std::string& buttonName)> hook_FireButtonClickEvent;

  engine::AudioSource* audioSource_MainBg = nullptr;
  engine::AudioSource* audioSource_SFX = nullptr;
  engine::GameObject* obj_SoundUI_On = nullptr;
  engine::GameObject* obj_SoundUI_Off = nullptr;
  bool isSoundOn = true;

  Clip audioClip_ButtonPress;
  Clip audioClip_CrowdCheear;
  Clip audioClip_Result_Boundries;
  Clip audioClip_Result_Out;
  Clip audioClip_BallHit;
  Clip audioClip_BowledOut;
  Clip audioClip_MainBg;

  void playButtonPressSFX();
  void play_CrowdCheear();
  void play_Result_Out();
  void play_Result_Boundries();
  void play_Result_BallHit();
  void play_BowledOut();
  void increaseBGSoundVolume();
  void decreaseBGSoundVolume();
  // The switch button, passing its own transform: its children "Img-On" and
  // "Img-Off" become the switch images.
  void Button_ToggleSound(engine::Transform* t);
  // Reads the preference (storing 1 on a first start) and applies it.
  void setupSoundUI();

  // Calls the method of that name on the instance ("playButtonPressSFX",
  // "play_Result_Out", "decreaseBGSoundVolume", ...): the hook through which
  // the ball cycle and the screens ask for sounds. No instance: nothing
  // happens; an unknown name is logged.
  static void PlayByName(const std::string& methodName);

  std::string_view TypeName() const override { return "AudioManager"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayEffect(const Clip& clip, float volumeScale);
  void SetMusicVolume(float volume);
  void ApplySound(bool on);
  void AssignMissingClips();
};
