// A stored data file from its ciphertext to its records: Base64, AES, UTF-8
// repair, XML, the document's checks and its record loader. The first byte
// picks which of the six documents the bytes are read as.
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
  if (size == 0) return 0;
  const std::string name = fuzzsupport::kDocuments[data[0] % 6];
  std::string fault;
  auto doc = DataFileStore::Decode(fuzzsupport::Text(data + 1, size - 1), name, fault);
  if (doc) fuzzsupport::LoadRecords(name, std::move(doc));
  return 0;
}
