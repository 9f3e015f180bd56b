// wicketwheel-cloud: the game's cloud service (leaderboard records, install
// tokens and the remote values of the live match).
//   wicketwheel-cloud [serve] [flags]          run the service
//   wicketwheel-cloud load-live FILE [flags]   store the remote values of FILE
//   wicketwheel-cloud counts DAY [flags]        print DAY's analytics count per event
#include <pthread.h>
#include <signal.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "server/CloudService.h"
#include "server/RemoteValues.h"

namespace {

int Usage(int code) {
  (code == 0 ? std::cout : std::cerr) << "usage: wicketwheel-cloud [serve | load-live FILE | counts YYYY-MM-DD] [flags]\n"
                                      << cloud::CloudConfig::FlagsHelp();
  return code;
}

int LoadLive(const cloud::CloudConfig& config, const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "wicketwheel-cloud: cannot read " << file << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json values = nlohmann::json::parse(text.str(), nullptr, false);
  const std::string error = values.is_discarded() ? "it is not JSON" : cloud::CheckRemoteValues(values);
  if (!error.empty()) {
    std::cerr << "wicketwheel-cloud: " << file << ": " << error << "\n";
    return 1;
  }
  cloud::OpenStore(config)->SetRemoteValues(values);
  std::cout << "wicketwheel-cloud: remote values loaded from " << file << "\n";
  return 0;
}

// One line per event name, "NAME COUNT", by name; nothing for a day without events.
int PrintCounts(const cloud::CloudConfig& config, const std::string& day) {
  if (!cloud::IsCalendarDay(day)) {
    std::cerr << "wicketwheel-cloud: " << day << " is not a day written YYYY-MM-DD\n";
    return 2;
  }
  for (const auto& [name, count] : cloud::OpenStore(config)->AnalyticsCounts(day)) {
    std::cout << name << " " << count << "\n";
  }
  return 0;
}

int Serve(const cloud::CloudConfig& config) {
  // Stop signals are taken by one thread that stops the server cleanly.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  cloud::CloudService service(config);
  const int port = service.Bind();
  if (port < 0) {
    std::cerr << "wicketwheel-cloud: cannot listen on " << config.host << ":" << config.port << "\n";
    return 1;
  }
  std::cout << "wicketwheel-cloud: listening on http://" << config.host << ":" << port << " ("
            << (config.postgres.empty() ? "SQLite in " + config.dataDir : std::string("PostgreSQL")) << ")"
            << std::endl;
  std::thread stopper([&service, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.Stop();
  });
  const bool ok = service.Listen();
  pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the stopper if the server ended on its own
  stopper.join();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> rest;
  std::string error;
  const cloud::CloudConfig config =
      cloud::CloudConfig::FromArgs(std::vector<std::string>(argv + 1, argv + argc), rest, error);
  if (!error.empty()) {
    std::cerr << "wicketwheel-cloud: " << error << "\n";
    return Usage(2);
  }
  try {
    if (rest.empty() || rest == std::vector<std::string>{"serve"}) return Serve(config);
    if (rest.size() == 2 && rest[0] == "load-live") return LoadLive(config, rest[1]);
    if (rest.size() == 2 && rest[0] == "counts") return PrintCounts(config, rest[1]);
    if (rest.size() == 1 && (rest[0] == "help" || rest[0] == "-h")) return Usage(0);
  } catch (const std::exception& e) {
    std::cerr << "wicketwheel-cloud: " << e.what() << "\n";
    return 1;
  }
  return Usage(2);
}
