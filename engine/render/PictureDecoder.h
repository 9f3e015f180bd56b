#pragma once
// PictureDecoder: a small picture downloaded from outside (PNG or JPEG) made
// into a TextureImage, checked before it is trusted: the size is read from
// the header first, so an oversized picture (or a forged header claiming
// one) is refused before a single pixel is unpacked.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/TextureImage.h"

namespace engine {

class PictureDecoder {
 public:
  static constexpr size_t kMaxBytes = 1024 * 1024;
  static constexpr int kMaxSide = 512;

  // null, with `error` saying why, when the bytes are not a picture or too large.
  static std::shared_ptr<const TextureImage> Decode(std::string_view bytes, std::string& error);
};

}  // namespace engine
