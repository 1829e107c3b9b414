// PNG decoding of every colour type into premultiplied ARGB32, encoding with alpha, and the
// handling of broken or oversized files.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "easel/image.h"
#include "easel/log.h"
#include "named_case_printer.h"
#include "render_test_support.h"

namespace easel {
namespace {

using easel::testing::PrintTo;

using Bytes = std::vector<uint8_t>;
using testing::hex;

// A minimal PNG writer (stored deflate blocks) so tests can build any colour type and header.

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0xffffffffu) {
    // The loop takes a byte at a time, low bit first, as the reflected polynomial in the next step
    // requires.
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in just for set bits, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    // The value comes back without the final inversion that PNG wants; putChunk applies it.
    return crc;
}

void putBigEndian(Bytes& out, uint32_t value) {
    // shift has to be signed: the loop ends when it reaches -8, where an unsigned type would wrap
    // round and go on.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Appends length, type, data and CRC. The length counts the data alone while the CRC covers type
// and data, so typeAt is taken after the length has been written.
void putChunk(Bytes& png, const char type[5], const Bytes& data) {
    putBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBigEndian(png, crc32(png.data() + typeAt, png.size() - typeAt) ^ 0xffffffffu);
}

// Wraps raw in a valid zlib stream without compressing it. The block's length field has 16 bits,
// so raw must not exceed 65535 bytes.
Bytes zlibStored(const Bytes& raw) {
    Bytes out = {0x78, 0x01, 0x01};  // one final stored block (raw is small)
    const auto size = static_cast<uint16_t>(raw.size());
    // The length and its complement go in low byte first: 3 raw bytes give 03 00 fc ff.
    out.insert(out.end(), {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                           static_cast<uint8_t>(~size), static_cast<uint8_t>(~size >> 8)});
    out.insert(out.end(), raw.begin(), raw.end());
    // Adler-32: a sums the bytes starting from 1, b sums the successive values of a. For the Grey8
    // case, raw is 00 80 ff, so a runs 1, 129, 384 and b runs 1, 130, 514; the trailer is 02 02 01
    // 80, high byte first unlike the block length.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

// Rows hold bytes as PNG packs them, and nothing checks them against width, height or depth, which
// lets ofSize claim dimensions its data lacks. The cases initialise this by position, so the order
// of the fields matters.
struct PngRecipe {
    uint32_t width = 1, height = 1;
    uint8_t bitDepth = 8, colorType = 6;
    std::vector<Bytes> rows;                                 // filter byte 0 is added
    std::vector<std::pair<const char*, Bytes>> extraChunks;  // PLTE, tRNS, ...
};

Bytes pngBytes(const PngRecipe& recipe) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBigEndian(header, recipe.width);
    putBigEndian(header, recipe.height);
    // The three zeros select deflate compression, the standard filter method and no interlacing.
    header.insert(header.end(), {recipe.bitDepth, recipe.colorType, 0, 0, 0});
    putChunk(png, "IHDR", header);
    // Extra chunks keep the order given and land between IHDR and IDAT; PNG wants PLTE before tRNS
    // and both before the pixel data.
    for (const auto& [type, data] : recipe.extraChunks) putChunk(png, type, data);
    Bytes raw;
    for (const Bytes& row : recipe.rows) {
        // Filter type 0 means the row is stored unfiltered, so the recipe's bytes are the samples
        // themselves.
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    putChunk(png, "IDAT", zlibStored(raw));
    putChunk(png, "IEND", {});
    return png;
}

class ImageTest : public ::testing::Test {
  protected:
    // Discards lines logged by earlier tests, so that the counts below cover just the running
    // test.
    void SetUp() override { LogBuffer::instance().takeNew(); }
    // Counting also consumes the lines, so a second call in the same test counts from the first
    // one on.
    static size_t newLogLines() { return LogBuffer::instance().takeNew().size(); }
    static std::string tempPath(const std::string& name) { return testing::privateTempPath(name); }
};

// expected lists pixels row by row from the top, as premultiplied 0xAARRGGBB.
struct DecodeCase {
    const char* name;
    PngRecipe png;
    std::vector<uint32_t> expected;
};

class ImageDecodeTest : public ImageTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(ImageDecodeTest, DecodesToPremultipliedArgb) {
    const DecodeCase& c = GetParam();
    Image image;
    ASSERT_TRUE(image.loadPng(pngBytes(c.png), c.name));
    // The size checks are fatal because the loop below indexes the raw pixel pointer without a
    // bounds check of its own.
    ASSERT_EQ(image.width(), static_cast<int>(c.png.width));
    ASSERT_EQ(image.height(), static_cast<int>(c.png.height));
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(hex(image.pixels()[i]), hex(c.expected[i])) << "pixel " << i;
    EXPECT_EQ(newLogLines(), 0u);
}

// Premultiplying scales colour by alpha: GreyAlpha8 has grey 0xff at alpha 0x80, giving 0x80 in
// each channel. Grey1 packs its leftmost pixel in the top bit. The tRNS entry of an RGB image is
// one 16-bit sample per channel naming the colour that turns transparent, here black; for a
// palette it is one alpha per entry.
INSTANTIATE_TEST_SUITE_P(
    ColourTypes, ImageDecodeTest,
    ::testing::Values(
        DecodeCase{"Grey8", {2, 1, 8, 0, {{0x80, 0xff}}, {}}, {0xff808080, 0xffffffff}},
        DecodeCase{"Grey1", {2, 1, 1, 0, {{0b10000000}}, {}}, {0xffffffff, 0xff000000}},
        DecodeCase{"GreyAlpha8", {1, 1, 8, 4, {{0xff, 0x80}}, {}}, {0x80808080}},
        DecodeCase{"RgbWithTransparentKey",
                   {2, 1, 8, 2, {{0, 0, 0, 0xff, 0, 0}}, {{"tRNS", {0, 0, 0, 0, 0, 0}}}},
                   {0x00000000, 0xffff0000}},
        DecodeCase{"PaletteWithAlpha",
                   {2, 1, 8, 3, {{0, 1}}, {{"PLTE", {0xff, 0xff, 0xff, 0, 0, 0xff}}, {"tRNS", {0xff, 0x40}}}},
                   {0xffffffff, 0x40000040}},
        DecodeCase{"Rgba16", {1, 1, 16, 6, {{0xff, 0xff, 0, 0, 0, 0, 0x80, 0x00}}, {}}, {0x80800000}},
        DecodeCase{"Rgba8TwoRows",
                   {1, 2, 8, 6, {{0x10, 0x20, 0x30, 0xff}, {0xff, 0xff, 0xff, 0}}, {}},
                   {0xff102030, 0x00000000}}),
    easel::testing::CaseName());

struct BrokenCase {
    const char* name;
    Bytes bytes;
    const char* logMentions;
};

Bytes truncated(Bytes png) {
    // IEND takes 12 bytes, so cutting 20 also removes the CRC of IDAT and the Adler-32 trailer of
    // its zlib stream. Shorter input becomes empty instead of wrapping the size below zero.
    png.resize(png.size() > 20 ? png.size() - 20 : 0);
    return png;
}

// The single four-byte row is the same whatever the size, so a "too large" result has to come from
// the dimensions in the header, without allocating huge test data.
PngRecipe ofSize(uint32_t width, uint32_t height) {
    return {width, height, 8, 6, {Bytes(4, 0)}, {}};
}

class ImageBrokenTest : public ImageTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ImageBrokenTest, LogsOneLineAndLeavesTheImageEmpty) {
    const BrokenCase& c = GetParam();
    // Starts with a 2 by 2 image, so that empty() afterwards proves the failed load dropped the
    // old pixels.
    Image image(2, 2);
    EXPECT_FALSE(image.loadPng(c.bytes, "broken.png"));
    EXPECT_TRUE(image.empty());
    const auto lines = LogBuffer::instance().takeNew();
    // Fatal on a mismatch, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.png"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.logMentions), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ImageBrokenTest,
    ::testing::Values(BrokenCase{"Empty", {}, "cannot decode"},
                      BrokenCase{"NotAPng", Bytes(64, 'x'), "cannot decode"},
                      BrokenCase{"Truncated",
                                 truncated(pngBytes({2, 2, 8, 6, {Bytes(8, 1), Bytes(8, 2)}, {}})),
                                 "cannot decode"},
                      BrokenCase{"HugeWidth", pngBytes(ofSize(100000, 1)), "too large"},
                      BrokenCase{"JustOverTheLimit", pngBytes(ofSize(8193, 1)), "too large"}),
    easel::testing::CaseName());

TEST_F(ImageTest, SavedPngKeepsAlphaAndReadsBackIdentically) {
    // Premultiplied values an un-premultiply / re-premultiply round trip must preserve exactly.
    const std::vector<uint32_t> pixels = {0xff102030, 0x80402000, 0x01010101, 0x00000000,
                                          0x7f7f0000, 0xc0c0c0c0, 0x20000020, 0xffffffff};
    // Rounding is what could break these: 0x40 at alpha 0x80 becomes 64 * 255 / 128 = 127.5, saved
    // as 128, and 128 * 128 / 255 = 64.25 returns to 0x40.
    const Image original = testing::imageFrom(4, 2, pixels);
    const std::string path = tempPath("render_image_roundtrip.png");
    ASSERT_TRUE(original.savePngFile(path));
    Image loaded;
    ASSERT_TRUE(loaded.loadPngFile(path));
    ASSERT_EQ(loaded.width(), 4);
    ASSERT_EQ(loaded.height(), 2);
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(hex(loaded.pixels()[i]), hex(pixels[i])) << "pixel " << i;
    uint8_t rgba[4];
    loaded.rgbaAt(1, 0, rgba);  // 0x80402000 is straight (128, 64, 0) at alpha 128
    // Compared as ints so that a failure prints numbers rather than characters.
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}), (std::vector<int>{128, 64, 0, 128}));
    std::filesystem::remove(path);
}

