#pragma once
// Transform: position, rotation and scale of a GameObject relative to its
// parent, and the hierarchy (children in sibling order).
//
// Conventions: Y up, Z forward, left-handed, angles in degrees. Euler angles
// are applied Z first, then X, then Y (q = Ry * Rx * Rz); read back, each lies
// in [0, 360). Rotating forward (0,0,1) by +90 about Y gives right (1,0,0).
//
// The world pose (matrix, rotation, scale and the inverse matrix) is kept
// and rebuilt only when read after a change: assigning a local value marks
// the transform and its subtree stale, as does reparenting.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

// A local value of a Transform. It holds the value privately so that every
// change goes through assignment (whole, or a compound operator), which
// tells the transform its world pose is stale; a coordinate can be read
// (localPosition->x) but not written on its own. It converts to the value
// where one is expected; glm's function templates do not look through a
// conversion, so hand them *localRotation.
template <class Value>
class LocalValue {
 public:
  LocalValue(Transform& owner, const Value& value) : value_(value), owner_(owner) {}
  LocalValue(const LocalValue&) = delete;
  LocalValue& operator=(const LocalValue& other) { return *this = other.value_; }
  LocalValue& operator=(const Value& value);
  template <class Other>
  LocalValue& operator+=(const Other& other) { return *this = Value(value_ + other); }
  template <class Other>
  LocalValue& operator-=(const Other& other) { return *this = Value(value_ - other); }
  template <class Other>
  LocalValue& operator*=(const Other& other) { return *this = Value(value_ * other); }
  template <class Other>
  LocalValue& operator/=(const Other& other) { return *this = Value(value_ / other); }

  operator const Value&() const { return value_; }
  const Value& operator*() const { return value_; }
  const Value* operator->() const { return &value_; }
  friend bool operator==(const LocalValue& a, const Value& b) { return a.value_ == b; }

 private:
  Value value_;
  Transform& owner_;
};

// The rotation of Euler angles in degrees, and back (each in [0, 360)): the
// very conversions a Transform applies, for code that must read an angle as a
// transform would without one.
glm::quat FromEuler(glm::vec3 degrees);
glm::vec3 ToEuler(const glm::quat& q);

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local space.
  LocalValue<glm::vec3> localPosition{*this, glm::vec3(0.0f)};
  LocalValue<glm::quat> localRotation{*this, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
  LocalValue<glm::vec3> localScale{*this, glm::vec3(1.0f)};

  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  // World space.
  glm::vec3 position() const;
  void SetPosition(glm::vec3 worldPosition);
  glm::quat rotation() const;
  void SetRotation(glm::quat worldRotation);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const;  // rotation * (0,0,1)
  glm::vec3 right() const;    // rotation * (1,0,0)
  glm::vec3 up() const;       // rotation * (0,1,0)

  // Turns the object so that forward points at the target and up leans to worldUp.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});
  void Rotate(glm::vec3 eulerDegrees);  // in local space
  void Translate(glm::vec3 delta);      // in world space

  const glm::mat4& localToWorldMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose; false keeps the local values.
  // Parenting under itself or a descendant is refused (logged).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a path of child names, "A/B/C"; nullptr if none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself as well
  std::string Path() const;  // names from the root, joined by "/"

 private:
  friend class World;
  template <class Value>
  friend class LocalValue;
  // Marks this pose and every pose below it stale. A stale transform's
  // subtree is stale already (a pose is rebuilt only after its parent's), so
  // the walk stops there.
  void Invalidate();
  void UpdateWorld() const;
  const glm::mat4& worldToLocal() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::mat4 worldToLocal_{1.0f};
  mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 lossyScale_{1.0f};
  mutable bool stale_ = true;
  mutable bool inverseStale_ = true;
};

// Setting the value it already has (a follower facing the same way again)
// leaves the subtree's poses as they are.
template <class Value>
LocalValue<Value>& LocalValue<Value>::operator=(const Value& value) {
  if (value_ == value) return *this;
  value_ = value;
  owner_.Invalidate();
  return *this;
}

}  // namespace engine
