#pragma once
// FigureBuilder: the low-poly people of the match and the striker's wicket,
// built in code on FigureRig's skeletons: a rigid part per bone (head with
// cap or helmet, torso, upper and lower arms, hands or gloves, thighs, shins
// with pads, shoes), each painted with a FigurePalette slot so one mesh
// serves every team. One mesh per kind, shared by every figure of it.
//
// How a figure is built is kept apart from what colours it wears: the kit
// (TeamKitDresser) changes only the palette.
#include <memory>
#include <string_view>

#include "app/FigurePalette.h"

namespace engine {
struct SkinnedMesh;
}

class FigureBuilder {
 public:
  enum class Kind { Batsman, Bowler, Fielder, Keeper, Umpire, Wicket };

  static std::shared_ptr<const engine::SkinnedMesh> Mesh(Kind kind);
  // The figure an animator controller of that name poses.
  static Kind ForController(std::string_view controller);
  // The colours of a figure of that kind before any kit is put on.
  static figure::Palette Palette(Kind kind);
};
