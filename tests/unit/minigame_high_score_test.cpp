// The stored high score a game-over panel compares with: numbers as stored, anything else as 0 with
// one log line (the panel then stores the new score over it).

#include <gtest/gtest.h>

#include "easel/store.h"
#include "game_test_support.h"
#include "minigames/MiniGameLayer.h"

namespace {

using curlwick::testing::GameTest;

constexpr const char* kKey = "MatchingHighScore";
constexpr const char* kLogLine =
    "mini-game: stored high score \"MatchingHighScore\" is not a score, read as 0";

class MiniGameHighScoreTest : public GameTest {};

TEST_F(MiniGameHighScoreTest, ScoresReadAsStoredAndAbsentAsZero) {
    EXPECT_EQ(MiniGameLayer::readHighScore(store(), kKey), 0);
    store().setIntegerForKey(kKey, 412);
    EXPECT_EQ(MiniGameLayer::readHighScore(store(), kKey), 412);
    store().setFloatForKey(kKey, 37.0f);
    EXPECT_EQ(MiniGameLayer::readHighScore(store(), kKey), 37);
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(MiniGameHighScoreTest, CorruptValuesReadAsZeroWithALogLine) {
    for (const easel::StoreValue& corrupt :
         {easel::StoreValue(std::string("lots")), easel::StoreValue(-1), easel::StoreValue(-2),
          easel::StoreValue(std::vector<std::string>{"1", "2"})}) {
        store().setValueForKey(kKey, corrupt);
        EXPECT_EQ(MiniGameLayer::readHighScore(store(), kKey), 0);
        EXPECT_TRUE(contains(newLogLines(), kLogLine));
    }
}

}  // namespace
