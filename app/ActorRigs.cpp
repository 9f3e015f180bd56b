#include "app/ActorRigs.h"

#include <optional>

#include "app/FigureRig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibraryLoader.h"

std::shared_ptr<const engine::ClipLibrary> ActorRigs::Clips(std::string_view controller) {
  if (auto it = loaded_.find(controller); it != loaded_.end()) return it->second;
  const std::string name(controller);
  auto c = controllers_.find(name);
  if (c == controllers_.end()) return nullptr;
  // Until the file is read (and if it cannot be), the figures stand in their rest pose.
  auto still = std::make_shared<engine::ClipLibrary>();
  still->name = name;
  still->skeleton = FigureRig::ForController(name.c_str());
  loaded_[name] = still;  // a file that shares its own clips finds these, not a loop
  const std::string path = kClipsFolder + name;
  const std::optional<std::string> text = engine::resources().LoadText(path);
  if (!text) {
    engine::Log::Error(path + ".json: missing; the " + name + " figures stand still");
    return still;
  }
  auto result = engine::ClipLibraryLoader::Parse(*text, path + ".json", still->skeleton, *c->second,
                                                 [this](std::string_view other) { return Clips(other); });
  loaded_[name] = result.library;
  return result.library;
}

void ActorRigs::Rig(engine::Animator& animator) {
  if (animator.controller() == nullptr) return;
  animator.SetClips(Clips(animator.controller()->name));
}
