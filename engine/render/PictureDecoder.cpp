/*
 * Turns PNG or JPEG bytes into an RGBA TextureImage, going from cheap checks to costly ones: byte
 * count, header dimensions, then the full unpacking. A failure at any step fills `error` and
 * returns null.
 */
#include "engine/render/PictureDecoder.h"

// Private to this file, so the test programs may carry their own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {

std::shared_ptr<const TextureImage> PictureDecoder::Decode(std::string_view bytes, std::string& error) {
  if (bytes.empty()) {
    error = "the picture is empty";
    return nullptr;
  }
  if (bytes.size() > kMaxBytes) {
    error = "the picture is larger than " + std::to_string(kMaxBytes / 1024) + " KB";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // Cannot overflow: kMaxBytes, 1048576, is far below the largest int.
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
            std::to_string(kMaxSide) + " a side";
    return nullptr;
  }
  // The 4 asks for RGBA whatever the file holds, which the four-byte steps of the copy below rely
  // on.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (pixels == nullptr) {
    error = std::string("the picture cannot be read: ") + stbi_failure_reason();
    return nullptr;
  }
  auto image = std::make_shared<TextureImage>(width, height, Color32{});
  for (int y = 0; y < height; ++y) {  // rows from the bottom up, as GL reads them
    // The decoder's rows start at the top: with height 3, y = 0 copies row 2.
    const stbi_uc* row = pixels + static_cast<size_t>(height - 1 - y) * width * 4;
    for (int x = 0; x < width; ++x) {
      image->at(x, y) = Color32{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
  }
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine
