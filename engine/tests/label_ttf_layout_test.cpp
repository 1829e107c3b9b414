// Font resolution, fallback, shaping, line breaking and alignment of TTF label text.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "easel/log.h"
#include "text/font_cache.h"
#include "text/text_layout.h"

namespace easel {
namespace {

// The path ends in a slash, so a bare file name can be appended to it directly.
const std::string kTextData = std::string(EASEL_TEST_DATA_DIR) + "/text/";

// The size test has to come first: the sizes are unsigned, so with a suffix longer than `s` the
// subtraction would wrap to a huge start position.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Counts lines, not occurrences, so a line that holds the needle twice still adds one.
size_t linesContaining(const std::vector<std::string>& lines, const std::string& needle) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

// FontCache and LogBuffer are process-wide singletons, so state left by one test would reach the
// next. The fixture therefore gives each test a freshly loaded mapping and a drained log.
class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        FontCache::instance().loadMapping(kTextData + "fonts.txt");
        // Whatever was logged up to here, loading the mapping included, is dropped, so a test that
        // counts lines sees just its own.
        LogBuffer::instance().takeNew();
    }
    void TearDown() override {
        FontCache::instance().clear();
        LogBuffer::instance().setEchoToStderr(true);
    }

    // Lays out at a fixed font and size, so widths measured by one call can serve as limits for
    // another. A zero dimension leaves that side to the text: no wrapping for width, the height of
    // the lines for height.
    static TextLayout layout(const std::string& text, Size dimensions = {},
                             TextHAlignment h = TextHAlignment::Left,
                             TextVAlignment v = TextVAlignment::Top) {
        return layoutText(text, {"Test Sans", 32, dimensions, h, v});
    }
    // Both ends of the range are inclusive, and clusters are code point indexes, not byte offsets.
    // The result keeps the order of `l.glyphs` and points into it, so the layout must be a named
    // object that outlives the result.
    static std::vector<const PlacedGlyph*> glyphsOfCluster(const TextLayout& l, uint32_t first,
                                                           uint32_t last) {
        std::vector<const PlacedGlyph*> out;
        for (const PlacedGlyph& g : l.glyphs) {
            if (g.cluster >= first && g.cluster <= last) out.push_back(&g);
        }
        return out;
    }
};

TEST_F(TextLayoutTest, FontNamesResolveThroughTheMapping) {
    struct Case {
        std::string name;
        const char* file;
    };
    const Case cases[] = {
        {"Test Sans", "latin.ttf"},          // a mapped name
        {"arabic.ttf", "arabic.ttf"},        // a file next to the mapping
        {"Test Arabic.ttf", "arabic.ttf"},   // a mapped name written as a file name
        {kTextData + "cjk.otf", "cjk.otf"},  // a path
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(endsWith(FontCache::instance().fontFileFor(c.name), std::string("/text/") + c.file))
            << c.name;
    }
    // Falling back to the default font writes a log line, so an empty log shows that each name was
    // really resolved and did not reach `latin.ttf` by the fallback.
    EXPECT_TRUE(LogBuffer::instance().takeNew().empty());
}

TEST_F(TextLayoutTest, UnknownFontGivesTheDefaultAndLogsOncePerName) {
    FontCache& cache = FontCache::instance();
    EXPECT_TRUE(endsWith(cache.fontFileFor("No Such Font"), "/text/latin.ttf"));
    // The repeated lookup must stay silent; if it logged again, the count for this name below
    // would be 2.
    cache.fontFileFor("No Such Font");
    cache.fontFileFor("Another Missing");
    std::vector<std::string> lines = LogBuffer::instance().takeNew();
    EXPECT_EQ(linesContaining(lines, "\"No Such Font\""), 1u);
    EXPECT_EQ(linesContaining(lines, "\"Another Missing\""), 1u);
}

