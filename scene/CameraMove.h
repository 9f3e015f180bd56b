#pragma once
// CameraMove: the steady straight move the camera movers share.
#include <glm/glm.hpp>

class CameraMove {
 public:
  // Where a move from start to target at `speed` units per second stands
  // `elapsed` seconds after it began; held at the target once reached. A move
  // of no length (or a speed of 0 or less with nothing to cover) is already there.
  static glm::vec3 PositionAt(glm::vec3 start, glm::vec3 target, float elapsed, float speed, float journeyLength);
};
