#pragma once
// CrowdSheet: the crowd stands' sprite sheet, painted in code at start.
// kColumns x kRows frames, each a terrace of seated supporters in rows; from
// frame to frame each one rises, lifts his arms and sits again a little
// after his neighbour, so a playing sheet sends a wave along the stand.
// Every frame keeps a one-pixel border of seat colour, so filtering never
// bleeds the next frame in.
#include <memory>

#include "engine/render/TextureImage.h"

class CrowdSheet {
 public:
  static constexpr int kColumns = 4, kRows = 2;
  static constexpr int kCellWidth = 8, kCellHeight = 13;   // one supporter, in pixels
  static constexpr int kPerRow = 16, kRowsOfSeats = 3;     // supporters in a frame
  static constexpr int kFrameWidth = kCellWidth * kPerRow;
  static constexpr int kFrameHeight = kCellHeight * kRowsOfSeats;
  static constexpr engine::Color32 kSeat{58, 64, 78, 255};

  // The same sheet every run; made once and shared by every stand.
  static std::shared_ptr<const engine::TextureImage> Get();
  static engine::TextureImage Paint();
  // How high (pixels) supporter `index` stands in `frame`; 0 is seated.
  static int Lift(int frame, int index);
};
