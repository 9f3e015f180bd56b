#pragma once
// ActorRigs: the clips each actor's animator plays, read from
// assets/scene/clips/<controller>.json onto the controller's skeleton
// (FigureRig), each file once per build however many actors share it. A
// missing or damaged file is logged by name; its actors then stand in their
// rest pose, and everything else plays on.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class AnimatorController;
class ClipLibrary;
}  // namespace engine

class ActorRigs {
 public:
  using Controllers = std::map<std::string, std::shared_ptr<const engine::AnimatorController>>;

  static constexpr const char* kClipsFolder = "scene/clips/";

  explicit ActorRigs(Controllers controllers) : controllers_(std::move(controllers)) {}

  // The controller's clips, null for a controller it does not know; with no
  // clips file (or a damaged one) the library has the skeleton and no clips.
  std::shared_ptr<const engine::ClipLibrary> Clips(std::string_view controller);
  // Gives the animator the clips of its controller (nothing without one).
  void Rig(engine::Animator& animator);

 private:
  Controllers controllers_;
  std::map<std::string, std::shared_ptr<const engine::ClipLibrary>, std::less<>> loaded_;
};
