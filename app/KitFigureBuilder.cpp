/*
 * Assembles a batsman from rounded panels under one transparent frame and returns the KitFigure
 * component that holds the pieces. Positions are relative to the frame, so its scale resizes the
 * whole figure at once. Pads and bat handle get their own colours here and are not handed over;
 * the other pieces start white and are stored in the component.
 */
#include "app/KitFigureBuilder.h"

#include "app/UiFactory.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "screens/KitFigure.h"

namespace {

constexpr engine::Color32 kPads{245, 245, 240, 255};
constexpr engine::Color32 kHandle{50, 50, 55, 255};

// Pieces are drawn, never touched: the menu's buttons lie around them.
engine::Image* Piece(engine::GameObject* figure, const std::string& name, glm::vec2 at, glm::vec2 size, float corner,
                     engine::Color32 color = {255, 255, 255, 255}) {
  engine::Image* image = UiFactory::Panel(name, figure, at, size, color, corner)->GetComponent<engine::Image>();
  image->raycastTarget = false;
  return image;
}

}  // namespace

KitFigure* BuildKitFigure(engine::GameObject* parent, const std::string& name, glm::vec2 at, float scale) {
  engine::GameObject* figure = UiFactory::Panel(name, parent, at, {300.0f, 340.0f}, {0, 0, 0, 0}, 0.0f);
  // Invisible, but it would still catch touches over its whole 300 x 340 area.
  figure->GetComponent<engine::Image>()->raycastTarget = false;
  figure->transform().localScale = glm::vec3(scale, scale, 1.0f);
  auto* kit = figure->AddComponent<KitFigure>();
  // Back to front: what is drawn later covers what was drawn before.
  kit->img_Bat = Piece(figure, "Img-Bat", {92.0f, -60.0f}, {30.0f, 150.0f}, 10.0f);
  // Reaches from y 14 to 66 while the blade's top is at 15, so the two join with no gap.
  Piece(figure, "Img-Handle", {92.0f, 40.0f}, {12.0f, 52.0f}, 6.0f, kHandle);
  kit->img_Legs = {Piece(figure, "Img-Legs-L", {-22.0f, -75.0f}, {38.0f, 150.0f}, 16.0f),
                   Piece(figure, "Img-Legs-R", {22.0f, -75.0f}, {38.0f, 150.0f}, 16.0f)};
  Piece(figure, "Img-Pad-L", {-22.0f, -122.0f}, {44.0f, 58.0f}, 12.0f, kPads);
  Piece(figure, "Img-Pad-R", {22.0f, -122.0f}, {44.0f, 58.0f}, 12.0f, kPads);
  kit->img_Arms = {Piece(figure, "Img-Arm-L", {-62.0f, 35.0f}, {28.0f, 100.0f}, 14.0f),
                   Piece(figure, "Img-Arm-R", {62.0f, 35.0f}, {28.0f, 100.0f}, 14.0f)};
  // Covers the top 20 units of the legs and 2 units of each arm, hiding the joins.
  kit->img_Shirt = Piece(figure, "Img-Shirt", {0.0f, 40.0f}, {100.0f, 120.0f}, 26.0f);
  kit->img_Face = Piece(figure, "Img-Face", {0.0f, 128.0f}, {62.0f, 62.0f}, 31.0f);
  kit->img_Cap = Piece(figure, "Img-Cap", {6.0f, 154.0f}, {78.0f, 26.0f}, 13.0f);
  return kit;
}
