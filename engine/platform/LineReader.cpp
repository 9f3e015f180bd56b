/*
 * Cuts a byte stream into lines. Next serves whole lines from buffer_ and calls Fill only when
 * none is left, so one read may feed several calls.
 */
#include "engine/platform/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {
constexpr int kPollMilliseconds = 100;  // how late a stop request may be noticed
}

bool LineReader::Next(std::string& line) {
  for (;;) {
    const size_t newline = buffer_.find('\n');
    if (newline != std::string::npos) {
      line.assign(buffer_, 0, newline);
      buffer_.erase(0, newline + 1);
      return true;
    }
    if (ended_ || !Fill()) {
      // For input "a" newline "b", the end of input still yields "b" once, then false; a stop
      // drops such an unfinished line.
      if (buffer_.empty() || (stop_ && stop_())) return false;
      line.swap(buffer_);
      buffer_.clear();
      return true;
    }
  }
}

bool LineReader::Fill() {
  for (;;) {
    if (stop_ && stop_()) return false;
    pollfd wanted{fd_, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, kPollMilliseconds);
    if (ready < 0 && errno != EINTR) {
      ended_ = true;
      return false;
    }
    // A timeout or an interrupted poll goes round again to ask stop_.
    if (ready <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
  }
}

}  // namespace engine
