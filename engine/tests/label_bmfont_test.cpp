// AngelCode .fnt parsing and LabelBMFont glyph placement, wrapping, alignment and drawing.

#include "easel/label_bmfont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/texture.h"
#include "node_test_support.h"

namespace easel {
namespace {

const std::string kTextData = std::string(EASEL_TEST_DATA_DIR) + "/text/";

// Header lines shared by the malformed-input cases; each case appends what breaks it.
const std::string kCommon = "common lineHeight=20 base=16\npage id=0 file=\"p.png\"\n";

TEST(BMFontParse, ReadsQuotedNamesWithSpacesCrlfKerningsAndSeveralPages) {
    // The pages come out of order, one name is quoted and holds a space while the other is bare,
    // and newKey is a key the parser has to pass over.
    std::string text =
        "info face=\"Round Face\" size=16 padding=0,0,0,0 newKey=1\r\n"
        "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=2\r\n"
        "page id=1 file=\"second page.png\"\r\n"
        "page id=0 file=first.png\r\n"
        "chars count=2\r\n"
        "char id=65 x=1 y=2 width=10 height=12 xoffset=-1 yoffset=4 xadvance=12 page=1 chnl=15\r\n"
        "char id=66 x=10 y=0 width=8 height=12 xoffset=0 yoffset=4 xadvance=10 page=0\r\n"
        "kerning first=65 second=66 amount=-2\r\n";
    std::optional<BMFontDefinition> font = parseBMFont(text, "inline");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight, 20);
    EXPECT_EQ(font->pageFiles.at(0), "first.png");
    EXPECT_EQ(font->pageFiles.at(1), "second page.png");
    ASSERT_NE(font->find('A'), nullptr);
    EXPECT_EQ(font->find('A')->rect, Rect(1, 2, 10, 12));
    EXPECT_EQ(font->find('A')->xOffset, -1);
    EXPECT_EQ(font->find('A')->page, 1);
    EXPECT_EQ(font->find('C'), nullptr);
    // Kerning belongs to an ordered pair: A before B has an entry, B before A has none and gives
    // 0.
    EXPECT_EQ(font->kerning('A', 'B'), -2);
    EXPECT_EQ(font->kerning('B', 'A'), 0);
}

TEST(BMFontParse, MalformedFilesAreRejectedWithOneLogLine) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Where a case starts with kCommon the header is valid, so the appended line alone must cause
    // the rejection. The binary text is built with an explicit length of 11, since a plain literal
    // would end at its first zero byte.
    const Case cases[] = {
        {"empty", ""},
        {"no common line", "page id=0 file=\"p.png\"\nchar id=65 x=0 y=0 width=1 height=1\n"},
        {"zero line height", "common lineHeight=0 base=0\npage id=0 file=\"p.png\"\n"},
        {"no page", "common lineHeight=20 base=16\n"},
        {"number with junk", kCommon + "char id=65 x=4px y=0 width=1 height=1\n"},
        {"char without id", kCommon + "char x=0 y=0 width=1 height=1\n"},
        {"char on a missing page", kCommon + "char id=65 x=0 y=0 width=1 height=1 page=3\n"},
        {"negative size", kCommon + "char id=65 x=0 y=0 width=-5 height=1\n"},
        {"code point too large", kCommon + "char id=99999999 x=0 y=0 width=1 height=1\n"},
        {"page twice", kCommon + "page id=0 file=\"q.png\"\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
    };
    LogBuffer::instance().setEchoToStderr(false);
    LogBuffer::instance().takeNew();
    for (const Case& c : cases) {
        EXPECT_FALSE(parseBMFont(c.text, c.what)) << c.what;
        std::vector<std::string> lines = LogBuffer::instance().takeNew();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        // The second argument of parseBMFont() names the source in the message, so a log line can
        // be traced to its file.
        EXPECT_NE(lines[0].find(c.what), std::string::npos) << lines[0];
    }
    LogBuffer::instance().setEchoToStderr(true);
}

class LabelBMFontTest : public testing::DirectorTest {
  protected:
    // Empties the font cache, so the next test loads its font, and logs any failure, afresh.
    void TearDown() override {
        LabelBMFont::purgeCachedFonts();
        DirectorTest::TearDown();
    }
    // A width of 0 means no wrapping, so only newlines break the text.
    static LabelBMFont* label(const std::string& text, float width = 0,
                              TextHAlignment a = TextHAlignment::Left) {
        return LabelBMFont::create(text, kTextData + "test.fnt", width, a);
    }
};

// test.fnt: line height 20; 'A' 10x12 at offset (1, 4) advancing 12 on page 0; 'B' 8x12 at (0, 4)
// advancing 10 on page 1; kerning A-B -2; space advances 6.
TEST_F(LabelBMFontTest, PlacesGlyphsFromTheTopLeftWithKerningAcrossPages) {
    LabelBMFont* l = label("AB");
    ASSERT_EQ(l->getGlyphs().size(), 2u);
    // Advance 12, kerning -2 and advance 10 make a width of 20; one line is 20 high.
    EXPECT_EQ(l->getContentSize(), Size(20, 20));
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const BMGlyph& a = l->getGlyphs()[0];
    const BMGlyph& b = l->getGlyphs()[1];
    EXPECT_EQ(a.origin, Vec2(1, 4));   // top 20 - yoffset 4 - height 12
    EXPECT_EQ(b.origin, Vec2(10, 4));  // pen 12 - kerning 2
    EXPECT_EQ(a.source, Rect(0, 0, 10, 12));
    EXPECT_NE(a.page, b.page);
    EXPECT_FALSE(a.page->empty());
    EXPECT_FALSE(b.page->empty());
}

TEST_F(LabelBMFontTest, UnknownCharactersAreSkipped) {
    // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    LabelBMFont* l = label(
        "A?\xc3\xa9"
        "B");
    ASSERT_EQ(l->getGlyphs().size(), 2u);
    // Skipped characters take no room and do not part their neighbours: B still gets the A-B
    // kerning, 12 - 2 = 10.
    EXPECT_EQ(l->getGlyphs()[1].origin, Vec2(10, 4));
    EXPECT_EQ(l->getString(),
              "A?\xc3\xa9"
              "B");
    EXPECT_EQ(l->displayedText(), l->getString());
}

