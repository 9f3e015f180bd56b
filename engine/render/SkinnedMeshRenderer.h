#pragma once
// SkinnedMeshRenderer: draws a figure's SkinnedMesh in the pose of an
// Animator with a figure (its object's own when `animator` is unset), each
// vertex painted with its slot of the palette and lit by the scene's sun.
// Without a pose the mesh is drawn as built, in its rest pose.
//
// The blob shadow falls on the ground under `shadowJoint` (the hips), so it
// runs along with the figure's root motion and its lunges. A figure whose
// bounding sphere is out of the camera's view is neither posed nor drawn.
#include <array>
#include <memory>
#include <string_view>

#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Color.h"
#include "engine/world/Component.h"

namespace engine {

class Animator;

class SkinnedMeshRenderer : public Component {
 public:
  std::string_view TypeName() const override { return "SkinnedMeshRenderer"; }

  std::shared_ptr<const SkinnedMesh> mesh;
  const Animator* animator = nullptr;
  std::array<Color32, SkinnedMesh::kSlots> palette{};
  bool castShadow = true;
  float shadowDiameter = 0.8f;  // metres
  int shadowJoint = 0;
  float boundingRadius = 2.2f;  // metres round a point a metre above the object that hold the whole figure, in any clip

  // The Animator whose pose is drawn: `animator`, else the object's own.
  const Animator* PoseSource() const;
};

}  // namespace engine
