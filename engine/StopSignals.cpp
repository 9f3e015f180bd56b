#include "engine/StopSignals.h"

#include <signal.h>

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t gReceived = 0;

void OnStopSignal(int) { gReceived = 1; }

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: blocking reads return with EINTR
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A file grown past the size limit is a failed write (as on a full disk),
  // reported and retried, not a reason to kill the game.
  signal(SIGXFSZ, SIG_IGN);
}

bool StopSignals::Received() { return gReceived != 0; }

}  // namespace engine
