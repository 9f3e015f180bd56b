#pragma once
// BallStrip: the row of ball markers at the bottom of the match screen, one
// marker per delivery in the order bowled (extras included), with an over
// separator after every sixth legal ball. Each marker has the children
// "Img-Ball/Text", "Img-Ball/Img-Dot", "Img-Ball/Img-Glow", "Img-Line" and
// "Img-HLine". The match screen supplies the parent and the marker maker.
//
// The strip keeps its own model of the markers in use (legal or extra,
// bowled or not, text, glow) and redraws every marker from it, so the
// separators always follow the legal balls, wherever an extra was inserted.
// Without a parent the model still runs (innings without a match screen).
//
// Every marker in use is in view at once: the markers are laid out left to
// right in as many rows as make them largest within the parent's rectangle
// (scaled down from their own size when they would not fit), top row first.
// Connectors join the markers of a row.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

class BallStrip {
 public:
  // Horizontal distance between markers at their own size.
  static constexpr float kMarkerSpacing = 100.0f;

  // How `count` markers of `cell` size share a strip of `strip` size.
  struct Grid {
    int rows = 1;
    int columns = 1;
    float scale = 1.0f;  // of the markers' own size, never above 1
  };
  static Grid Fit(int count, glm::vec2 strip, glm::vec2 cell);

  engine::GameObject* runOnBallParent = nullptr;
  // Creates one marker (with the children above) under the given parent.
  std::function<engine::GameObject*(engine::GameObject& parent)> runOnBallObj;
  // The number of markers in use: the legal balls of the innings plus the
  // extras bowled so far (and the balls given by the ExtraBall power).
  int RemainingBallsOnStarting = 0;

  // Prepares `ballCount` markers (creating missing ones), all in view.
  void Enable(int ballCount);
  // Marks the ball just bowled; run 0-6, 7 wicket, 8 extra.
  void SetPositionAndRun(int remainingballs, int run, bool doubleUp, bool anyPowerUsed);
  // isPower: the ExtraBall power adds one legal ball at the end of the row,
  // unmarked.
  // Otherwise an extra: a marker is inserted as delivery number `count` + 1
  // (`count` deliveries are already on the strip); later markers move along.
  void AddBallToOvers(int count, bool isPower);

  // Read access for the match screen and tests.
  int MarkerCount() const { return static_cast<int>(markers_.size()); }
  bool IsLegal(int index) const;
  bool IsBowled(int index) const;

 private:
  struct Marker {
    bool legal = true;
    bool bowled = false;
    bool glow = false;
    std::string text;
  };

  void Render();
  void RenderMarker(engine::GameObject& object, int index, int legalSoFar, bool rowEnd) const;
  void Place(const Grid& grid, glm::vec2 cell, engine::GameObject& object, int index) const;
  void EnsureObjects(int count);
  engine::GameObject* MarkerObject(int index) const;
  void MarkLegal(int index, int run, bool doubleUp, bool anyPowerUsed);
  void MarkExtra(int remainingballs, bool doubleUp);
  void InsertExtra(int at);  // grows the row by one extra marker at `at`

  std::vector<Marker> markers_;
};
