/*
 * Tests the audio engine without listening to it: a test starts sounds, then compares the engine's
 * record of starts, its log lines and its playing state with what it asked for. Taking the record
 * also empties it, so each comparison covers the starts since the last take. The later tests cover
 * the limit on that record, the state kept by the silent backend, and volumes.
 */
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "easel/audio.h"
#include "platform/recent_records.h"

namespace easel {
namespace {

using testing::AudioTest;

TEST_F(AudioTest, RecordsEveryStartIncludingMissingFiles) {
    audio().playBackgroundMusic("BG.ogg", true);
    const unsigned click = audio().playEffect("Other button.ogg");
    const unsigned missing = audio().playEffect("no such sound.ogg", true);
    EXPECT_NE(click, 0u);
    EXPECT_EQ(missing, 0u);
    // Each entry holds the file asked for, the kind, whether it loops, whether it is missing, and
    // the file that was picked to play. The missing effect returned id 0 but still has its entry,
    // in the order of the calls.
    EXPECT_EQ(audio().takeRecordedStarts(),
              (std::vector<SoundStart>{
                  {"BG.ogg", "music", true, false, "BG.ogg"},
                  {"Other button.ogg", "effect", false, false, "Other button.ogg"},
                  {"no such sound.ogg", "effect", true, true, "no such sound.ogg"},
              }));
    EXPECT_TRUE(audio().takeRecordedStarts().empty());
    EXPECT_EQ(logLines(), std::vector<std::string>{"Audio: missing sound file no such sound.ogg"});
}

// The chooser picks what plays; the record keeps the file asked for beside it, and a pick that does
// not exist is missing like any file.
TEST_F(AudioTest, TheFileChooserPicksWhatPlays) {
    // Covers the three outcomes: a swap to another file, a name passed through unchanged, and a
    // swap to a file that does not exist.
    audio().setFileChooser([](const std::string& file) {
        return file == "tap.ogg" ? "chimes.ogg" : file == "BG.ogg" ? "no such tune.ogg" : file;
    });
    EXPECT_NE(audio().playEffect("tap.ogg"), 0u);
    EXPECT_NE(audio().playEffect("wow.ogg"), 0u);
    audio().playBackgroundMusic("BG.ogg");
    EXPECT_EQ(audio().takeRecordedStarts(), (std::vector<SoundStart>{
                                                {"tap.ogg", "effect", false, false, "chimes.ogg"},
                                                {"wow.ogg", "effect", false, false, "wow.ogg"},
                                                {"BG.ogg", "music", false, true, "no such tune.ogg"},
                                            }));
    EXPECT_EQ(logLines(), std::vector<std::string>{"Audio: missing sound file no such tune.ogg"});
}

// Starts no script takes (a long session in the window) do not pile up: the latest are kept.
TEST_F(AudioTest, UntakenStartsKeepOnlyTheLatest) {
    for (size_t i = 0; i < 3 * kMaxUntakenRecords; ++i)
        audio().playEffect(i % 2 ? "Other button.ogg" : "tap.ogg");
    audio().playBackgroundMusic("BG.ogg", true);
    const std::vector<SoundStart> starts = audio().takeRecordedStarts();
    // The size may lie anywhere from one to two times the limit, so the engine is free to trim in
    // batches rather than at every start.
    EXPECT_GE(starts.size(), kMaxUntakenRecords);
    EXPECT_LE(starts.size(), 2 * kMaxUntakenRecords);
    EXPECT_EQ(starts.back().file, "BG.ogg");
    EXPECT_EQ(starts.back().kind, "music");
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
    // A sound that does not loop does not count as playing here even right after its start; only
    // looping effects keep a state.
    EXPECT_FALSE(audio().isEffectPlaying(once));
    audio().stopEffect(a);
    EXPECT_FALSE(audio().isEffectPlaying(a));
    EXPECT_TRUE(audio().isEffectPlaying(b));
    // 0 is what playEffect returns for a missing file, so a caller may well pass it on, and
    // stopping it must be accepted.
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
    // The new backend has been told nothing by the test, so the 0.5 must come from the engine
    // itself.
    audio().setBackend(makeSilentAudioBackend());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.5f);
}

}  // namespace
}  // namespace easel
