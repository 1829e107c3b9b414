/*
 * Exercises plist parsing, the typed getters of PlistValue and Base64 decoding. A parsing test
 * feeds in text or a data file, checks the tree that comes back and then takes the log lines the
 * parse produced, because problems are reported through the log while the caller still gets a
 * usable value. The log buffer is one shared instance, so the fixture empties it before each test,
 * and each call to logLines() empties it again.
 */
#include <gtest/gtest.h>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/plist.h"

namespace easel {
namespace {

class PlistTest : public ::testing::Test {
  protected:
    // Lines left by earlier tests are thrown away here; otherwise the checks for exactly one line
    // would count them too.
    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        LogBuffer::instance().takeNew();
    }
    void TearDown() override { LogBuffer::instance().setEchoToStderr(true); }
    std::vector<std::string> logLines() { return LogBuffer::instance().takeNew(); }
};

TEST_F(PlistTest, ReadsTheLooseFormsRealFilesUse) {
    const PlistValue root = Plist::readFile(EASEL_TEST_DATA_DIR "/platform/loose.plist");
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root["maxParticles"].asInt(), 50);
    // The type follows the text of the number and not the element name, so asInt() has to convert
    // a real here.
    EXPECT_EQ(root["emitterType"].type(), PlistValue::Type::Real) << "an integer element holding a real";
    EXPECT_EQ(root["emitterType"].asInt(), 1);
    EXPECT_EQ(root["duration"].asFloat(), -1.0f);
    EXPECT_EQ(root["angleVariance"].type(), PlistValue::Type::Integer);
    EXPECT_EQ(root["angleVariance"].asDouble(), 0.0);
    EXPECT_EQ(root["speed"].asDouble(), 2.5) << "the later duplicate key wins";
    EXPECT_EQ(root["textureFileName"].asString(), "fire & smoke<1>.png");
    EXPECT_EQ(root["empty"].type(), PlistValue::Type::String);
    EXPECT_EQ(root["empty"].asString("x"), "");
    EXPECT_TRUE(root["yCoordFlipped"].asBool());
    // The default passed is the opposite of the stored value, so a false result can only come from
    // the file.
    EXPECT_FALSE(root["off"].asBool(true));
    const PlistValue::Bytes& data = root["textureImageData"].asData();
    EXPECT_EQ(std::string(data.begin(), data.end()), "Hello");
    EXPECT_EQ(root["created"].type(), PlistValue::Type::Date);
    EXPECT_EQ(root["created"].asString(), "2024-02-28T10:00:00Z");
    const PlistValue& list = root["list"];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].asInt(), INT64_MIN);
    EXPECT_EQ(list[1].asInt(), 31);
    EXPECT_TRUE(list[2].isDict());
    EXPECT_TRUE(list[3].isArray());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(PlistTest, GettersDefaultSafely) {
    const PlistValue root = Plist::parse("<plist><dict><key>s</key><string>1</string></dict></plist>");
    // A failed lookup yields a value that can be indexed again, so a chain of any depth ends in
    // the caller's default without checks in between.
    EXPECT_EQ(root["missing"]["deeper"][3].asInt(7), 7);
    EXPECT_EQ(root["s"].asInt(-1), -1) << "strings are not numbers";
    EXPECT_EQ(root["s"].asFloat(2.0f), 2.0f);
    EXPECT_TRUE(root["s"].asDict().empty());
    // A bare 0 is also a null pointer constant and could match a string-key overload; size_t{0}
    // selects the index one. Indexing a string value gives Null.
    EXPECT_EQ(root[size_t{0}].type(), PlistValue::Type::Null);
    // Reals outside the 64-bit range clamp to its end, and the fraction is cut toward zero: -2.7
    // gives -2, where rounding down would give -3.
    EXPECT_EQ(PlistValue::makeReal(1e30).asInt(), INT64_MAX);
    EXPECT_EQ(PlistValue::makeReal(-2.7).asInt(), -2);
}

