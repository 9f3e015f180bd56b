/*
 * Reads, replaces, links, lists and removes files in one data directory. A write runs
 * WriteDurably, then KeepAsLastGood if asked, then Commit, and the order counts: the new bytes are
 * on disk before the backup or the target changes, so a failed write leaves both alone.
 * Temporaries sit beside their target because rename cannot cross file systems. Failures come back
 * as a status or bool, with the reason going to the caller's string or to the log.
 */
#include "engine/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// write may take fewer bytes than asked, so the loop goes on from what was accepted: of 10 bytes
// with 4 taken, the next call starts at offset 4 and asks for 6.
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
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Closes the descriptor when it goes out of scope.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool Fail(std::string* error, const std::string& message) {
  if (error != nullptr) {
    *error = message;
  } else {
    Log::Error(message);
  }
  return false;
}

// The bytes into a new file at `temp`, flushed to disk.
bool WriteDurably(const std::string& temp, const std::string& bytes, std::string& error, bool makeDirectory) {
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 && errno == ENOENT && makeDirectory) {
    // The directory went away under the running game: make it again.
    std::error_code ec;
    fs::create_directories(fs::path(temp).parent_path(), ec);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }
  if (fd < 0) {
    error = "Could not create " + temp + ": " + ErrnoText();
    return false;
  }
  // The flush comes before the caller's rename; the other way round, a crash could leave the
  // target's name on data that never reached the disk.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Taken now because the close below may overwrite errno.
  const std::string writeError = written ? "" : ErrnoText();
  // Closed even after a failed write, so the descriptor does not leak, and checked because some
  // file systems report a write error only here.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = "Could not write " + temp + ": " + (written ? ErrnoText() : writeError);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Renames the written temporary over the target and makes that durable.
bool Commit(const std::string& temp, const fs::path& target, std::string& error) {
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = "Could not replace " + target.string() + ": " + ErrnoText();
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectory(target.parent_path());
  return true;
}

}  // namespace

// A failure is logged, not thrown; WriteAtomic tries to make the directory again when it finds it
// gone.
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

ReadStatus Storage::ReadFile(const std::string& name, std::string& bytes, std::string* error) const {
  bytes.clear();
  const std::string path = PathOf(name);
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  const auto unreadable = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return ReadStatus::Unreadable;
  };
  if (file.fd < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    return unreadable(ErrnoText());
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return unreadable(ErrnoText());
  // Opening a directory read-only succeeds, so the type has to be checked, and on the open
  // descriptor it is that of the very file being read.
  if (!S_ISREG(info.st_mode)) return unreadable("it is not a regular file");
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return unreadable(ErrnoText());
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return ReadStatus::Ok;
}

std::optional<std::string> Storage::Read(const std::string& name) const {
  std::string bytes;
  std::string error;
  switch (ReadFile(name, bytes, &error)) {
    case ReadStatus::Ok: return bytes;
    case ReadStatus::Missing: return std::nullopt;
    case ReadStatus::Unreadable: break;
  }
  Log::Error("Could not read " + PathOf(name) + ": " + error);
  return std::nullopt;
}

std::string Storage::TemporaryPath(const std::string& name) const {
  // Unique per write, so the save writer and a repair on the game thread
  // never share a temporary file.
  static std::atomic<unsigned> counter{0};
  return PathOf(name) + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// The file about to be replaced becomes the last good copy: linked under a
// temporary name, then renamed over the old copy, so "<name>.bak" is always
// a whole file.
bool Storage::KeepAsLastGood(const std::string& name, std::string& error) {
  const std::string current = PathOf(name);
  if (!Exists(name)) return true;  // nothing to keep yet
  // link fails when the new name exists, so it cannot replace an old backup itself; rename can.
  // The link shares the current file's content, and when WriteAtomic later renames new data over
  // `name`, the backup still holds the old.
  const std::string temp = TemporaryPath(BackupName(name));
  if (::link(current.c_str(), temp.c_str()) != 0) {
    // No hard links here: a copy does the same job.
    std::string bytes;
    if (ReadFile(name, bytes, &error) != ReadStatus::Ok) return false;
    // keepLastGood is false here, or the backup would get a backup of its own through this same
    // method.
    return WriteAtomic(BackupName(name), bytes, false, &error);
  }
  if (::rename(temp.c_str(), PathOf(BackupName(name)).c_str()) != 0) {
    error = "could not keep " + current + " as its last good copy: " + ErrnoText();
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool Storage::WriteAtomic(const std::string& name, const std::string& bytes, bool keepLastGood, std::string* error) {
  const fs::path target = PathOf(name);
  const std::string temp = TemporaryPath(name);
  std::string why;
  if (!WriteDurably(temp, bytes, why, true)) return Fail(error, why);
  // A backup that cannot be kept stops the save: the new file is dropped and the target stays as
  // it was.
  if (keepLastGood && !KeepAsLastGood(name, why)) {
    ::unlink(temp.c_str());
    return Fail(error, "Could not save " + target.string() + ": " + why);
  }
  if (!Commit(temp, target, why)) return Fail(error, why);
  return true;
}

bool Storage::WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error) {
  static std::atomic<unsigned> counter{0};
  const fs::path target(path);
  const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return WriteDurably(temp, bytes, error, false) && Commit(temp, target, error);
}

// Later atomic writes to either name leave the other alone, because they put the name on a new
// file and do not change the shared content. If the link or the rename fails, the content is
// copied instead.
bool Storage::LinkAside(const std::string& from, const std::string& to) {
  const std::string temp = TemporaryPath(to);
  if (::link(PathOf(from).c_str(), temp.c_str()) == 0) {
    if (::rename(temp.c_str(), PathOf(to).c_str()) == 0) {
      SyncDirectory(directory_);
      return true;
    }
    ::unlink(temp.c_str());
  }
  std::string bytes;
  std::string error;
  if (ReadFile(from, bytes, &error) != ReadStatus::Ok) {
    Log::Error("Could not keep " + PathOf(from) + " as " + to + ": " + (error.empty() ? "it is missing" : error));
    return false;
  }
  return WriteAtomic(to, bytes);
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
  // The error_code forms keep a file system error from throwing; it ends the loop, and the names
  // found so far are returned.
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Storage::RemoveTemporaries() {
  // List returns a finished copy, so removing files does not disturb the loop. A name containing
  // the marker goes even if a running write still uses it, so this must not overlap a write.
  for (const std::string& file : List()) {
    if (file.find(".tmp-") != std::string::npos) Remove(file);
  }
}

std::string Storage::DefaultDirectory() {
  // A variable set to an empty string counts as unset, or the path would start at the file system
  // root. With neither variable set, the result is relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::string(xdg) + "/wicketwheel";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/wicketwheel";
  }
  return "wicketwheel-data";
}

}  // namespace engine
