#pragma once
// The private data directory. Every write is atomic: the bytes go to a
// temporary file in the same directory, are flushed to disk, and the file is
// renamed over the old one, so a crash leaves either the old or the new file.
// A write may also keep the file it replaces as "<name>.bak", the last good
// copy, by a hard link rather than a second write.
//
// Reading tells a missing file from one that exists but cannot be read (no
// permission, a directory in its place, an I/O error): only the first may be
// created afresh. The methods keep no state but the directory, so the save
// writer's thread and the game thread may call them at once.
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ReadStatus { Ok, Missing, Unreadable };

class Storage {
 public:
  explicit Storage(std::string directory);  // created if missing

  const std::string& directory() const { return directory_; }
  std::string PathOf(const std::string& name) const;  // directory + "/" + name

  bool Exists(const std::string& name) const;  // a regular file of that name
  // The whole file into `bytes`. On Unreadable, `error` says why (not logged).
  ReadStatus ReadFile(const std::string& name, std::string& bytes, std::string* error = nullptr) const;
  // The file's bytes; nullopt when it is missing or unreadable (the latter logged).
  std::optional<std::string> Read(const std::string& name) const;
  // Replaces `name` atomically and durably. keepLastGood: the file being
  // replaced, if any, becomes "<name>.bak" first. False on failure: logged,
  // or described in `error` when one is given.
  bool WriteAtomic(const std::string& name, const std::string& bytes, bool keepLastGood = false,
                   std::string* error = nullptr);
  // `to` becomes a second name of `from`'s content (replacing any `to`),
  // without copying; copied when the file system has no hard links.
  bool LinkAside(const std::string& from, const std::string& to);
  bool Remove(const std::string& name);
  bool Rename(const std::string& from, const std::string& to);
  std::vector<std::string> List() const;  // file names in the directory
  // Removes the temporary files that saves cut short left behind ("*.tmp-*").
  void RemoveTemporaries();

  // Writes a file at any path the same atomic, durable way (for files the
  // player asked for, such as screenshots); on failure nothing is left behind.
  static bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error);

  static std::string BackupName(const std::string& name) { return name + ".bak"; }
  // $XDG_DATA_HOME/wicketwheel, else $HOME/.local/share/wicketwheel.
  static std::string DefaultDirectory();

 private:
  std::string TemporaryPath(const std::string& name) const;
  bool KeepAsLastGood(const std::string& name, std::string& error);

  std::string directory_;
};

}  // namespace engine
