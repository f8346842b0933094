// The ini format: what is written, what is read back, and what a damaged file gives.
#include "engine/io/ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/diag.h"
#include "engine/io/files.h"
#include "tests/engine/io/io_fixture.h"

using namespace eng;

namespace {
class Ini : public SaveDirTest {
protected:
    void TearDown() override {
        ini_close();
        SaveDirTest::TearDown();
    }
};
}  // namespace

TEST_F(Ini, WritesQuotedValuesAndReadsThemBackFromTheFile) {
    ASSERT_TRUE(ini_open("vm.ini"));
    ini_write_string("G_2_0", "Name", "Vrell");
    ini_write_real("G_2_0", "Level", 1);
    ini_write_real("G_2_0", "Time", 1234.5);
    ini_write_string("URA", "0", "1");
    EXPECT_EQ(ini_close(),
              "[G_2_0]\r\nName=\"Vrell\"\r\nLevel=\"1\"\r\nTime=\"1234.5\"\r\n"
              "[URA]\r\n0=\"1\"\r\n");
    ASSERT_TRUE(ini_open("vm.ini"));
    EXPECT_EQ(ini_read_string("G_2_0", "Name", "?"), "Vrell");
    EXPECT_EQ(ini_read_real("G_2_0", "Time", 0), 1234.5);
    EXPECT_TRUE(ini_section_exists("URA"));
    EXPECT_TRUE(ini_key_exists("URA", "0"));
    EXPECT_FALSE(ini_key_exists("URA", "1"));
}

TEST_F(Ini, NumbersAreWrittenWithAtMostSixDecimals) {
    const std::vector<std::pair<double, std::string>> cases = {
        {3, "3"},     {0.85, "0.85"},    {1.0 / 3, "0.333333"}, {-2.5, "-2.5"},   {1e-7, "0"},
        {-1e-7, "0"}, {1e7, "10000000"}, {0.6, "0.6"},          {2.0000004, "2"}, {0.9999999, "1"},
    };
    for (const auto& [d, text] : cases) EXPECT_EQ(ini_number_to_string(d), text) << d;
}

TEST_F(Ini, ReadsBareQuotedAndDamagedText) {
    ini_open_from_string(
        "stray=before any section\r\n"
        "[A]\r\n"
        "quoted=\"x y\"\r\n"
        "bare = plain value \n"
        "inner=\"say \"hi\"\"\r\n"
        "empty=\r\n"
        "garbage line without equals\r\n"
        "=no key\r\n"
        "; comment=1\r\n"
        "dup=first\r\n"
        "dup=second\r\n"
        "[  B  ]\r\n"
        "n=12.5\r\n"
        "[TORN\r\n"
        "lost=1\r\n"
        "[A]\r\n"
        "later=merged\r\n"
        "[C]\r\n"
        "torn=\"half");
    EXPECT_EQ(ini_read_string("A", "quoted", "?"), "x y");
    EXPECT_EQ(ini_read_string("A", "bare", "?"), "plain value");
    EXPECT_EQ(ini_read_string("A", "inner", "?"), "say \"hi\"");
    EXPECT_EQ(ini_read_string("A", "empty", "?"), "");
    EXPECT_EQ(ini_read_string("A", "dup", "?"), "first");
    EXPECT_EQ(ini_read_string("A", "later", "?"), "merged");
    EXPECT_EQ(ini_read_real("B", "n", 0), 12.5);
    EXPECT_EQ(ini_read_string("C", "torn", "?"), "half");
    // Keys that belong to no readable section are dropped, not filed elsewhere.
    EXPECT_FALSE(ini_key_exists("A", "lost"));
    EXPECT_FALSE(ini_key_exists("B", "lost"));
    EXPECT_FALSE(ini_key_exists("", "stray"));
    EXPECT_FALSE(ini_key_exists("A", "; comment"));
}

