#include "app/TeamKitDresser.h"

#include "core/UserProfile.h"
#include "engine/render/MeshRenderer.h"

void TeamKitDresser::Add(engine::MeshRenderer* renderer, Side side, Part part) {
  if (renderer != nullptr) entries_.push_back({renderer, side, part});
}

void TeamKitDresser::Dress(std::string_view battingTeam, std::string_view fieldingTeam) {
  batting_.assign(battingTeam);
  fielding_.assign(fieldingTeam);
  dressed_ = true;
  const TeamKit bat = TeamKit::ForTeam(battingTeam), field = TeamKit::ForTeam(fieldingTeam);
  for (const Entry& e : entries_) {
    const TeamKit& kit = e.side == Side::Batting ? bat : field;
    e.renderer->color = e.part == Part::Shirt ? kit.shirt : e.part == Part::Trousers ? kit.trousers : kit.cap;
  }
}

void TeamKitDresser::Start() { Refresh(); }
void TeamKitDresser::LateUpdate() { Refresh(); }

void TeamKitDresser::Refresh() {
  // Only the registered profile: looking one up must not create one.
  const UserProfile* profile = UserProfile::HasInstance() ? UserProfile::instance : nullptr;
  if (profile == nullptr) {
    if (!dressed_) Dress("", "");
    return;
  }
  if (!dressed_ || profile->MyTeam != batting_ || profile->OppTeam != fielding_) Dress(profile->MyTeam, profile->OppTeam);
}
