#pragma once
// The career's screens: the pre-spawned ladder "EpisodeScreen" and the
// templates of the panels around a match ("LevelCompleteScreen",
// "MatchInfoScreen", "DLSInfoScreen", "PauseScreen").
namespace engine {
class GameObject;
class Resources;
}  // namespace engine
class StackManager;

void RegisterCareerScreenTemplates(engine::Resources& resources);

// Builds the career ladder under the UI canvas, hidden, and registers it with
// the navigator as a pre-spawned full screen. Returns the panel.
engine::GameObject* BuildEpisodeScreen(engine::GameObject* canvas, StackManager& stack);
