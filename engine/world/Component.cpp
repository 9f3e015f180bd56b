/*
 * Forwards a component's delayed calls, routines and enabled state to its World, which does the
 * scheduling. SetEnabled and isActiveAndEnabled allow for a null gameObject_; the other methods
 * here need GameObject::Attach to have set it, so a component's constructor must not call them.
 */
#include "engine/world/Component.h"

#include "engine/Log.h"
#include "engine/world/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the World is told, so OnEnabledChanged finds the new value. Before attachment only
  // the flag changes.
  enabled_ = enabled;
  if (gameObject_ != nullptr) world().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy(); }

void Component::Invoke(std::string_view name, std::function<void()> fn, float delay) {
  world().ScheduleCall(this, name, std::move(fn), delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view name, std::function<void()> fn, float delay, float repeatRate) {
  if (repeatRate <= 0.0f) {
    // A zero rate would have to fire without end inside one frame.
    Log::Error("InvokeRepeating of " + std::string(name) + " needs a repeat rate above 0; it runs once");
  }
  // A rate of 0 means a single call, as in Invoke: a repeatRate of -1 logs the error and still
  // schedules one call after `delay`.
  world().ScheduleCall(this, name, std::move(fn), delay, repeatRate > 0.0f ? repeatRate : 0.0f);
}

void Component::CancelInvoke(std::string_view name) { world().CancelCalls(this, name); }

void Component::CancelInvoke() { world().CancelAllCalls(this); }

bool Component::IsInvoking(std::string_view name) const { return world().HasCall(this, name); }

RoutineHandle Component::StartCoroutine(Routine routine) { return world().StartRoutine(this, std::move(routine)); }

void Component::StopCoroutine(RoutineHandle handle) { world().StopRoutine(handle); }

void Component::StopAllCoroutines() { world().StopRoutines(this); }

}  // namespace engine
