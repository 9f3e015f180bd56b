#pragma once
// LibnotifyPopup: shows a desktop notification through the desktop's
// notification service (libnotify over D-Bus, loaded when the first popup is
// shown). Showing one is a blocking D-Bus call, so it runs on a worker thread
// of its own and never holds up a frame. Without libnotify or a notification
// service the first failure is logged once and later ones are dropped quietly.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class LibnotifyPopup {
 public:
  explicit LibnotifyPopup(std::string appName);
  ~LibnotifyPopup();  // waits for the popup being shown, drops the rest
  LibnotifyPopup(const LibnotifyPopup&) = delete;
  LibnotifyPopup& operator=(const LibnotifyPopup&) = delete;

  void Show(const std::string& title, const std::string& message);
  void CloseShown();

 private:
  struct Job {
    bool close = false;
    std::string title;
    std::string message;
  };
  void Run();
  void Perform(const Job& job);

  std::string appName_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
