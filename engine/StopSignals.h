#pragma once
// StopSignals: SIGINT and SIGTERM end the run the way the quit dialog does.
// The handler only raises a flag that Engine::quitRequested() reports, so
// every frame loop ends after its frame, the engine flushes the pending
// saves, and main returns. It is installed without SA_RESTART, so a blocking
// read of the driver's commands returns early and sees the flag. SIGXFSZ is
// ignored, so a write past the file-size limit fails like one to a full disk.
namespace engine {

class StopSignals {
 public:
  static void Install();
  static bool Received();
};

}  // namespace engine
