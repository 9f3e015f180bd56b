#include "app/AudioSceneBuilder.h"

#include "app/UiFactory.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "scene/AudioManager.h"

namespace {

// As tall as the login button and the picture beside it, so the row keeps
// clear of the top edge of the screen.
constexpr glm::vec2 kSwitchSize{60.0f, 60.0f};

engine::AudioSource* Source(engine::World& world, const char* name, engine::GameObject* parent) {
  return world.CreateObject(name, parent)->AddComponent<engine::AudioSource>();
}

// One face of the switch; the taps go through it to the button.
void SwitchImage(const char* name, engine::GameObject* button, engine::Color32 color, const char* caption) {
  engine::GameObject* face = UiFactory::Panel(name, button, {0.0f, 0.0f}, kSwitchSize, color, kSwitchSize.y / 2.0f);
  face->GetComponent<engine::Image>()->raycastTarget = false;
  UiFactory::Label("Text", face, caption, {0.0f, 0.0f}, kSwitchSize, 20, UiFactory::Palette::kWhite, true);
}

}  // namespace

AudioManager* BuildAudio(engine::World& world) {
  // Built inactive so the manager wakes with its references already set.
  engine::GameObject* root = world.CreateObject("AudioManager");
  root->SetActive(false);
  engine::AudioSource* music = Source(world, "Audio-MainBg", root);
  music->loop = true;
  music->SetVolume(AudioManager::kMenuMusicVolume);
  engine::AudioSource* effects = Source(world, "Audio-SFX", root);
  auto* manager = root->AddComponent<AudioManager>();
  manager->audioSource_MainBg = music;
  manager->audioSource_SFX = effects;
  root->SetActive(true);
  return manager;
}

engine::Button* BuildSoundSwitch(engine::GameObject* parent, glm::vec2 position) {
  engine::GameObject* object =
      UiFactory::Panel("Btn-Sound", parent, position, kSwitchSize, UiFactory::Palette::kNeutral, kSwitchSize.y / 2.0f);
  auto* button = object->AddComponent<engine::Button>();
  SwitchImage("Img-On", object, UiFactory::Palette::kYes, "ON");
  SwitchImage("Img-Off", object, UiFactory::Palette::kNo, "OFF");
  engine::Transform* self = &object->transform();
  // Looked up at press time: the manager may be built after the switch.
  button->onClick.Add([self] {
    if (AudioManager::instance != nullptr) AudioManager::instance->Button_ToggleSound(self);
  });
  if (AudioManager* manager = AudioManager::instance) {
    manager->obj_SoundUI_On = &self->Find("Img-On")->gameObject();
    manager->obj_SoundUI_Off = &self->Find("Img-Off")->gameObject();
    manager->setupSoundUI();
  }
  return button;
}
