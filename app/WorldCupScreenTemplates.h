#pragma once
// The world cup's screens: the pre-spawned fixture list
// "TournamentEpisodeScreen" and the templates of the play-or-skip question
// "PlaySkipScreen" and the standings "PointTable".
namespace engine {
class GameObject;
class Resources;
}  // namespace engine
class StackManager;

void RegisterWorldCupScreenTemplates(engine::Resources& resources);

// Builds the fixture list under the UI canvas, hidden, registers it with the
// navigator as a pre-spawned full screen and gives the wheel the world cup
// match's outcome counts. Returns the panel.
engine::GameObject* BuildTournamentEpisodeScreen(engine::GameObject* canvas, StackManager& stack);
// Undoes what the build installed into the game's statics.
void UninstallWorldCupScreens();
