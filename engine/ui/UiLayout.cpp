/*
 * Flattens a world's active UI into a list of nodes in draw order and answers hit tests on it.
 * Build sends each root through Visit, which hands the frame, parent rectangle, layer and clip
 * down the tree; it then sorts the nodes and looks for the topmost image that hides all beneath
 * it. Raycast walks the same list backwards. Nodes hold plain pointers, so the list must be
 * rebuilt before use once an object or component in it is gone.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

namespace engine {
namespace {

const Rect kCanvas{0.0f, 0.0f, RectTransform::kReferenceWidth, RectTransform::kReferenceHeight};

glm::mat3 Translation(glm::vec2 d) {
  glm::mat3 m(1.0f);
  // glm indexes matrices by column, so m[2] is the column that holds the offset.
  m[2] = glm::vec3(d, 1.0f);
  return m;
}

// The object's own turn and scale about its pivot. The rotation's projection
// on the canvas plane is used whole, so a tilt about X or Y foreshortens.
glm::mat3 PivotTransform(const Transform& t, glm::vec2 pivot) {
  const glm::mat3 r = glm::mat3_cast(*t.localRotation);
  glm::mat3 turn(1.0f);
  // Dropping z flattens the turned axis onto the canvas: 60 degrees about Y makes r[0][0] 0.5, so
  // the rectangle shows at half its width.
  turn[0] = glm::vec3(r[0][0] * t.localScale->x, r[0][1] * t.localScale->x, 0.0f);
  turn[1] = glm::vec3(r[1][0] * t.localScale->y, r[1][1] * t.localScale->y, 0.0f);
  // Applied right to left: the pivot goes to the origin, the turn and scale act there, and the
  // pivot returns to its place.
  return Translation(pivot) * turn * Translation(-pivot);
}

}  // namespace

void UiLayout::Build(const World& world) {
  nodes_.clear();
  sequence_ = 0;
  for (Transform* root : world.roots()) Visit(*root, glm::mat3(1.0f), kCanvas, 0, nullptr);
  // std::sort does not keep the order of equal items, so ties within a layer are settled by
  // sequence, which is unique to each node.
  std::sort(nodes_.begin(), nodes_.end(), [](const UiNode& a, const UiNode& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.sequence < b.sequence;
  });
  firstShown_ = 0;
  covered_ = false;
  // Searched from the top down, so the first hit hides the most nodes.
  for (std::size_t i = nodes_.size(); i-- > 0;) {
    if (CoversCanvas(nodes_[i])) {
      firstShown_ = i;
      covered_ = true;
      break;
    }
  }
}

// A plain opaque rectangle, whole, unturned and unclipped, over all the
// canvas: nothing before it can be seen.
bool UiLayout::CoversCanvas(const UiNode& node) {
  const Image* image = node.image;
  if (image == nullptr || !image->enabled() || image->color.a != 255 || node.clipped) return false;
  if (image->fillAmount < 1.0f || image->hole > 0.0f || image->cornerRadius > 0.0f) return false;
  const glm::mat3& m = node.toCanvas;
  // Without turn, shear or mirroring, the two corners below are the rectangle's true low and high
  // ends; otherwise they would not bound it.
  if (m[0][1] != 0.0f || m[1][0] != 0.0f || m[0][0] <= 0.0f || m[1][1] <= 0.0f) return false;
  const glm::vec2 low(m * glm::vec3(node.rect.x, node.rect.y, 1.0f));
  const glm::vec2 high(m * glm::vec3(node.rect.x + node.rect.width, node.rect.y + node.rect.height, 1.0f));
  return low.x <= 0.0f && low.y <= 0.0f && high.x >= kCanvas.width && high.y >= kCanvas.height;
}

void UiLayout::Visit(Transform& t, const glm::mat3& parentToCanvas, const Rect& parentRect, int layer,
                     const Rect* clip) {
  GameObject& object = t.gameObject();
  if (object.destroyed() || !object.activeSelf()) return;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (rt == nullptr) {
    // Layer and clip start afresh too, so a Canvas or scroll view above this object has no effect
    // on the UI below it.
    for (Transform* child : t.children()) Visit(*child, glm::mat3(1.0f), kCanvas, 0, nullptr);
    return;
  }
  const Rect rect = rt->rectInParent(parentRect);
  const glm::vec2 pivot{rect.x + rt->pivot.x * rect.width, rect.y + rect.height * rt->pivot.y};
  // The parent's matrix stands on the left, so the object's own turn and scale apply first and
  // those of its ancestors after.
  const glm::mat3 toCanvas = parentToCanvas * PivotTransform(t, pivot);
  // A UI object below a plain object counts as a root as well, so its Canvas sorts without
  // overrideSorting.
  const bool isRoot = t.parent() == nullptr || t.parent()->gameObject().GetComponent<RectTransform>() == nullptr;
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && (canvas->overrideSorting || isRoot)) {
    layer = canvas->sortingOrder;
  }
  UiNode node;
  node.image = object.GetComponent<Image>();
  node.text = object.GetComponent<Text>();
  node.field = object.GetComponent<InputField>();
  if (node.image != nullptr || node.text != nullptr || node.field != nullptr) {
    node.object = &object;
    node.toCanvas = toCanvas;
    node.rect = rect;
    node.layer = layer;
    // Numbered before the children are visited, so a parent draws beneath them when they share its
    // layer.
    node.sequence = sequence_++;
    node.clipped = clip != nullptr;
    if (clip != nullptr) node.clip = *clip;
    nodes_.push_back(node);
  }
  const ScrollRect* scroll = object.GetComponent<ScrollRect>();
  if (scroll != nullptr && (!scroll->enabled() || scroll->content == nullptr)) scroll = nullptr;
  Rect view;
  if (scroll != nullptr) view = ViewportOf(*scroll, *rt, rect, toCanvas, clip);
  for (Transform* child : t.children()) {
    // Only the content gets the new viewport; its siblings keep the outer clip. The pointer to
    // `view` is good for the recursion only, which is why nodes copy the clip.
    const bool isContent = scroll != nullptr && child == &scroll->content->transform();
    Visit(*child, toCanvas, rect, layer, isContent ? &view : clip);
  }
}

// The scroll view's viewport on the canvas (the bounds of its rectangle as
// drawn), within any clip already in force.
Rect UiLayout::ViewportOf(const ScrollRect& scroll, const RectTransform& own, const Rect& ownRect,
                          const glm::mat3& toCanvas, const Rect* clip) {
  const RectTransform* view = scroll.viewport != nullptr ? scroll.viewport : &own;
  const Rect local = view == &own ? ownRect : view->rectInParent(ownRect);
  // Starts inside out so that the first corner sets both ends. All four corners are needed, as a
  // turn can put any of them outermost.
  glm::vec2 low(1e9f), high(-1e9f);
  for (const glm::vec2 corner : {glm::vec2(local.x, local.y), glm::vec2(local.x + local.width, local.y),
                                 glm::vec2(local.x, local.y + local.height),
                                 glm::vec2(local.x + local.width, local.y + local.height)}) {
    const glm::vec2 p(toCanvas * glm::vec3(corner, 1.0f));
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  if (clip != nullptr) {
    low = glm::max(low, glm::vec2(clip->x, clip->y));
    high = glm::min(high, glm::vec2(clip->x + clip->width, clip->y + clip->height));
  }
  // A viewport wholly outside the outer clip leaves high below low; raising it gives a size of 0,
  // not a negative one.
  high = glm::max(high, low);
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

bool UiLayout::Covers(const UiNode& node, glm::vec2 canvasPoint) {
  // A rectangle scaled to nothing (a panel growing in) covers no point.
  if (std::abs(glm::determinant(node.toCanvas)) < 1e-8f) return false;
  // Taking the point back into the rectangle's own frame tests a turned rectangle by its real
  // shape, not its bounds.
  const glm::vec3 local = glm::inverse(node.toCanvas) * glm::vec3(canvasPoint, 1.0f);
  return node.rect.Contains({local.x, local.y});
}

GameObject* UiLayout::Raycast(glm::vec2 canvasPoint) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const Image* image = it->image;
    // Nodes without an Image, such as plain labels, let the touch through to what lies beneath.
    if (image == nullptr || !image->raycastTarget || !image->enabled()) continue;
    if (it->clipped && !it->clip.Contains(canvasPoint)) continue;
    if (Covers(*it, canvasPoint)) return it->object;
  }
  return nullptr;
}

// Compares addresses without reading through `field`; the answer is as fresh as the last Build.
const UiNode* UiLayout::NodeOf(const InputField* field) const {
  if (field == nullptr) return nullptr;
  for (const UiNode& node : nodes_) {
    if (node.field == field) return &node;
  }
  return nullptr;
}

}  // namespace engine
