#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;

// Into (-180, 180].
float Signed(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

bool Inside(glm::vec3 angles, const JointLimits& limits, float slack) {
  for (int i = 0; i < 3; ++i) {
    if (angles[i] < limits.min[i] - slack || angles[i] > limits.max[i] + slack) return false;
  }
  return true;
}

}  // namespace

int Skeleton::Add(std::string name, std::string_view parent, glm::vec3 offset, JointLimits limits) {
  int parentIndex = -1;
  if (!parent.empty() || !joints_.empty()) {
    parentIndex = Find(parent);
    if (parentIndex < 0) {
      Log::Error("Skeleton '" + name_ + "': joint '" + name + "' names an unknown parent '" + std::string(parent) +
                 "'; it hangs from the root");
      parentIndex = 0;
    }
  }
  joints_.push_back({std::move(name), parentIndex, offset, limits});
  return size() - 1;
}

int Skeleton::Find(std::string_view name) const {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    if (joints_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

glm::quat Skeleton::FromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // Z applied first, then X, then Y
}

// With M = Ry * Rx * Rz: M[2][1] (column 2, row 1) = -sin x, M[2][0] = sin y
// cos x, M[2][2] = cos y cos x, M[0][1] = cos x sin z, M[1][1] = cos x cos z.
glm::vec3 Skeleton::ToEuler(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y = 0.0f, z = 0.0f;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = sx > 0.0f ? std::atan2(m[1][0], m[0][0]) : std::atan2(-m[1][0], m[0][0]);
  }
  return {Signed(x * kRadToDeg), Signed(y * kRadToDeg), Signed(z * kRadToDeg)};
}

bool Skeleton::WithinLimits(const glm::quat& rotation, const JointLimits& limits, float slack) {
  const glm::vec3 e = ToEuler(rotation);
  if (Inside(e, limits, slack)) return true;
  // Near x = -90 (or +90) the turns about y and z are one turn about the same
  // axis, y + z (or y - z): any split of it within the limits will do.
  if (std::fabs(e.x) > 75.0f && e.x >= limits.min.x - slack && e.x <= limits.max.x + slack) {
    const bool minus = e.x < 0.0f;
    const float turn = Signed(minus ? e.y + e.z : e.y - e.z);
    const float low = minus ? limits.min.y + limits.min.z : limits.min.y - limits.max.z;
    const float high = minus ? limits.max.y + limits.max.z : limits.max.y - limits.min.z;
    if (turn >= low - slack && turn <= high + slack) return true;
  }
  // The same rotation written the other way round: x mirrored past 90, y and z half a turn on.
  const glm::vec3 other{Signed(180.0f - e.x), Signed(e.y + 180.0f), Signed(e.z + 180.0f)};
  return Inside(other, limits, slack);
}

}  // namespace engine