TEST_F(LabelBMFontTest, NewlinesAndWidthWrapLinesAndAlignThem) {
    struct Case {
        TextHAlignment alignment;
        float lineShift;
    };
    // A 20-wide line leaves 10 of the 30 free: none, half or all of it goes to the left of the
    // text.
    const Case cases[] = {
        {TextHAlignment::Left, 0}, {TextHAlignment::Center, 5}, {TextHAlignment::Right, 10}};
    for (const Case& c : cases) {
        // "AB AB" is 46 wide: it wraps at the space into two 20-wide lines inside the 30-wide box.
        LabelBMFont* l = label("AB AB", 30, c.alignment);
        ASSERT_EQ(l->getGlyphs().size(), 4u);
        EXPECT_EQ(l->getContentSize(), Size(30, 40));
        // Heights count from the bottom, so the first of two lines is 20 higher: 20 + 4 = 24. The
        // space has no glyph, which makes index 2 the A of the second line.
        EXPECT_EQ(l->getGlyphs()[0].origin, Vec2(1 + c.lineShift, 24));
        EXPECT_EQ(l->getGlyphs()[2].origin, Vec2(1 + c.lineShift, 4));
    }
    LabelBMFont* hard = label("A\nAB");
    // With no width set, the label is as wide as its widest line, "AB" at 20.
    EXPECT_EQ(hard->getContentSize(), Size(20, 40));
    EXPECT_EQ(hard->getGlyphs()[0].origin, Vec2(1, 24));
    EXPECT_EQ(hard->getGlyphs()[1].origin, Vec2(1, 4));
}

TEST_F(LabelBMFontTest, WordLongerThanTheWidthStaysWhole) {
    // "ABAB" is 12 - 2 + 10 + 12 - 2 + 10 = 40 wide, four times the limit, and has no space to
    // break at. The only break is before the last A, giving two lines.
    LabelBMFont* l = label("ABAB A", 10, TextHAlignment::Center);
    ASSERT_EQ(l->getGlyphs().size(), 5u);
    EXPECT_EQ(l->getContentSize().height, 40);
    EXPECT_EQ(l->getGlyphs()[3].origin.y, 24);  // the last letter of "ABAB" is still on line one
}

TEST_F(LabelBMFontTest, SetStringRebuildsGlyphsAndSize) {
    LabelBMFont* l = label("A");
    l->setString("ABA");
    EXPECT_EQ(l->getGlyphs().size(), 3u);
    // 12 - 2 + 10 + 12 = 32; the last letter counts with its full advance, and B-A has no kerning.
    EXPECT_EQ(l->getContentSize(), Size(32, 20));
    l->setString("");
    EXPECT_TRUE(l->getGlyphs().empty());
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
}

