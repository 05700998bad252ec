// Progress store costs the game pays: opening a well-used save at boot, the frame-end commit after a
// busy frame, and reads (the garage and the race read keys every frame).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/shell/store/progress_store.h"

namespace {
namespace fs = std::filesystem;

constexpr int kKeys = 10000;
constexpr int kReads = 100000;
const std::string kKeyMaterial = "bench key material";

// The index after "Decal" makes every name unique, while the number before it repeats every 40: 45
// gives "Kestrel GT5Decal45PosX".
std::string key_name(int i) {
    return "Kestrel GT" + std::to_string(i % 40) + "Decal" + std::to_string(i) + "PosX";
}

// A data folder holding a save with kKeys keys of every type, made once per run.
class BenchSave {
  public:
    // The first call builds the save and later calls share it, so benchmarks call this before
    // their timed loop.
    static BenchSave& get() {
        static BenchSave save;
        return save;
    }
    ~BenchSave() {
        game::ProgressStore::instance().close();
        // With an error code, a failed delete is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }
    void open() { game::ProgressStore::instance().open(dir_, kKeyMaterial); }

  private:
    BenchSave() {
        engine::Log::set_echo(false);
        std::string pattern = (fs::temp_directory_path() / "redline-store-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, hence the mutable string.
        dir_ = mkdtemp(pattern.data());
        auto& store = game::ProgressStore::instance();
        store.open(dir_, kKeyMaterial);
        for (int i = 0; i < kKeys; ++i) {
            // Every fourth index, from 0, is an int key; the commit and read benchmarks rely on
            // this when they step by 4. Index 6 becomes a string, index 7 a bool.
            switch (i % 4) {
                case 0:
                    store.SetInt(key_name(i), i);
                    break;
                case 1:
                    store.SetFloat(key_name(i), i * 0.5f);
                    break;
                case 2:
                    store.SetString(key_name(i), "04/05/2024 13:07:" + std::to_string(i % 60));
                    break;
                default:
                    store.SetBool(key_name(i), i % 3 == 0);
                    break;
            }
        }
        // Each benchmark opens the store itself, so it is left closed here.
        store.close();
    }
    std::string dir_;
};

void BM_OpenWith10000Keys(benchmark::State& state) {
    auto& save = BenchSave::get();
    for (auto _ : state) {
        save.open();
        state.PauseTiming();
        // Closing is untimed, and gives the next iteration a closed store to open.
        game::ProgressStore::instance().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWith10000Keys)->Unit(benchmark::kMillisecond);

void BM_CommitOf200ChangedKeys(benchmark::State& state) {
    BenchSave::get().open();
    auto& store = game::ProgressStore::instance();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // Touches int keys 0 to 796. Adding the round gives each key a new value on every pass of
        // the loop: key 8 gets 3, then 4. Only the commit is timed.
        for (int i = 0; i < 200; ++i) store.SetInt(key_name(i * 4), round + i);
        state.ResumeTiming();
        store.commit();
    }
    store.close();
}
BENCHMARK(BM_CommitOf200ChangedKeys)->Unit(benchmark::kMillisecond);

// 100,000 reads per iteration over the keys in `names`; "per_read" is the time of one read.
void run_reads(benchmark::State& state, const std::vector<std::string>& names) {
    BenchSave::get().open();
    auto& store = game::ProgressStore::instance();
    // 64 bits wide because the present keys add up to about 500 million per iteration, which would
    // overflow 32 bits in the fifth.
    int64_t sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kReads; ++i) sum += store.GetInt(names[static_cast<size_t>(i) % names.size()], 1);
        benchmark::DoNotOptimize(sum);
    }
    // The rate is reads per second over all iterations, and inverting it gives seconds per read: 5
    // ms for an iteration shows as 50 ns.
    state.counters["per_read"] = benchmark::Counter(
        kReads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    store.close();
}

void BM_100000ReadsOfPresentKeys(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < kKeys; i += 4) names.push_back(key_name(i));  // the int keys
    run_reads(state, names);
}
BENCHMARK(BM_100000ReadsOfPresentKeys)->Unit(benchmark::kMillisecond);

void BM_100000ReadsOfAbsentKeys(benchmark::State& state) {
    std::vector<std::string> names;
    // Every stored name ends in "PosX", so none of these can match. The list is as long as that of
    // the present keys, which keeps the two figures comparable.
    for (int i = 0; i < kKeys; i += 4) names.push_back(key_name(i) + "_bot");
    run_reads(state, names);
}
BENCHMARK(BM_100000ReadsOfAbsentKeys)->Unit(benchmark::kMillisecond);

}  // namespace
