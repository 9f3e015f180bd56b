/*
 * Finds the media library beside the program, loads it at most once successfully and hands out the
 * module its entry point returns.
 */
#include "engine/platform/MediaModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace engine {

namespace {

constexpr const char* kLibrary = "libwicketwheel-media.so";

// Asks the kernel for the executable's path, so the working directory matters only in the
// fallback.
std::string ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

}  // namespace

MediaModule* MediaModule::Load(std::string& error) {
  static MediaModule* module = nullptr;
  static std::string failure;
  // A recorded failure is final: later calls get the same reason without another try.
  if (module != nullptr || !failure.empty()) {
    error = failure;
    return module;
  }
  // Kept for the life of the process: the module's objects may outlive any owner.
  const std::string path = ProgramDirectory() + "/" + kLibrary;
  // RTLD_NOW makes an unresolved function fail here, with a reason, instead of at its first call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    failure = std::string("cannot load ") + kLibrary + ": " + (why != nullptr ? why : "unknown error");
  } else if (auto* entry = reinterpret_cast<MediaModule* (*)()>(dlsym(handle, "WicketWheelMediaModule"))) {
    module = entry();
  } else {
    failure = std::string(kLibrary) + " has no entry point";
  }
  error = failure;
  return module;
}

}  // namespace engine
