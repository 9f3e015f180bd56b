#pragma once
// TeamKitDresser: keeps the players' kit in what their sides wear: the
// batting side in the player's side's materials, the fielding side in the
// opponent's (GameManagerCustom's team dress: the teams of the match, the
// kit bought). It looks at the materials' versions each frame and repaints
// the parts only when one moved (two int compares a frame, nothing
// allocated). How a figure is built is the scene dressing's; this only says
// which colour each registered part wears. A figure (SkinnedMeshRenderer)
// wears its side's materials in its palette's shirt, trousers, cap, skin and
// (a batsman's) willow slots.
#include <string_view>
#include <vector>

#include "ballcycle/TeamMaterials.h"
#include "engine/world/Component.h"

namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

class TeamKitDresser : public engine::Component {
 public:
  enum class Side { Batting, Fielding };
  enum class Part { Shirt, Trousers, Cap, Bat, Face };

  std::string_view TypeName() const override { return "TeamKitDresser"; }

  void Add(engine::MeshRenderer* renderer, Side side, Part part);
  void Add(engine::SkinnedMeshRenderer* figure, Side side);
  // Paints every part in these materials (what LateUpdate does on a change).
  void Dress(const TeamMaterials& batting, const TeamMaterials& fielding);

  void Start() override;
  void LateUpdate() override;

 private:
  struct Entry {
    engine::MeshRenderer* renderer;
    Side side;
    Part part;
  };
  struct Figure {
    engine::SkinnedMeshRenderer* renderer;
    Side side;
  };
  void Refresh();

  std::vector<Entry> entries_;
  std::vector<Figure> figures_;
  int batting_ = -1, fielding_ = -1;  // the versions painted
};