TEST_F(TextLayoutTest, MissingMappingFallsBackToTheSystemFont) {
    // This replaces the mapping that SetUp loaded, so "Test Sans" is no longer a known name
    // afterwards.
    FontCache::instance().loadMapping(kTextData + "missing-fonts.txt");
    EXPECT_EQ(linesContaining(LogBuffer::instance().takeNew(), "missing-fonts.txt"), 1u);
    // The result depends on the machine: DejaVuSans.ttf has to be installed where the test runs.
    // The layout after it shows that the face can be used, not just named.
    EXPECT_TRUE(endsWith(FontCache::instance().fontFileFor("Test Sans"), "DejaVuSans.ttf"));
    EXPECT_GT(layout("Hi").glyphs.size(), 0u);
}

// A mapping that names no default font (empty, or garbled by a bad write) falls back to a face the
// assets ship beside it, never to a path only some desktops have, and says so once.
TEST_F(TextLayoutTest, AMappingWithoutADefaultFallsBackToAFaceShippedBesideIt) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "font-mapping-test";
    std::filesystem::create_directories(folder);
    // Overwriting lets the test run again in a folder left behind by a run that stopped before the
    // removal at the end.
    std::filesystem::copy_file(kTextData + "latin.ttf", folder / "latin.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    // The first text is an empty file. The second mixes control bytes, a line without a tab, a
    // line of empty fields and a name with no value.
    for (const std::string text : {"", "\x01\x02 no tab here\n\t\t\nCars\n"}) {
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before loadMapping reads the file.
        std::ofstream(folder / "fonts.txt", std::ios::binary) << text;
        LogBuffer::instance().takeNew();
        FontCache::instance().loadMapping((folder / "fonts.txt").string());
        // The whole path is compared, not just its ending, so a `latin.ttf` from another folder
        // would not pass.
        EXPECT_EQ(FontCache::instance().fontFileFor("Anything"), (folder / "latin.ttf").string());
        const std::vector<std::string> lines = LogBuffer::instance().takeNew();
        EXPECT_EQ(linesContaining(lines, "names no default font; using " + (folder / "latin.ttf").string() +
                                             ", shipped beside it"),
                  1u);
        EXPECT_GT(layout("Hi").glyphs.size(), 0u);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(TextLayoutTest, CharactersMissingFromTheFontComeFromTheFallbackChain) {
    TextLayout l = layout("a你b");
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_TRUE(endsWith(l.glyphs[0].face->file(), "latin.ttf"));
    EXPECT_TRUE(endsWith(l.glyphs[1].face->file(), "cjk.otf"));
    // Glyph 0 is the font's "missing glyph" box, so a nonzero id shows that the fallback face
    // really has the character.
    EXPECT_NE(l.glyphs[1].glyphId, 0u);
    EXPECT_TRUE(endsWith(l.glyphs[2].face->file(), "latin.ttf"));
}

// A font's own fallback (a face of its width for a script it lacks) comes before the shared chain,
// and only for that font.
TEST_F(TextLayoutTest, AFontsOwnFallbackIsTriedBeforeTheSharedOnes) {
    // Reduces each face in the chain to its bare file name. Without a slash `rfind` gives npos,
    // and npos + 1 wraps to 0, which keeps the whole name.
    const auto files = [](const std::string& font) {
        std::vector<std::string> names;
        for (const FontFace* face : FontCache::instance().faceChain(font, 32))
            names.push_back(face->file().substr(face->file().rfind('/') + 1));
        return names;
    };
    // The Devanagari face moves from last place to second, and it is not listed again at its
    // shared position.
    EXPECT_EQ(files("Test Own"),
              (std::vector<std::string>{"latin.ttf", "devanagari.ttf", "cjk.otf", "arabic.ttf"}));
    EXPECT_EQ(files("Test Sans"),
              (std::vector<std::string>{"latin.ttf", "cjk.otf", "arabic.ttf", "devanagari.ttf"}));
}

TEST_F(TextLayoutTest, ArabicJoinsAndRunsRightToLeft) {
    // UTF-32 makes `word[g.cluster]` pick a letter: the word has five code points but ten UTF-8
    // bytes.
    const std::u32string word = U"مرحبا";
    TextLayout l = layout("مرحبا");
    ASSERT_EQ(l.glyphs.size(), word.size());
    // With five letters, glyph 0 on the far left carries cluster 4 and glyph 4 carries cluster 0.
    // nominalGlyph looks a letter up without shaping, so a different id means the letter took a
    // joined form.
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        const PlacedGlyph& g = l.glyphs[i];
        EXPECT_TRUE(endsWith(g.face->file(), "arabic.ttf"));
        EXPECT_NE(g.glyphId, g.face->nominalGlyph(word[g.cluster]))
            << "letter " << g.cluster << " kept its isolated form";
        // Visual order left to right is logical order right to left.
        EXPECT_EQ(g.cluster, word.size() - 1 - i);
    }
}

TEST_F(TextLayoutTest, DevanagariFormsConjuncts) {
    TextLayout l = layout("क्ष");
    // The text is three code points, ka, virama and ssa, so fewer than three glyphs means that
    // they merged.
    EXPECT_LT(l.glyphs.size(), 3u);
    ASSERT_FALSE(l.glyphs.empty());
    EXPECT_TRUE(endsWith(l.glyphs[0].face->file(), "devanagari.ttf"));
}

TEST_F(TextLayoutTest, DigitsStayLeftToRightInsideArabic) {
    // "abc " then the Arabic word (code points 4..8), a space, then "123" (10..12).
    TextLayout l = layout("abc مرحبا 123");
    auto latin = glyphsOfCluster(l, 0, 2);
    auto arabic = glyphsOfCluster(l, 4, 8);
    auto digits = glyphsOfCluster(l, 10, 12);
    ASSERT_EQ(digits.size(), 3u);
    ASSERT_FALSE(arabic.empty());
    EXPECT_LT(digits[0]->pen.x, digits[1]->pen.x);
    EXPECT_LT(digits[1]->pen.x, digits[2]->pen.x);
    EXPECT_LT(digits[0]->cluster, digits[1]->cluster);
    // Digits and spaces inside Arabic keep the Arabic font, so the stretch shapes as one run.
    EXPECT_TRUE(endsWith(digits[0]->face->file(), "arabic.ttf"));
    // The right-to-left stretch "مرحبا 123" shows the number on the left of the word.
    EXPECT_LT(digits[2]->pen.x, arabic.front()->pen.x);
    // Together with the checks above this fixes the order on screen: "abc", then "123", then the
    // Arabic word.
    EXPECT_LT(latin.back()->pen.x, digits[0]->pen.x);
}

TEST_F(TextLayoutTest, InvalidUtf8ShowsReplacementCharacter) {
    // The literal is split after `\xff` because a hex escape takes in all the hex digits that
    // follow, and "b" is one.
    TextLayout l = layout(
        "a\xff"
        "b\xe2\x82");
    // The glyphs are "a", a replacement, "b" and a replacement. The cut-off sequence E2 82 gives
    // one replacement character, not one for each byte.
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_EQ(l.glyphs[1].glyphId, l.glyphs[1].face->nominalGlyph(0xFFFD));
    EXPECT_EQ(l.glyphs[3].glyphId, l.glyphs[3].face->nominalGlyph(0xFFFD));
}

TEST_F(TextLayoutTest, HardNewlinesStartNewLines) {
    TextLayout one = layout("ab");
    // "\r\n" counts as one break, and the final "\n" opens an empty third line.
    TextLayout two = layout("ab\r\ncd\n");
    EXPECT_EQ(two.lineCount, 3);
    // Line breaks leave no glyphs, so index 2 is the "c" that starts the second line.
    ASSERT_EQ(two.glyphs.size(), 4u);
    EXPECT_EQ(two.glyphs[2].pen.x, two.glyphs[0].pen.x);
    EXPECT_NEAR(two.glyphs[2].pen.y - two.glyphs[0].pen.y, one.textSize.height, 1.0f);
    EXPECT_NEAR(two.textSize.height, 3 * one.textSize.height, 2.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndCutsWordsLongerThanTheLine) {
    const float wordWidth = layout("aaaa").textSize.width;
    // A limit of 2.5 words holds two words and the space between them, but not a third. Clusters
    // 0-3, 5-8 and 10-13 are the words, 4 and 9 the spaces.
    TextLayout wrapped = layout("aaaa bbbb cccc", {wordWidth * 2.5f, 0});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(glyphsOfCluster(wrapped, 10, 10).front()->pen.x, 0.0f);  // "cccc" starts the second line
    EXPECT_EQ(wrapped.boxSize.width, wordWidth * 2.5f);

    // Ten letters at a width of four need at least three lines, 4 + 4 + 2, and there is no space
    // to break at.
    TextLayout cut = layout("aaaaaaaaaa", {wordWidth, 0});
    EXPECT_GE(cut.lineCount, 3);
    EXPECT_LE(cut.textSize.width, wordWidth);
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenAnyCharacters) {
    const float charWidth = layout("你").textSize.width;
    // Three characters fit in 3.5 widths, so six make two lines and cluster 3 starts the second.
    TextLayout l = layout("你好世界中文", {charWidth * 3.5f, 0});
    EXPECT_EQ(l.lineCount, 2);
    EXPECT_EQ(glyphsOfCluster(l, 3, 3).front()->pen.x, 0.0f);
}

TEST_F(TextLayoutTest, AlignsInsideTheDimensions) {
    const Size box{300, 200};
    // The reference is laid out left and top in the same box. Subtracting its pen position cancels
    // the glyph's own offset and leaves just the shift made by alignment.
    const TextLayout reference = layout("Hello", box);
    const float roomX = box.width - reference.textSize.width, roomY = box.height - reference.textSize.height;
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float fx, fy;
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 1, 1},
    };
    for (const Case& c : cases) {
        TextLayout l = layout("Hello", box, c.h, c.v);
        EXPECT_EQ(l.boxSize, box);
        // The text size is rounded up, so the shift may be up to one pixel more than the room left.
        float dx = l.glyphs[0].pen.x - reference.glyphs[0].pen.x,
              dy = l.glyphs[0].pen.y - reference.glyphs[0].pen.y;
        EXPECT_GE(dx, std::floor(roomX * c.fx)) << int(c.h);
        EXPECT_LE(dx, roomX * c.fx + 1) << int(c.h);
        EXPECT_GE(dy, std::floor(roomY * c.fy)) << int(c.v);
        EXPECT_LE(dy, roomY * c.fy + 1) << int(c.v);
    }
}

TEST_F(TextLayoutTest, RasterIsWhiteWithCoverageAlpha) {
    TextLayout l = layout("Hi 你");
    Image image = rasterizeText(l);
    ASSERT_EQ(image.width(), static_cast<int>(l.boxSize.width));
    ASSERT_EQ(image.height(), static_cast<int>(l.boxSize.height));
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            uint32_t p = image.pixel(x, y);
            uint32_t a = p >> 24;
            // Multiplying by 0x01010101 copies the alpha into all four bytes: coverage 0x80 must
            // give 0x80808080, which is white with premultiplied alpha.
            ASSERT_EQ(p, a * 0x01010101u);
            covered += a > 0;
        }
    }
    // More than a twentieth of the pixels must be covered, since a blank image would pass the
    // check in the loop.
    EXPECT_GT(covered, image.width() * image.height() / 20);
    EXPECT_TRUE(rasterizeText(layout("")).empty());
}

}  // namespace
}  // namespace easel