TEST_F(ImageTest, FailedSavesReportFalseAndLeaveNoFileBehind) {
    EXPECT_FALSE(Image().savePngFile(tempPath("render_image_empty.png")));
    EXPECT_EQ(newLogLines(), 1u);
    // The parent directory is never created, so the save cannot open its temporary file, which is
    // the target path with ".tmp" added.
    const std::string missingDir = tempPath("render_image_no_such_dir") + "/out.png";
    EXPECT_FALSE(Image(1, 1).savePngFile(missingDir));
    EXPECT_EQ(newLogLines(), 1u);
    EXPECT_FALSE(std::filesystem::exists(missingDir + ".tmp"));
}

// A write that fails says why in its log line: the step and errno's text.
TEST_F(ImageTest, FailedWritesSayWhy) {
    const std::string missing = tempPath("render_image_no_such_dir") + "/out.png";
    const std::string full = tempPath("render_image_full_disk.png");
    // Opening the link succeeds and the failure comes later with ENOSPC, so the two cases reach
    // different steps. This overload throws if the link already exists, hence the removal at the
    // end.
    std::filesystem::create_symlink("/dev/full", full + ".tmp");  // every write there finds the disk full
    const std::vector<std::pair<std::string, std::string>> cases = {
        {missing, "opening " + missing + ".tmp: No such file or directory"},
        {full, "closing " + full + ".tmp: No space left on device"},
    };
    for (const auto& [path, why] : cases) {
        // Drained on each pass, because the log is compared below with exactly one expected line.
        LogBuffer::instance().takeNew();
        EXPECT_FALSE(Image(1, 1).savePngFile(path));
        EXPECT_EQ(LogBuffer::instance().takeNew(),
                  (std::vector<std::string>{"Image: cannot write \"" + path + "\" (" + why + ")"}));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    std::error_code ignored;
    // Removes the link, not the device it points to; the error_code overload keeps a failure here
    // from throwing.
    std::filesystem::remove(full + ".tmp", ignored);
}

TEST_F(ImageTest, SaveReplacesAnExistingFile) {
    const std::string path = tempPath("render_image_replace.png");
    ASSERT_TRUE(testing::imageFrom(1, 1, {0xffff0000}).savePngFile(path));
    // The second image differs in both width and colour, so leftovers of the first would show in
    // either check.
    ASSERT_TRUE(testing::imageFrom(2, 1, {0xff00ff00, 0xff00ff00}).savePngFile(path));
    Image loaded;
    ASSERT_TRUE(loaded.loadPngFile(path));
    EXPECT_EQ(loaded.width(), 2);
    EXPECT_EQ(hex(loaded.pixel(0, 0)), "ff00ff00");
    std::filesystem::remove(path);
}

TEST_F(ImageTest, MissingFileLogsOneLine) {
    Image image;
    EXPECT_FALSE(image.loadPngFile(tempPath("render_image_missing.png")));
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(newLogLines(), 1u);
}

TEST_F(ImageTest, UnreasonableSizesAndPixelsOutsideAreRefusedWithALogLine) {
    EXPECT_TRUE(Image(-1, 5).empty());
    EXPECT_TRUE(Image(9000, 9000).empty());
    // Each refused constructor logs one line. Reading the log here also clears it for the count
    // after rgbaAt.
    EXPECT_EQ(newLogLines(), 2u);
    const Image image = testing::imageFrom(1, 1, {0xffffffff});
    // Filled with ones so that the zeros expected below prove rgbaAt writes its output even for a
    // pixel outside; x = 1 is the first column past a width of 1.
    uint8_t rgba[4] = {1, 1, 1, 1};
    image.rgbaAt(1, 0, rgba);
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(newLogLines(), 1u);
}

}  // namespace
}  // namespace easel
