// CPU time of one wheel build (the rebuild before every ball): the value
// list, the pattern counts, the placing of the patterns with their shuffles
// and the deal of the free parts, on the wheel built by the scene builder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/WheelLayout.h"
#include "app/WheelSceneBuilder.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "core/GameRandom.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace {

WheelData BenchRecord() {
  WheelData d;
  d.LevelNo = 1;
  d.SubLevelNo = "a";
  d.Six = 12;
  d.Four = 12;
  d.Three = 1;
  d.Two = 3;
  d.One = 4;
  d.Zero = 2;
  d.Extra = 1;
  d.Wkt = 1;
  return d;
}

struct BenchScene {
  BenchScene() : dir(MakeDir()) {
    engine::Log::SetQuiet(true);
    engine::EngineConfig config;
    config.dataDirectory = dir;
    config.assetsDirectory = WW_ASSETS_DIR;
    eng = std::make_unique<engine::Engine>(config);
    GameRandom::Seed(1);
    UserProfile::Instance();
    UserProfile::SetUserLevel(1, "a");
    UserProfile::WheelDetails() = {BenchRecord()};
    wheel = WheelSceneBuilder::Build(eng->world(), nullptr, WheelLayout::Default());
    wheel->gameObject().SetActive(true);
  }
  ~BenchScene() {
    eng.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static std::string MakeDir() {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() / ("ww-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path.string();
  }
  std::string dir;
  std::unique_ptr<engine::Engine> eng;
  FillCirclePartsAndValue* wheel = nullptr;
};

void BM_WheelBuild(benchmark::State& state) {
  BenchScene scene;
  for (auto _ : state) {
    scene.wheel->ChangeWheel();
    benchmark::DoNotOptimize(scene.wheel->build.startingIndex);
  }
}
BENCHMARK(BM_WheelBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
