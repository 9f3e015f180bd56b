// One data document's plain XML through the store's checks and its record
// loader. Built once a document: WW_FUZZ_DOCUMENT is its index in kDocuments.
#include <cstddef>
#include <cstdint>

#include "DocumentRecords.h"
#include "core/DataFileStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartGameData();
  fuzzsupport::SharedProfile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = fuzzsupport::kDocuments[WW_FUZZ_DOCUMENT];
  std::string fault;
  auto doc = DataFileStore::Decode(fuzzsupport::Text(data, size), name, fault);
  if (doc) fuzzsupport::LoadRecords(name, std::move(doc));
  return 0;
}
