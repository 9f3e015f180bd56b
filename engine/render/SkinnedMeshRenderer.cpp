/*
 * Picks the Animator that poses the figure, looking on its object only when none is set.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/anim/Animator.h"
#include "engine/world/GameObject.h"

namespace engine {

const Animator* SkinnedMeshRenderer::PoseSource() const {
  return animator != nullptr ? animator : gameObject().GetComponent<Animator>();
}

}  // namespace engine
