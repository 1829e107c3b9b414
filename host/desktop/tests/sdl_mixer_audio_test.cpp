// The SDL2_mixer backend behind the engine's audio facade: no device falls back to silence, and on
// SDL's dummy device it plays, keeps its channels apart and lets stale handles go.

#include "sdl_mixer_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "audio_fixture.h"
#include "easel/audio.h"

namespace {

using namespace std::chrono_literals;

/// The shared audio fixture, which also forgets the SDL audio driver a test chose.
class SdlAudioTest : public easel::testing::AudioTest {
  protected:
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        AudioTest::TearDown();
    }

    // Waits up to two seconds for `done`.
    template <typename Condition>
    static bool eventually(Condition done) {
        for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(10ms);
        return done();
    }
};

TEST_F(SdlAudioTest, NoSoundDeviceFallsBackToSilenceWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    audio().setBackend(makeSdlMixerAudioBackend());
    EXPECT_STREQ(audio().backendName(), "sdl-mixer");
    EXPECT_NE(audio().playEffect("tap.ogg", true), 0u);
    EXPECT_STREQ(audio().backendName(), "silent");
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no sound device for the sdl-mixer backend"), std::string::npos) << lines[0];
    EXPECT_EQ(audio().takeRecordedStarts().size(), 1u);
}

// The real mixer on SDL's dummy device, which plays in real time without hardware.
TEST_F(SdlAudioTest, SdlMixerPlaysOggAndMp3AndDetectsStaleHandles) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio().setBackend(makeSdlMixerAudioBackend());

    audio().playBackgroundMusic("BG.ogg", true);
    EXPECT_STREQ(audio().backendName(), "sdl-mixer") << (logLines().empty() ? "" : "device failed to open");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    const unsigned mp3 = audio().playEffect("Button_Sound_5.mp3");
    EXPECT_NE(mp3, 0u);
    audio().stopEffect(mp3);

    const unsigned looping = audio().playEffect("tap.ogg", true);
    ASSERT_NE(looping, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(looping));
    audio().stopEffect(looping);
    EXPECT_FALSE(audio().isEffectPlaying(looping));

    // A one-shot effect ends by itself, and its handle then goes stale.
    const unsigned once = audio().playEffect("tap.ogg");
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(eventually([&] { return !audio().isEffectPlaying(once); }));

    // Channels are reused; an old handle must not stop the new effect on its channel.
    std::vector<unsigned> handles;
    for (int i = 0; i < 20; ++i) handles.push_back(audio().playEffect("tap.ogg", true));
    const std::set<unsigned> distinct(handles.begin(), handles.begin() + 16);
    EXPECT_EQ(distinct.size(), 16u);
    EXPECT_EQ(distinct.count(0u), 0u);
    EXPECT_EQ(distinct.count(looping) + distinct.count(once), 0u) << "reused channels get new handles";
    EXPECT_EQ(std::count(handles.begin() + 16, handles.end(), 0u), 4) << "no free channel left";
    audio().stopEffect(looping);
    audio().stopEffect(once);
    size_t playing = 0;
    for (unsigned handle : handles) playing += audio().isEffectPlaying(handle) ? 1 : 0;
    EXPECT_EQ(playing, 16u) << "16 channels, every one still sounding";
    audio().stopAllEffects();
    EXPECT_TRUE(eventually([&] {
        return std::none_of(handles.begin(), handles.end(),
                            [](unsigned h) { return audio().isEffectPlaying(h); });
    }));
    EXPECT_EQ(logLines().size(), 4u) << "four effects found no free channel";
}

// Music the decoder refuses is logged with the decoder's reason.
TEST_F(SdlAudioTest, MusicThatCannotBeDecodedIsLoggedWithTheDecodersReason) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio().setBackend(makeSdlMixerAudioBackend());
    const std::string broken = ::testing::TempDir() + "broken-music.ogg";
    std::ofstream(broken) << "not an Ogg stream at all";
    logLines();
    audio().playBackgroundMusic(broken, true);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string said = "Audio: cannot play music " + broken + ": ";
    EXPECT_EQ(lines[0].substr(0, said.size()), said);
    EXPECT_GT(lines[0].size(), said.size()) << "no reason given";
    std::remove(broken.c_str());
}

}  // namespace