TEST_F(Ini, MissingOrNonNumericValuesGiveTheDefault) {
    ini_open_from_string("[S]\r\nword=\"abc\"\r\nnum=\"7\"\r\nhalf=\"3x\"\r\n");
    EXPECT_EQ(ini_read_real("S", "word", -1), -1);
    EXPECT_EQ(ini_read_real("S", "missing", -2), -2);
    EXPECT_EQ(ini_read_real("Nope", "num", -3), -3);
    EXPECT_EQ(ini_read_real("S", "num", 0), 7);
    EXPECT_EQ(ini_read_real("S", "half", -4), -4);  // a number with text after it is no number
    EXPECT_EQ(ini_read_string("S", "missing", "dflt"), "dflt");
    ini_close();
    // With nothing open every read is its default and writes go nowhere.
    EXPECT_EQ(ini_read_string("S", "num", "d"), "d");
    ini_write_string("S", "num", "1");
    EXPECT_EQ(ini_close(), "");
}

TEST_F(Ini, AFileIsRewrittenOnlyWhenSomethingChanged) {
    const std::string original = "; hand-written\n[S]\nk = 1\nv=\"x\"\n";
    write("true_config.ini", original);
    ini_open("true_config.ini");
    EXPECT_EQ(ini_read_real("S", "k", 0), 1);
    ini_write_string("S", "v", "x");  // the same value: no change
    ini_close();
    EXPECT_EQ(read("true_config.ini"), original);

    ini_open("true_config.ini");
    ini_write_real("S", "k", 2);
    ini_close();
    EXPECT_EQ(read("true_config.ini"), "[S]\r\nk=\"2\"\r\nv=\"x\"\r\n");

    ini_open("never_written.ini");
    ini_read_string("S", "k", "");
    ini_close();
    EXPECT_FALSE(file_exists("never_written.ini"));
}

TEST_F(Ini, DeletingKeysAndSections) {
    write("k.ini", "[A]\r\nx=\"1\"\r\ny=\"2\"\r\n[B]\r\nz=\"3\"\r\n");
    ini_open("k.ini");
    ini_key_delete("A", "x");
    ini_key_delete("A", "missing");
    ini_section_delete("B");
    EXPECT_FALSE(ini_key_exists("A", "x"));
    EXPECT_FALSE(ini_section_exists("B"));
    ini_close();
    EXPECT_EQ(read("k.ini"), "[A]\r\ny=\"2\"\r\n");
}

TEST_F(Ini, ALineEndInAValueCannotInjectAKey) {
    ini_open("inj.ini");
    ini_write_string("S", "name", "evil\r\n[S]\r\nadmin=\"1\"");
    ini_close();
    ini_open("inj.ini");
    EXPECT_FALSE(ini_key_exists("S", "admin"));
    EXPECT_EQ(ini_read_string("S", "name", "").find('\n'), std::string::npos);
}

TEST_F(Ini, OpeningASecondIniClosesAndWritesTheFirst) {
    ini_open("one.ini");
    ini_write_string("S", "k", "v");
    ini_open("two.ini");
    EXPECT_EQ(read("one.ini"), "[S]\r\nk=\"v\"\r\n");
    EXPECT_FALSE(ini_key_exists("S", "k"));
}

TEST_F(Ini, ARefusedNameOpensNothingOnDisk) {
    EXPECT_FALSE(ini_open("../outside.ini"));
    ini_write_string("S", "k", "v");
    EXPECT_EQ(ini_read_string("S", "k", ""), "v");  // readable for the caller meanwhile
    ini_close();
    EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "outside.ini"));
}

TEST_F(Ini, RandomBytesNeverCrashTheReader) {
    std::mt19937 rng(7);
    const std::string alphabet = "[]=\"\r\n ;#abcXYZ012.\t\xff";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int len = int(rng() % 200);
        for (int i = 0; i < len; ++i) text += alphabet[rng() % alphabet.size()];
        ini_open_from_string(text);
        ini_read_string("a", "b", "");
        ini_read_real("X", "Y", 0);
        // Whatever was read is written back in a form that reads the same.
        std::string once = ini_close();
        ini_open_from_string(once);
        EXPECT_EQ(ini_close(), once) << testing::PrintToString(text);
    }
}

