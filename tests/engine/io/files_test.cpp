// Text files line by line, whole-file helpers, atomic writes and save-path confinement.
#include "engine/io/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/io/io_fixture.h"

using namespace eng;

namespace {

std::vector<std::string> read_lines(int h) {
    std::vector<std::string> lines;
    for (int guard = 0; !file_text_eof(h) && guard < 100; ++guard) {
        lines.push_back(file_text_read_string(h));
        file_text_readln(h);
    }
    return lines;
}

class FilesText : public SaveDirTest {};
class FilesWhole : public SaveDirTest {};

}  // namespace

TEST_F(FilesText, LineEndsOfEveryKindSplitTheSameWay) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"only", {"only"}},
    };
    for (const auto& c : cases) {
        write("t.txt", c.text);
        int h = file_text_open_read("t.txt");
        ASSERT_GE(h, 0);
        EXPECT_EQ(read_lines(h), c.lines) << testing::PrintToString(c.text);
        EXPECT_TRUE(file_text_eof(h));
        EXPECT_TRUE(file_text_close(h));
    }
    EXPECT_EQ(file_text_open_count(), 0);
}

TEST_F(FilesText, ReadStringStaysOnTheLineUntilReadln) {
    int h = file_text_open_from_string("first line\r\nsecond");
    EXPECT_EQ(file_text_read_string(h), "first line");
    EXPECT_EQ(file_text_read_string(h), "");  // the cursor sits on the line end
    EXPECT_TRUE(file_text_eoln(h));
    EXPECT_EQ(file_text_readln(h), "");
    EXPECT_EQ(file_text_readln(h), "second");
    EXPECT_TRUE(file_text_eof(h));
    EXPECT_EQ(file_text_readln(h), "");  // past the end: nothing, no move
    EXPECT_EQ(file_text_read_string(h), "");
    file_text_close(h);
}

TEST_F(FilesText, ReadRealIsTolerant) {
    struct Case {
        std::string text;
        double value;
        std::string rest;  // what read_string gives afterwards
    };
    const std::vector<Case> cases = {
        {"12\r\n", 12, ""},
        {"  -3.5xyz", -3.5, "xyz"},
        {"65.5", 65.5, ""},
        {"0.85\r\n", 0.85, ""},
        {"+4", 4, ""},
        {"abc", 0, "abc"},
        {"", 0, ""},
        {"\r\n7", 0, ""},
        {"1e400", INFINITY, ""},
        {"5 6", 5, " 6"},
    };
    for (const auto& c : cases) {
        int h = file_text_open_from_string(c.text);
        EXPECT_EQ(file_text_read_real(h), c.value) << c.text;
        EXPECT_EQ(file_text_read_string(h), c.rest) << c.text;
        file_text_close(h);
    }
}

TEST_F(FilesText, ReadingAGarbledFileValueByValueEnds) {
    // A loader reads one value and one readln per line; garbage must not stall it.
    int h = file_text_open_from_string("x\r\n\xff\xfe\r\n--\r\n1.2.3\r\n\r");
    int reads = 0;
    while (!file_text_eof(h) && reads < 1000) {
        file_text_read_real(h);
        file_text_readln(h);
        ++reads;
    }
    EXPECT_EQ(reads, 5);
    file_text_close(h);
}

TEST_F(FilesText, WrittenFileReadsBackValueForValue) {
    int h = file_text_open_write("filech2_0");
    ASSERT_GE(h, 0);
    file_text_write_string(h, "Vrell");
    file_text_writeln(h);
    file_text_write_real(h, 0.85);
    file_text_writeln(h);
    file_text_write_real(h, 3);
    file_text_writeln(h);
    file_text_write_real(h, 65.5);
    EXPECT_FALSE(file_exists("filech2_0"));  // nothing on disk before the close
    EXPECT_TRUE(file_text_close(h));
    EXPECT_EQ(read("filech2_0"), "Vrell\r\n0.85\r\n3\r\n65.5");

    h = file_text_open_read("filech2_0");
    EXPECT_EQ(file_text_read_string(h), "Vrell");
    file_text_readln(h);
    EXPECT_EQ(file_text_read_real(h), 0.85);
    file_text_readln(h);
    EXPECT_EQ(file_text_read_real(h), 3);
    file_text_readln(h);
    EXPECT_EQ(file_text_read_real(h), 65.5);
    EXPECT_TRUE(file_text_eof(h));
    file_text_close(h);
}

TEST_F(FilesText, AnUnclosedWriteLeavesTheOldFile) {
    write("cfg", "old");
    int h = file_text_open_write("cfg");
    file_text_write_string(h, "new");
    EXPECT_EQ(read("cfg"), "old");
    EXPECT_EQ(file_text_pending(h), "new");
    file_text_close(h);
    EXPECT_EQ(read("cfg"), "new");
}

