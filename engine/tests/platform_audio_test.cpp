#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "easel/audio.h"

namespace easel {
namespace {

using testing::AudioTest;

TEST_F(AudioTest, RecordsEveryStartIncludingMissingFiles) {
    audio().playBackgroundMusic("BG.ogg", true);
    const unsigned click = audio().playEffect("Other button.ogg");
    const unsigned missing = audio().playEffect("no such sound.ogg", true);
    EXPECT_NE(click, 0u);
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(audio().takeRecordedStarts(), (std::vector<SoundStart>{
                                                {"BG.ogg", "music", true, false},
                                                {"Other button.ogg", "effect", false, false},
                                                {"no such sound.ogg", "effect", true, true},
                                            }));
    EXPECT_TRUE(audio().takeRecordedStarts().empty());
    EXPECT_EQ(logLines(), std::vector<std::string>{"Audio: missing sound file no such sound.ogg"});
}

TEST_F(AudioTest, SilentBackendKeepsMusicAndLoopingEffectState) {
    audio().playBackgroundMusic("BG.ogg", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    const unsigned a = audio().playEffect("tap.ogg", true);
    const unsigned b = audio().playEffect("tap.ogg", true);
    const unsigned once = audio().playEffect("tap.ogg");
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio().isEffectPlaying(a));
    EXPECT_FALSE(audio().isEffectPlaying(once));
    audio().stopEffect(a);
    EXPECT_FALSE(audio().isEffectPlaying(a));
    EXPECT_TRUE(audio().isEffectPlaying(b));
    audio().stopEffect(0);
    audio().stopAllEffects();
    EXPECT_FALSE(audio().isEffectPlaying(b));
}

TEST_F(AudioTest, VolumesAreClampedAndSurviveABackendChange) {
    audio().setBackgroundMusicVolume(0.5f);
    audio().setEffectsVolume(3.0f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    audio().setEffectsVolume(-1.0f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    audio().setBackend(makeSilentAudioBackend());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.5f);
}

}  // namespace
}  // namespace easel
