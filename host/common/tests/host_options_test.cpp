// The desktop program's flags: what each sets, and a clear complaint for every unusable one.

#include "host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The size is written out as 640 by 960 instead of being computed from GameIdentity, so a change
// to the design size (320 by 480, doubled by HostOptions) fails here and has to be made knowingly.
TEST(HostOptions, DefaultsAreAWindowOf640By960WithNothingOverridden) {
    const ParsedOptions parsed = parseHostOptions({});
    // An ASSERT, not an EXPECT: after a parse error the option values mean nothing, so the test
    // stops with the message instead of a row of misleading mismatches.
    ASSERT_EQ(parsed.error, "");
    const HostOptions& o = parsed.options;
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.drawEveryFrame);
    EXPECT_EQ(o.renderer, RendererChoice::Automatic);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.scriptPath, "");
    // The optional keeps "no seed given" apart from a seed of 0; setUpEngine seeds the random
    // generator only when a value is present. The analytics endpoint is held the same way.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.analyticsEndpoint.has_value());
}

// One command line carries all the flags that can go together, which also shows that they do not
// disturb each other. It has to include --script, because --headless and --frames-to are refused
// without it.
TEST(HostOptions, EveryFlagSetsItsOption) {
    const ParsedOptions parsed = parseHostOptions({"--headless",
                                                   "--script",
                                                   "-",
                                                   "--data",
                                                   "out/data dir",
                                                   "--assets",
                                                   "assets",
                                                   "--seed",
                                                   "4294967295",
                                                   "--date",
                                                   "2024-02-28",
                                                   "--lang",
                                                   "fr",
                                                   "--size",
                                                   "320x480",
                                                   "--analytics-endpoint",
                                                   "https://collector.test",
                                                   "--draw-every-frame",
                                                   "--crop",
                                                   "--full-redraw",
                                                   "--renderer",
                                                   "gles",
                                                   "--frames-to",
                                                   "out/frames",
                                                   "6"});
    ASSERT_EQ(parsed.error, "");
    const HostOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "-");
    // The space shows that a word is taken whole: the arguments arrive already split, and the
    // parser must not split them again.
    EXPECT_EQ(o.dataDir, "out/data dir");
    EXPECT_EQ(o.assetsDir, "assets");
    // 4294967295 is 2^32 - 1, the largest value a uint32_t holds. The test of unusable flags has
    // the next number up, so the two together pin the upper limit.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.date, "2024-02-28");
    EXPECT_EQ(o.lang, "fr");
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.analyticsEndpoint, "https://collector.test");
    EXPECT_TRUE(o.drawEveryFrame);
    EXPECT_TRUE(o.crop);
    EXPECT_TRUE(o.fullRedraw);
    EXPECT_EQ(o.renderer, RendererChoice::Gles);
    // --frames-to is followed by two words, the folder and the interval, and each ends up in its
    // own field.
    EXPECT_EQ(o.framesDir, "out/frames");
    EXPECT_EQ(o.framesEvery, 6);
    // --record gets a command line of its own because it is refused together with --headless or
    // --script. Only the option is compared here, not the error.
    EXPECT_EQ(parseHostOptions({"--record", "session.script"}).options.recordPath, "session.script");
    EXPECT_EQ(parseHostOptions({"--renderer", "cpu"}).options.renderer, RendererChoice::Cpu);
    EXPECT_TRUE(parseHostOptions({"--help"}).options.help);
}

TEST(HostOptions, UnusableFlagsSayWhy) {
    // Each row pairs a command line with a piece of the complaint it must cause. Rows sit just
    // outside a limit where there is one: 4294967296 is one more than a uint32_t holds, and an
    // interval of 0 is one below the smallest allowed. Others add trailing characters to a good
    // start (12abc, 4x, 640x480x2), so a parser that stops at the first bad character fails. The
    // row with --frames-to out 4 is well formed and fails only because --script is absent.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fullscreen"}, "unknown flag '--fullscreen'"},
        {{"--script"}, "--script needs a value"},
        {{"--headless"}, "--headless needs --script"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--size", "640"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x480"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "640x-5"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "99999x480"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "640x480x2"}, "--size needs WIDTHxHEIGHT"},
        {{"--analytics-endpoint", "file:///etc/passwd"}, "needs an http:// or https:// address"},
        {{"--analytics-endpoint", "http://"}, "needs an http:// or https:// address"},
        {{"--renderer", "vulkan"}, "--renderer needs gles or cpu, not 'vulkan'"},
        {{"--script", "-", "--frames-to", "out"}, "--frames-to needs a folder and how often"},
        {{"--script", "-", "--frames-to", "out", "0"}, "DIR EVERY_N with N from 1 to 10000"},
        {{"--script", "-", "--frames-to", "out", "4x"}, "DIR EVERY_N with N from 1 to 10000"},
        {{"--frames-to", "out", "4"}, "--frames-to writes the frames of a script run; it needs --script"},
        {{"--record"}, "--record needs a value"},
        {{"--record", "a", "--headless", "--script", "-"}, "--record records what is done in the window"},
        {{"--record", "a", "--script", "-"}, "does not go with --headless or --script"},
        {{"--data", ""}, "--data needs a name, not an empty value"},
        {{"--assets", ""}, "--assets needs a name, not an empty value"},
        {{"--script", ""}, "--script needs a name, not an empty value"},
    };
    for (const auto& [args, complaint] : cases) {
        const ParsedOptions parsed = parseHostOptions(args);
        // Only a part of the message has to match, so the wording around it may change. The piece
        // must not be empty, since an empty string is found in any message, and a row needs at
        // least one argument because args[0] labels a failure. EXPECT lets the remaining rows run
        // after a mismatch.
        EXPECT_NE(parsed.error.find(complaint), std::string::npos) << args[0] << ": " << parsed.error;
    }
}

}  // namespace
