// The store's read path (the main screens read six keys on every frame to update their badge), what a
// flush costs the frame thread, and what a store file met at launch costs.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "easel/log.h"
#include "easel/store.h"

namespace {

// A store in a scratch folder holding the six first-try keys among a realistic number of others.
class ScratchStore {
  public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
        directory_ = mkdtemp(pattern.data()) ? pattern : std::string(".");
        store_ = std::make_unique<easel::Store>(path());
        for (int n = 1; n <= 6; ++n)
            store_->setIntegerForKey("RemainingMiniGameToPlay_" + std::to_string(n), 2);
        for (int day = 1; day <= 31; ++day) {
            store_->setIntegerForKey("isEnabled" + std::to_string(day), day % 5);
            store_->setBoolForKey("isRewardsOpenToday" + std::to_string(day), false);
        }
        store_->setIntegerForKey("TotalCoinsInGame", 230);
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    easel::Store& store() { return *store_; }
    std::string path() const { return directory_ + "/UserDefault.xml"; }

  private:
    std::string directory_;
    std::unique_ptr<easel::Store> store_;
};

void BM_SixIntReadsOfExistingKeys(benchmark::State& state) {
    ScratchStore scratch;
    static const char* const kKeys[6] = {
        "RemainingMiniGameToPlay_1", "RemainingMiniGameToPlay_2", "RemainingMiniGameToPlay_3",
        "RemainingMiniGameToPlay_4", "RemainingMiniGameToPlay_5", "RemainingMiniGameToPlay_6",
    };
    for (auto _ : state) {
        int sum = 0;
        for (const char* key : kKeys) sum += scratch.store().getIntegerForKey(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_SixIntReadsOfExistingKeys);

// As the game writes it: each key is formatted into a buffer first.
void BM_SixIntReadsWithFormattedKeys(benchmark::State& state) {
    ScratchStore scratch;
    char key[64];
    for (auto _ : state) {
        int sum = 0;
        for (int n = 1; n <= 6; ++n) {
            std::snprintf(key, sizeof key, "RemainingMiniGameToPlay_%d", n);
            sum += scratch.store().getIntegerForKey(key);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_SixIntReadsWithFormattedKeys);

// Stores of the sizes a flush meets: the game's own keys (about 4 KB), 200 KB, and one filled to its
// size limit (the worst; a real store holds a few KB). Before the limit a 15 MB store took 0.35-0.5 s
// per flush on the frame thread.
enum StoreSize : int64_t { kTypical = 0, k200KB = 200 << 10, kAtTheLimit = -1 };

void fill(easel::Store& store, int64_t size) {
    const std::string filler(40, 'x');  // 350 k keys of this shape made the 15 MB store
    easel::LogBuffer::instance().takeNew();
    for (int n = 0; easel::LogBuffer::instance().takeNew().empty(); ++n) {
        if (size != kAtTheLimit && static_cast<int64_t>(n) * 80 >= size) break;
        store.setStringForKey("filler" + std::to_string(n), filler);
    }
}

void describe(benchmark::State& state, ScratchStore& scratch) {
    std::error_code ignored;
    state.counters["keys"] = static_cast<double>(scratch.store().snapshot().size());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(scratch.path(), ignored));
}

// One change (a coin, a sound or language switch), then `flush` of the store.
template <bool (easel::Store::*flush)()>
void changeAndFlush(benchmark::State& state) {
    easel::LogBuffer::instance().setEchoToStderr(false);
    ScratchStore scratch;
    fill(scratch.store(), state.range(0));
    int coins = 0;
    for (auto _ : state) {
        scratch.store().setIntegerForKey("TotalCoinsInGame", ++coins);
        benchmark::DoNotOptimize((scratch.store().*flush)());
    }
    scratch.store().waitForWrites();
    describe(state, scratch);
}

// What the frame thread spends on a flush: the copy of the map handed to the writer.
void BM_FlushOnTheFrameThread(benchmark::State& state) {
    changeAndFlush<&easel::Store::flush>(state);
}
BENCHMARK(BM_FlushOnTheFrameThread)
    ->Arg(kTypical)
    ->Arg(k200KB)
    ->Arg(kAtTheLimit)
    ->Unit(benchmark::kMicrosecond);

// A flush waited for until the file holds it (exit, the background): the copy, the text, the
// temporary file, fsync, rename and the directory's fsync.
void BM_FlushUntilOnDisk(benchmark::State& state) {
    changeAndFlush<&easel::Store::flushNow>(state);
}
BENCHMARK(BM_FlushUntilOnDisk)->Arg(kTypical)->Arg(k200KB)->Arg(kAtTheLimit)->Unit(benchmark::kMicrosecond);

// A 15 MB store file met at launch: refused by its size before it is read, then kept aside.
void BM_FifteenMegabyteFileRefusedAtLaunch(benchmark::State& state) {
    easel::LogBuffer::instance().setEchoToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
    const std::string directory = mkdtemp(pattern.data()) ? pattern : std::string(".");
    const std::string path = directory + "/UserDefault.xml";
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::FILE* file = std::fopen(path.c_str(), "w");
            if (file) std::fclose(file);
        }
        std::filesystem::resize_file(path, 15u << 20);
        state.ResumeTiming();
        easel::Store store(path);
        benchmark::DoNotOptimize(store.getIntegerForKey("TotalCoinsInGame"));
        state.PauseTiming();
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(directory, ignored))
            std::filesystem::remove(entry.path(), ignored);
        state.ResumeTiming();
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}
BENCHMARK(BM_FifteenMegabyteFileRefusedAtLaunch)->Unit(benchmark::kMicrosecond);

}  // namespace
