// Script line parsing and JSON writing of the automation driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "easel/automation.h"
#include "easel/automation_hooks.h"

namespace easel::automation {
namespace {

/// The parser checks `host` lines against the commands the game registers; these stand in for them.
class AutomationParser : public ::testing::Test {
  protected:
    void SetUp() override {
        // The callbacks are empty because parsing reads just the name and the argument flag. The
        // order matters: the error for an unknown host command lists the names in this order.
        setHostCommands({{"scale", true, {}}, {"ad-available", false, {}}, {"video-shown", false, {}}});
    }
    // Clears the registry again, which the test without host commands further down relies on.
    void TearDown() override { setHostCommands({}); }
};

struct GoodLine {
    const char* line;
    // For host and store lines the name is both words, as in "host scale" or "store set".
    const char* name;
    // Includes the defaults the parser fills in, not just the numbers written in the line.
    std::vector<double> numbers;
    // Text arguments as they come out of the parser, with the spaces around them removed and those
    // inside kept.
    std::vector<std::string> words;
};

TEST_F(AutomationParser, ReadsCommandsWithTheirArgumentsAndDefaults) {
    // A touch without an id gets 0, and a drag without a step count gets 10. Tabs separate like
    // spaces, and a carriage return at the end is dropped. A # starts a comment after a space but
    // not inside a word, so Sticker#2.png stays whole. A host command that takes text gives one
    // empty word when there is none, while one that takes none gives no words.
    const std::vector<GoodLine> cases = {
        {"wait 1.5", "wait", {1.5}, {}},
        {"frames 0", "frames", {0}, {}},
        {"  tap 160 240  ", "tap", {160, 240}, {}},
        {"tap -3.5 1e2", "tap", {-3.5, 100}, {}},
        {"down 10 20", "down", {10, 20, 0}, {}},
        {"move 10 20 3", "move", {10, 20, 3}, {}},
        {"up\t10\t20\t1\r", "up", {10, 20, 1}, {}},
        {"drag 0 0 100 50", "drag", {0, 0, 100, 50, 10}, {}},
        {"drag 0 0 100 50 4", "drag", {0, 0, 100, 50, 4}, {}},
        {"down2 1 2 3 4", "down2", {1, 2, 3, 4}, {}},
        {"back", "back", {}, {}},
        {"date 2024-02-28", "date", {}, {"2024-02-28"}},
        {"host scale 85", "host scale", {}, {"85"}},
        {"host scale", "host scale", {}, {""}},
        {"host scale  -80 px  ", "host scale", {}, {"-80 px"}},
        {"host ad-available", "host ad-available", {}, {}},
        {"tapnode other button.png", "tapnode", {}, {"other button.png"}},
        {"tapnode Sticker#2.png  # the second sticker", "tapnode", {}, {"Sticker#2.png"}},
        {"screenshot out/demo/01 splash.png", "screenshot", {}, {"out/demo/01 splash.png"}},
        {"pixel 10 20 Image Save.png", "pixel", {10, 20}, {"Image Save.png"}},
        {"dump nodes", "dump", {}, {"nodes"}},
        {"store set AdScaleRatio float 0.9", "store set", {}, {"AdScaleRatio", "float", "0.9"}},
        {"seed 4294967295", "seed", {4294967295.0}, {}},
        {"lang fr", "lang", {}, {"fr"}},
        {"size 640 960", "size", {640, 960}, {}},
        {"launch", "launch", {}, {}},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedLine parsed = parseLine(c.line);
        // The command's fields are compared for a parsed command only; on an error the message is
        // printed and the test stops here.
        ASSERT_EQ(parsed.kind, ParsedLine::Kind::Command) << parsed.error;
        EXPECT_EQ(parsed.command.name, c.name);
        EXPECT_EQ(parsed.command.numbers, c.numbers);
        EXPECT_EQ(parsed.command.words, c.words);
    }
}

TEST_F(AutomationParser, BlankAndCommentLinesHoldNothing) {
    // A lone carriage return is what a blank line of a file with Windows line ends leaves. The
    // last comment holds JSON, which shows that its text isn't looked at.
    for (const char* line : {"", "   ", "\r", "# a comment", "   # expect {\"scene\": \"HelloWorld\"}"}) {
        EXPECT_EQ(parseLine(line).kind, ParsedLine::Kind::Empty) << line;
    }
}

TEST_F(AutomationParser, StoreValuesTakeTheGivenType) {
    // The value is compared together with its type, so the expected side is built from a bool, a
    // 32-bit int and a float, not from whatever type a bare literal has.
    EXPECT_EQ(parseLine("store set isAdLoaded bool true").command.storeValue, StoreValue(true));
    EXPECT_EQ(parseLine("store set TotalCoinsInGame int -250").command.storeValue, StoreValue(int32_t{-250}));
    EXPECT_EQ(parseLine("store set AdScaleRatio float 0.9").command.storeValue, StoreValue(0.9f));
}

struct BadLine {
    const char* line;
    // A piece the message has to contain, so a case can check the reason without repeating the
    // whole text and usage.
    const char* errorPart;
};

TEST_F(AutomationParser, MalformedLinesSayWhatIsWrong) {
    // Most number cases sit just beyond a limit: 4294967296 is 2 to the 32nd, one more than a seed
    // can be, and 8193 is one over the largest size. 1e308 is a valid double but too big for a
    // float coordinate, and so is -3.5e38. A number has to fill its word, so "2px" fails. In
    // "screenshot   # no file" the comment is removed first, which leaves no argument.
    const std::vector<BadLine> cases = {
        {"jump 1 2", "unknown command 'jump'"},
        {"tap 1", "tap is missing arguments (usage: tap X Y)"},
        {"tap 1 2 3", "tap has too many arguments"},
        {"tap one 2", "'one' is not a number"},
        {"tap 1 nan", "'nan' is not a number"},
        {"tap 1 inf", "'inf' is not a number"},
        {"tap 1 2px", "'2px' is not a number"},
        {"tap 1e308 5", "'1e308' is out of range for a coordinate"},
        {"drag 0 0 -3.5e38 1", "'-3.5e38' is out of range for a coordinate"},
        {"wait -1", "'-1' is out of range"},
        {"wait 1e9", "'1e9' is out of range"},
        {"frames 2.5", "'2.5' is not a whole number"},
        {"frames -1", "'-1' is not a whole number"},
        {"frames 99999999999", "'99999999999' is not a whole number"},
        {"down 1 2 -1", "'-1' is not a whole number"},
        {"drag 0 0 1 1 0", "'0' is not a whole number from 1"},
        {"tapnode", "tapnode needs an argument"},
        {"screenshot   # no file", "screenshot needs an argument"},
        {"pixel 1 2", "pixel needs an argument"},
        {"pixel -1 2 a.png", "'-1' is not a whole number"},
        {"dump everything", "unknown dump 'everything'"},
        {"dump", "dump is missing arguments"},
        {"host", "unknown host command ''"},
        {"host reboot", "unknown host command 'reboot' (scale, ad-available or video-shown)"},
        {"host ad-available now", "host ad-available has too many arguments (usage: host ad-available)"},
        {"store get k", "unknown store command 'get'"},
        {"store set k bool yes", "'yes' is not a bool"},
        {"store set k int 1.5", "'1.5' is not a 32-bit int"},
        {"store set k int 3000000000", "'3000000000' is not a 32-bit int"},
        {"store set k float 1e40", "'1e40' is not a float"},
        {"store set k string x", "unknown store type 'string'"},
        {"store set k int", "store set is missing arguments"},
        {"back now", "back has too many arguments"},
        {"seed -1", "'-1' is not a whole number from 0 to 4294967295"},
        {"seed 4294967296", "'4294967296' is not a whole number"},
        {"lang french", "'french' is not a two-letter language code"},
        {"size 0 960", "'0' is not a whole number from 1 to 8192"},
        {"size 640 8193", "'8193' is not a whole number from 1 to 8192"},
        {"launch now", "launch has too many arguments"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedLine parsed = parseLine(c.line);
        ASSERT_EQ(parsed.kind, ParsedLine::Kind::Error);
        // Looks for the piece anywhere in the message and prints the full message if it isn't
        // there.
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    }
}

// A bad word may be a whole page pasted by mistake; the error repeats only its start, whole characters.
TEST_F(AutomationParser, ErrorsQuoteAtMostAShortPrefixOfABadWord) {
    // All digits, so in the int case it looks like a number but is far too long for one; with an x
    // added it becomes an unknown word.
    const std::string longWord(5000, '7');
    const std::string accents = "\xC3\xA9" + std::string(40, 'e');  // the cut falls inside no character
    // The limit is 32 bytes, not characters. A stray \xC3, a two-byte é and 29 letters make
    // exactly 32. After 31 letters the é would reach byte 33, so it is left out whole and 31
    // remain. After 30 letters it ends on byte 32, so the word fits and gets no dots.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {longWord + "x", "unknown command '" + std::string(32, '7') + "...'"},
        {"tap " + longWord + "x 1", "tap: '" + std::string(32, '7') + "...' is not a number"},
        {"dump " + longWord, "unknown dump '" + std::string(32, '7') + "...'"},
        {"store set k int " + longWord, "store set: '" + std::string(32, '7') + "...' is not a 32-bit int"},
        {"\xC3" + accents, "unknown command '\xC3\xC3\xA9" + std::string(29, 'e') + "...'"},
        {std::string(31, 'a') + "\xC3\xA9", "unknown command '" + std::string(31, 'a') + "...'"},
        {std::string(30, 'a') + "\xC3\xA9", "unknown command '" + std::string(30, 'a') + "\xC3\xA9'"},
    };
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line.substr(0, 40));
        const ParsedLine parsed = parseLine(line);
        ASSERT_EQ(parsed.kind, ParsedLine::Kind::Error);
        EXPECT_NE(parsed.error.find(error), std::string::npos) << parsed.error;
        // The word of 5000 bytes mustn't turn up in another part of the message either, so the
        // total length is limited too.
        EXPECT_LT(parsed.error.size(), 150u);
    }
}

