#include "engine/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A rename is only durable once the directory entry itself reached the disk.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Storage::Storage(std::string directory) : directory_(std::move(directory)) {
  std::error_code ec;
  fs::create_directories(directory_, ec);
  if (ec) Log::Error("Could not create the data directory " + directory_ + ": " + ec.message());
}

std::string Storage::PathOf(const std::string& name) const { return directory_ + "/" + name; }

bool Storage::Exists(const std::string& name) const {
  std::error_code ec;
  return fs::is_regular_file(PathOf(name), ec);
}

std::optional<std::string> Storage::Read(const std::string& name) const {
  if (!Exists(name)) return std::nullopt;
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) {
    Log::Error("Could not open " + PathOf(name) + " for reading");
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    Log::Error("Could not read " + PathOf(name));
    return std::nullopt;
  }
  return content.str();
}

bool Storage::WriteAtomic(const std::string& name, const std::string& bytes) {
  const fs::path target = PathOf(name);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  const std::string temp = target.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("Could not create " + temp + ": " + ErrnoText());
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const std::string writeError = written ? "" : ErrnoText();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Log::Error("Could not write " + temp + ": " + (written ? ErrnoText() : writeError));
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    Log::Error("Could not replace " + target.string() + ": " + ErrnoText());
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectory(target.parent_path());
  return true;
}

bool Storage::Remove(const std::string& name) {
  std::error_code ec;
  const bool removed = fs::remove(PathOf(name), ec);
  if (ec) Log::Error("Could not remove " + PathOf(name) + ": " + ec.message());
  return removed && !ec;
}

bool Storage::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(PathOf(from), PathOf(to), ec);
  if (ec) {
    Log::Error("Could not rename " + PathOf(from) + " to " + PathOf(to) + ": " + ec.message());
    return false;
  }
  SyncDirectory(fs::path(PathOf(to)).parent_path());
  return true;
}

std::vector<std::string> Storage::List() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Storage::DefaultDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::string(xdg) + "/wicketwheel";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/wicketwheel";
  }
  return "wicketwheel-data";
}

}  // namespace engine
