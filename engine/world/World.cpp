#include "engine/world/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/world/Component.h"

namespace engine {
namespace {

// Slack for comparing accumulated frame times with due times, so a delay
// that is a whole number of frames is not missed by float rounding.
constexpr double kTimeEpsilon = 1e-5;

std::string Describe(const Component* c) {
  return std::string(c->TypeName()) + " on " + c->gameObject().transform().Path();
}

void MarkSubtree(GameObject& object, std::vector<GameObject*>* collected) {
  if (collected) collected->push_back(&object);
  for (Transform* child : object.transform().children()) MarkSubtree(child->gameObject(), collected);
}

}  // namespace

struct World::DelayedCall {
  Component* owner = nullptr;
  std::string name;
  std::function<void()> fn;
  double due = 0.0;
  float repeatRate = 0.0f;  // 0: fires once
  std::uint64_t sequence = 0;
  bool cancelled = false;
};

struct World::RunningRoutine {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle handle{};
  RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
  double until = 0.0;
  std::function<bool()> condition;
  long minFrame = 0;     // never resumed in the frame it suspended in
  bool running = false;  // inside resume(): its frame cannot be freed yet
  bool dead = false;
};

World::World() = default;

World::~World() {
  // Objects created by OnDestroy handlers are destroyed in further rounds.
  for (int round = 0; round < 16 && !objects_.empty(); ++round) {
    const std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) Destroy(&root->gameObject());
    FlushDestruction();
  }
  if (!objects_.empty()) Log::Error("Objects kept being created while the world shut down; freed without callbacks");
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i]->handle) routines_[i]->handle.destroy();
  }
  routines_.clear();
  calls_.clear();
  spareCalls_.clear();
  roots_.clear();
  for (HookList* list : {&starts_, &fixedUpdates_, &updates_, &lateUpdates_}) list->items.clear();
  liveTransforms_.clear();
  std::vector<std::unique_ptr<GameObject>> rest = std::move(objects_);
  rest.clear();
}

// ---- objects ---------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* object = owned.get();
  objects_.push_back(std::move(owned));
  liveTransforms_.insert(&object->transform_);
  if (parent != nullptr) {
    object->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&object->transform_);
  } else {
    roots_.push_back(&object->transform_);
  }
  return object;
}

void World::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyPending_) return;
  std::vector<GameObject*> subtree;
  MarkSubtree(*object, &subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  destroyQueue_.push_back(object);
}

namespace {

GameObject* FindByName(const std::vector<Transform*>& level, std::string_view name) {
  for (Transform* t : level) {
    GameObject& o = t->gameObject();
    if (o.destroyed() || !o.activeSelf()) continue;
    if (o.name == name) return &o;
    if (GameObject* found = FindByName(t->children(), name)) return found;
  }
  return nullptr;
}

// Tries every object of the right name at each level, so a path is found
// even when an earlier sibling of the same name lacks the rest of it.
GameObject* FindByPath(const std::vector<Transform*>& level, const std::vector<std::string_view>& parts, size_t index) {
  for (Transform* t : level) {
    GameObject& o = t->gameObject();
    if (o.destroyed() || !o.activeSelf() || o.name != parts[index]) continue;
    if (index + 1 == parts.size()) return &o;
    if (GameObject* found = FindByPath(t->children(), parts, index + 1)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* World::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);  // "/Canvas/X" is anchored anyway
  if (path.empty()) return nullptr;
  if (path.find('/') == std::string_view::npos) return FindByName(roots_, path);
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string_view::npos; start = slash + 1) {
    parts.push_back(path.substr(start, slash - start));
  }
  parts.push_back(path.substr(start));
  return FindByPath(roots_, parts, 0);
}

bool World::IsLive(const Transform* t) const {
  return t != nullptr && liveTransforms_.count(t) != 0 && !t->gameObject().destroyed();
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::vector<GameObject*> snapshot;
  snapshot.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (!o->destroyed()) snapshot.push_back(o.get());
  }
  for (GameObject* o : snapshot) fn(*o);
}

