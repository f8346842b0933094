// Byte buffers: typed reads and writes, overruns, files, base64 and MD5.
#include "engine/io/buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/io/io_fixture.h"

using namespace eng;

// Checks Buffer and the MD5 and base64 helpers against exact bytes. A Buffer has one cursor shared
// by reads and writes, so written values can be read back only after seeking to their start.
// Out-of-range positions and lengths are clamped or answered with zero. File tests carry the raw
// bytes through the fixture's directory.
TEST(Buffer, TypedValuesRoundTripInLittleEndianLayout) {
    Buffer b;
    b.write_u8(0xAB);
    b.write_s32(-2);
    b.write_u16(0x1234);
    b.write_f64(65.5);
    b.write_f32(0.25f);
    b.write_string("hi");
    // The string takes three bytes, its two letters and a closing zero, which makes 22 in all.
    EXPECT_EQ(b.size(), 1u + 4 + 2 + 8 + 4 + 3);
    // -2 is 0xFFFFFFFE, stored low byte first. It starts at offset 1, after the single u8, and the
    // u16 follows at 1 + 4 = 5.
    EXPECT_EQ(b.bytes().substr(1, 4), std::string("\xfe\xff\xff\xff", 4));
    EXPECT_EQ(b.bytes().substr(5, 2), std::string("\x34\x12", 2));
    b.seek(0);
    EXPECT_EQ(b.read_u8(), 0xAB);
    EXPECT_EQ(b.read_s32(), -2);
    EXPECT_EQ(b.read_u16(), 0x1234);
    EXPECT_EQ(b.read_f64(), 65.5);
    EXPECT_EQ(b.read_f32(), 0.25f);
    EXPECT_EQ(b.read_string(), "hi");
    EXPECT_FALSE(b.overrun());
    EXPECT_EQ(b.tell(), b.size());
}

TEST(Buffer, ReadsPastTheEndGiveZeroAndFlagIt) {
    Buffer b(std::string("\x01\x02", 2));
    // Four bytes are wanted and two are left. The result is 0, not the partial value 0x0201, and
    // the cursor moves to the end.
    EXPECT_EQ(b.read_s32(), 0);
    EXPECT_TRUE(b.overrun());
    EXPECT_EQ(b.tell(), 2u);
    EXPECT_EQ(b.read_u8(), 0);

    Buffer s(std::string("no terminator"));
    // Without a closing zero the rest of the text is still returned, but the overrun flag is set.
    EXPECT_EQ(s.read_string(), "no terminator");
    EXPECT_TRUE(s.overrun());
    EXPECT_EQ(s.read_string(), "");
}

TEST(Buffer, WritesOverwriteInPlaceAndSeekClamps) {
    Buffer b(std::string("abcdef"));
    b.seek(2);
    b.write_text("XY");
    EXPECT_EQ(b.bytes(), "abXYef");
    // The seek stops at the size, 6, so the next write appends instead of leaving a gap.
    b.seek(100);
    EXPECT_EQ(b.tell(), 6u);
    b.write_u8('!');
    EXPECT_EQ(b.bytes(), "abXYef!");
    // Poking past the end grows the buffer: size 7 becomes 10, and the skipped byte 8 reads as
    // zero below.
    b.poke(9, 'z');
    EXPECT_EQ(b.size(), 10u);
    EXPECT_EQ(b.peek(9), 'z');
    EXPECT_EQ(b.peek(50), 0);
    EXPECT_EQ(b.view(8, 100), std::string_view("\0z", 2));
    EXPECT_EQ(b.view(100, 1), std::string_view());
}

class BufferFile : public SaveDirTest {};

TEST_F(BufferFile, SaveAndLoadKeepEveryByte) {
    Buffer b;
    b.write_text("{\"a\":1}");
    b.write_u8(0);
    ASSERT_TRUE(b.save(path("velmorise.sav")));
    Buffer c(std::string("old"));
    ASSERT_TRUE(c.load(path("velmorise.sav")));
    EXPECT_EQ(c.bytes(), b.bytes());
    EXPECT_EQ(c.tell(), 0u);
    EXPECT_FALSE(c.load(path("missing.sav")));
    EXPECT_EQ(c.bytes(), b.bytes());  // a failed load changes nothing
}

TEST(Md5, KnownVectors) {
    // Padding adds one marker byte and an eight-byte length to fill 64-byte blocks: 55 + 1 + 8
    // fits exactly, while 56 spills into a second block.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Many blocks, and lengths about the last block's end (its length needs a block more).
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
        {std::string(120, 'x'), "fb98667f98096de92620b64f46e1c5b5"},
    };
    for (const auto& [in, hex] : cases) EXPECT_EQ(md5_hex(in), hex) << in;
}

TEST(Md5, ARangeOfTheBufferIsDigestedClamped) {
    Buffer b(std::string("xxabcyy"));
    EXPECT_EQ(buffer_md5(b, 2, 3), "900150983cd24fb0d6963f7d28e17f72");
    // A length of -1 means up to the end.
    EXPECT_EQ(buffer_md5(b, 0, -1), md5_hex("xxabcyy"));
    EXPECT_EQ(buffer_md5(b, 5, 1000), md5_hex("yy"));
    EXPECT_EQ(buffer_md5(b, 99, 4), md5_hex(""));
    // A negative offset becomes 0 without shortening the length, so two bytes are digested.
    EXPECT_EQ(buffer_md5(b, -3, 2), md5_hex("xx"));
}

TEST(Base64, RoundTripsEveryByteAndLength) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    for (size_t n = 0; n <= 7; ++n) {
        // Lengths 0 to 7 cover each remainder modulo 3. The bytes lie just below 250, so a signed
        // char would show up as a wrong index or value.
        std::string part = all.substr(250 - n, n);
        std::string out;
        ASSERT_TRUE(base64_decode(base64_encode(part), out));
        EXPECT_EQ(out, part);
    }
    std::string out;
    ASSERT_TRUE(base64_decode(base64_encode(all), out));
    EXPECT_EQ(out, all);
}

TEST(Base64, KnownTextsAndBadInput) {
    EXPECT_EQ(base64_encode("Man"), "TWFu");
    EXPECT_EQ(base64_encode("Ma"), "TWE=");
    EXPECT_EQ(base64_encode("M"), "TQ==");
    std::string out;
    EXPECT_TRUE(base64_decode("TW\r\nFu", out));
    EXPECT_EQ(out, "Man");
    EXPECT_TRUE(base64_decode("TWE", out));  // padding left off
    EXPECT_EQ(out, "Ma");
    // In turn: six bits, too few for a byte; a character outside the alphabet; data after padding;
    // no valid character at all. The output is refilled each time to show that failure empties it.
    for (const char* bad : {"T", "TW@u", "TQ==TQ==", "****"}) {
        out = "junk";
        EXPECT_FALSE(base64_decode(bad, out)) << bad;
        EXPECT_EQ(out, "");
    }
}
