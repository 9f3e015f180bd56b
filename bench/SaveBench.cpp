// What a save costs: on the game thread (serialise, encrypt, queue) and on
// the disk (the writer's atomic, durable write with the last good copy kept
// by a link), beside a bare atomic write of the same bytes (temporary file,
// fsync, rename, directory fsync). Goals: the game thread under 50 us a
// save, the whole save within 1.3 times the bare write.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/DataEncryptor.h"
#include "core/DataFileKey.h"
#include "core/DataFileStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaveWriter.h"
#include "engine/Storage.h"

namespace {

using Clock = std::chrono::steady_clock;

// An engine on a fresh directory with the profile created from its template.
struct SaveScene {
  SaveScene() {
    engine::Log::SetQuiet(true);
    dir = (std::filesystem::temp_directory_path() / ("ww-save-bench-" + std::to_string(::getpid()))).string();
    engine::EngineConfig config;
    config.dataDirectory = dir;
    config.assetsDirectory = WW_ASSETS_DIR;
    engine = std::make_unique<engine::Engine>(config);
    InstallDataFileKey();
    profile = DataFileStore::LoadOrCreate("UserData.xml", "DataFiles/UserData");
    for (int i = 0; i < 60; ++i) engine->prefs().SetInt("Local_Key" + std::to_string(i), i);  // a match's worth of keys
  }
  ~SaveScene() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  // The next coin value, so every save has new bytes.
  void Change() { profile->document_element().child("CoinValue").attribute("value").set_value(++coins); }

  std::string dir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<pugi::xml_document> profile;
  int coins = 0;
};

SaveScene& Scene() {
  static SaveScene scene;
  return scene;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// This thread's processor time in microseconds: what the game thread spends,
// whatever else the machine is running.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The profile's save against a bare atomic write of the same bytes, in turns.
void BM_ProfileSaveVersusBareAtomicWrite(benchmark::State& state) {
  SaveScene& scene = Scene();
  engine::Storage& storage = scene.engine->storage();
  double bare = 0.0, save = 0.0, gameThread = 0.0, gameThreadCpu = 0.0;
  for (auto _ : state) {
    scene.Change();
    const std::string bytes = DataEncryptor::Encrypt(DataFileStore::ToText(*scene.profile));
    auto start = Clock::now();
    storage.WriteAtomic("Bare.xml", bytes);
    bare += Micros(Clock::now() - start);

    scene.Change();
    start = Clock::now();
    const double cpu = ThreadMicros();
    DataFileStore::SaveXML(*scene.profile, "UserData.xml", true);
    gameThreadCpu += ThreadMicros() - cpu;
    const auto queued = Clock::now();
    DataFileStore::Flush();
    gameThread += Micros(queued - start);
    save += Micros(Clock::now() - start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_us"] = bare / n;
  state.counters["save_us"] = save / n;
  state.counters["ratio"] = save / bare;
  state.counters["game_thread_us"] = gameThread / n;
  state.counters["game_thread_cpu_us"] = gameThreadCpu / n;
}
BENCHMARK(BM_ProfileSaveVersusBareAtomicWrite)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The writer's own step, on this thread: an atomic write that keeps the
// replaced file as the last good copy, beside one that does not.
void BM_AtomicWriteKeepingTheLastGoodCopy(benchmark::State& state) {
  SaveScene& scene = Scene();
  engine::Storage& storage = scene.engine->storage();
  const bool keep = state.range(0) != 0;
  std::string bytes = DataEncryptor::Encrypt(DataFileStore::ToText(*scene.profile));
  for (auto _ : state) {
    bytes[0] = bytes[0] == 'A' ? 'B' : 'A';
    storage.WriteAtomic("Keep.xml", bytes, keep);
  }
}
BENCHMARK(BM_AtomicWriteKeepingTheLastGoodCopy)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The game thread's share of a preferences save (serialised and queued),
// as the end of a frame pays it.
void BM_PrefsSaveOnTheGameThread(benchmark::State& state) {
  SaveScene& scene = Scene();
  engine::Prefs& prefs = scene.engine->prefs();
  double gameThread = 0.0, gameThreadCpu = 0.0;
  int i = 0;
  for (auto _ : state) {
    prefs.SetInt("Local_CurrentScore", ++i);
    const auto start = Clock::now();
    const double cpu = ThreadMicros();
    prefs.Save();
    gameThreadCpu += ThreadMicros() - cpu;
    gameThread += Micros(Clock::now() - start);
    state.PauseTiming();
    scene.engine->saveWriter().Flush();
    state.ResumeTiming();
  }
  state.counters["game_thread_us"] = gameThread / static_cast<double>(state.iterations());
  state.counters["game_thread_cpu_us"] = gameThreadCpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrefsSaveOnTheGameThread)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
