#include "engine/SaveWriter.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "engine/Storage.h"

namespace engine {
namespace {

constexpr auto kFirstRetry = std::chrono::milliseconds(500);
constexpr auto kLongestRetry = std::chrono::milliseconds(8000);

// A stop signal must reach the game thread, which flushes and ends the run.
void BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

SaveWriter::SaveWriter(Storage& storage) : storage_(storage) {}

SaveWriter::~SaveWriter() {
  Flush();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::Save(const std::string& name, std::string bytes, bool keepLastGood) {
  Queue(Job{name, std::move(bytes), nullptr, keepLastGood});
}

void SaveWriter::Save(const std::string& name, std::function<std::string()> produce, bool keepLastGood) {
  Queue(Job{name, std::string(), std::move(produce), keepLastGood});
}

void SaveWriter::Queue(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A file saved again leaves its old place for the back: what is written
    // follows the order of the latest saves, so a file saved after another
    // (a result, then the unlock it brings) never reaches the disk first.
    auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.name == job.name; });
    if (waiting != queue_.end()) queue_.erase(waiting);
    queue_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_one();
}

void SaveWriter::DistrustCurrent(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  distrusted_.insert(name);
}

bool SaveWriter::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto done = [&] { return queue_.empty() && !busy_; };
  if (done()) return true;
  const std::uint64_t failuresBefore = failures_;
  paused_ = false;
  ++flushRequests_;
  wake_.notify_all();
  idle_.wait(lock, [&] { return done() || failures_ != failuresBefore; });
  return done();
}

size_t SaveWriter::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + (busy_ ? 1 : 0);
}

void SaveWriter::Pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = true;
}

void SaveWriter::Resume() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = false;
  }
  wake_.notify_all();
}

void SaveWriter::SetObserver(Observer observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  observer_ = std::move(observer);
}

void SaveWriter::Loop() {
  BlockStopSignals();
  std::unique_lock<std::mutex> lock(mutex_);
  auto retryPause = kFirstRetry;
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || (!queue_.empty() && !paused_); });
    if (queue_.empty()) return;  // stopping with nothing left
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    const bool keep = job.keepLastGood && distrusted_.count(job.name) == 0;
    lock.unlock();
    std::string error;
    if (job.produce) {
      job.bytes = job.produce();
      job.produce = nullptr;
    }
    if (job.bytes.empty()) {
      // An empty file could never be read back: such a save is dropped, not written.
      Log::Error("The save of " + job.name + " produced no bytes (a failed encryption?); it is dropped");
      lock.lock();
      busy_ = false;
      idle_.notify_all();
      continue;
    }
    const bool ok = storage_.WriteAtomic(job.name, job.bytes, keep, &error);
    lock.lock();
    if (observer_) observer_(job.name, ok);
    const std::uint64_t flushesBefore = flushRequests_;
    Finished(job, ok, error, lock);
    if (ok) {
      retryPause = kFirstRetry;
      continue;
    }
    // Waits before the retry, unless the game is flushing (quitting) or stopping.
    wake_.wait_for(lock, retryPause, [&] { return stop_ || flushRequests_ != flushesBefore; });
    if (stop_) return;
    retryPause = std::min(retryPause * 2, kLongestRetry);
  }
}

void SaveWriter::Finished(Job& job, bool ok, const std::string& error, std::unique_lock<std::mutex>& /*held*/) {
  busy_ = false;
  if (ok) {
    distrusted_.erase(job.name);
    ++writes_;
    if (failing_.exchange(false)) Log::Info("Saving works again: " + job.name + " was saved");
  } else {
    ++failures_;
    if (!failing_.exchange(true)) {
      Log::Error("Progress cannot be saved (" + error + "); the save is retried until it gets through");
    }
    // Back to the head, unless newer bytes of the same file are waiting.
    const bool newer = std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.name == job.name; });
    if (!newer) queue_.push_front(std::move(job));
  }
  idle_.notify_all();
}

}  // namespace engine
