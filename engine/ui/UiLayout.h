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
//
// The content of a ScrollRect, and all below it, is clipped to the scroll
// view's viewport (nested views clip to the overlap of theirs).
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/world/RectTransform.h"

namespace engine {

class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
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
  bool clipped = false;         // inside a scroll view: drawn and touched only within `clip`
  Rect clip;                    // on the canvas
};

class UiLayout {
 public:
  // Rebuilds the list; keeps its storage, so a steady UI costs no allocation.
  void Build(const World& world);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // The first node that shows: everything drawn before an opaque image
  // covering the whole canvas is hidden by it (0 when nothing covers it).
  std::size_t firstShown() const { return firstShown_; }
  // Whether such an image hides whatever would be drawn behind the UI.
  bool coversCanvas() const { return covered_; }

  // The object of the topmost enabled raycast-target Image under the point
  // (canvas units), or nullptr.
  GameObject* Raycast(glm::vec2 canvasPoint) const;
  // Whether the node's rectangle covers the canvas point.
  static bool Covers(const UiNode& node, glm::vec2 canvasPoint);
  // The node of a field shown in this layout, or nullptr (for checking that a
  // remembered field still lives and shows).
  const UiNode* NodeOf(const InputField* field) const;

 private:
  void Visit(Transform& t, const glm::mat3& parentToCanvas, const Rect& parentRect, int layer, const Rect* clip);

  static Rect ViewportOf(const ScrollRect& scroll, const RectTransform& own, const Rect& ownRect,
                         const glm::mat3& toCanvas, const Rect* clip);

  static bool CoversCanvas(const UiNode& node);

  std::vector<UiNode> nodes_;
  int sequence_ = 0;
  std::size_t firstShown_ = 0;
  bool covered_ = false;
};

}  // namespace engine
