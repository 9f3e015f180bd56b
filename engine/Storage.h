#pragma once
// The private data directory. Every write is atomic: the bytes go to a
// temporary file in the same directory, are flushed to disk, and the file is
// renamed over the old one, so a crash leaves either the old or the new file.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Storage {
 public:
  explicit Storage(std::string directory);  // created if missing

  const std::string& directory() const { return directory_; }
  std::string PathOf(const std::string& name) const;  // directory + "/" + name

  bool Exists(const std::string& name) const;
  std::optional<std::string> Read(const std::string& name) const;
  bool WriteAtomic(const std::string& name, const std::string& bytes);  // false (and logged) on failure
  bool Remove(const std::string& name);
  bool Rename(const std::string& from, const std::string& to);
  std::vector<std::string> List() const;  // file names in the directory

  // $XDG_DATA_HOME/wicketwheel, else $HOME/.local/share/wicketwheel.
  static std::string DefaultDirectory();

 private:
  std::string directory_;
};

}  // namespace engine
