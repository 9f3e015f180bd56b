// The settings file of the data directory over the packaged defaults.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/Settings.h"
#include "engine/Storage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept, so later inputs overwrite the same settings.json.
  static engine::Storage storage(fuzzsupport::PrivateDirectory() + "/settings");
  storage.WriteAtomic("settings.json", fuzzsupport::Text(data, size));
  // Built anew for each input, so no value loaded from one input is left for the next.
  engine::Settings settings;
  settings.Load(WW_ASSETS_DIR "/settings.json", storage.PathOf("settings.json"));
  (void)settings.GetOr("dataFileKey", "");
  return 0;
}
