/*
 * Walks the tree from the root, each parent before its children, and gives an object with an
 * animator, skeleton and controller one renderer holding the mesh and palette of its kind. Figures
 * that bat or field are then handed to the kit. Objects that already have such a renderer are
 * skipped and not counted, so a repeated walk dresses only newcomers.
 */
#include "app/FigureDresser.h"

#include <optional>
#include <string_view>

#include "app/FigureBuilder.h"
#include "app/TeamKitDresser.h"
#include "engine/anim/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/world/GameObject.h"

namespace {

using Kind = FigureBuilder::Kind;
using Side = TeamKitDresser::Side;

std::optional<Side> SideOf(Kind kind) {
  switch (kind) {
    case Kind::Batsman: return Side::Batting;
    case Kind::Bowler:
    case Kind::Fielder:
    case Kind::Keeper: return Side::Fielding;
    case Kind::Umpire:
    case Kind::Wicket: break;
  }
  return std::nullopt;
}

bool DressOne(engine::GameObject& actor, TeamKitDresser& kit) {
  const auto* animator = actor.GetComponent<engine::Animator>();
  if (animator == nullptr || animator->skeleton() == nullptr || animator->controller() == nullptr) return false;
  if (actor.GetComponent<engine::SkinnedMeshRenderer>() != nullptr) return false;  // dressed already
  const Kind kind = FigureBuilder::ForController(animator->controller()->name);
  auto* figure = actor.AddComponent<engine::SkinnedMeshRenderer>();
  figure->mesh = FigureBuilder::Mesh(kind);
  figure->palette = FigureBuilder::Palette(kind);
  figure->castShadow = kind != Kind::Wicket;
  // The kit comes after the base palette, since assigning that palette later would wipe out any
  // team colours already put on.
  if (const auto side = SideOf(kind)) kit.Add(figure, *side);
  return true;
}

int DressTree(engine::GameObject& object, TeamKitDresser& kit) {
  int dressed = DressOne(object, kit) ? 1 : 0;
  for (engine::Transform* child : object.transform().children()) dressed += DressTree(child->gameObject(), kit);
  return dressed;
}

}  // namespace

int FigureDresser::Dress(engine::GameObject& root, TeamKitDresser& kit) { return DressTree(root, kit); }
