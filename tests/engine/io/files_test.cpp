// Text files line by line, whole-file helpers, atomic writes and save-path confinement.
#include "engine/io/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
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

void save_test_write(const std::filesystem::path& p, const std::string& s) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << s;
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

namespace {
std::vector<std::string> names_in(const std::filesystem::path& d) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(d))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

// A link planted where a temporary file used to be made is never written through: the file
// it points at keeps its bytes and the save still lands in the save folder.
TEST_F(FilesWhole, PlantedLinkAtTheTemporaryNameIsNeverFollowed) {
    const std::filesystem::path outside = dir_.string() + "_outside";
    for (const char* name : {"vm.ini", "filech2_0"}) {
        for (bool text_path : {false, true}) {
            save_test_write(outside, "precious");
            std::filesystem::remove(path(std::string(name) + ".tmp"));
            std::filesystem::create_symlink(outside, path(std::string(name) + ".tmp"));
            if (text_path) {
                int h = file_text_open_write(name);
                file_text_write_string(h, "saved");
                EXPECT_TRUE(file_text_close(h)) << name;
            } else {
                EXPECT_TRUE(file_write_atomic(path(name), "saved")) << name;
            }
            EXPECT_EQ(read(name), "saved") << name;
            std::string kept;
            ASSERT_TRUE(file_read_all(outside.string(), kept));
            EXPECT_EQ(kept, "precious") << name << (text_path ? " (text)" : " (whole)");
            EXPECT_TRUE(std::filesystem::is_symlink(path(std::string(name) + ".tmp")));
        }
    }
    // Start-up sweeps only the names the game gives its own temporaries: the planted links are
    // someone else's and stay, and so does what they point at.
    files_recover_save_dir();
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"filech2_0", "filech2_0.tmp", "vm.ini", "vm.ini.tmp"}));
    std::string kept;
    ASSERT_TRUE(file_read_all(outside.string(), kept));
    EXPECT_EQ(kept, "precious");
    std::filesystem::remove(outside);
}

// A write that cannot reach the disk says so, and the old file stays whole.
TEST_F(FilesWhole, AWriteThatCannotBeMadeIsReportedAndKeepsTheOldFile) {
    struct Case {
        const char* what;
        long long space;  // bytes the disk takes, -1 no limit
        bool folder_is_a_file;
    };
    const Case cases[] = {
        {"a full disk", 0, false},
        {"a disk that fills up halfway", 4, false},
        {"a save folder that is a file", -1, true},
    };
    for (const Case& c : cases) {
        set_save_dir(dir_.string());
        write("filech2_0", "the old save");
        std::string name = "filech2_0";
        if (c.folder_is_a_file) {
            set_save_dir(path("filech2_0"));  // the folder named is the old save itself
            name = "vm.ini";
        }
        files_set_space_left(c.space);
        int h = file_text_open_write(name);
        file_text_write_string(h, "a much longer new save");
        EXPECT_FALSE(file_text_close(h)) << c.what;
        EXPECT_FALSE(file_write_atomic(save_path(name), "new")) << c.what;
        files_set_space_left(-1);
        set_save_dir(dir_.string());
        EXPECT_EQ(read("filech2_0"), "the old save") << c.what;
        EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"filech2_0"})) << c.what;
    }
    if (::geteuid() != 0) {  // the superuser writes into a read-only folder regardless
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
        EXPECT_FALSE(file_write_atomic(path("filech2_0"), "new"));
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        EXPECT_EQ(read("filech2_0"), "the old save");
    }
}

// The save folder's own files in these tests, as the game names its own at start-up.
static bool files_test_own_name(std::string_view n) {
    return n.substr(0, 6) == "filech" || n == "vm.ini" || n.substr(0, 10) == "keyconfig_";
}

class FilesSet : public SaveDirTest {
protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        files_set_own_names(&files_test_own_name);
    }
    void TearDown() override {
        file_set_abort();
        files_set_space_left(-1);
        files_set_own_names(nullptr);
        SaveDirTest::TearDown();
    }
    void write_set(const std::string& tag) {
        file_set_begin();
        for (const char* n : {"filech2_0", "filech2_9", "vm.ini", "keyconfig_0.ini"})
            file_write_atomic(path(n), tag + " " + n);
    }
    void expect_set(const std::string& tag) {
        for (const char* n : {"filech2_0", "filech2_9", "vm.ini", "keyconfig_0.ini"})
            EXPECT_EQ(read(n), tag + " " + n) << n;
    }
};

