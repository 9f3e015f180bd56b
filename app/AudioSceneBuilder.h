#pragma once
// AudioSceneBuilder: the sound objects of the scene.
//
//   AudioManager        AudioManager
//     Audio-MainBg      AudioSource: the music, looped, at the menu level
//     Audio-SFX         AudioSource: the effects
//
// The sound switch is a round button "Btn-Sound" holding the two images
// "Img-On" and "Img-Off"; pressing it calls AudioManager::Button_ToggleSound
// with the button's own transform.
//
// The backend is whatever engine::AudioSystem holds when the music starts: a
// windowed start opens the device with AudioSystem::Start(); a headless run
// keeps the null backend.
#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine
class AudioManager;

AudioManager* BuildAudio(engine::World& world);
engine::Button* BuildSoundSwitch(engine::GameObject* parent, glm::vec2 position);