void World::AttachRoot(Transform* t, int index) {
  if (index < 0 || index >= static_cast<int>(roots_.size())) {
    roots_.push_back(t);
  } else {
    roots_.insert(roots_.begin() + index, t);
  }
}

void World::DetachRoot(Transform* t) { std::erase(roots_, t); }

// ---- lifecycle -------------------------------------------------------------

void World::CallHook(Component* component, Hook hook, const char* hookName) {
  try {
    (component->*hook)();
  } catch (...) {
    LogThrown(component, hookName);
  }
}

void World::LogThrown(const Component* component, const char* hookName) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string(hookName) + " of " + Describe(component) + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(hookName) + " of " + Describe(component) + " threw an unknown exception");
  }
}

bool World::Updatable(const Component* component) {
  return component->enabledCalled_ && !component->destroyed_ && !component->gameObject_->destroyPending_;
}

void World::EnsureStarted(Component* component) {
  if (component->started_) return;
  component->started_ = true;
  if ((component->frameHooks_ & Component::kStart) == 0) return;
  startsToCompact_ = true;
  CallHook(component, &Component::Start, "Start");
}

void World::WakeAndEnable(Component* component) {
  GameObject& object = *component->gameObject_;
  if (component->destroyed_ || !object.activeInHierarchy()) return;
  if (!component->awoken_) {
    component->awoken_ = true;
    CallHook(component, &Component::Awake, "Awake");
  }
  if (component->enabled_ && !component->enabledCalled_ && !component->destroyed_ && object.activeInHierarchy()) {
    component->enabledCalled_ = true;
    CallHook(component, &Component::OnEnable, "OnEnable");
  }
}

void World::OnComponentAttached(Component* component) {
  AddToHookLists(component);
  WakeAndEnable(component);
}

void World::AddToHookLists(Component* component) {
  const std::uint8_t hooks = component->frameHooks_;
  const bool startDue = (hooks & Component::kStart) != 0;
  if (startDue) starts_.items.push_back(component);
  if (startDue || (hooks & Component::kFixedUpdate) != 0) fixedUpdates_.items.push_back(component);
  if (startDue || (hooks & Component::kUpdate) != 0) updates_.items.push_back(component);
  if (startDue || (hooks & Component::kLateUpdate) != 0) lateUpdates_.items.push_back(component);
}

// Drops the destroyed, and those whose Start has run from the lists of hooks
// they lack.
void World::CompactHookLists() {
  const auto compact = [](HookList& list, std::uint8_t hookBit) {
    std::erase_if(list.items, [hookBit](const Component* c) {
      return c->destroyed_ || (c->started_ && (c->frameHooks_ & hookBit) == 0);
    });
  };
  compact(starts_, 0);
  compact(fixedUpdates_, Component::kFixedUpdate);
  compact(updates_, Component::kUpdate);
  compact(lateUpdates_, Component::kLateUpdate);
  startsToCompact_ = false;
}

void World::OnEnabledChanged(Component* component) {
  if (component->destroyed_) return;
  if (component->enabled_) {
    WakeAndEnable(component);
  } else if (component->enabledCalled_) {
    component->enabledCalled_ = false;
    CallHook(component, &Component::OnDisable, "OnDisable");
  }
}

void World::OnActivationChanged(GameObject& object, bool nowActive) {
  if (nowActive) {
    ActivateTree(object);
  } else {
    DeactivateTree(object);
  }
}

// Handlers may add components or children, or flip activation again, so
// every step re-checks the state instead of trusting a snapshot.
void World::ActivateTree(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  for (size_t i = 0; i < object.components_.size(); ++i) WakeAndEnable(object.components_[i].get());
  const size_t first = SnapshotChildren(object);
  const size_t end = treeWalk_.size();
  for (size_t i = first; i < end; ++i) {
    Transform* child = treeWalk_[i];
    if (child->parent_ == &object.transform_ && child->gameObject().activeSelf_) ActivateTree(child->gameObject());
  }
  treeWalk_.resize(first);
}

