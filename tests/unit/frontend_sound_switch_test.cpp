/*
 * Checks that the sound choice saved in one launch is what the next launch reads, with sound on
 * when nothing has been saved.
 */
#include "frontend/SoundSwitch.h"
#include "game_test_support.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;

TEST_F(GameTest, LaunchStartsWithTheSoundTheLastLaunchLeft) {
    EXPECT_EQ(SoundSwitch::flagAtLaunch(store()), 1) << "a first launch has sound on";

    SoundSwitch::remember(false);
    reloadStoreFromFile();
    EXPECT_EQ(SoundSwitch::flagAtLaunch(store()), 0);

    SoundSwitch::remember(true);
    reloadStoreFromFile();
    EXPECT_EQ(SoundSwitch::flagAtLaunch(store()), 1);
}

}  // namespace
