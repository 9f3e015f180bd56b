#pragma once
// Multicast event: listeners are called in subscription order; raising an
// event with no listeners does nothing. A listener removed while the event is
// being raised is not called afterwards; a listener added while raising is
// first called by the next raise.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener listener) {
    ListenerId id = ++lastId_;
    entries_.push_back({id, std::move(listener)});
    return id;
  }

  void Remove(ListenerId id) {
    for (auto& e : entries_) {
      if (e.id == id) e.id = 0;
    }
    if (raising_ == 0) Compact();
  }

  void Invoke(Args... args) {
    ++raising_;
    const size_t count = entries_.size();  // listeners added now wait for the next raise
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].id != 0) entries_[i].fn(args...);
    }
    if (--raising_ == 0) Compact();
  }

  bool HasListeners() const {
    for (const auto& e : entries_) {
      if (e.id != 0) return true;
    }
    return false;
  }

  void Clear() {
    for (auto& e : entries_) e.id = 0;
    if (raising_ == 0) Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
  }
  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
  int raising_ = 0;
};

}  // namespace engine