void World::DeactivateTree(GameObject& object) {
  if (object.activeInHierarchy()) return;
  StopRoutinesOfObject(&object);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (!c->enabledCalled_) continue;
    c->enabledCalled_ = false;
    CallHook(c, &Component::OnDisable, "OnDisable");
  }
  const size_t first = SnapshotChildren(object);
  const size_t end = treeWalk_.size();
  for (size_t i = first; i < end; ++i) {
    Transform* child = treeWalk_[i];
    if (child->parent_ == &object.transform_ && child->gameObject().activeSelf_) DeactivateTree(child->gameObject());
  }
  treeWalk_.resize(first);
}

// The walks of nested subtrees (and of trees flipped again by a handler) stack
// their snapshots in one buffer, so showing or hiding a panel allocates nothing
// once the buffer has grown. Entries are read by index: the buffer may move.
size_t World::SnapshotChildren(const GameObject& object) {
  const size_t first = treeWalk_.size();
  treeWalk_.insert(treeWalk_.end(), object.transform_.children_.begin(), object.transform_.children_.end());
  return first;
}

// ---- the frame -------------------------------------------------------------

void World::Step(float unscaledDeltaSeconds) {
  if (!(unscaledDeltaSeconds >= 0.0f) || !std::isfinite(unscaledDeltaSeconds)) {
    Log::Error("World::Step was given a bad frame time; stepping 0");
    unscaledDeltaSeconds = 0.0f;
  }
  const float scale = time_.timeScale > 0.0f ? time_.timeScale : 0.0f;
  time_.unscaledDeltaTime = unscaledDeltaSeconds;
  time_.deltaTime = unscaledDeltaSeconds * scale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDeltaSeconds;
  ++time_.frameCount;
  // Components attached from here on wait for the next frame.
  for (HookList* list : {&starts_, &fixedUpdates_, &updates_, &lateUpdates_}) list->frameCount = list->items.size();

  RunStarts();
  RunFixedSteps();
  RunUpdates();
  RunDelayedCalls();
  RunRoutines();
  RunLateUpdates();
  FlushDestruction();
  if (startsToCompact_) CompactHookLists();
  // Hooks added by a hook first run next frame; no copy, so a frame allocates nothing here.
  const size_t endHooks = endOfFrameHooks_.size();
  for (size_t i = 0; i < endHooks; ++i) endOfFrameHooks_[i]();
  input_.EndFrame();
}

void World::Advance(float seconds, float frameDelta) {
  if (!(frameDelta > 0.0f)) {
    Log::Error("World::Advance needs a frame time above 0");
    return;
  }
  // Counted up front so float sums cannot add or drop a frame.
  const long frames = static_cast<long>(std::ceil(static_cast<double>(seconds) / frameDelta - 1e-4));
  for (long i = 0; i < frames; ++i) Step(frameDelta);
}

void World::AddFixedStepHook(std::function<void(float)> hook) { fixedHooks_.push_back(std::move(hook)); }

void World::AddEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }

// Start runs once in a component's life, under its own guard (EnsureStarted).
void World::RunStarts() {
  for (size_t i = 0; i < starts_.frameCount; ++i) {
    Component* c = starts_.items[i];
    if (Updatable(c)) EnsureStarted(c);
  }
}

void World::RunFixedSteps() {
  while (time_.fixedTime + Time::fixedDeltaTime <= time_.time + 1e-9) {
    time_.fixedTime += Time::fixedDeltaTime;
    WalkHook(fixedUpdates_, &Component::FixedUpdate, Component::kFixedUpdate, "FixedUpdate");
    const size_t fixedHooks = fixedHooks_.size();
    for (size_t i = 0; i < fixedHooks; ++i) fixedHooks_[i](Time::fixedDeltaTime);
  }
}

