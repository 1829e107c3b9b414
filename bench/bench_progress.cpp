// Per-frame cost of the progress units every main screen runs: the first-try check (six store
// reads when nothing is pending) and the coin counter's refresh.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/label_ttf.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "progress/LabelCoins.h"
#include "progress/MiniGameCounter.h"
#include "shell/FirstRunSetup.h"
#include "shell/GameGlobals.h"

namespace {

// A seeded store in a fresh folder and a 320 x 480 director, for the whole program.
void setUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    easel::LogBuffer::instance().setEchoToStderr(false);
    std::string dir = (std::filesystem::temp_directory_path() / "curlwick-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return;
    easel::FileUtils::instance().setAssetRoot(CURLWICK_ASSET_DIR);
    easel::Store::instance().setFilePath(dir + "/UserDefault.xml");
    seedFirstRunIfNeeded(easel::Store::instance(), {10, 4, 2023, 31});
    easel::Director::instance().setFrameSize(320, 480);
    easel::Director::instance().setDesignResolutionSize(320, 480, easel::ResolutionPolicy::NoBorder);
}

void BM_FirstTryCheckNothingPending(benchmark::State& state) {
    setUpGame();
    RemainingMinigameToPlay = 6;
    easel::Sprite* badge = easel::Sprite::create("minigameCounter.png");
    easel::LabelTTF* label = easel::LabelTTF::create("6", "Cars", 30);
    badge->addChild(label);
    badge->retain();
    for (auto _ : state) MiniGameCounter::countFirstTries(badge, label);
    badge->release();
    easel::AutoreleasePool::current().drain();
}
BENCHMARK(BM_FirstTryCheckNothingPending);

void BM_CoinCounterRefreshUnchanged(benchmark::State& state) {
    setUpGame();
    LabelCoins* coins = LabelCoins::create();
    coins->retain();
    for (auto _ : state) coins->UpdateCoins(1.0f / 60);
    coins->release();
    easel::AutoreleasePool::current().drain();
}
BENCHMARK(BM_CoinCounterRefreshUnchanged);

}  // namespace