// Values that become whole numbers (key codes) are taken only when they are whole and in range.
TEST_F(Ini, WholeNumbersOutsideTheirRangeGiveTheDefault) {
    struct Case {
        const char* value;
        double want;
    };
    const Case cases[] = {{"90", 90},   {"0", 0},     {"255", 255}, {"256", -1},
                          {"-1", -1},   {"2147483648", -1}, {"1e300", -1}, {"9.5", -1},
                          {"nan", -1},  {"inf", -1},  {"0x10", -1}, {"", -1}};
    std::string text = "[K]\r\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        text += std::to_string(i) + "=\"" + cases[i].value + "\"\r\n";
    ini_open_from_string(text);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ini_read_whole("K", std::to_string(i), -1, 0, 255), cases[i].want)
            << cases[i].value;
    ini_close();
}

// Sections and keys are found through an index: after erasing, what is left is still found
// and a name used again is one entry, not two.
TEST_F(Ini, LookupsStayRightAfterErasing) {
    ini_open_from_string("[A]\r\nx=\"1\"\r\ny=\"2\"\r\nz=\"3\"\r\n[B]\r\nx=\"4\"\r\n[C]\r\nx=\"5\"\r\n");
    ini_key_delete("A", "x");
    ini_section_delete("B");
    EXPECT_EQ(ini_read_real("A", "z", 0), 3);
    EXPECT_EQ(ini_read_real("C", "x", 0), 5);
    EXPECT_FALSE(ini_section_exists("B"));
    ini_write_real("B", "x", 6);
    ini_write_real("A", "x", 7);
    ini_write_real("A", "x", 8);
    EXPECT_EQ(ini_close(),
              "[A]\r\ny=\"2\"\r\nz=\"3\"\r\nx=\"8\"\r\n[C]\r\nx=\"5\"\r\n[B]\r\nx=\"6\"\r\n");
}

// A file of thousands of sections, one of them with many keys (found through its own index)
// and repeated headers and keys (the first key wins): every lookup answers as the file says,
// through edits that grow and shrink that section across the point where it is indexed.
TEST_F(Ini, ManySectionsAndManyKeysAnswerEveryLookup) {
    std::string text;
    for (int s = 0; s < 3000; ++s) text += "[S" + std::to_string(s) + "]\r\nv=\"" + std::to_string(s) + "\"\r\n";
    text += "[Big]\r\n";
    for (int k = 0; k < 40; ++k) text += "k" + std::to_string(k) + "=\"" + std::to_string(k * 10) + "\"\r\n";
    text += "k3=\"dup\"\r\n[S7]\r\nw=\"77\"\r\nv=\"dup\"\r\n[Big]\r\nk39=\"dup\"\r\nextra=\"1\"\r\n";
    ini_open_from_string(text);
    for (int s = 0; s < 3000; s += 7)
        ASSERT_EQ(ini_read_real("S" + std::to_string(s), "v", -1), s) << s;
    EXPECT_EQ(ini_read_real("S7", "w", -1), 77) << "a repeated header adds to the first";
    for (int k = 0; k < 40; ++k)
        ASSERT_EQ(ini_read_real("Big", "k" + std::to_string(k), -1), k * 10) << k;
    EXPECT_EQ(ini_read_real("Big", "extra", -1), 1);
    EXPECT_FALSE(ini_key_exists("Big", "k40"));
    EXPECT_FALSE(ini_section_exists("S3000"));
    // Down to a few keys and up again.
    for (int k = 0; k < 36; ++k) ini_key_delete("Big", "k" + std::to_string(k));
    for (int k = 36; k < 40; ++k) ASSERT_EQ(ini_read_real("Big", "k" + std::to_string(k), -1), k * 10);
    EXPECT_FALSE(ini_key_exists("Big", "k0"));
    for (int k = 0; k < 20; ++k) ini_write_real("Big", "n" + std::to_string(k), k);
    for (int k = 0; k < 20; ++k) ASSERT_EQ(ini_read_real("Big", "n" + std::to_string(k), -1), k);
    ini_write_real("Big", "k37", 5);
    EXPECT_EQ(ini_read_real("Big", "k37", -1), 5);
    for (int s = 0; s < 3000; s += 2) ini_section_delete("S" + std::to_string(s));
    EXPECT_FALSE(ini_section_exists("S10"));
    EXPECT_EQ(ini_read_real("S11", "v", -1), 11);
    EXPECT_EQ(ini_read_real("Big", "n19", -1), 19);
    const std::string out = ini_close();
    EXPECT_EQ(out.find("[S10]"), std::string::npos);
    EXPECT_NE(out.find("[S2999]\r\nv=\"2999\"\r\n"), std::string::npos);
    EXPECT_NE(out.find("k36=\"360\"\r\nk37=\"5\"\r\n"), std::string::npos);
}

