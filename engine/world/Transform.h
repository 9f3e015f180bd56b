#pragma once
// Transform: position, rotation and scale of a GameObject relative to its
// parent, and the hierarchy (children in sibling order).
//
// Conventions: Y up, Z forward, left-handed, angles in degrees. Euler angles
// are applied Z first, then X, then Y (q = Ry * Rx * Rz); read back, each lies
// in [0, 360). Rotating forward (0,0,1) by +90 about Y gives right (1,0,0).
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local space.
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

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

  glm::mat4 localToWorldMatrix() const;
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
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