TEST_F(FilesSet, NothingChangesUntilTheCommitThenEverything) {
    write_set("old");
    ASSERT_TRUE(file_set_commit());
    write_set("new");
    expect_set("old");  // staged only
    std::string staged;
    EXPECT_TRUE(file_set_staged(path("vm.ini"), staged));
    EXPECT_EQ(staged, "new vm.ini");
    ASSERT_TRUE(file_set_commit());
    expect_set("new");
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"filech2_0", "filech2_9",
                                                        "keyconfig_0.ini", "vm.ini"}));
}

TEST_F(FilesSet, ASetThatCannotBeWrittenWhollyChangesNoFile) {
    struct Case {
        const char* what;
        long long space;
        bool fail_rename;
    };
    // Each file of the set is 14-20 bytes: 30 lets the first one through.
    const Case cases[] = {{"a full disk", 0, false},
                          {"the disk fills up during the set", 30, false},
                          {"the journal does not fit", 60, false},
                          {"a failed commit", -1, true}};
    write_set("old");
    ASSERT_TRUE(file_set_commit());
    for (const Case& c : cases) {
        files_set_space_left(c.space);
        if (c.fail_rename) files_fail_next_rename();
        write_set("new");
        EXPECT_FALSE(file_set_commit()) << c.what;
        files_set_space_left(-1);
        expect_set("old");
        EXPECT_EQ(names_in(dir_).size(), 4u) << c.what;  // no temporary or journal left
    }
}

// A commit that fails once some files are in place does not leave a torn set: a folder where
// vm.ini goes is found before anything moves, and a rename of vm.ini that fails after the slot
// files were renamed puts those back. Either way the commit says which it did.
TEST_F(FilesSet, ASetThatFailsPartWayLeavesTheOldSetAndSaysWhich) {
    namespace fs = std::filesystem;
    write_set("old");
    ASSERT_TRUE(file_set_commit());
    // vm.ini cannot be replaced: it failed after the slots were renamed.
    write_set("new");
    files_fail_rename_onto("vm.ini");
    SetOutcome how = SetOutcome::written;
    EXPECT_FALSE(file_set_commit(&how));
    EXPECT_EQ(how, SetOutcome::rolled_back);
    expect_set("old");
    EXPECT_EQ(names_in(dir_).size(), 4u) << "no temporary, old copy or journal left";

    // A folder stands where vm.ini goes.
    fs::remove(dir_ / "vm.ini");
    fs::create_directory(dir_ / "vm.ini");
    write_set("new");
    EXPECT_FALSE(file_set_commit(&how));
    EXPECT_EQ(how, SetOutcome::unchanged);
    for (const char* n : {"filech2_0", "filech2_9", "keyconfig_0.ini"}) EXPECT_EQ(read(n), std::string("old ") + n) << n;
    EXPECT_TRUE(fs::is_directory(dir_ / "vm.ini"));
    EXPECT_EQ(names_in(dir_).size(), 4u);
}

