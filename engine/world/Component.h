#pragma once
// Component: behaviour attached to a GameObject and driven by the World.
//
// Lifecycle, in the order the World calls it:
//  - Awake: once, when the object is first active in the hierarchy (at
//    AddComponent if it already is).
//  - OnEnable: each time the component becomes active and enabled (right
//    after Awake the first time).
//  - Start: once, before the component's first Update.
//  - Update each frame, LateUpdate after every Update, FixedUpdate each fixed step.
//  - OnDisable: when it stops being active and enabled (also before destruction).
//  - OnDestroy: when destroyed at the end of the frame, if it had woken.
//
// The frame hooks (Start, Update, LateUpdate, FixedUpdate) are called only on
// components whose class overrides them, found from the type given to
// AddComponent; override them as public members.
//
// Named delayed calls run in scaled time, keep firing while the object is
// inactive and die with the component. Routines stop when the object is
// deactivated or destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/world/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // The class name, used for names such as "UserProfile"; derived classes
  // that want their name seen override it.
  virtual std::string_view TypeName() const { return "Component"; }

  // Delayed calls by name (scaled time). Due calls run in order of due time,
  // then of scheduling. A delay of 0 runs at the next delayed-call point, never
  // inside the call: later in this frame when scheduled from Update, in the
  // next frame when scheduled from a delayed call or routine. A repeating call
  // that fell behind (a long frame) catches up, so the count of calls follows
  // game time, not the frame rate; its rate must be above 0.
  // Calls of an object that is being destroyed no longer fire.
  void Invoke(std::string_view name, std::function<void()> fn, float delay);
  void InvokeRepeating(std::string_view name, std::function<void()> fn, float delay, float repeatRate);
  void CancelInvoke(std::string_view name);  // every pending call of that name
  void CancelInvoke();                        // all of this component's calls
  bool IsInvoking(std::string_view name) const;

  // Routines. Starting one on an inactive object logs an error and does nothing.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Lifecycle hooks (public so the World can call them; game code does not).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // The frame hooks a class overrides, as a mask of FrameHook bits.
  enum FrameHook : std::uint8_t { kStart = 1, kUpdate = 2, kLateUpdate = 4, kFixedUpdate = 8 };
  template <class T>
  static constexpr std::uint8_t FrameHooksOf();

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  std::uint8_t frameHooks_ = kStart | kUpdate | kLateUpdate | kFixedUpdate;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
};

}  // namespace engine

#include "engine/world/GameObject.h"

template <class T>
T* engine::ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
T* engine::Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

// &T::Update names Component's own hook unless a class on the way to T
// declares one: the type of the member pointer says which.
template <class T>
constexpr std::uint8_t engine::Component::FrameHooksOf() {
  using Hook = void (Component::*)();
  return (std::is_same_v<decltype(&T::Start), Hook> ? 0 : kStart) |
         (std::is_same_v<decltype(&T::Update), Hook> ? 0 : kUpdate) |
         (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : kLateUpdate) |
         (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : kFixedUpdate);
}
