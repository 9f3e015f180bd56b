#pragma once
// FigureDresser: gives every actor whose animator poses a figure its look,
// a SkinnedMeshRenderer of the kind its controller names (FigureBuilder),
// and puts the players' figures in their side's kit: the batsmen, the
// celebrating and the demonstration batsman bat, the bowler, keeper and
// fielders field; the umpire keeps his own dress.
//
// The actors are found by walking the tree under the given root, inactive
// ones included, so a figure shown only later (the celebrating batsman) is
// dressed like the rest.
namespace engine {
class GameObject;
}
class TeamKitDresser;

class FigureDresser {
 public:
  // Dresses the figures under `root`; returns how many.
  static int Dress(engine::GameObject& root, TeamKitDresser& kit);
};