// What a recorder writes with formatLine must read back as the command it wrote, for every command.
TEST_F(AutomationParser, FormattedLinesReadBackAsTheSameCommand) {
    // The lines are written exactly as formatLine writes them, since the text is compared as well.
    // Optional numbers appear both left out and given: "down 10 20" has to come back without its
    // default id 0, and "drag 0 0 100 50" without its 10 steps.
    const std::vector<std::string> lines = {"wait 1.5",
                                            "wait 0.1",
                                            "frames 12",
                                            "date 2024-02-28",
                                            "tap 160 240.5",
                                            "down 10 20",
                                            "down 10 20 3",
                                            "move -3.25 1e-05 1",
                                            "up 1 2 7",
                                            "drag 0 0 100 50",
                                            "drag 0 0 100 50 4",
                                            "down2 1 2 3 4",
                                            "move2 5 6 7 8",
                                            "up2 5 6 7 8",
                                            "back",
                                            "background",
                                            "foreground",
                                            "store set isAdLoaded bool false",
                                            "store set TotalCoinsInGame int -250",
                                            "store set AdScaleRatio float 0.9",
                                            "tapnode other button.png",
                                            "dump game",
                                            "screenshot out/demo/01 splash.png",
                                            "pixel 10 20 Image Save.png",
                                            "seed 4294967295",
                                            "lang fr",
                                            "size 640 960",
                                            "launch",
                                            "host scale -80 px",
                                            "host scale",
                                            "host ad-available",
                                            "host video-shown"};
    // Collects the names seen, to be held against the full command list after the loop.
    std::vector<std::string> covered;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const ParsedLine parsed = parseLine(line);
        ASSERT_EQ(parsed.kind, ParsedLine::Kind::Command) << parsed.error;
        const std::string formatted = formatLine(parsed.command);
        EXPECT_EQ(formatted, line);
        // Compares the parsed commands too, so a value that prints alike but reads back
        // differently would be caught.
        EXPECT_EQ(parseLine(formatted).command, parsed.command);
        covered.push_back(parsed.command.name);
    }
    // Goes through the driver's own list of commands, so a newly added command fails here until a
    // line for it is added above.
    for (const std::string& name : commandNames())
        EXPECT_NE(std::find(covered.begin(), covered.end(), name), covered.end())
            << name << " is not round-tripped";

    // Coordinates are floats: a recorded point comes back as exactly that float, in its short form.
    for (const float value : {0.1f, 123.456f, 1.0f / 3, 479.99997f, -0.0f, 3.0e-7f}) {
        // The float widens to a double without loss, so any difference after reading back comes
        // from the text.
        Command tap{"tap", {value, 240}, {}, {}};
        const ParsedLine back = parseLine(formatLine(tap));
        ASSERT_EQ(back.kind, ParsedLine::Kind::Command) << formatLine(tap);
        // Compared as floats, because the short text is not the exact value of the widened double:
        // 0.1 reads back as the double nearest 0.1, and as a float that is 0.1f again.
        EXPECT_EQ(static_cast<float>(back.command.numbers[0]), value) << formatLine(tap);
        // 1/3 gives the longest line, "tap 0.33333334 240", at exactly 18 characters. Printing the
        // double's digits would go past that.
        EXPECT_LE(formatLine(tap).size(), 18u) << formatLine(tap);
    }
    // A command that can't be written as a valid line gives an empty text: here an unknown name,
    // and below a tap with one number instead of two.
    EXPECT_EQ(formatLine(Command{"fly", {}, {}, {}}), "");
    EXPECT_EQ(formatLine(Command{"tap", {1}, {}, {}}), "");
}

