// GameState: the challenge being played and the tutorial, as the driver
// reports them.
#include "app/GameState.h"

#include <string>

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"

using json = nlohmann::json;

namespace {

// Every active object that draws above the others on a layer of its own:
// its path and its rectangle on the canvas (x, y, width, height; y up).
void CollectLifted(engine::Transform& t, json& out) {
  engine::GameObject& object = t.gameObject();
  // Returning here skips the whole subtree. As the walk starts at the roots, the object's own flag
  // is enough: an inactive parent has already stopped it.
  if (object.destroyed() || !object.activeSelf()) return;
  // A canvas that does not override sorting is not listed, but its children are still searched.
  if (const auto* layer = object.GetComponent<engine::Canvas>(); layer != nullptr && layer->overrideSorting) {
    json entry{{"path", t.Path()}};
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
      const engine::Rect r = rect->canvasRect();
      entry["rect"] = json::array({r.x, r.y, r.width, r.height});
    }
    out.push_back(std::move(entry));
  }
  for (engine::Transform* child : t.children()) CollectLifted(*child, out);
}

// A null parent is allowed, so lookups can be nested and a missing step simply gives null at the
// end.
engine::GameObject* Child(engine::GameObject* parent, const char* path) {
  engine::Transform* found = parent != nullptr ? parent->transform().Find(path) : nullptr;
  return found != nullptr ? &found->gameObject() : nullptr;
}

bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

}  // namespace

json GameState::Challenge(const UserProfile& p) {
  json out{{"CurrentChallengeLevel", p.CurrentChallengeLevel},
           {"IsChallengeComplete", p.IsChallengeComplete},
           {"Challenge_CurrentRuns", p.Challenge_CurrentRuns},
           {"Challenge_FourCount", p.Challenge_FourCount},
           {"Challenge_SixCount", p.Challenge_SixCount},
           {"Challenge_ConsecutiveSix", p.Challenge_ConsecutiveSix}};
  // The ladder lists every challenge in its stored order, not only the current one.
  json ladder = json::array();
  for (const ChallengeData& c : UserProfile::ChallengeDetails()) {
    ladder.push_back({{"LevelNo", c.LevelNo}, {"IsCompleted", c.IsCompleted}, {"Challenge", c.Challenge},
                      {"isPlayable", c.isPlayable}});
  }
  out["ladder"] = std::move(ladder);
  return out;
}

// The overlay, the hand (its fingertip on the canvas, y up, and its turn),
// the caption, and which controls are lifted above the overlay.
json GameState::Tutorial() {
  const UIManager* ui = UIManager::Instance;
  if (ui == nullptr || ui->TutorialPanel == nullptr) return json::object();
  engine::GameObject* panel = ui->TutorialPanel;
  json out{{"shown", Shown(panel)},
           {"TutorialPopupMode", ui->TutorialPopupMode},
           {"isButtonInputFalse", ui->isButtonInputFalse}};
  // Without an Image the overlay's two keys are left out, while the panel's own state is still
  // reported.
  if (const auto* image = panel->GetComponent<engine::Image>()) {
    out["overlayAlpha"] = image->color.a;
    out["catchesTouches"] = image->raycastTarget;
  }
  engine::GameObject* hand = Child(panel, "HandImage");
  json handState{{"shown", Shown(hand)}};
  if (const auto* rect = hand != nullptr ? hand->GetComponent<engine::RectTransform>() : nullptr) {
    const engine::Rect r = rect->canvasRect();
    // The pivot is a fraction of the rectangle, measured from its x and y. With x 100, width 80
    // and pivot.x 0.25 the tip is at 100 + 0.25 * 80 = 120.
    handState["tip"] = json::array({r.x + rect->pivot.x * r.width, r.y + rect->pivot.y * r.height});
    handState["turn"] = hand->transform().localEulerAngles().z;
  }
  out["hand"] = std::move(handState);
  // The caption lies inside a parent of the same name, so both steps are needed; stopping at the
  // first would give the parent.
  engine::GameObject* caption = Child(Child(panel, "Txt-ClickAnywhere"), "Txt-ClickAnywhere");
  const auto* text = caption != nullptr ? caption->GetComponent<engine::Text>() : nullptr;
  out["caption"] = json{{"shown", Shown(caption)}, {"text", text != nullptr ? text->text : std::string()}};
  json lifted = json::array();
  // The search covers all roots rather than the panel alone, so a lifted control is found wherever
  // it sits in the scene.
  for (engine::Transform* root : engine::world().roots()) CollectLifted(*root, lifted);
  out["lifted"] = std::move(lifted);
  return out;
}