TEST_F(LabelBMFontTest, MissingOrBrokenFontGivesAnEmptyLabelAndOneLogLine) {
    for (const std::string& file : {kTextData + "no-such.fnt", kTextData + "fonts.txt"}) {
        LogBuffer::instance().takeNew();
        LabelBMFont* l = LabelBMFont::create("AB", file);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->getGlyphs().empty());
        EXPECT_EQ(l->getContentSize(), Size(0, 0));
        EXPECT_EQ(LogBuffer::instance().takeNew().size(), 1u) << file;
        // A label whose font failed still accepts new text and stays empty.
        l->setString("A");
        EXPECT_TRUE(l->getGlyphs().empty());
    }
}

// A page that climbs out of the asset folder is refused once for the font, not once per label; its
// characters keep their room and draw nothing, the other page's draw as usual.
TEST_F(LabelBMFontTest, APageOutsideTheAssetFolderIsReportedOnceAndDrawsNothing) {
    // The asset root is shared through FileUtils::instance(), so it is kept here and put back at
    // the end.
    const std::string root = FileUtils::instance().getAssetRoot();
    const std::filesystem::path assets = std::filesystem::path(::testing::TempDir()) / "bmfont-assets";
    std::filesystem::create_directories(assets / "fonts");
    FileUtils::instance().setAssetRoot(assets.string());
    std::string font = *FileUtils::instance().getStringFromFile(kTextData + "test.fnt");
    // 10 is the length of "page_b.png"; the rest of the font stays as it is, so page 0 with the A
    // remains usable.
    font.replace(font.find("page_b.png"), 10, "../../outside.png");
    std::ofstream(assets / "fonts" / "climbing.fnt") << font;
    std::filesystem::copy_file(kTextData + "page a.png", assets / "fonts" / "page a.png",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string name = "fonts/climbing.fnt";  // relative to the asset root, as the game names fonts
    LogBuffer::instance().takeNew();
    // Three labels share one font, and the log is read after the loop, so a message for each label
    // would show as three lines.
    for (int i = 0; i < 3; ++i) {
        LabelBMFont* l = LabelBMFont::create("AB", name);
        ASSERT_EQ(l->getGlyphs().size(), 2u);
        EXPECT_FALSE(l->getGlyphs()[0].page->empty());
        EXPECT_TRUE(l->getGlyphs()[1].page->empty());
    }
    const std::vector<std::string> lines = LogBuffer::instance().takeNew();
    EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    FileUtils::instance().setAssetRoot(root);
    std::filesystem::remove_all(assets);
}

TEST_F(LabelBMFontTest, DrawsOneTintedQuadPerGlyph) {
    LabelBMFont* l = label("AB");
    l->setColor(Color3B::RED);
    testing::RecordingRenderer renderer;
    const AffineTransform toWorld = AffineTransform::translation(100, 50);
    // Calls draw() itself, so the transform, opacity and tint reach the label just as given here.
    l->draw(renderer, toWorld, 128, l->getColor());
    ASSERT_EQ(renderer.quads.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const TexturedQuad& q = renderer.quads[i];
        const BMGlyph& g = l->getGlyphs()[i];
        EXPECT_EQ(q.texture, g.page);
        EXPECT_EQ(q.source, g.source);
        // A quad's own origin is the glyph's lower left corner, so the world transform moves it by
        // (100, 50).
        EXPECT_EQ(q.toWorld.apply({0, 0}), Vec2(100, 50) + g.origin);
        EXPECT_EQ(q.tint, Color3B::RED);
        EXPECT_EQ(q.opacity, 128);
    }
}

TEST_F(LabelBMFontTest, GameFontsLoad) {
    for (const char* name : {"MyFont.fnt", "font.fnt", "font3.fnt"}) {
        LabelBMFont* l = LabelBMFont::create("Score 120", std::string(CURLWICK_ASSET_DIR) + "/" + name);
        // Nine characters less the space, which has no glyph; a font lacking one of the others
        // would give fewer.
        EXPECT_EQ(l->getGlyphs().size(), 8u) << name;
        EXPECT_GT(l->getContentSize().width, 0) << name;
    }
}

}  // namespace
}  // namespace easel