// A summary file that was there but could not be read (too big, a folder) is never written
// over with only what this run set: the sections it holds would be lost. And a write never
// makes a file bigger than the next start reads, so no save makes the file unreadable.
TEST_F(Ini, AFileIsNeverWrittenSoThatItsSectionsAreLost) {
    namespace fs = std::filesystem;
    {  // Too big to read (a great many small sections): left as it is, said once however often
        // it is opened, and the close says it was not written.
        std::string text;
        for (int i = 0; text.size() <= file_limit_ini; ++i) text += "[S" + std::to_string(i) + "]\nk=\"v\"\n";
        write("vm.ini", text);
        clear_reports();
        for (int round = 0; round < 3; ++round) {
            ini_open("vm.ini");
            EXPECT_FALSE(ini_section_exists("S0"));
            ini_write_string("G_2_0", "Name", "New");
            EXPECT_FALSE(ini_close_written());
        }
        EXPECT_EQ(read("vm.ini"), text);
        size_t said = 0;
        for (const std::string& r : reports())
            said += r.find("vm.ini cannot be read (larger than the 1 MiB limit") != std::string::npos;
        EXPECT_EQ(said, 1u);
        fs::remove(path("vm.ini"));
    }
    {  // Just under the limit: a save that would take it past the limit keeps the old text.
        std::string text = "[G_2_1]\nName=Ada\n[Notes]\nv=";
        text += std::string(file_limit_ini - text.size() - 8, 'a');
        text += "\n";
        write("vm.ini", text);
        ini_open("vm.ini");
        EXPECT_EQ(ini_read_string("G_2_1", "Name", ""), "Ada");
        ini_write_string("G_2_0", "Name", "New");
        EXPECT_FALSE(ini_close_written());
        EXPECT_EQ(fs::file_size(path("vm.ini")), text.size());
        ini_open("vm.ini");
        EXPECT_EQ(ini_read_string("G_2_1", "Name", ""), "Ada") << "the next start still reads it";
        ini_close();
    }
    {  // A link is not followed: the file behind it is neither read nor written.
        const std::string outside = dir_.string() + "_outside.ini";
        std::ofstream(outside, std::ios::binary) << "[G_2_1]\r\nName=\"Outside\"\r\n";
        fs::remove(path("vm.ini"));
        fs::create_symlink(outside, path("vm.ini"));
        ini_open("vm.ini");
        EXPECT_EQ(ini_read_string("G_2_1", "Name", ""), "");
        ini_write_string("G_2_0", "Name", "New");
        EXPECT_TRUE(ini_close_written());
        EXPECT_FALSE(fs::is_symlink(path("vm.ini")));
        EXPECT_EQ(read("vm.ini"), "[G_2_0]\r\nName=\"New\"\r\n");
        std::string o;
        file_read_all(outside, o);
        EXPECT_EQ(o, "[G_2_1]\r\nName=\"Outside\"\r\n");
        fs::remove(outside);
    }
}
