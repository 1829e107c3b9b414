// The store's read path: the main screens read six keys on every frame to update their badge.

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
        store_ = std::make_unique<easel::Store>(directory_ + "/UserDefault.xml");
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

// One changed key written durably (temporary file, fsync, rename, directory fsync).
void BM_FlushAfterOneChange(benchmark::State& state) {
    easel::LogBuffer::instance().setEchoToStderr(false);
    ScratchStore scratch;
    int coins = 0;
    for (auto _ : state) {
        scratch.store().setIntegerForKey("TotalCoinsInGame", ++coins);
        benchmark::DoNotOptimize(scratch.store().flush());
    }
}
BENCHMARK(BM_FlushAfterOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace
