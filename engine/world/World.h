#pragma once
// World: owns every GameObject of the scene and runs the frame loop.
//
// One frame (Step), in order:
//   input (filled by the platform before Step) -> fixed steps of 0.02 s of
//   scaled time, each calling FixedUpdate and the physics hook -> Update ->
//   due delayed calls, then routines -> LateUpdate -> deferred destruction ->
//   end-of-frame hooks (preferences are saved here) -> render (by the platform).
//
// Structural changes while the World walks its objects: objects created or
// components added during a walk are first updated in the next frame (their
// Awake/OnEnable run at once); destruction always waits for the end of the frame.
// From the Destroy call on, an object is skipped by Find and gets no more
// frame calls, delayed calls or routine steps; at the end of the frame its
// subtree receives OnDisable (where enabled), then OnDestroy (where woken).
// An exception thrown by a hook or delayed call is logged; the frame goes on.
//
// The walks visit only components whose class has the hook (and, until it
// has run, those with a Start), so a frame costs what its hooks do, not the
// size of the scene. The lists change only where the rules above put
// structural changes: additions at the end of a list (first walked next
// frame), removals at the end of the frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/world/GameObject.h"
#include "engine/world/Routine.h"

namespace engine {

class Component;

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();  // destroys every object (OnDisable/OnDestroy run)

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }

  // A new active root object (or a child of parent, keeping local values zero).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Marks the object and its subtree for destruction at the end of the frame.
  void Destroy(GameObject* object);
  // Roots in hierarchy order.
  const std::vector<Transform*>& roots() const { return roots_; }
  // Finds an active object by path from a root ("Canvas/MainBG"); a bare name matches any depth.
  GameObject* Find(std::string_view path) const;
  // Every live object that carries a component of type T (active or not).
  template <class T>
  T* FindObjectOfType(bool includeInactive = true) const;
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;
  // Whether t is the transform of an object of this world not marked for
  // destruction, in constant time and without touching *t unless it is: a
  // pointer kept to an object destroyed since reads as gone, not dangling.
  bool IsLive(const Transform* t) const;

  // Advances one frame by the given unscaled delta in seconds.
  void Step(float unscaledDeltaSeconds);
  // Steps whole frames of `frameDelta` until `seconds` of unscaled time have passed.
  void Advance(float seconds, float frameDelta = 1.0f / 60.0f);

  void AddFixedStepHook(std::function<void(float)> hook);  // physics
  void AddEndOfFrameHook(std::function<void()> hook);

  // Called by Component; not for game code.
  void ScheduleCall(Component* owner, std::string_view name, std::function<void()> fn, float delay, float repeatRate);
  void CancelCalls(Component* owner, std::string_view name);
  void CancelAllCalls(Component* owner);
  bool HasCall(const Component* owner, std::string_view name) const;
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(Component* owner);
  void StopRoutinesOfObject(GameObject* object);

  // Lifecycle plumbing used by GameObject, Component and Transform.
  void OnComponentAttached(Component* component);
  void OnActivationChanged(GameObject& object, bool nowActive);
  void OnEnabledChanged(Component* component);
  void AttachRoot(Transform* t, int index = -1);
  void DetachRoot(Transform* t);

 private:
  struct DelayedCall;
  struct RunningRoutine;
  using Hook = void (Component::*)();
  // The components a frame walk visits, in attach order; the walk stops at
  // the count the frame began with.
  struct HookList {
    std::vector<Component*> items;
    size_t frameCount = 0;
  };
  // Runs one lifecycle hook; an exception is logged and the frame goes on.
  static void CallHook(Component* component, Hook hook, const char* hookName);
  // Inside a catch block: logs what the hook threw.
  static void LogThrown(const Component* component, const char* hookName);
  static bool Updatable(const Component* component);
  void EnsureStarted(Component* component);
  void AddToHookLists(Component* component);
  // Start (where due) and then the hook on each listed component that has
  // it; one try block covers the walk, which goes on after the thrower.
  void WalkHook(HookList& list, Hook hook, std::uint8_t hookBit, const char* hookName);
  void CompactHookLists();
  void WakeAndEnable(Component* component);
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  size_t SnapshotChildren(const GameObject& object);  // index of the first child pushed on treeWalk_
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunDelayedCalls();
  void RunRoutines();
  void RunLateUpdates();
  void FlushDestruction();
  void DestroyBatch(std::vector<GameObject*> doomed);
  void DisableComponents(GameObject& object);
  void DestroyComponents(GameObject& object);
  void Unlink(GameObject& object, const std::unordered_set<GameObject*>& batch);
  void CompactCalls();
  std::unique_ptr<DelayedCall> TakeSpareCall();
  void CompactRoutines();
  bool RoutineReady(RunningRoutine& routine);
  bool ResumeRoutine(RunningRoutine& routine);  // false when finished
  void ArmWait(RunningRoutine& routine);
  void KillRoutine(RunningRoutine& routine);

  Time time_;
  Input input_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::unordered_set<const Transform*> liveTransforms_;  // of every object not yet freed
  HookList starts_;        // components with a Start not yet run
  HookList fixedUpdates_;  // each with that hook, or a Start not yet run
  HookList updates_;
  HookList lateUpdates_;
  std::vector<std::unique_ptr<DelayedCall>> calls_;
  std::vector<std::unique_ptr<DelayedCall>> spareCalls_;  // finished entries, kept for reuse
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::deque<std::function<void(float)>> fixedHooks_;  // a deque: adding a hook from a hook moves none
  std::deque<std::function<void()>> endOfFrameHooks_;
  std::vector<Transform*> treeWalk_;  // children snapshots of the (de)activation walks in progress
  std::vector<GameObject*> destroyQueue_;  // roots of subtrees marked by Destroy
  std::uint64_t nextSequence_ = 0;
  std::uint64_t nextRoutineId_ = 0;
  bool startsToCompact_ = false;  // a Start ran: its component may leave the other lists
  bool inCallPass_ = false;
  bool inRoutinePass_ = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& obj : objects_) {
    if (obj->destroyed()) continue;
    if (!includeInactive && !obj->activeInHierarchy()) continue;
    if (T* t = obj->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
