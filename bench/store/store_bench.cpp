#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"

namespace {

// A real folder on a real file system: FO_BENCH_DIR if set (to measure a
// particular disk), else the system temp folder.
class BenchDir {
public:
  BenchDir() {
    const char* base = std::getenv("FO_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "fo-store-bench-XXXXXX")
            .string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

std::vector<std::string> makeKeys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(fo::Store::key("gunUnlocked", i));
  return keys;
}

void BM_SetIntDurable(benchmark::State& state) {
  BenchDir dir;
  fo::SqliteStore store(dir.path());
  const auto keys = makeKeys(64);
  int32_t value = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    // A new value every time: an unchanged one is skipped without a write.
    store.setInt(keys[i++ % keys.size()], ++value);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_GetIntCached(benchmark::State& state) {
  BenchDir dir;
  fo::SqliteStore store(dir.path());
  const auto keys = makeKeys(256);
  for (int i = 0; i < 256; ++i) store.setInt(keys[static_cast<std::size_t>(i)], i);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt(keys[i++ % keys.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntCached);

// Startup cost: open, quick_check and load of a save with this many keys.
void BM_Open(benchmark::State& state) {
  BenchDir dir;
  {
    fo::SqliteStore store(dir.path());
    for (const auto& key : makeKeys(static_cast<int>(state.range(0)))) store.setInt(key, 1);
  }
  for (auto _ : state) {
    fo::SqliteStore store(dir.path());
    benchmark::DoNotOptimize(store.getInt("gunUnlocked0"));
  }
}
BENCHMARK(BM_Open)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
