#pragma once
// BallStrip: the row of ball markers at the bottom of the match screen, one
// marker per delivery in the order bowled (extras included), with an over
// separator after every sixth legal ball. Each marker has the children
// "Img-Ball/Text", "Img-Ball/Img-Dot", "Img-Ball/Img-Glow", "Img-Line" and
// "Img-HLine". The match screen supplies the parent and the marker maker.
#include <functional>

namespace engine {
class GameObject;
}

class BallStrip {
 public:
  engine::GameObject* runOnBallParent = nullptr;
  // Creates one marker (with the children above) under the given parent.
  std::function<engine::GameObject*(engine::GameObject& parent)> runOnBallObj;
  int RemainingBallsOnStarting = 0;

  void Enable(int ballCount);
  // n-th ball bowled (counted from remaining balls); run 0-6, 7 wicket, 8 extra.
  void SetPositionAndRun(int remainingballs, int run, bool doubleUp, bool anyPowerUsed);
  void AddBallToOvers(int count, bool isPower);
};