void World::RunUpdates() { WalkHook(updates_, &Component::Update, Component::kUpdate, "Update"); }

void World::RunLateUpdates() { WalkHook(lateUpdates_, &Component::LateUpdate, Component::kLateUpdate, "LateUpdate"); }

// A component enabled after the frame's Start pass gets its Start here, just
// before its first hook. Start runs outside the walk's try block (its own
// guard), so a Start that throws still leaves the hook to run, as it would
// for any other caller.
void World::WalkHook(HookList& list, Hook hook, std::uint8_t hookBit, const char* hookName) {
  const size_t count = list.frameCount;
  for (size_t i = 0; i < count;) {
    Component* c = nullptr;
    try {
      for (; i < count; ++i) {
        c = list.items[i];
        if (!Updatable(c)) continue;
        if (!c->started_) EnsureStarted(c);
        if ((c->frameHooks_ & hookBit) != 0 && Updatable(c)) (c->*hook)();
      }
    } catch (...) {
      LogThrown(c, hookName);
      ++i;
    }
  }
}

// ---- destruction -----------------------------------------------------------

void World::FlushDestruction() {
  while (!destroyQueue_.empty()) {
    const std::vector<GameObject*> queued = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> doomed;
    for (GameObject* root : queued) MarkSubtree(*root, &doomed);
    // A marked object moved out of its doomed subtree before the end of the
    // frame is still destroyed, with whatever it carries now.
    for (const auto& o : objects_) {
      if (o->destroyPending_) MarkSubtree(*o, &doomed);
    }
    // Subtrees overlap when a descendant was destroyed too: keep the first sighting.
    std::unordered_set<GameObject*> seen;
    std::erase_if(doomed, [&](GameObject* o) { return !seen.insert(o).second; });
    DestroyBatch(std::move(doomed));
  }
}

void World::DestroyBatch(std::vector<GameObject*> doomed) {
  const std::unordered_set<GameObject*> batch(doomed.begin(), doomed.end());
  for (GameObject* o : doomed) {
    o->destroyPending_ = true;
    StopRoutinesOfObject(o);
  }
  for (GameObject* o : doomed) DisableComponents(*o);
  for (GameObject* o : doomed) DestroyComponents(*o);
  for (GameObject* o : doomed) Unlink(*o, batch);
  CompactHookLists();
  CompactCalls();
  CompactRoutines();
  // Moved out first: a component's destructor must not see a half-erased list.
  std::vector<std::unique_ptr<GameObject>> freed;
  for (auto& owned : objects_) {
    if (batch.count(owned.get()) == 0) continue;
    liveTransforms_.erase(&owned->transform_);
    freed.push_back(std::move(owned));
  }
  std::erase(objects_, nullptr);
  freed.clear();
}

void World::DisableComponents(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (!c->enabledCalled_) continue;
    c->enabledCalled_ = false;
    CallHook(c, &Component::OnDisable, "OnDisable");
  }
}

void World::DestroyComponents(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->destroyed_) continue;
    if (c->enabledCalled_) {  // added by an OnDisable handler
      c->enabledCalled_ = false;
      CallHook(c, &Component::OnDisable, "OnDisable");
    }
    c->destroyed_ = true;
    if (c->awoken_) CallHook(c, &Component::OnDestroy, "OnDestroy");
  }
  // Handlers may have scheduled calls or started routines; none may outlive the component.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    c->destroyed_ = true;
    CancelAllCalls(c);
    StopRoutines(c);
  }
}

