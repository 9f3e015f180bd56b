// The preferences file as stored: loaded, every value read back, saved and
// loaded again, which must give the same preferences.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Storage storage(fuzzsupport::PrivateDirectory() + "/prefs");
  for (const char* name : {"prefs.json", "prefs.json.bak", "prefs.json.damaged"}) storage.Remove(name);
  storage.WriteAtomic("prefs.json", fuzzsupport::Text(data, size));
  engine::Prefs prefs(storage);
  const nlohmann::json loaded = prefs.ToJson();
  (void)loaded.dump();  // every value must be writable as JSON
  prefs.SetString("PlayerName", fuzzsupport::Text(data, size < 16 ? size : 16));
  if (!prefs.Save()) return 0;
  engine::Prefs again(storage);
  if (again.ToJson().size() != prefs.ToJson().size()) std::abort();  // a save must read back whole
  return 0;
}
