/*
 * Turns the live power bar, team materials and menu batsmen into JSON. Powers and Dress look the
 * objects up afresh on each call and pass them to small helpers; pieces that aren't there become
 * empty values, null or absent keys instead of an error.
 */
#include "app/EconomyState.h"

#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/PowerBar.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/KitFigure.h"

using json = nlohmann::json;

namespace {

// Asks whether the object is on together with its parents, unlike the activeSelf tests in Power,
// which report an object's own switch even while the whole bar is hidden.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

json Rgb(engine::Color32 c) { return json::array({c.r, c.g, c.b}); }

json Power(const GamePlayPowerUI& power, int id) {
  const engine::Button* button = power.button_PowerUI_GamePlay;
  // The badge is the parent object of the count text, so it is reported as off when the text or
  // its parent is missing.
  const engine::GameObject* badge =
      power.text_PowerCount != nullptr && power.text_PowerCount->transform().parent() != nullptr
          ? &power.text_PowerCount->transform().parent()->gameObject()
          : nullptr;
  // id is the power's place in the list, counted from 1, while position is its button's present
  // place among its siblings, or -1 without a button; the two can differ.
  return json{{"id", id},
              {"name", power.powerName},
              {"position", button != nullptr ? button->transform().GetSiblingIndex() : -1},
              {"interactable", button != nullptr && button->interactable},
              {"count", power.text_PowerCount != nullptr ? power.text_PowerCount->text : std::string()},
              {"badge", badge != nullptr && badge->activeSelf()},
              {"locked", power.obj_PowerLock != nullptr && power.obj_PowerLock->activeSelf()},
              {"inUse", power.obj_Power_InUseDiscription != nullptr && power.obj_Power_InUseDiscription->activeSelf()}};
}

json Side(const TeamMaterials& side) {
  return json{{"TeamSide", side.TeamSide},         {"shirt", Rgb(side.Shirt())},
              {"track", Rgb(side.Track())},        {"accessories", Rgb(side.mat_Assesories)},
              {"bat", Rgb(side.mat_Bat)},          {"body", Rgb(side.mat_Body)},
              {"face", Rgb(side.mat_Face)},        {"version", side.version}};
}

json Figure(const KitFigure& figure) {
  // An image that isn't set gives null, not a colour. The legs are read from the first image
  // alone.
  const auto colour = [](const engine::Image* image) { return image != nullptr ? Rgb(image->color) : json(); };
  return json{{"shirt", colour(figure.img_Shirt)},
              {"track", colour(figure.img_Legs.empty() ? nullptr : figure.img_Legs.front())},
              {"cap", colour(figure.img_Cap)},
              {"bat", colour(figure.img_Bat)}};
}

}  // namespace

json EconomyState::Powers() {
  const GameManagerCustom* staging = GameManagerCustom::instance;
  const PowerBar* bar = staging != nullptr ? staging->script_PowerBar : nullptr;
  // Without a staging object or a bar the answer is {}, so a reader has to test for "shown" before
  // using it.
  if (bar == nullptr) return json::object();
  json powers = json::array();
  for (size_t i = 0; i < bar->list_PowerUI_GamePlay.size(); ++i) {
    powers.push_back(Power(bar->list_PowerUI_GamePlay[i], static_cast<int>(i) + 1));
  }
  return json{{"shown", Shown(bar->Bar())},
              {"usedThisBall", bar->usedThisBall()},
              {"inUseEffect", Shown(bar->obj_PowerInUseEffect)},
              {"superShotEffect", Shown(bar->vfx_SuperShotPowerEffect)},
              {"powers", std::move(powers)}};
}

json EconomyState::Dress() {
  json out = json::object();
  if (const GameManagerCustom* staging = GameManagerCustom::instance; staging != nullptr) {
    json sides = json::array();
    for (const TeamMaterials& side : staging->list_DressMaterials) sides.push_back(Side(side));
    out["materials"] = std::move(sides);
  }
  json figures = json::object();
  for (const char* path : {"Canvas/MainBG/Img-Batsman", "Canvas/ShopScreen/Img-Batsman"}) {
    const engine::GameObject* object = engine::world().Find(path);
    // A batsman that can't be found, or has no KitFigure, leaves its path out. "figures" itself is
    // present in any case, while "materials" is missing without a staging object.
    if (const KitFigure* figure = object != nullptr ? object->GetComponent<KitFigure>() : nullptr) {
      figures[path] = Figure(*figure);
    }
  }
  out["figures"] = std::move(figures);
  return out;
}
