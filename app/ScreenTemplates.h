#pragma once
// The registry of screen templates: the panels that are built on demand by
// name (StackManager::SpawnUIScreen) rather than living in the scene. Each
// builder makes a fresh, active copy at the root; the navigator names it,
// parents it to the UI canvas and stretches it.
namespace engine {
class Resources;
}

void RegisterScreenTemplates(engine::Resources& resources);
