// Saves the profile document over and over with CoinValue rising by one,
// printing "saved <value>" once each save is on disk, so a test can kill it
// at any moment and check what it left.
//
//   save_loop --data-dir DIR [--assets-dir DIR] [--count N]
#include <cstdio>
#include <string>

#include <pugixml.hpp>

#include "core/DataFileKey.h"
#include "core/DataFileStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tools/ToolOptions.h"

int main(int argc, char** argv) {
  ToolOptions options;
  if (!ParseToolOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: save_loop --data-dir DIR [--assets-dir DIR] [--count N]\n");
    return 2;
  }
  engine::Log::SetQuiet(true);
  engine::Engine engine(options.config);
  InstallDataFileKey();
  auto doc = DataFileStore::LoadOrCreate("UserData.xml", "DataFiles/UserData");
  if (!doc) return 1;
  pugi::xml_node coins = doc->document_element().child("CoinValue");
  if (!coins) coins = doc->document_element().append_child("CoinValue");
  pugi::xml_attribute value = coins.attribute("value");
  if (!value) value = coins.append_attribute("value");
  // Counts on from the stored value, so successive runs keep one rising sequence.
  const long long first = value.as_llong() + 1;
  for (long long i = 0; options.count < 0 || i < options.count; ++i) {
    value.set_value(first + i);
    if (!DataFileStore::SaveXML(*doc, "UserData.xml", true) || !DataFileStore::Flush()) return 1;
    std::printf("saved %lld\n", first + i);
    std::fflush(stdout);
  }
  return 0;
}
