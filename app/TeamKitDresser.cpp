#include "app/TeamKitDresser.h"

#include "ballcycle/GameManagerCustom.h"
#include "engine/render/MeshRenderer.h"

namespace {

engine::Color32 ColourOf(const TeamMaterials& side, TeamKitDresser::Part part) {
  using Part = TeamKitDresser::Part;
  switch (part) {
    case Part::Shirt: return side.Shirt();
    case Part::Trousers: return side.Track();
    case Part::Cap: return side.mat_Assesories;
    case Part::Bat: return side.mat_Bat;
    case Part::Face: return side.mat_Face;
  }
  return side.Shirt();
}

}  // namespace

void TeamKitDresser::Add(engine::MeshRenderer* renderer, Side side, Part part) {
  if (renderer != nullptr) entries_.push_back({renderer, side, part});
}

void TeamKitDresser::Dress(const TeamMaterials& batting, const TeamMaterials& fielding) {
  batting_ = batting.version;
  fielding_ = fielding.version;
  for (const Entry& e : entries_) e.renderer->color = ColourOf(e.side == Side::Batting ? batting : fielding, e.part);
}

void TeamKitDresser::Start() { Refresh(); }
void TeamKitDresser::LateUpdate() { Refresh(); }

// Without the team dress (a scene of actors alone) both sides keep the
// neutral look.
void TeamKitDresser::Refresh() {
  const GameManagerCustom* dress = GameManagerCustom::instance;
  if (dress == nullptr || dress->list_DressMaterials.size() < 2) {
    if (batting_ < 0) {
      const TeamTexturing neutral = TeamTexturing::Neutral();
      TeamMaterials plain{"", neutral.texture_Assesories, neutral.texture_Body, neutral.texture_Dress,
                          neutral.texture_Dress, neutral.texture_Face, neutral.texture_Bat, 0};
      Dress(plain, plain);
    }
    return;
  }
  const TeamMaterials& batting = dress->list_DressMaterials[0];
  const TeamMaterials& fielding = dress->list_DressMaterials[1];
  if (batting.version != batting_ || fielding.version != fielding_) Dress(batting, fielding);
}
