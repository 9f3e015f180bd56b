#pragma once
// UiLayout: the active UI of a world, flattened in draw order, with each
// object's placement on the reference canvas. The renderer draws it front to
// back in this order and the pointer hit test walks it from the top down, so
// what is seen on top is what takes the touch.
//
// Draw order is hierarchy order (a parent before its children, siblings in
// sibling order). A Canvas with overrideSorting lifts its subtree into the
// layer of its sortingOrder; a root Canvas sorts by its sortingOrder too.
// Lower layers draw first; within a layer the hierarchy order holds.
//
// Each object's rectangle lies in its parent's frame; the object's local
// rotation (about its pivot) and local scale then turn and scale it and its
// subtree. An object without a RectTransform is not UI: UI objects below it
// start again from the whole canvas.
#include <vector>

#include <glm/glm.hpp>

#include "engine/world/RectTransform.h"

namespace engine {

class GameObject;
class Image;
class InputField;
class Text;
class Transform;
class World;

struct UiNode {
  GameObject* object = nullptr;
  Image* image = nullptr;       // each may be null, never all three
  Text* text = nullptr;
  InputField* field = nullptr;
  glm::mat3 toCanvas{1.0f};     // the rectangle's frame to canvas units
  Rect rect;                    // in that frame
  int layer = 0;
  int sequence = 0;             // hierarchy order
};

class UiLayout {
 public:
  // Rebuilds the list; keeps its storage, so a steady UI costs no allocation.
  void Build(const World& world);
  const std::vector<UiNode>& nodes() const { return nodes_; }

  // The object of the topmost enabled raycast-target Image under the point
  // (canvas units), or nullptr.
  GameObject* Raycast(glm::vec2 canvasPoint) const;
  // Whether the node's rectangle covers the canvas point.
  static bool Covers(const UiNode& node, glm::vec2 canvasPoint);
  // The node of a field shown in this layout, or nullptr (for checking that a
  // remembered field still lives and shows).
  const UiNode* NodeOf(const InputField* field) const;

 private:
  void Visit(Transform& t, const glm::mat3& parentToCanvas, const Rect& parentRect, int layer);

  std::vector<UiNode> nodes_;
  int sequence_ = 0;
};

}  // namespace engine
