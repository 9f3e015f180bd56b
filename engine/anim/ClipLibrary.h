#pragma once
// ClipLibrary: the clips of one animator controller on one skeleton, by
// state name, the reaches the figure keeps (its hands on what it holds), and
// its breathing: a slow sway of a few joints laid over every clip, held
// poses included, on the Animator's own clock, so a person never stands
// frozen.
// Shared read-only by every figure of that kind; an Animator given a library
// plays the clip of whichever state it is in.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Reach.h"
#include "engine/anim/Skeleton.h"

namespace engine {

struct Breath {
  int joint = -1;
  glm::vec3 degrees{0.0f};  // the sway's reach either way, Euler angles
  float period = 3.0f;      // seconds
};

class ClipLibrary {
 public:
  std::string name;  // usually the controller's
  std::shared_ptr<const Skeleton> skeleton;
  std::vector<Reach> reaches;
  std::vector<std::string> reachNames;  // one a reach
  std::vector<Breath> breathing;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;

  // The clip of that state, nullptr if none.
  const AnimationClip* Find(std::string_view state) const {
    auto it = clips.find(state);
    return it == clips.end() ? nullptr : it->second.get();
  }
};

}  // namespace engine