// A journal left by a set cut short: start-up finishes it where it can, and otherwise puts the
// files that were there before back; it says which.
TEST_F(FilesSet, StartUpFinishesOrUndoesASetCutShortAndSaysWhich) {
    namespace fs = std::filesystem;
    auto entry = [&](const std::string& n, const std::string& hex, bool had_old) {
        return path(n + ".a" + hex + ".tmp") + "\t" + path(n) + "\t" + (had_old ? path(n + ".b" + hex + ".tmp") : "") + "\n";
    };
    // Cut short with filech2_0 moved aside but the new one not yet in place; filech2_9 new.
    write_set("old");
    ASSERT_TRUE(file_set_commit());
    fs::rename(dir_ / "filech2_0", dir_ / "filech2_0.b00000000000.tmp");
    write("filech2_0.a00000000000.tmp", "new filech2_0");
    write("filech2_9.a11111111111.tmp", "new filech2_9");
    write("saveset.journal", entry("filech2_0", "00000000000", true) + entry("filech2_9", "11111111111", true) + "end\n");
    EXPECT_EQ(files_recover_save_dir(), "a save that was cut short was finished");
    EXPECT_EQ(read("filech2_0"), "new filech2_0");
    EXPECT_EQ(read("filech2_9"), "new filech2_9");
    EXPECT_EQ(read("vm.ini"), "old vm.ini");
    EXPECT_EQ(names_in(dir_).size(), 4u);

    // Cut short after filech2_0 was replaced and filech2_1 made, where vm.ini can never go.
    write("filech2_0.b22222222222.tmp", "old filech2_0");
    write("filech2_0", "new filech2_0 again");
    write("filech2_1", "new filech2_1");
    fs::remove(dir_ / "vm.ini");
    fs::create_directory(dir_ / "vm.ini");
    write("vm.ini.a33333333333.tmp", "new vm.ini");
    write("saveset.journal", entry("filech2_0", "22222222222", true) + entry("filech2_1", "44444444444", false) +
                                 entry("vm.ini", "33333333333", false) + "end\n");
    EXPECT_EQ(files_recover_save_dir(),
              "a save that was cut short could not be finished; the files before it were put back");
    EXPECT_EQ(read("filech2_0"), "old filech2_0");
    EXPECT_FALSE(fs::exists(dir_ / "filech2_1")) << "a file the set made goes with it";
    EXPECT_TRUE(fs::is_directory(dir_ / "vm.ini"));
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"filech2_0", "filech2_9", "keyconfig_0.ini", "vm.ini"}));
}

// Start-up sweeps only the temporaries the game names itself; a player's own files ending in
// ".tmp" stay, in the save folder and below it.
// A journal far bigger than a save writes is refused at once, with a message, and changes
// nothing: a 60 MB one of lines costs start-up no more than a look at its size.
TEST_F(FilesSet, AHugeJournalIsRefusedAtOnceAndSaysSo) {
    write_set("old");
    ASSERT_TRUE(file_set_commit());
    std::string line = path("filech2_0.aaaaaaaaaaaa.tmp") + "\t" + path("filech2_0") + "\t\n", text;
    while (text.size() < (1u << 20)) text += line;
    write("saveset.journal", text + "end\n");
    write("filech2_0.aaaaaaaaaaaa.tmp", "new filech2_0");
    EXPECT_EQ(files_recover_save_dir(),
              "saveset.journal: larger than the 64 KiB limit for this kind of file; it was dropped and the save files stay as they are");
    expect_set("old");
    EXPECT_EQ(names_in(dir_).size(), 4u);
}

// A save written on the writer thread holds back only what could meet it: a picture read from
// the game's own folder meanwhile is read at once, while a read of the save folder waits for the
// set and finds it whole.
TEST_F(FilesSet, ASaveUnderWayHoldsBackOnlyReadsOfItsOwnFolder) {
    namespace fs = std::filesystem;
    const fs::path data = dir_.string() + "_data";
    fs::create_directories(data);
    std::ofstream((data / "picture.png").string()) << "pixels";
    write_set("old");
    ASSERT_TRUE(file_set_commit());
    write_set("new");
    std::promise<void> release;
    std::shared_future<void> held = release.get_future().share();
    ASSERT_TRUE(file_set_commit_later([held](SetOutcome) { held.wait(); }));
    auto picture = std::async(std::launch::async, [&] {
        std::string s;
        file_read_all((data / "picture.png").string(), s);
        return s;
    });
    const bool picture_read = picture.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!picture_read) {
        release.set_value();
        picture.wait();
        FAIL() << "a read outside the save folder waited for the save";
    }
    auto save = std::async(std::launch::async, [&] { return read("filech2_9"); });
    const bool save_held = save.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout;
    release.set_value();
    EXPECT_EQ(picture.get(), "pixels");
    EXPECT_TRUE(save_held);
    EXPECT_EQ(save.get(), "new filech2_9");
    SetOutcome how = SetOutcome::unchanged;
    EXPECT_TRUE(file_writes_wait(&how));
    EXPECT_EQ(how, SetOutcome::written);
    fs::remove_all(data);
}

