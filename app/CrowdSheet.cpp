/*
 * Paints the crowd into one image from fixed tables and formulas, with no random draw, so repeated
 * runs give the same pixels. Paint goes through frames, seat rows and seats, asks Lift how high
 * each supporter stands and lets Supporter draw him; Get does this once and shares the result.
 */
#include "app/CrowdSheet.h"

#include <array>
#include <cmath>

namespace {

using engine::Color32;

constexpr std::array<Color32, 8> kShirts{{{200, 60, 50, 255}, {235, 200, 70, 255}, {60, 110, 190, 255},
                                          {240, 240, 235, 255}, {90, 160, 80, 255}, {230, 130, 50, 255},
                                          {140, 80, 160, 255}, {30, 30, 35, 255}}};
constexpr std::array<Color32, 3> kSkins{{{226, 184, 150, 255}, {190, 140, 100, 255}, {130, 90, 60, 255}}};

void Fill(engine::TextureImage& image, int x0, int y0, int w, int h, Color32 c) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) image.at(x, y) = c;
  }
}

// One supporter in the cell whose lower-left pixel is (x, y).
void Supporter(engine::TextureImage& image, int x, int y, int index, int lift) {
  const Color32 shirt = kShirts[static_cast<size_t>((index * 5 + index / 7) % kShirts.size())];
  const Color32 skin = kSkins[static_cast<size_t>((index * 3 + 1) % kSkins.size())];
  // The head's top row is base + 8, so at lift 2 it is y + 11, one under the cell's last row y +
  // 12. Columns 0 and 7 of the cell stay in seat colour too.
  const int base = y + 1 + lift;  // lift is at most 2: the head stays inside the cell
  Fill(image, x + 2, base, 4, 5, shirt);              // body
  Fill(image, x + 2, base + 6, 4, 3, skin);           // head
  Fill(image, x + 3, base + 5, 2, 1, skin);           // neck
  if (lift > 0) {
    Fill(image, x + 1, base + 5, 1, 4, shirt);        // arms up, cheering
    Fill(image, x + 6, base + 5, 1, 4, shirt);
  } else {
    Fill(image, x + 1, base + 1, 1, 3, shirt);        // arms at the sides
    Fill(image, x + 6, base + 1, 1, 3, shirt);
  }
}

}  // namespace

int CrowdSheet::Lift(int frame, int index) {
  constexpr int kFrames = kColumns * kRows;
  constexpr double kTwoPi = 6.283185307179586;
  // A full sine turn takes the 8 frames, so the sheet loops without a jump, and each seat runs one
  // frame ahead of the one to its left. The negative half is cut to 0: seat 0 has the heights 0,
  // 2, 2, 2, 0, 0, 0, 0.
  const double phase = kTwoPi * static_cast<double>(frame + index % kPerRow) / kFrames;
  return static_cast<int>(std::lround(std::max(0.0, 2.4 * std::sin(phase))));
}

engine::TextureImage CrowdSheet::Paint() {
  engine::TextureImage image(kFrameWidth * kColumns, kFrameHeight * kRows, kSeat);
  for (int frame = 0; frame < kColumns * kRows; ++frame) {
    // Frame f sits at column f % columns, row f / columns, row 0 at the bottom.
    const int fx = (frame % kColumns) * kFrameWidth, fy = (frame / kColumns) * kFrameHeight;
    for (int seatRow = 0; seatRow < kRowsOfSeats; ++seatRow) {
      for (int k = 0; k < kPerRow; ++k) {
        const int index = seatRow * kPerRow + k;
        Supporter(image, fx + k * kCellWidth, fy + seatRow * kCellHeight, index, Lift(frame, index));
      }
    }
  }
  return image;
}

std::shared_ptr<const engine::TextureImage> CrowdSheet::Get() {
  static const std::shared_ptr<const engine::TextureImage> sheet =
      std::make_shared<const engine::TextureImage>(Paint());
  return sheet;
}
