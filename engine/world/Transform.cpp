/*
 * Composes each object's world pose from its local values and its parent's pose, and edits the
 * parent-child tree. A changed local value marks the subtree stale; a world read rebuilds stale
 * ancestors first, then the pose itself, and the inverse matrix only when it is asked for.
 * World-space setters convert their argument to local values through the parent, so they end in
 * the same invalidation. Reparenting also updates the World's root list and reports a change of
 * activation.
 */
#include "engine/world/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace

glm::quat FromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // Z applied first, then X, then Y
}

namespace {

// Folds an angle into [0, 360); values a hair below 360 read as 0 so that a
// whole turn never shows up as 359.9999.
float Wrap360(float degrees) {
  // fmod keeps the sign, so -450 becomes -90 here and 270 after the next line.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to 360 in float; this keeps the result
  // below 360.
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}

// Inverse of FromEuler. With M = Ry * Rx * Rz: M[row1][col2] = -sin x,
// M[row0][col2] = sin y cos x, M[row2][col2] = cos y cos x,
// M[row1][col0] = cos x sin z, M[row1][col1] = cos x cos z.
}  // namespace

glm::vec3 ToEuler(const glm::quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x, y, z;
  // The limit is reached about 0.26 degrees from straight up or down. Beyond it cos x is too small
  // for the atan2 calls to separate y from z.
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: y and z turn about the same axis; put it all in y.
    x = sx > 0.0f ? 1.5707963267948966f : -1.5707963267948966f;
    z = 0.0f;
    // At x = 90 only y - z can be recovered, at x = -90 only y + z. Angles (90, 50, 20) therefore
    // read back as (90, 30, 0), which is the same rotation.
    y = sx > 0.0f ? std::atan2(m[1][0], m[0][0]) : std::atan2(-m[1][0], m[0][0]);
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

namespace {

// Scale applies to a point first, then rotation, then translation.
glm::mat4 LocalMatrix(const Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), *t.localPosition);
  m = m * glm::mat4_cast(*t.localRotation);
  return glm::scale(m, *t.localScale);
}

// A divisor near zero returns the dividend, so a flattened parent axis does not put infinity into
// localScale.
float SafeDivide(float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; }

}  // namespace

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation); }

void Transform::SetLocalEulerAngles(glm::vec3 degrees) { localRotation = FromEuler(degrees); }

void Transform::Invalidate() {
  if (stale_) return;
  stale_ = true;
  inverseStale_ = true;
  for (Transform* child : children_) child->Invalidate();
}

void Transform::UpdateWorld() const {
  if (parent_ != nullptr) {
    // Climbs only as far as the nearest fresh ancestor. Building on a stale parent would mark this
    // pose fresh with old data and break the rule that lets Invalidate stop early.
    if (parent_->stale_) parent_->UpdateWorld();
    localToWorld_ = parent_->localToWorld_ * LocalMatrix(*this);
    rotation_ = parent_->rotation_ * *localRotation;
    // A per-axis product that ignores rotation: under a rotated, unevenly scaled parent the matrix
    // holds a shear that this value does not show.
    lossyScale_ = parent_->lossyScale_ * *localScale;
  } else {
    localToWorld_ = LocalMatrix(*this);
    rotation_ = localRotation;
    lossyScale_ = localScale;
  }
  stale_ = false;
  inverseStale_ = true;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (stale_) UpdateWorld();
  return localToWorld_;
}

const glm::mat4& Transform::worldToLocal() const {
  // Must come before the flag is tested, since rebuilding the pose sets inverseStale_ again.
  const glm::mat4& toWorld = localToWorldMatrix();
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(toWorld);
    inverseStale_ = false;
  }
  return worldToLocal_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(glm::vec3 worldPosition) {
  // Under a parent at (10,0,0) with scale 2 and no rotation, world (14,0,0) is stored as local
  // (2,0,0).
  localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const {
  if (stale_) UpdateWorld();
  return rotation_;
}

void Transform::SetRotation(glm::quat worldRotation) {
  // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing keeps
  // rounding errors from building up.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation)
                          : glm::normalize(worldRotation);
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
  if (stale_) UpdateWorld();
  return lossyScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::dot(dir, dir) < 1e-12f) return;  // no direction to face
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-10f) {
    // Looking along worldUp: any right-hand side works; keep the top of the
    // object leaning away from the direction of view.
    const glm::vec3 alt = std::fabs(f.z) < 0.9f ? glm::vec3(0, 0, f.y > 0 ? -1.0f : 1.0f) : glm::vec3(1, 0, 0);
    // Looking straight up, f = (0,1,0) and alt = (0,0,-1) give r = (1,0,0), and the up vector
    // below becomes (0,0,-1).
    r = glm::cross(alt, f);
  }
  r = glm::normalize(r);
  // Already of unit length, because f and r are unit vectors at right angles.
  const glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(glm::vec3 eulerDegrees) { localRotation = glm::normalize(*localRotation * FromEuler(eulerDegrees)); }

void Transform::Translate(glm::vec3 delta) { SetPosition(position() + delta); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return rotation() * local; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A cycle would leave the walks along parent_ without an end.
  if (newParent != nullptr && newParent->IsChildOf(*this)) {
    Log::Error("Cannot parent " + Path() + " under its own descendant " + newParent->Path());
    return;
  }
  // The world pose and the activation depend on the old parent, so they are read before the links
  // change.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();

  World& world = owner_.world();
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
  } else {
    world.DetachRoot(this);
  }
  parent_ = newParent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  } else {
    world.AttachRoot(this);
  }
  // No local value has changed yet, so without this the subtree would keep the pose it had under
  // the old parent.
  Invalidate();

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Inverts the product in UpdateWorld axis by axis: world scale 2 under a parent of scale 4 is
    // stored as 0.5.
    localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                  SafeDivide(worldScale.z, parentScale.z)};
  }
  const bool nowActive = owner_.activeInHierarchy();
  // Comes last because it runs component handlers, which then see the finished links and pose.
  if (wasActive != nowActive) world.OnActivationChanged(owner_, nowActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Transform* current = this;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const Transform* match = nullptr;
    // Takes the first live child of that name, active or not, and never backtracks: if the first
    // of two children "A" lacks "B", "A/B" gives nullptr even when the second has it.
    for (const Transform* child : current->children_) {
      if (!child->owner_.destroyed() && child->owner_.name == part) {
        match = child;
        break;
      }
    }
    if (match == nullptr) return nullptr;
    current = match;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  // Objects without a parent are ordered by the World's root list instead.
  const std::vector<Transform*>& siblings = parent_ ? parent_->children_ : owner_.world().roots();
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) {
    World& world = owner_.world();
    // Removed before counting, so the index refers to the list without this object: moving A to 1
    // in A, B, C gives B, A, C. The branch for parented objects works the same way.
    world.DetachRoot(this);
    const int count = static_cast<int>(world.roots().size());
    world.AttachRoot(this, std::clamp(index, 0, count));
    return;
  }
  std::vector<Transform*>& siblings = parent_->children_;
  std::erase(siblings, this);
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
}

// Far larger than a real child count, so the clamp turns it into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

std::string Transform::Path() const {
  std::string path = owner_.name;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) path = t->owner_.name + "/" + path;
  return path;
}

}  // namespace engine
