#pragma once
// ServicesSceneBuilder: the scene objects that report play and bring the
// player back — the event and session analytics sharing one uploader, and
// the reminders with the desktop's reminder service, the social login — and
// the hooks through which the game's screens reach them. Built before the profile, so the
// menu's first show already finds them.
namespace engine {
class World;
}
class MainBG;

namespace ServicesSceneBuilder {

inline constexpr const char* kReminderMessages = "scene/ReminderMessages";

void Build(engine::World& world, MainBG& menu);
void Uninstall();

}  // namespace ServicesSceneBuilder