TEST_F(FilesText, AppendKeepsWhatWasThere) {
    write("log", "a\r\n");
    int h = file_text_open_append("log");
    file_text_write_string(h, "b");
    file_text_close(h);
    EXPECT_EQ(read("log"), "a\r\nb");
    h = file_text_open_append("fresh");  // a missing file appends to nothing
    file_text_write_string(h, "c");
    file_text_close(h);
    EXPECT_EQ(read("fresh"), "c");
}

TEST_F(FilesText, BadHandlesAreHarmless) {
    EXPECT_EQ(file_text_open_read("missing"), -1);
    EXPECT_EQ(file_text_read_string(-1), "");
    EXPECT_EQ(file_text_read_real(42), 0);
    EXPECT_FALSE(file_text_eof(-1));
    EXPECT_FALSE(file_text_close(-1));
    int r = file_text_open_from_string("x");
    EXPECT_FALSE(file_text_write_string(r, "y"));  // a read handle takes no writes
    EXPECT_TRUE(file_text_close(r));
    EXPECT_FALSE(file_text_close(r));  // closing twice
    int w = file_text_open_write("w");
    EXPECT_EQ(file_text_read_string(w), "");  // a write handle gives no reads
    file_text_close(w);
    EXPECT_EQ(file_text_open_count(), 0);
}

TEST_F(FilesWhole, AFailedRenameLeavesTheOldFileAndNoTemporary) {
    write("filech2_0", "the old save");
    files_fail_next_rename();
    int h = file_text_open_write("filech2_0");
    file_text_write_string(h, "a half-written new save");
    EXPECT_FALSE(file_text_close(h));  // reported, not swallowed
    EXPECT_EQ(read("filech2_0"), "the old save");
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename(), "filech2_0");
    // The hook fires once.
    EXPECT_TRUE(file_write_atomic(path("filech2_0"), "new"));
    EXPECT_EQ(read("filech2_0"), "new");
}

TEST_F(FilesWhole, NamesAreConfinedToTheSaveDirectory) {
    const std::vector<std::string> refused = {
        "",
        "..",
        "../escape",
        "a/../../escape",
        "sub/../../escape",
        "/tmp/escape",
        std::string("ok\0/../../escape", 16),
    };
    for (const auto& name : refused) {
        EXPECT_EQ(save_path(name), "") << name;
        EXPECT_EQ(file_text_open_write(name), -1) << name;
        EXPECT_EQ(file_text_open_append(name), -1) << name;
        EXPECT_EQ(file_text_open_read(name), -1) << name;
        EXPECT_FALSE(file_exists(name)) << name;
        EXPECT_FALSE(file_delete(name)) << name;
        EXPECT_FALSE(file_copy("x", name)) << name;
    }
    EXPECT_EQ(file_text_open_read_data("../CMakeLists.txt"), -1);
    EXPECT_EQ(file_text_open_read_data("/etc/hostname"), -1);
    // A plain sub-folder is fine and is created on demand.
    int h = file_text_open_write("sub/inner.txt");
    ASSERT_GE(h, 0);
    file_text_write_string(h, "x");
    EXPECT_TRUE(file_text_close(h));
    EXPECT_TRUE(file_exists("sub/inner.txt"));
}

TEST_F(FilesText, DataFilesAreReadFromTheDataDirectory) {
    const std::string old_data = data_dir();
    std::filesystem::create_directories(dir_ / "data" / "lang");
    write("data/lang/lang_ja.json", "{}\n");
    set_data_dir(path("data"));
    int h = file_text_open_read_data("lang/lang_ja.json");
    EXPECT_EQ(file_text_read_string(h), "{}");
    EXPECT_TRUE(file_text_close(h));
    EXPECT_EQ(file_text_open_read_data("lang/missing.json"), -1);
    EXPECT_EQ(file_text_open_read_data("../data/lang/lang_ja.json"), -1);
    set_data_dir(old_data);
}

TEST_F(FilesWhole, ExistsDeleteCopy) {
    EXPECT_FALSE(file_exists("a"));
    write("a", std::string("bytes\0with zero", 15));
    EXPECT_TRUE(file_exists("a"));
    EXPECT_TRUE(file_copy("a", "b"));
    EXPECT_EQ(read("b"), read("a"));
    EXPECT_FALSE(file_copy("missing", "c"));
    EXPECT_FALSE(file_exists("c"));
    EXPECT_TRUE(file_delete("a"));
    EXPECT_FALSE(file_exists("a"));
    EXPECT_FALSE(file_delete("a"));
    std::filesystem::create_directories(dir_ / "folder");
    EXPECT_FALSE(file_exists("folder"));  // a folder is not a file
    EXPECT_FALSE(file_delete("folder"));
}