TEST_F(PlistTest, MalformedInputGivesAnEmptyDictAndOneLine) {
    // The binary case passes its length explicitly: 8 characters of header and 3 raw bytes make
    // 11. In the truncated XML case the text is 39 bytes long, so the reported byte 39 is the end
    // of the input.
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"binary", std::string("bplist00\xD1\x01\x02", 11), "binary property list"},
        {"old ASCII", "  { key = value; }", "old-style text property list"},
        {"truncated XML", "<plist><dict><key>a</key><string>b</str",
         "is truncated: its XML stops unfinished at byte 39"},
        {"truncated after the declaration", "<?xml version=\"1.0\"?>\n", "is truncated"},
        {"truncated after an element", "<plist><dict><key>a</key>", "is truncated"},
        {"empty", "", "test.plist is empty"},
        {"only white space", " \n\t\n", "test.plist is empty"},
        {"mismatched tags", "<plist><dict></plist>", "not well-formed XML"},
        {"no value", "<plist version=\"1.0\"></plist>", "holds no property-list value"},
        {"array root", "<plist><array><true/></array></plist>", "does not hold a dictionary"},
        {"unknown root", "<html><body/></html>", "holds no property-list value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlistValue root = Plist::parse(c.bytes, "test.plist");
        EXPECT_TRUE(root.isDict());
        EXPECT_EQ(root.size(), 0u);
        const std::vector<std::string> lines = logLines();
        // An ASSERT, so that lines[0] below is not read from an empty vector.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("test.plist"), std::string::npos) << lines[0];
    }
}

TEST_F(PlistTest, BadValuesAreDefaultedAndCountedOnce) {
    // Four entries are bad: a non-numeric integer, undecodable data, a key followed by another
    // key, and an unknown element. They share one log line. The white space around 12 is accepted.
    const PlistValue root = Plist::parse(
        "<plist><dict>"
        "<key>n</key><integer>twelve</integer>"
        "<key>d</key><data>!!!</data>"
        "<key>lonely</key>"
        "<key>odd</key><unknown/>"
        "<key>ok</key><integer> 12 </integer>"
        "</dict></plist>");
    // The key exists with the value 0, so the default 5 is not used; the entries without a usable
    // value are left out altogether.
    EXPECT_EQ(root["n"].asInt(5), 0);
    EXPECT_TRUE(root["d"].asData().empty());
    EXPECT_FALSE(root.contains("lonely"));
    EXPECT_FALSE(root.contains("odd"));
    EXPECT_EQ(root["ok"].asInt(), 12);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("4 malformed"), std::string::npos) << lines[0];
}

TEST_F(PlistTest, DeepNestingIsCutOffInsteadOfOverflowing) {
    // One stack frame or more per level would exhaust the stack at 100000 levels, so the parser
    // has to stop descending and still return the outer array.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    // parse() insists on a dictionary at the root, so an array root goes through parseValue().
    const PlistValue root = Plist::parseValue("<plist>" + deep + "</plist>");
    EXPECT_TRUE(root.isArray());
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(PlistTest, MissingFileLogsItsName) {
    const PlistValue root = Plist::readFile(EASEL_TEST_DATA_DIR "/platform/no-such.plist");
    EXPECT_TRUE(root.isDict());
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no-such.plist"), std::string::npos);
}

TEST_F(PlistTest, ReadsTheGamesTextTable) {
    // The relative name below is looked up under the asset root, which therefore has to be set
    // first.
    FileUtils::instance().setAssetRoot(CURLWICK_ASSET_DIR);
    const PlistValue root = Plist::readFile("MultiLanguage.plist");
    EXPECT_GE(root["Quit"].size(), 11u);
    EXPECT_EQ(root["Quit"][size_t{10}].asString(), "Quit");
}

TEST(Base64Test, DecodesWithWhiteSpaceAndRejectsOtherCharacters) {
    // Each character carries 6 bits. "TWFu" gives 24 bits, thus 3 bytes; "TQ" gives 12 bits, thus
    // one byte, and its padding is optional. A lone "T" holds less than a byte and is refused, as
    // is data after the padding.
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
    } cases[] = {
        {"TWFu", true, "Man"}, {"TWE=", true, "Ma"},       {"TQ==", true, "M"},
        {"TQ", true, "M"},     {" T W\nE = ", true, "Ma"}, {"", true, ""},
        {"T", false, ""},      {"TW-u", false, ""},        {"TQ==TQ", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> out;
        EXPECT_EQ(decodeBase64(c.text, out), c.ok);
        // What a failed decode leaves in the output is not part of the contract tested here.
        if (c.ok) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
        }
    }
}

}  // namespace
}  // namespace easel
