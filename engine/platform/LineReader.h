#pragma once
// LineReader: the automation driver's command lines from a file descriptor
// (standard input), waiting in short polls so that a quit request (a stop
// signal) ends the wait even while no command comes.
#include <functional>
#include <string>

namespace engine {

class LineReader {
 public:
  LineReader(int fd, std::function<bool()> stop) : fd_(fd), stop_(std::move(stop)) {}

  // The next line without its newline; false at the end of the input or
  // once `stop` says so. A last line without a newline still counts.
  bool Next(std::string& line);

 private:
  bool Fill();  // reads more bytes; false at the end or on stop

  int fd_;
  std::function<bool()> stop_;
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace engine