// A checkpoint saved just after another (a duel's end, then the room it leads to) checks the
// slot it replaces while the first is still on its way to the disk: it reads that slot as the
// first set leaves it and goes after it on the writer, and the frame waits for neither. One that
// follows a set that did not land does not land either: it was made from what that set would
// have left.
TEST_F(FilesSet, ASaveMadeWhileAnotherIsUnderWayGoesAfterItWithoutWaiting) {
    struct Case {
        const char* what;
        const char* cannot_replace;  // a file the first set fails on ("" for none)
        const char* slot_after;      // filech2_9 once both are done
        SetOutcome last;
    };
    for (const Case& c : {Case{"both land", "", "second filech2_9", SetOutcome::written},
                          Case{"the first fails", "vm.ini", "old filech2_9", SetOutcome::unchanged}}) {
        write_set("old");
        ASSERT_TRUE(file_set_commit());
        write_set("new");
        if (*c.cannot_replace) files_fail_rename_onto(c.cannot_replace);
        std::promise<void> release;
        std::shared_future<void> held = release.get_future().share();
        ASSERT_TRUE(file_set_commit_later([held](SetOutcome) { held.wait(); })) << c.what;
        auto second = std::async(std::launch::async, [&] {
            file_set_begin();
            const bool there = file_exists("filech2_9") && file_name_taken("filech2_9");
            std::string seen;
            if (const int h = file_text_open_read("filech2_9"); h >= 0) {
                seen = file_text_read_string(h);
                file_text_close(h);
            }
            const int w = file_text_open_write("filech2_9");
            file_text_write_string(w, "second filech2_9");
            const bool closed = file_text_close(w);
            return std::pair{there && closed && file_set_commit_later(), seen};
        });
        const bool waited = second.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
        release.set_value();
        const auto [handed_on, seen] = second.get();
        EXPECT_FALSE(waited) << c.what << ": the second save waited for the first";
        EXPECT_TRUE(handed_on) << c.what;
        EXPECT_EQ(seen, "new filech2_9") << c.what << ": the slot as the first set leaves it";
        SetOutcome how = SetOutcome::written;
        EXPECT_EQ(file_writes_wait(&how), c.last == SetOutcome::written) << c.what;
        EXPECT_EQ(how, c.last) << c.what;
        EXPECT_EQ(read("filech2_9"), c.slot_after) << c.what;
        EXPECT_EQ(names_in(dir_).size(), 4u) << c.what << ": no temporary or journal left";
    }
}

// Only the temporaries of the game's own files go, in the save folder itself (and in the console
// stand-ins' folder, all of whose files are theirs); a player's files named like temporaries
// stay, there and in folders of their own.
TEST_F(FilesSet, StartUpSweepsOnlyTheGamesOwnTemporaries) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "notes");
    fs::create_directories(dir_ / "sub");
    fs::create_directories(dir_ / "console");
    const std::vector<std::string> kept = {"draft.tmp", "filech2_0.tmp", "vm.ini.12345.tmp", "x.zzzzzzzzzzzz.tmp",
                                           "notes/plan.tmp", "mine.txt.0123456789ab.tmp",
                                           "sub/photo.jpg.0123456789ab.tmp", "notes/a.ba9876543210.tmp",
                                           "sub/filech2_0.0123456789ab.tmp"};
    for (const std::string& n : kept) write(n, "mine");
    const std::vector<std::string> swept = {"filech2_0.0123456789ab.tmp", "keyconfig_1.ini.abcdefabcdef.tmp",
                                            "saveset.journal.00000000000a.tmp", "console/savedata.json.0123456789ab.tmp"};
    for (const std::string& n : swept) write(n, "a write that never finished");
    EXPECT_EQ(files_recover_save_dir(), "");
    for (const std::string& n : kept) EXPECT_EQ(read(n), "mine") << n;
    for (const std::string& n : swept) EXPECT_FALSE(fs::exists(dir_ / n)) << n;
    // Without the game's word on its names, only the journal's own temporaries are its.
    files_set_own_names(nullptr);
    write("filech2_0.0123456789ab.tmp", "x");
    files_recover_save_dir();
    EXPECT_TRUE(fs::exists(dir_ / "filech2_0.0123456789ab.tmp"));
}

