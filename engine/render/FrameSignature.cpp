/*
 * Feeds what a frame would show into one running 64-bit hash. The size goes first, then the scene,
 * from the camera down through the active objects and their children, and last the shown UI nodes.
 * The hash depends on order, so two nodes that swap places change the result. Meshes, textures and
 * pictures enter by address, which is cheap but tells nothing of their content.
 */
#include "engine/render/FrameSignature.h"

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace engine {
namespace {

// FNV-1a over the bytes of what is drawn; no allocation, a few nanoseconds a node.
class Hash {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
  }
  template <class T>
  void Add(const T& value) {
    // Raw bytes are hashed, so a type that owns memory is refused: its bytes would hold a pointer
    // and not the content. Equal values with different bytes, such as 0.0 and -0.0, hash apart,
    // which costs only a needless redraw.
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&value, sizeof(value));
  }
  void Add(const std::string& text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    Add(text.size());
    Bytes(text.data(), text.size());
  }
  void Add(const Rect& r) {
    Add(r.x);
    Add(r.y);
    Add(r.width);
    Add(r.height);
  }
  void Add(Color32 c) {
    const std::uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    Bytes(rgba, sizeof(rgba));
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

void AddImage(Hash& h, const Image& image) {
  h.Add(image.enabled());
  h.Add(image.color);
  h.Add(image.sprite);
  h.Add(image.fillAmount);
  h.Add(image.cornerRadius);
  h.Add(image.fillMethod);
  h.Add(image.fillOrigin);
  h.Add(image.fillClockwise);
  h.Add(image.hole);
  h.Add(reinterpret_cast<std::uintptr_t>(image.picture.get()));  // a picture's pixels never change once made
}

void AddText(Hash& h, const Text& text) {
  h.Add(text.enabled());
  h.Add(text.text);
  h.Add(text.fontSize);
  h.Add(text.color);
  h.Add(text.alignment);
  h.Add(text.bold);
}

void AddUi(Hash& h, const UiLayout& layout, const InputField* focused) {
  const auto& nodes = layout.nodes();
  // Nodes before firstShown() are left out. With 10 nodes and firstShown() at 4, the count is 6
  // and the loop runs from 4 to 9.
  h.Add(nodes.size() - layout.firstShown());
  for (std::size_t i = layout.firstShown(); i < nodes.size(); ++i) {
    const UiNode& node = nodes[i];
    h.Add(node.toCanvas);
    h.Add(node.rect);
    h.Add(node.clipped);
    // The clip counts only where it applies, so a leftover rectangle in an unclipped node causes
    // no redraw.
    if (node.clipped) h.Add(node.clip);
    if (node.image != nullptr) AddImage(h, *node.image);
    if (node.text != nullptr) AddText(h, *node.text);
    if (node.field != nullptr) {
      h.Add(node.field->text);
      // Moving the focus changes where the caret shows even when no text changes.
      h.Add(node.field == focused);
    }
  }
}

// A figure's look and the moment of its pose: the same moment of the same
// clips gives the same pose (the pose itself is worked out only if drawn).
void AddFigure(Hash& h, const Transform& t, const SkinnedMeshRenderer& figure) {
  h.Add(t.localToWorldMatrix());
  h.Add(figure.mesh.get());
  for (Color32 c : figure.palette) h.Add(c);
  h.Add(figure.castShadow);
  h.Add(figure.shadowDiameter);
  const Animator* animator = figure.PoseSource();
  // Null goes in for a figure without an animator, so gaining or losing one changes the hash.
  h.Add(animator != nullptr ? animator->clips() : nullptr);
  if (animator == nullptr) return;
  const FigurePose::Moment m = animator->poseMoment();
  h.Add(m.state);
  h.Add(m.time);
  h.Add(m.pass);
  h.Add(m.clock);
}

// A trail of a ball that stands still draws nothing: only one that shows counts.
void AddTrail(Hash& h, const TrailRenderer& trail) {
  bool shows = false;
  // Looks for one point that differs from the first. With fewer than two points, or all of them
  // equal, nothing is added, so ages that go on changing do not force redraws.
  for (int i = 1; i < trail.count() && !shows; ++i) shows = trail.Point(i) != trail.Point(0);
  if (!shows) return;
  h.Add(trail.count());
  h.Add(trail.color);
  h.Add(trail.width);
  for (int i = 0; i < trail.count(); ++i) {
    h.Add(trail.Point(i));
    h.Add(trail.Age(i));
  }
}

void AddTree(Hash& h, const Transform& t) {
  const GameObject& object = t.gameObject();
  // Returning here skips the children too, so one inactive parent leaves out its whole subtree.
  if (!object.activeSelf() || object.destroyed()) return;
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (const auto* figure = dynamic_cast<const SkinnedMeshRenderer*>(component.get())) AddFigure(h, t, *figure);
    if (const auto* trail = dynamic_cast<const TrailRenderer*>(component.get())) AddTrail(h, *trail);
    const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get());
    if (mesh == nullptr) continue;
    h.Add(t.localToWorldMatrix());
    h.Add(mesh->minPixels);
    h.Add(mesh->kind);
    h.Add(mesh->size);
    h.Add(mesh->color);
    h.Add(mesh->stripes);
    h.Add(mesh->castShadow);
    h.Add(mesh->unlit);
    h.Add(mesh->texture.get());
    h.Add(mesh->textureScale);
    h.Add(mesh->textureOffset);
  }
  for (const Transform* child : t.children()) AddTree(h, *child);
}

void AddScene(Hash& h, const World& world, int pixelWidth, int pixelHeight) {
  // The flag tells a world without a camera from one with it; without one, no object is walked.
  const Camera* camera = SceneRenderer::FindCamera(world);
  h.Add(camera != nullptr);
  if (camera == nullptr) return;
  CanvasViewport viewport;
  viewport.Fit(pixelWidth, pixelHeight);
  // The aspect is that of the fitted viewport, not of the raw framebuffer, and the height is kept
  // at 1 or more to avoid dividing by zero.
  const float aspect = static_cast<float>(viewport.width()) / static_cast<float>(std::max(viewport.height(), 1));
  h.Add(camera->ViewProjection(aspect));
  for (const Transform* root : world.roots()) AddTree(h, *root);
}

}  // namespace

std::uint64_t FrameSignature::Of(const UiLayout& layout, const World& world, int pixelWidth, int pixelHeight,
                                 const InputField* focused) {
  Hash h;
  h.Add(pixelWidth);
  h.Add(pixelHeight);
  // The flag itself goes in, so covering or uncovering the scene changes the hash. While the UI
  // covers the canvas, the scene may move without causing a redraw.
  h.Add(layout.coversCanvas());
  if (!layout.coversCanvas()) AddScene(h, world, pixelWidth, pixelHeight);
  AddUi(h, layout, focused);
  return h.value();
}

}  // namespace engine
