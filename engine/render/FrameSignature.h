#pragma once
// FrameSignature: a cheap fingerprint of the picture a frame would show: the
// framebuffer's size, the UI draw list as UiRenderer draws it (every shown
// node's placement and clip, its image, text or field, and which field has
// the caret) and, when the UI leaves it visible, the 3D scene as
// SceneRenderer draws it (the camera's view and projection, every active
// mesh with its look and its world transform, every figure with its kit and
// the moment of its animator's pose, and every trail's points).
//
// Two frames with the same signature would draw the same pixels, so the
// window loop keeps the last picture on screen instead of drawing it again:
// a menu that sits still costs no drawing at all. Whatever the renderers
// learn to draw from new state must enter the signature too, or a change of
// that state alone would not be seen.
#include <cstdint>

namespace engine {

class InputField;
class UiLayout;
class World;

class FrameSignature {
 public:
  static std::uint64_t Of(const UiLayout& layout, const World& world, int pixelWidth, int pixelHeight,
                          const InputField* focused);
};

}  // namespace engine
