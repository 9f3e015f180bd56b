// read_data_files: the floor of the game's start. It does only what a start
// cannot skip (the engine's settings and storage, the data files' key, and
// reading, decrypting and parsing the six data files, made from their
// templates when missing), then prints "ready" and waits for a line: the
// start benchmark times it as it times the game.
//
//   read_data_files --data-dir DIR --assets-dir DIR
#include <cstdio>
#include <iostream>
#include <string>

#include "core/DataFileKey.h"
#include "core/DataFileStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  engine::EngineConfig config;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--data-dir") config.dataDirectory = argv[i + 1];
    if (arg == "--assets-dir") config.assetsDirectory = argv[i + 1];
  }
  if (config.dataDirectory.empty()) {
    std::fprintf(stderr, "usage: read_data_files --data-dir DIR --assets-dir DIR\n");
    return 2;
  }
  engine::Log::SetQuiet(true);
  engine::Engine engine(config);
  InstallDataFileKey();
  const char* files[][2] = {{"UserData.xml", "DataFiles/UserData"},
                            {"GameData.xml", "DataFiles/GameData"},
                            {"WheelData.xml", "DataFiles/WheelData"},
                            {"ChallengeData.xml", "DataFiles/ChallengeData"},
                            {"TournamentData.xml", "DataFiles/TournamentData"},
                            {"TournamentPointData.xml", "DataFiles/TournamentPointData"}};
  for (const auto& file : files) {
    if (DataFileStore::LoadOrCreate(file[0], file[1]) == nullptr) return 1;
  }
  std::cout << "ready" << std::endl;
  std::string line;
  std::getline(std::cin, line);
  return 0;
}
