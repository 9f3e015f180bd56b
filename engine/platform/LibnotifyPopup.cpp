/*
 * Queues popup requests from the callers and carries them out on one worker thread. Show and
 * CloseShown only add a job under the mutex and wake the worker; Run takes jobs in order and hands
 * them to Perform, which makes the slow libnotify calls. The first failure is remembered and turns
 * every later job into a no-op.
 */
#include "engine/platform/LibnotifyPopup.h"

#include <dlfcn.h>

#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

// libnotify is loaded when the first popup is shown, so a start (and a
// headless run) maps neither it nor GLib. Its objects stay opaque here.
struct Libnotify {
  using Init = int (*)(const char*);
  using New = void* (*)(const char*, const char*, const char*);
  using Show = int (*)(void*, void**);
  using CloseOne = int (*)(void*, void**);
  using Unref = void (*)(void*);
  using Uninit = void (*)();
  Init init = nullptr;
  New create = nullptr;
  Show show = nullptr;
  CloseOne close = nullptr;
  Unref unref = nullptr;
  Uninit uninit = nullptr;

  // One missing symbol counts as failure, so no caller meets a null pointer after success. The
  // handle is not closed, as the pointers must stay valid.
  bool Load() {
    void* lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    init = reinterpret_cast<Init>(dlsym(lib, "notify_init"));
    create = reinterpret_cast<New>(dlsym(lib, "notify_notification_new"));
    show = reinterpret_cast<Show>(dlsym(lib, "notify_notification_show"));
    close = reinterpret_cast<CloseOne>(dlsym(lib, "notify_notification_close"));
    unref = reinterpret_cast<Unref>(dlsym(lib, "g_object_unref"));  // GLib's, reached through libnotify's own links
    uninit = reinterpret_cast<Uninit>(dlsym(lib, "notify_uninit"));
    return init && create && show && close && unref && uninit;
  }
};

// Worker-thread state: touched by that thread only.
struct PopupState {
  Libnotify lib;
  bool initialised = false;
  bool failed = false;
  std::vector<void*> shown;
};
thread_local PopupState t_state;

}  // namespace

// The thread starts here and uses the mutex, queue and flag at once, so worker_ must stay the last
// member declared.
LibnotifyPopup::LibnotifyPopup(std::string appName) : appName_(std::move(appName)), worker_([this] { Run(); }) {}

LibnotifyPopup::~LibnotifyPopup() {
  {
    // Setting the flag under the lock keeps the worker from missing it between its test and its
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_one();
  worker_.join();
}

void LibnotifyPopup::Show(const std::string& title, const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({false, title, message});
  }
  wake_.notify_one();
}

void LibnotifyPopup::CloseShown() {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({true, {}, {}});
  }
  wake_.notify_one();
}

void LibnotifyPopup::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping wins over waiting jobs.
      if (stopping_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs with the mutex released, so a slow service cannot hold up a caller of Show.
    Perform(job);
  }
  // Gives back the references without asking the service to close the popups; this has to come
  // before uninit.
  for (void* n : t_state.shown) t_state.lib.unref(n);
  t_state.shown.clear();
  if (t_state.initialised) t_state.lib.uninit();
}

void LibnotifyPopup::Perform(const Job& job) {
  if (t_state.failed) return;
  if (job.close && !t_state.initialised) return;  // nothing was shown yet: no need to load anything
  if (!t_state.initialised) t_state.initialised = t_state.lib.Load() && t_state.lib.init(appName_.c_str());
  if (!t_state.initialised) {
    t_state.failed = true;
    Log::Error("Desktop notifications are not available: libnotify or the notification service is missing");
    return;
  }
  if (job.close) {
    for (void* n : t_state.shown) {
      t_state.lib.close(n, nullptr);
      t_state.lib.unref(n);
    }
    t_state.shown.clear();
    return;
  }
  void* n = t_state.lib.create(job.title.c_str(), job.message.c_str(), nullptr);
  if (n == nullptr || !t_state.lib.show(n, nullptr)) {
    t_state.failed = true;
    Log::Error("A desktop notification could not be shown: the notification service did not take it");
    if (n != nullptr) t_state.lib.unref(n);
    return;
  }
  // The reference from create is kept here until a close job or the end of Run releases it.
  t_state.shown.push_back(n);
}

}  // namespace engine
