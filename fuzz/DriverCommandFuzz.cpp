// The automation driver's command lines: split into a command and its
// arguments, the wait's seconds and the typed text's UTF-8 check, and every
// answer written as one line of JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/Utf8.h"
#include "engine/platform/AutomationDriver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line = fuzzsupport::Text(data, size);
  engine::AutomationCommand command;
  std::string error;
  nlohmann::json answer = {{"ok", false}, {"error", error}};
  if (engine::AutomationDriver::ParseCommand(line, command, error)) {
    answer = {{"command", command.name}, {"args", command.args}};
    double seconds = 0.0;
    for (const std::string& arg : command.args) {
      if (engine::AutomationDriver::ParseSeconds(arg, seconds) && !(seconds >= 0.0 && seconds <= 3600.0)) std::abort();
    }
    if (engine::IsValidUtf8(command.rest) != (engine::RepairUtf8(command.rest) == command.rest)) std::abort();
  }
  const std::string out = engine::AutomationDriver::ToLine(answer);
  if (out.find('\n') != std::string::npos) std::abort();  // one answer, one line
  return 0;
}
