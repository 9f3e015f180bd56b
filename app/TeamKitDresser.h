#pragma once
// TeamKitDresser: keeps the players' shirts, trousers and caps in their
// sides' colours: the batting side in the player's team, the fielding side
// in the opponent's. The teams are read from the loaded profile each frame
// and the parts recoloured only when a team changes (a string compare a
// frame, nothing allocated).
#include <string>
#include <string_view>
#include <vector>

#include "app/TeamKit.h"
#include "engine/world/Component.h"

namespace engine {
class MeshRenderer;
}

class TeamKitDresser : public engine::Component {
 public:
  enum class Side { Batting, Fielding };
  enum class Part { Shirt, Trousers, Cap };

  std::string_view TypeName() const override { return "TeamKitDresser"; }

  void Add(engine::MeshRenderer* renderer, Side side, Part part);
  // Recolours every part for these teams (what LateUpdate does on a change).
  void Dress(std::string_view battingTeam, std::string_view fieldingTeam);

  void Start() override;
  void LateUpdate() override;

 private:
  struct Entry {
    engine::MeshRenderer* renderer;
    Side side;
    Part part;
  };
  void Refresh();

  std::vector<Entry> entries_;
  std::string batting_, fielding_;
  bool dressed_ = false;
};