// Does without the fixture on purpose, so that no host commands are registered when the line is
// parsed.
TEST(AutomationParserWithoutHostCommands, RejectsEveryHostLine) {
    const ParsedLine parsed = parseLine("host scale 85");
    ASSERT_EQ(parsed.kind, ParsedLine::Kind::Error);
    EXPECT_EQ(parsed.error, "unknown host command 'scale' (none registered)");
}

TEST(AutomationJson, StringsEscapeControlsAndKeepValidUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", R"("plain")"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x1f\x7f", "\"\\u001f\x7f\""},
        {"caf\xc3\xa9 \xe0\xa4\xb9\xe0\xa4\xbf \xd8\xb9 \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xe0\xa4\xb9\xe0\xa4\xbf \xd8\xb9 \xf0\x9f\x98\x80\""},
        {"bad\xff", R"("bad\ufffd")"},
        {"cut\xe0\xa4", R"("cut\ufffd\ufffd")"},
        {"overlong\xc0\xaf", R"("overlong\ufffd\ufffd")"},
        {"surrogate\xed\xa0\x80", R"("surrogate\ufffd\ufffd\ufffd")"},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(jsonString(text), json);
}

TEST(AutomationJson, NumbersAreRoundedAndReadAsFloats) {
    // Uses a new writer per number, so no separator from an earlier value gets into the text.
    const auto rounded = [](double value, int decimals) {
        return JsonWriter().number(value, decimals).text();
    };
    // A whole number keeps one decimal, so whoever reads the JSON sees a float and not an int.
    EXPECT_EQ(rounded(160, 2), "160.0");
    EXPECT_EQ(rounded(12.3456, 2), "12.35");
    EXPECT_EQ(rounded(0.5, 2), "0.5");
    // Rounds to zero, and the minus sign goes with it: no "-0.0" in the dumps.
    EXPECT_EQ(rounded(-0.001, 2), "0.0");
    EXPECT_EQ(rounded(-7.25, 2), "-7.25");
    // Large values are written out in full, without an exponent.
    EXPECT_EQ(rounded(564654592, 2), "564654592.0");
    // JSON has no way to write NaN or infinity, so both become null.
    EXPECT_EQ(rounded(std::nan(""), 2), "null");
    // Without a number of decimals the float's shortest form is written, not the longer digits of
    // the double it widens to.
    EXPECT_EQ(JsonWriter().number(0.9f).text(), "0.9");
    EXPECT_EQ(JsonWriter().number(1.0f).text(), "1.0");
    EXPECT_EQ(JsonWriter().number(std::numeric_limits<float>::infinity()).text(), "null");
}

TEST(AutomationJson, WriterSeparatesMembersAndNests) {
    JsonWriter json;
    json.beginObject();
    // The calls return the writer, so a key and its value can be chained. The writer puts in the
    // commas itself, and none comes between a key and its value.
    json.key("a").integer(1);
    // Puts an empty object and an empty array next to each other, so the comma has to depend on
    // what came before at the same level and not on the bracket just closed.
    json.key("list")
        .beginArray()
        .integer(1)
        .string("two")
        .beginObject()
        .endObject()
        .beginArray()
        .endArray()
        .endArray();
    // raw() puts in ready-made members as they are, here two with their own comma, and the object
    // around them still closes normally.
    json.key("inner").beginObject().raw("\"x\": 1, \"y\": 2").endObject();
    // Empty raw text leaves the object as {}, and the key after it still gets its comma.
    json.key("empty").beginObject().raw("").endObject();
    json.key("flag").boolean(false);
    json.endObject();
    EXPECT_EQ(
        json.text(),
        R"({"a": 1, "list": [1, "two", {}, []], "inner": {"x": 1, "y": 2}, "empty": {}, "flag": false})");
}

}  // namespace
}  // namespace easel::automation