void World::Unlink(GameObject& object, const std::unordered_set<GameObject*>& batch) {
  Transform& t = object.transform_;
  if (t.parent_ == nullptr) {
    DetachRoot(&t);
  } else if (batch.count(&t.parent_->gameObject()) == 0) {
    std::erase(t.parent_->children_, &t);
  }
  // Children given to a doomed object by a handler go with it, one round later.
  for (Transform* child : t.children_) {
    if (batch.count(&child->gameObject()) != 0) continue;
    child->parent_ = nullptr;
    child->Invalidate();
    roots_.push_back(child);
    child->gameObject().destroyPending_ = false;
    Destroy(&child->gameObject());
  }
}

// ---- delayed calls ---------------------------------------------------------

void World::ScheduleCall(Component* owner, std::string_view name, std::function<void()> fn, float delay, float repeatRate) {
  if (owner == nullptr || owner->destroyed_) return;
  if (!fn) {
    Log::Error("Delayed call " + std::string(name) + " has no function");
    return;
  }
  std::unique_ptr<DelayedCall> call = TakeSpareCall();
  call->owner = owner;
  call->name.assign(name);
  call->fn = std::move(fn);
  call->due = time_.time + (delay > 0.0f ? delay : 0.0f);
  call->repeatRate = repeatRate > 0.0f ? repeatRate : 0.0f;
  call->sequence = nextSequence_++;
  call->cancelled = false;
  calls_.push_back(std::move(call));
}

// Entries of finished calls are kept for reuse (name buffer included): the
// game schedules a handful of calls every ball, and a frame should not pay
// for an allocation each time.
std::unique_ptr<World::DelayedCall> World::TakeSpareCall() {
  if (spareCalls_.empty()) return std::make_unique<DelayedCall>();
  std::unique_ptr<DelayedCall> call = std::move(spareCalls_.back());
  spareCalls_.pop_back();
  return call;
}

void World::CancelCalls(Component* owner, std::string_view name) {
  for (auto& call : calls_) {
    if (call->owner == owner && call->name == name) call->cancelled = true;
  }
  if (!inCallPass_) CompactCalls();
}

void World::CancelAllCalls(Component* owner) {
  for (auto& call : calls_) {
    if (call->owner == owner) call->cancelled = true;
  }
  if (!inCallPass_) CompactCalls();
}

bool World::HasCall(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& call) {
    return !call->cancelled && call->owner == owner && call->name == name;
  });
}

void World::CompactCalls() {
  if (inCallPass_) return;
  const size_t firstSpare = spareCalls_.size();
  size_t kept = 0;
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i]->cancelled) {
      spareCalls_.push_back(std::move(calls_[i]));
    } else {
      calls_[kept++] = std::move(calls_[i]);
    }
  }
  calls_.resize(kept);
  // What the functions captured is released now, as when the entries were freed.
  // A captured object's destructor may schedule a call and so take an entry
  // back: each function leaves its entry before it is destroyed.
  for (size_t i = firstSpare; i < spareCalls_.size(); ++i) {
    std::function<void()> released;
    released.swap(spareCalls_[i]->fn);
  }
}

// Fires due calls in order of due time, then scheduling order. Calls
// scheduled during this pass wait for the next one; a repeating call that
// fell behind catches up here, so the count of calls depends on game time
// alone and not on the frame rate.
void World::RunDelayedCalls() {
  inCallPass_ = true;
  const std::uint64_t passStart = nextSequence_;
  const double now = time_.time + kTimeEpsilon;
  for (;;) {
    DelayedCall* next = nullptr;
    for (const auto& call : calls_) {
      if (call->cancelled || call->sequence >= passStart || call->due > now) continue;
      if (call->owner->gameObject_->destroyPending_) continue;
      if (next == nullptr || call->due < next->due || (call->due == next->due && call->sequence < next->sequence)) {
        next = call.get();
      }
    }
    if (next == nullptr) break;
    if (next->repeatRate > 0.0f) {
      next->due += next->repeatRate;
    } else {
      next->cancelled = true;
    }
    try {
      next->fn();  // may cancel itself; the entry stays allocated until the pass ends
    } catch (const std::exception& e) {
      Log::Error("Delayed call " + next->name + " of " + Describe(next->owner) + " threw: " + e.what());
    } catch (...) {
      Log::Error("Delayed call " + next->name + " of " + Describe(next->owner) + " threw an unknown exception");
    }
  }
  inCallPass_ = false;
  CompactCalls();
}

