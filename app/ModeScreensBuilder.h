#pragma once
// The screens of the challenge ladder and of free play: both pre-spawned
// full screens under the UI canvas, hidden until the menu opens them, and the
// template of free play's resume question ("PlayResumeScreen").
namespace engine {
class GameObject;
class Resources;
}  // namespace engine
class StackManager;

engine::GameObject* BuildChallengeModeScreen(engine::GameObject* canvas, StackManager& stack);
engine::GameObject* BuildFreePlayScreen(engine::GameObject* canvas, StackManager& stack);
void RegisterModeScreenTemplates(engine::Resources& resources);