TEST_F(FilesSet, StartUpFinishesASetWhoseJournalWasWrittenAndDropsOneWhoseWasNot) {
    write_set("old");
    ASSERT_TRUE(file_set_commit());
    // A crash after the journal: the temporaries it lists are put in place at start-up.
    write("filech2_0.aaaaaaaaaaaa.tmp", "new filech2_0");
    write("vm.ini.bbbbbbbbbbbb.tmp", "new vm.ini");
    write("saveset.journal", path("filech2_0.aaaaaaaaaaaa.tmp") + "\t" + path("filech2_0") +
                                 "\n" + path("vm.ini.bbbbbbbbbbbb.tmp") + "\t" + path("vm.ini") +
                                 "\n" + "end\n");
    // A stray temporary of a set that never got its journal.
    write("keyconfig_0.ini.cccccccccccc.tmp", "new keyconfig_0.ini");
    files_recover_save_dir();
    EXPECT_EQ(read("filech2_0"), "new filech2_0");
    EXPECT_EQ(read("vm.ini"), "new vm.ini");
    EXPECT_EQ(read("keyconfig_0.ini"), "old keyconfig_0.ini");
    EXPECT_EQ(names_in(dir_).size(), 4u);

    // A journal naming places outside the save folder, or files that are not our
    // temporaries, moves nothing.
    const std::string outside = dir_.string() + "_out.tmp";
    save_test_write(outside, "outside");
    write("saveset.journal", outside + "\t" + path("vm.ini") + "\n" + path("filech2_9") + "\t" +
                                 path("vm.ini") + "\n" + path("vm.ini.dddddddddddd.tmp") + "\t" +
                                 dir_.string() + "/../escaped\n" + "end\n");
    write("vm.ini.dddddddddddd.tmp", "x");
    EXPECT_EQ(files_recover_save_dir(),
              "saveset.journal names none of the game's files in the save folder; nothing was changed, and it was dropped");
    // Nor a player's file named as a temporary of another file of theirs.
    write("mine.txt", "mine");
    write("mine.txt.ffffffffffff.tmp", "other");
    write("saveset.journal", path("mine.txt.ffffffffffff.tmp") + "\t" + path("mine.txt") + "\t\nend\n");
    EXPECT_EQ(files_recover_save_dir(),
              "saveset.journal names none of the game's files in the save folder; nothing was changed, and it was dropped");
    EXPECT_EQ(read("mine.txt"), "mine");
    EXPECT_EQ(read("mine.txt.ffffffffffff.tmp"), "other");
    EXPECT_EQ(read("vm.ini"), "new vm.ini");
    // A journal whose new files are all in place already (the crash came after the renames).
    write("saveset.journal", path("filech2_0.eeeeeeeeeeee.tmp") + "\t" + path("filech2_0") + "\t\nend\n");
    EXPECT_EQ(files_recover_save_dir(), "a save that was cut short had already reached the disk; nothing was changed");
    EXPECT_EQ(read("filech2_0"), "new filech2_0");
    EXPECT_EQ(read("filech2_9"), "old filech2_9");
    EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "escaped"));
    EXPECT_TRUE(std::filesystem::exists(outside));
    std::filesystem::remove(outside);
}

// A folder in the save folder that is a link elsewhere: a journal naming a place through it
// moves nothing out there, and only a temporary made for its own target is renamed.
TEST_F(FilesSet, RecoveryRenamesOnlyOurTemporariesOntoTheirOwnNamesInTheFolderItself) {
    namespace fs = std::filesystem;
    const fs::path away = dir_.string() + "_away";
    fs::remove_all(away);
    fs::create_directories(away);
    fs::create_directories(dir_);
    fs::create_directory_symlink(away, dir_ / "sub");
    write("evil2.tmp", "planted");
    write("filech2_1.abcdefabcdef.tmp", "meant for filech2_1");
    write("vm.ini", "old vm.ini");
    save_test_write((away / "x.aaaaaaaaaaaa.tmp").string(), "through the link");
    write("saveset.journal", path("evil2.tmp") + "\t" + path("sub/planted") + "\n" +
                                 path("sub/x.aaaaaaaaaaaa.tmp") + "\t" + path("sub/x") + "\n" +
                                 path("filech2_1.abcdefabcdef.tmp") + "\t" + path("vm.ini") + "\n" +
                                 "end\n");
    files_recover_save_dir();
    EXPECT_FALSE(fs::exists(away / "planted"));
    EXPECT_FALSE(fs::exists(away / "x"));
    EXPECT_EQ(read("vm.ini"), "old vm.ini");
    EXPECT_FALSE(fs::exists(dir_ / "saveset.journal"));
    fs::remove(dir_ / "sub");
    fs::remove_all(away);
}
