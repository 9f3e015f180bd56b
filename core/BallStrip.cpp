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
}

void BallStrip::AddBallToOvers(int count, bool isPower) {
  if (isPower) {
    // A plain ball, like every other still to come: the power mark belongs
    // to balls played under a power, and this one may be played without.
    markers_.push_back(Marker{});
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

BallStrip::Grid BallStrip::Fit(int count, glm::vec2 strip, glm::vec2 cell) {
  Grid best;
  if (count <= 0 || cell.x <= 0.0f || cell.y <= 0.0f) return best;
  best.scale = 0.0f;
  for (int rows = 1; rows <= count; ++rows) {
    const float byHeight = strip.y / (static_cast<float>(rows) * cell.y);
    if (byHeight <= best.scale) break;  // more rows only make them smaller
    const int columns = (count + rows - 1) / rows;
    const float scale = std::min({1.0f, byHeight, strip.x / (static_cast<float>(columns) * cell.x)});
    if (scale > best.scale) best = {rows, columns, scale};
  }
  return best;
}

// Rows are centred on the strip and filled from the left.
void BallStrip::Place(const Grid& grid, glm::vec2 cell, engine::GameObject& object, int index) const {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  const glm::vec2 step = cell * grid.scale;
  const int row = index / grid.columns, column = index % grid.columns;
  rect->anchoredPosition = {(static_cast<float>(column) - static_cast<float>(grid.columns - 1) / 2.0f) * step.x,
                            (static_cast<float>(grid.rows - 1) / 2.0f - static_cast<float>(row)) * step.y};
  object.transform().localScale = {grid.scale, grid.scale, 1.0f};
}

engine::GameObject* BallStrip::MarkerObject(int index) const {
  if (runOnBallParent == nullptr) return nullptr;
  engine::Transform* t = runOnBallParent->transform().GetChild(index);
  return t != nullptr ? &t->gameObject() : nullptr;
}

// Creates markers until `count` exist, each named after the strip's new
// marker count; Render places them.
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
  }
}

void BallStrip::Render() {
  if (runOnBallParent == nullptr) return;
  EnsureObjects(MarkerCount());
  const int objects = runOnBallParent->transform().childCount();
  const auto* strip = runOnBallParent->GetComponent<engine::RectTransform>();
  const engine::GameObject* first = MarkerObject(0);
  const auto* firstRect = first != nullptr ? first->GetComponent<engine::RectTransform>() : nullptr;
  const glm::vec2 cell = firstRect != nullptr ? firstRect->sizeDelta : glm::vec2(kMarkerSpacing);
  const Grid grid = Fit(MarkerCount(), strip != nullptr ? strip->sizeDelta : cell * 7.0f, cell);
  int legalSoFar = 0;
  for (int i = 0; i < objects; ++i) {
    engine::GameObject* object = MarkerObject(i);
    if (object == nullptr) continue;
    if (i >= MarkerCount()) {
      object->SetActive(false);
      continue;
    }
    if (markers_[static_cast<size_t>(i)].legal) ++legalSoFar;
    Place(grid, cell, *object, i);
    RenderMarker(*object, i, legalSoFar, i % grid.columns == grid.columns - 1);
  }
}

void BallStrip::RenderMarker(engine::GameObject& object, int index, int legalSoFar, bool rowEnd) const {
  const Marker& m = markers_[static_cast<size_t>(index)];
  const bool last = index == MarkerCount() - 1;
  object.SetActive(true);
  SetChildActive(object, "Img-Ball/Text", m.bowled);
  if (engine::Transform* t = object.transform().Find("Img-Ball/Text")) {
    if (auto* text = t->gameObject().GetComponent<engine::Text>()) text->text = m.bowled ? m.text : "";
  }
  SetChildActive(object, "Img-Ball/Img-Dot", !m.bowled);
  SetChildActive(object, "Img-Ball/Img-Glow", m.glow);
  SetChildActive(object, "Img-Line", !last && !rowEnd);
  SetChildActive(object, "Img-HLine", !last && m.legal && legalSoFar % 6 == 0);
}
