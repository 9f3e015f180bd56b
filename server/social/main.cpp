// wicketwheel-social-standin: a stand-in of the social network's HTTP API on
// loopback, for the tests and local play. Not the real network: it serves
// the players of a JSON file (see SocialStandInData.h).
//
//   wicketwheel-social-standin --data FILE [--port N] [--host 127.0.0.1]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "server/social/SocialStandIn.h"

namespace {

SocialStandIn* g_service = nullptr;

void OnSignal(int) {
  if (g_service != nullptr) g_service->Stop();
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataPath;
  std::string host = "127.0.0.1";
  int port = 8788;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--data") == 0) {
      dataPath = argv[i + 1];
    } else if (std::strcmp(argv[i], "--port") == 0) {
      port = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--host") == 0) {
      host = argv[i + 1];
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (dataPath.empty()) {
    std::fprintf(stderr, "usage: %s --data FILE [--port N] [--host 127.0.0.1]\n", argv[0]);
    return 2;
  }
  std::string error;
  std::optional<SocialStandInData> data = SocialStandInData::Load(dataPath, error);
  if (!data) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  SocialStandIn service(std::move(*data));
  const int bound = service.Bind(host, port);
  if (bound < 0) {
    std::fprintf(stderr, "cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  g_service = &service;
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  std::printf("social stand-in listening on http://%s:%d\n", host.c_str(), bound);
  std::fflush(stdout);
  return service.Serve() ? 0 : 1;
}
