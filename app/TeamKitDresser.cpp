/*
 * Paints registered renderers in the kit of their side and repaints them when the team materials
 * change. Parts are registered through Add, then Start and each LateUpdate compare the materials'
 * versions with the ones last painted, and Dress does the painting on a difference.
 */
#include "app/TeamKitDresser.h"

#include "app/FigurePalette.h"

#include "ballcycle/GameManagerCustom.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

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
  // Reached only by a value outside the enum, which then gets the shirt colour.
  return side.Shirt();
}

}  // namespace

// Null renderers are dropped here, so Dress can use its entries unchecked. The pointers are not
// owned and must stay valid as long as the dresser runs. Register before Start: a part added later
// stays unpainted until a version moves or Dress is called.
void TeamKitDresser::Add(engine::MeshRenderer* renderer, Side side, Part part) {
  if (renderer != nullptr) entries_.push_back({renderer, side, part});
}

void TeamKitDresser::Add(engine::SkinnedMeshRenderer* figure, Side side) {
  if (figure != nullptr) figures_.push_back({figure, side});
}

void TeamKitDresser::Dress(const TeamMaterials& batting, const TeamMaterials& fielding) {
  // Recording the versions here means a direct call to Dress also counts as painted, and the next
  // Refresh does not repeat it.
  batting_ = batting.version;
  fielding_ = fielding.version;
  for (const Entry& e : entries_) e.renderer->color = ColourOf(e.side == Side::Batting ? batting : fielding, e.part);
  for (const Figure& f : figures_) {
    const TeamMaterials& side = f.side == Side::Batting ? batting : fielding;
    f.renderer->palette[figure::Shirt] = ColourOf(side, Part::Shirt);
    f.renderer->palette[figure::Trousers] = ColourOf(side, Part::Trousers);
    f.renderer->palette[figure::Cap] = ColourOf(side, Part::Cap);
    f.renderer->palette[figure::Skin] = ColourOf(side, Part::Face);
    f.renderer->palette[figure::Willow] = ColourOf(side, Part::Bat);  // only a batsman's mesh paints it
  }
}

void TeamKitDresser::Start() { Refresh(); }
void TeamKitDresser::LateUpdate() { Refresh(); }

// Without the team dress (a scene of actors alone) both sides keep the
// neutral look.
void TeamKitDresser::Refresh() {
  const GameManagerCustom* dress = GameManagerCustom::instance;
  if (dress == nullptr || dress->list_DressMaterials.size() < 2) {
    // Versions start at -1 and the plain materials carry 0, so the neutral look is painted once
    // and not every frame. Once something has been painted, losing the team dress leaves the
    // colours as they are.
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
  // A change on either side repaints both: with 3 and 5 painted, a batting version of 4 calls
  // Dress for all parts.
  if (batting.version != batting_ || fielding.version != fielding_) Dress(batting, fielding);
}
