#pragma once
// SaveWriter: the one thread that writes saves, so no frame waits for a disk.
//
//   game thread:  Save(name, bytes) -> queued, returns at once
//   writer:       takes the oldest save -> Storage::WriteAtomic (temporary
//                 file, fsync, the replaced file kept as "<name>.bak" by a
//                 link, rename, directory fsync) -> next
//
// A save of a file that is still waiting replaces the waiting one and goes
// to the back (coalesced: a file is written once with its newest bytes, after
// every file saved before it), so the disk sees files in the order of their
// latest saves and the queue never holds more than one save a file. A failed
// save stays at the head, holding back the ones
// behind it (order is kept), and is retried after a pause that doubles from
// half a second to eight; the first failure of a run of them is logged once
// and failing() turns true until a save gets through again.
//
// The thread starts with the first save (start-up stays cheap) and blocks
// SIGINT and SIGTERM, which belong to the game thread. Flush() waits until
// everything queued is on disk; the destructor flushes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace engine {

class Storage;

class SaveWriter {
 public:
  explicit SaveWriter(Storage& storage);
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;
  ~SaveWriter();

  // Queues the whole new content of `name`. keepLastGood: the file it
  // replaces becomes "<name>.bak" (unless DistrustCurrent was said of it).
  void Save(const std::string& name, std::string bytes, bool keepLastGood);
  // The same, with the bytes made on the writer's thread just before the
  // write (`produce` must own what it reads: a snapshot, not live state).
  void Save(const std::string& name, std::function<std::string()> produce, bool keepLastGood);
  // The file now on disk under `name` is not a good copy (damaged, or not
  // this run's): its next save must not make it the last good copy.
  void DistrustCurrent(const std::string& name);
  // Waits until every queued save is written; false when one failed (it
  // stays queued and is retried).
  bool Flush();

  bool failing() const { return failing_; }
  std::uint64_t writes() const { return writes_; }  // saves written so far
  size_t pending() const;

  // Holds the thread before its next write (for tests and benchmarks);
  // Resume or Flush lets it go on.
  void Pause();
  void Resume();
  // Called on the writer's thread after every attempt, with the file's name
  // and whether it was written (for tests that record what happened).
  using Observer = std::function<void(const std::string& name, bool written)>;
  void SetObserver(Observer observer);

 private:
  struct Job {
    std::string name;
    std::string bytes;
    std::function<std::string()> produce;  // when set, makes `bytes`
    bool keepLastGood;
  };
  void Queue(Job job);
  void Loop();
  void Finished(Job& job, bool ok, const std::string& error, std::unique_lock<std::mutex>& lock);

  Storage& storage_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the thread waits for work
  std::condition_variable idle_;  // Flush waits for the queue to empty
  std::deque<Job> queue_;
  std::set<std::string> distrusted_;
  bool busy_ = false;
  bool paused_ = false;
  bool stop_ = false;
  std::uint64_t flushRequests_ = 0;
  std::uint64_t failures_ = 0;
  std::atomic<bool> failing_{false};
  std::atomic<std::uint64_t> writes_{0};
  Observer observer_;
  std::thread thread_;
};

}  // namespace engine