// ---- routines --------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  if (owner == nullptr || owner->destroyed_ || !owner->gameObject_->activeInHierarchy()) {
    Log::Error("Routine not started: " + (owner ? Describe(owner) : std::string("no component")) +
               " is not active");
    handle.destroy();
    return {};
  }
  auto entry = std::make_unique<RunningRoutine>();
  entry->id = ++nextRoutineId_;
  entry->owner = owner;
  entry->handle = handle;
  RunningRoutine* raw = entry.get();
  routines_.push_back(std::move(entry));  // listed first so the body's first steps can stop it
  ResumeRoutine(*raw);
  return RoutineHandle{raw->id};
}

void World::KillRoutine(RunningRoutine& routine) {
  routine.dead = true;
  if (!routine.running && routine.handle) {
    routine.handle.destroy();
    routine.handle = {};
  }
}

// Freeing a routine's frame runs its locals' destructors, which may start
// other routines: the lists are walked by index, never by iterator.
void World::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.id == handle.id && !r.dead) KillRoutine(r);
  }
}

void World::StopRoutines(Component* owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.owner == owner && !r.dead) KillRoutine(r);
  }
}

void World::StopRoutinesOfObject(GameObject* object) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.owner->gameObject_ == object && !r.dead) KillRoutine(r);
  }
}

void World::CompactRoutines() {
  if (inRoutinePass_) return;
  std::erase_if(routines_, [](const auto& r) { return r->dead && !r->running; });
}

void World::ArmWait(RunningRoutine& routine) {
  RoutineWait& wait = routine.handle.promise().wait;
  routine.kind = wait.kind;
  routine.minFrame = time_.frameCount + 1;
  routine.condition = nullptr;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame: break;
    case RoutineWait::Kind::ScaledSeconds: routine.until = time_.time + wait.seconds; break;
    case RoutineWait::Kind::RealSeconds: routine.until = time_.unscaledTime + wait.seconds; break;
    case RoutineWait::Kind::Until: routine.condition = std::move(wait.condition); break;
  }
}

bool World::ResumeRoutine(RunningRoutine& routine) {
  routine.running = true;
  routine.handle.resume();
  routine.running = false;
  if (routine.dead || routine.handle.done()) {
    routine.dead = true;
    routine.handle.destroy();
    routine.handle = {};
    return false;
  }
  ArmWait(routine);
  return true;
}

bool World::RoutineReady(RunningRoutine& routine) {
  if (time_.frameCount < routine.minFrame) return false;
  switch (routine.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::ScaledSeconds: return time_.time + kTimeEpsilon >= routine.until;
    case RoutineWait::Kind::RealSeconds: return time_.unscaledTime + kTimeEpsilon >= routine.until;
    case RoutineWait::Kind::Until: break;
  }
  if (!routine.condition) return true;
  try {
    return routine.condition();
  } catch (const std::exception& e) {
    Log::Error("The wait condition of a routine of " + Describe(routine.owner) + " threw: " + e.what());
  } catch (...) {
    Log::Error("The wait condition of a routine of " + Describe(routine.owner) + " threw");
  }
  KillRoutine(routine);
  return false;
}

void World::RunRoutines() {
  inRoutinePass_ = true;
  const size_t count = routines_.size();  // routines started now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.dead || r.owner->gameObject_->destroyPending_) continue;
    if (RoutineReady(r) && !r.dead) ResumeRoutine(r);
  }
  inRoutinePass_ = false;
  CompactRoutines();
}

}  // namespace engine
