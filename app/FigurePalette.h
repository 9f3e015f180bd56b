#pragma once
// FigurePalette: the colour slots a figure's mesh is painted with, and the
// colours a figure wears before its side's kit is put on. The kit
// (TeamKitDresser) recolours Shirt, Trousers and Cap; the rest are the
// same for every side.
#include <array>

#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Color.h"

namespace figure {

enum Slot : int { Skin, Shirt, Trousers, Cap, Pads, Gloves, Shoes, Willow, Grip, Grille };
static_assert(Grille < engine::SkinnedMesh::kSlots, "the renderer's palette must hold every slot");

using Palette = std::array<engine::Color32, engine::SkinnedMesh::kSlots>;

inline Palette DefaultPalette() {
  Palette p{};
  p[Skin] = {196, 150, 112, 255};
  p[Shirt] = {235, 235, 230, 255};
  p[Trousers] = {235, 235, 230, 255};
  p[Cap] = {60, 60, 60, 255};
  p[Pads] = {240, 240, 236, 255};
  p[Gloves] = {236, 236, 232, 255};
  p[Shoes] = {250, 250, 250, 255};
  p[Willow] = {226, 198, 140, 255};
  p[Grip] = {40, 40, 46, 255};
  p[Grille] = {70, 72, 78, 255};
  return p;
}

}  // namespace figure
