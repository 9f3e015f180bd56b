#pragma once
// ServicesSceneBuilder: the scene objects that report play and bring the
// player back — the event and session analytics sharing one uploader, and
// the reminders with the desktop's reminder service — and the hooks through
// which the game's screens report to them. Built before the profile, so the
// menu's first show already finds them.
namespace engine {
class World;
}

namespace ServicesSceneBuilder {

inline constexpr const char* kReminderMessages = "scene/ReminderMessages";

void Build(engine::World& world);
void Uninstall();

}  // namespace ServicesSceneBuilder
