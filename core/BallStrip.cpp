#include "core/BallStrip.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"

// How extras are placed. RemainingBallsOnStarting counts the markers in use,
// so for a legal ball n = RemainingBallsOnStarting - remainingballs is the
// number of deliveries so far, and its marker is n - 1. An extra leaves
// remainingBalls alone: it first grows the row by exactly one marker
// (inserted right after the deliveries already marked, so every later marker
// moves along once), and only then takes its position from the grown count,
// which makes it the newest delivery rather than the previous ball. Over
// separators are not moved at all: each redraw places them after every sixth
// legal marker, counted from the start of the strip, so an extra can never
// push a separator twice or leave one behind.

namespace {

void SetChildActive(engine::GameObject& marker, std::string_view path, bool active) {
  if (engine::Transform* t = marker.transform().Find(path)) t->gameObject().SetActive(active);
}

}  // namespace

bool BallStrip::IsLegal(int index) const {
  return index >= 0 && index < MarkerCount() && markers_[static_cast<size_t>(index)].legal;
}

bool BallStrip::IsBowled(int index) const {
  return index >= 0 && index < MarkerCount() && markers_[static_cast<size_t>(index)].bowled;
}

void BallStrip::Enable(int ballCount) {
  markers_.assign(static_cast<size_t>(std::max(ballCount, 0)), Marker{});
  RemainingBallsOnStarting = MarkerCount();
  Render();
  if (runOnBallParent != nullptr) {
    if (auto* rect = runOnBallParent->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0.0f, 0.0f};
  }
}

void BallStrip::SetPositionAndRun(int remainingballs, int run, bool doubleUp, bool anyPowerUsed) {
  if (run == 8) {
    MarkExtra(remainingballs, doubleUp);
    return;
  }
  if (run < 0 || run > 7) {
    engine::Log::Error("Ball strip: unknown ball code " + std::to_string(run));
    return;
  }
  const int n = std::max(RemainingBallsOnStarting - remainingballs, 1);
  if (!IsLegal(n - 1)) {
    engine::Log::Error("Ball strip: no legal ball marker at position " + std::to_string(n));
    return;
  }
  MarkLegal(n - 1, run, doubleUp, anyPowerUsed);
  Render();
  ScrollTo(n);
}

void BallStrip::MarkLegal(int index, int run, bool doubleUp, bool anyPowerUsed) {
  Marker& m = markers_[static_cast<size_t>(index)];
  m.bowled = true;
  if (run == 7) {
    m.text = "W";
    m.glow = m.glow || doubleUp;
  } else {
    m.text = std::to_string(doubleUp ? run * 2 : run);
    m.glow = m.glow || anyPowerUsed;
  }
}

void BallStrip::MarkExtra(int remainingballs, bool doubleUp) {
  // The deliveries already on the strip; the extra becomes the next one.
  const int at = std::clamp(RemainingBallsOnStarting - remainingballs, 0, MarkerCount());
  InsertExtra(at);
  Marker& m = markers_[static_cast<size_t>(at)];
  m.text = "Ex";
  m.glow = doubleUp;
  Render();
  ScrollTo(at + 1);  // = RemainingBallsOnStarting - remainingballs of the grown row
}

void BallStrip::AddBallToOvers(int count, bool isPower) {
  if (isPower) {
    Marker gained;
    gained.glow = true;
    markers_.push_back(gained);
    RemainingBallsOnStarting = MarkerCount();
  } else {
    InsertExtra(std::clamp(count, 0, MarkerCount()));
  }
  Render();
}

void BallStrip::InsertExtra(int at) {
  Marker extra;
  extra.legal = false;
  extra.bowled = true;
  markers_.insert(markers_.begin() + at, extra);
  RemainingBallsOnStarting = MarkerCount();
}

void BallStrip::ScrollTo(int markerNumber) {
  if (runOnBallParent == nullptr || markerNumber < 7) return;
  if (auto* rect = runOnBallParent->GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = {600.0f - kMarkerSpacing * static_cast<float>(markerNumber), 0.0f};
  }
}

engine::GameObject* BallStrip::MarkerObject(int index) const {
  if (runOnBallParent == nullptr) return nullptr;
  engine::Transform* t = runOnBallParent->transform().GetChild(index);
  return t != nullptr ? &t->gameObject() : nullptr;
}

// Creates markers until `count` exist. A new marker sits one spacing to the
// right of the one before it and is named after the strip's new marker count.
void BallStrip::EnsureObjects(int count) {
  if (runOnBallParent == nullptr) return;
  engine::Transform& parent = runOnBallParent->transform();
  while (parent.childCount() < count) {
    if (!runOnBallObj) {
      engine::Log::Error("Ball strip: no marker template to create more markers");
      return;
    }
    const int before = parent.childCount();
    engine::GameObject* made = runOnBallObj(*runOnBallParent);
    if (made == nullptr || parent.childCount() != before + 1) {
      engine::Log::Error("Ball strip: the marker template did not add a marker to the strip");
      return;
    }
    made->name = "Ball-" + std::to_string(parent.childCount());
    auto* rect = made->GetComponent<engine::RectTransform>();
    engine::GameObject* previous = before > 0 ? MarkerObject(before - 1) : nullptr;
    auto* previousRect = previous != nullptr ? previous->GetComponent<engine::RectTransform>() : nullptr;
    if (rect != nullptr && previousRect != nullptr) {
      rect->anchoredPosition = previousRect->anchoredPosition + glm::vec2{kMarkerSpacing, 0.0f};
    }
  }
}

void BallStrip::Render() {
  if (runOnBallParent == nullptr) return;
  EnsureObjects(MarkerCount());
  const int objects = runOnBallParent->transform().childCount();
  int legalSoFar = 0;
  for (int i = 0; i < objects; ++i) {
    engine::GameObject* object = MarkerObject(i);
    if (object == nullptr) continue;
    if (i >= MarkerCount()) {
      object->SetActive(false);
      continue;
    }
    if (markers_[static_cast<size_t>(i)].legal) ++legalSoFar;
    RenderMarker(*object, i, legalSoFar);
  }
}

void BallStrip::RenderMarker(engine::GameObject& object, int index, int legalSoFar) const {
  const Marker& m = markers_[static_cast<size_t>(index)];
  const bool last = index == MarkerCount() - 1;
  object.SetActive(true);
  SetChildActive(object, "Img-Ball/Text", m.bowled);
  if (engine::Transform* t = object.transform().Find("Img-Ball/Text")) {
    if (auto* text = t->gameObject().GetComponent<engine::Text>()) text->text = m.bowled ? m.text : "";
  }
  SetChildActive(object, "Img-Ball/Img-Dot", !m.bowled);
  SetChildActive(object, "Img-Ball/Img-Glow", m.glow);
  SetChildActive(object, "Img-Line", !last);
  SetChildActive(object, "Img-HLine", !last && m.legal && legalSoFar % 6 == 0);
}
