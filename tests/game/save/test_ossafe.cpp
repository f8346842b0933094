/*
 * Exercises the ossafe calls for text files, ini files and the save container on both platform
 * roads. On the console road a file is a text in the map global.savedata: writes reach the map
 * when the handle or ini is closed, and reach velmorise.sav through a store that ends some frames
 * later. On the PC road the same calls work on files under dir. Container tests fill the map or
 * the container file, start an operation, call settle(), then check the map, the flags and the
 * bytes on disk. One operation runs at a time, and a request made meanwhile is dropped.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/diag.h"
#include "engine/io/files.h"

#include "engine/io/ini.h"
#include "engine/io/json.h"
#include "engine/platform/messages.h"
#include "game/core/ossafe.h"
#include "test_save_fixture.h"

using save_test::read_file;
using save_test::SaveTest;
using save_test::write_file;

namespace {

// Reading a value does not move to the next line, so each pass needs the readln as well; without
// it the loop would never reach the end. The end is asked for before each read, so no extra line
// is added after the last one.
std::vector<std::string> read_all_lines(ossafe_handle h) {
    std::vector<std::string> out;
    while (!ossafe_file_text_eof(h)) {
        out.push_back(ossafe_file_text_read_string(h));
        ossafe_file_text_readln(h);
    }
    return out;
}

}  // namespace

VEL_REGISTER(save_test_async_sink) {}

// The console road of the save fixture. Its tests write to global.savedata straight away, so the
// map must already stand when a test body starts.
class OssafeConsole : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        use_platform(eng::PlatformKind::ps4);
    }
    // Runs frames until the awaited container operation has completed.
    void settle() {
        // Several tests settle more than once; the check keeps them from adding another sink while
        // one exists.
        if (!eng::exists<save_test_async_sink>()) eng::world().create<save_test_async_sink>(0, 0);
        // Ten frames at most, so an operation that never ends fails the assertion below instead of
        // hanging the test. That assertion leaves settle() alone; the calling test runs on.
        for (int i = 0; i < 10 && ossafe_savedata_busy(); ++i) eng::world().step_frame();
        ASSERT_FALSE(ossafe_savedata_busy());
    }
};

TEST_F(OssafeConsole, StoredTextSplitsIntoLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A line ends at the line feed and gives up one carriage return before it: "x\r\r\n" is cut to
    // "x\r\r", then to "x\r". A line end at the very end of the text opens no further line, so
    // "a\r\nb\r\n" is two lines, not three.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},     {"a\r\nb\r\n", {"a", "b"}}, {"", {}},
        {"a\rb\nc", {"a\rb", "c"}},  // a carriage return not before a line feed stays
        {"\n\n", {"", ""}},         {"x\r\r\n", {"x\r"}},  // only one carriage return belongs to
                                                           // the line end
    };
    for (const auto& c : cases) {
        // The text goes straight into the map, so the splitting is tested without help from the
        // writing calls.
        global.savedata.dict()["f"] = eng::Value(c.text);
        ossafe_handle h = ossafe_file_text_open_read("f");
        ASSERT_NE(h, ossafe_no_handle);
        EXPECT_EQ(read_all_lines(h), c.lines) << "text: " << c.text;
        ossafe_file_text_close(h);
    }
}

TEST_F(OssafeConsole, ValueIsTakenOncePerLineAndReadsPastTheEndAreEmpty) {
    global.savedata.dict()["f"] = eng::Value("65.5\r\nname");
    ossafe_handle h = ossafe_file_text_open_read("f");
    EXPECT_EQ(ossafe_file_text_read_real(h), 65.5);
    EXPECT_EQ(ossafe_file_text_read_real(h), 0);  // second read of the same line
    // readln gives the line whole, with its end, even after its value has been taken.
    EXPECT_EQ(ossafe_file_text_readln(h), "65.5\r\n");
    EXPECT_EQ(ossafe_file_text_read_string(h), "name");
    EXPECT_EQ(ossafe_file_text_read_string(h), "");
    // The stored text stops after "name" with no line end, yet readln still adds one to what it
    // returns.
    EXPECT_EQ(ossafe_file_text_readln(h), "name\r\n");
    EXPECT_TRUE(ossafe_file_text_eof(h));
    // Past the end each call has a quiet fallback, an empty text or 0, so a file shorter than
    // expected reads as defaults.
    EXPECT_EQ(ossafe_file_text_readln(h), "");
    EXPECT_EQ(ossafe_file_text_read_real(h), 0);
    EXPECT_EQ(ossafe_file_text_read_string(h), "");
    ossafe_file_text_close(h);
}

// Both roads read a number line the same way; what is not a plain decimal number is the
// fallback 0, never NaN, an infinity or a hexadecimal reading.
TEST_F(SaveTest, NumberLinesReadTheSameOnBothRoads) {
    struct Case {
        const char* line;
        double want;
    };
    // The line as a whole must be a number: blanks around it are allowed (" 7 " is 7), but
    // anything left over makes it 0, as in "12abc" and "1 2". "1e400" is well formed but too large
    // for a double, so it takes the fallback too, while 1e300 still fits.
    const Case cases[] = {
        {"12", 12},     {" 7 ", 7},      {"-3", -3},     {"+2", 2},        {"0.85", 0.85},
        {".5", 0.5},    {"1e+300", 1e300}, {"abc", 0},   {"12abc", 0},     {"nan", 0},
        {"NaN", 0},     {"-nan", 0},     {"inf", 0},     {"-inf", 0},      {"infinity", 0},
        {"1e400", 0},   {"0x10", 0},     {"", 0},        {"-", 0},         {"1 2", 0},
    };
    std::string text;
    // Every case is closed by a line end, so case n is line n of the text.
    for (const Case& c : cases) text += std::string(c.line) + "\r\n";
    for (auto road : {eng::PlatformKind::pc, eng::PlatformKind::ps4}) {
        use_platform(road);
        // Both roads get the same text, once as a map entry and once as a real file, so any
        // difference in the results comes from the reading.
        if (global.is_console)
            global.savedata.dict()["f"] = eng::Value(text);
        else
            write_file(dir / "f", text);
        ossafe_handle h = ossafe_file_text_open_read("f");
        ASSERT_NE(h, ossafe_no_handle);
        for (const Case& c : cases) {
            double got = ossafe_file_text_read_real(h);
            // Moves on even when the number was refused; otherwise every later case would be
            // compared with the wrong line.
            ossafe_file_text_readln(h);
            // A NaN would fail here whatever was wanted, since it equals nothing, itself included.
            EXPECT_EQ(got, c.want) << "\"" << c.line << "\" on " << eng::platform_kind_name(road);
        }
        ossafe_file_text_close(h);
    }
}

TEST_F(OssafeConsole, WritesReachTheMapOnlyAtClose) {
    global.savedata.dict()["f"] = eng::Value("old");
    ossafe_handle h = ossafe_file_text_open_write("f");
    ossafe_file_text_write_real(h, 0.85);
    ossafe_file_text_writeln(h);
    ossafe_file_text_write_string(h, "x");
    // The handle holds its own text until the close, so a reader of the map still sees the old
    // file whole.
    EXPECT_EQ(stored("f"), "old");
    ossafe_file_text_close(h);
    // The old text is replaced, not added to. Only writeln puts in a line end, which is why
    // nothing follows the "x".
    EXPECT_EQ(stored("f"), "0.85\r\nx");

    // Never closed: nothing changes.
    ossafe_handle h2 = ossafe_file_text_open_write("f");
    ossafe_file_text_write_string(h2, "new");
    EXPECT_EQ(stored("f"), "0.85\r\nx");
}

TEST_F(OssafeConsole, OpenLowerCasesNamesWhileExistsAndDeleteUseThemAsGiven) {
    // Opening turns the name into "filech2_0", and that is the key the text is stored under.
    ossafe_handle h = ossafe_file_text_open_write("FILECH2_0");
    ossafe_file_text_write_string(h, "v");
    ossafe_file_text_close(h);
    EXPECT_EQ(stored("filech2_0"), "v");
    EXPECT_FALSE(ossafe_file_exists("FILECH2_0"));
    EXPECT_TRUE(ossafe_file_exists("filech2_0"));
    // Deletes nothing: the key is in small letters and delete does not convert the name. Callers
    // of exists and delete must pass the lower-cased name themselves.
    ossafe_file_delete("FILECH2_0");
    EXPECT_TRUE(ossafe_file_exists("filech2_0"));
    ossafe_file_delete("filech2_0");
    EXPECT_FALSE(ossafe_file_exists("filech2_0"));
    EXPECT_EQ(ossafe_file_text_open_read("filech2_0"), ossafe_no_handle);
}

TEST_F(OssafeConsole, NothingExistsBeforeTheContainerIsLoaded) {
    // An undefined value, unlike an empty map, means that no container has been loaded. The file
    // calls must cope with both.
    global.savedata = eng::Value();
    EXPECT_FALSE(ossafe_file_exists("vm.ini"));
    EXPECT_EQ(ossafe_file_text_open_read("vm.ini"), ossafe_no_handle);
}

TEST_F(OssafeConsole, IniLivesInTheMapUnderItsLowerCasedName) {
    global.savedata.dict()["keyconfig_0.ini"] = eng::Value("[BORDER]\r\nTYPE=\"Simple\"\r\n");
    ossafe_ini_open("KEYCONFIG_0.ini");
    // While an ini is open its map key is kept here; the close sets it back to undefined, which is
    // how "nothing open" is told.
    EXPECT_EQ(global.current_ini.str(), "keyconfig_0.ini");
    EXPECT_EQ(eng::ini_read_string("BORDER", "TYPE", ""), "Simple");
    eng::ini_write_real("KEYBOARD_CONTROLS", "0", 40);
    ossafe_ini_close();
    EXPECT_TRUE(global.current_ini.is_undefined());
    EXPECT_FALSE(eng::ini_is_open());

    ossafe_ini_open("keyconfig_0.ini");
    // The close writes the ini back whole, so the section that was not touched must survive beside
    // the new one.
    EXPECT_EQ(eng::ini_read_string("BORDER", "TYPE", ""), "Simple");
    EXPECT_EQ(eng::ini_read_real("KEYBOARD_CONTROLS", "0", -1), 40);
    ossafe_ini_close();

    // A second close with nothing open changes nothing.
    std::string before = stored("keyconfig_0.ini");
    ossafe_ini_close();
    EXPECT_EQ(stored("keyconfig_0.ini"), before);
}

TEST_F(OssafeConsole, OpeningASecondIniKeepsTheFirstOnesEdits) {
    ossafe_ini_open("keyconfig_0.ini");
    eng::ini_write_real("KEYBOARD_CONTROLS", "0", 40);
    ossafe_ini_open("vm.ini");  // the first is still open
    eng::ini_write_string("G_2_0", "Name", "A");
    // One close follows two opens, and both texts must still be in the map, each under its own
    // name.
    ossafe_ini_close();
    // A number goes into the ini as quoted text, so 40 is found as 0="40".
    EXPECT_NE(stored("keyconfig_0.ini").find("0=\"40\""), std::string::npos);
    EXPECT_NE(stored("vm.ini").find("Name=\"A\""), std::string::npos);
    EXPECT_TRUE(global.current_ini.is_undefined());
}

TEST_F(OssafeConsole, ListLineRoundTripsNumbersAndAwkwardTexts) {
    // The texts hold a semicolon, a backslash and a line break, which must come back unchanged
    // although the list has to fit on one line of the file.
    eng::ValueArray a{eng::Value(1),  eng::Value(0.85),          eng::Value("a;b\\c"),
                      eng::Value(""), eng::Value("line\r\nend"), eng::Value(-2)};
    ossafe_handle h = ossafe_file_text_open_write("f");
    scr_ds_list_write(h, a, 5);  // only the first five go out
    ossafe_file_text_writeln(h);
    // A marker on the line after the list: if the "\r\n" inside the fifth item went out raw, the
    // read of line two would not give 7.
    ossafe_file_text_write_real(h, 7);
    ossafe_file_text_close(h);

    ossafe_handle r = ossafe_file_text_open_read("f");
    eng::ValueArray back = scr_ds_list_read(r);
    ossafe_file_text_readln(r);
    EXPECT_EQ(ossafe_file_text_read_real(r), 7);  // the list stayed on its one line
    ossafe_file_text_readln(r);
    EXPECT_TRUE(scr_ds_list_read(r).empty());  // past the end: an empty list
    ossafe_file_text_close(r);
    // Six values went in with a count of five, so the -2 must be missing.
    ASSERT_EQ(back.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(back[i], a[i]) << i;
}

TEST_F(OssafeConsole, GarbledListLineGivesAnEmptyList) {
    global.savedata.dict()["f"] = eng::Value("not a list");
    ossafe_handle r = ossafe_file_text_open_read("f");
    // A line that cannot be read as a list gives the same result as a list with nothing in it; the
    // caller cannot tell the two apart.
    EXPECT_TRUE(scr_ds_list_read(r).empty());
    ossafe_file_text_close(r);
}

TEST_F(OssafeConsole, StoreWritesTheMapAsJsonWithAZeroByte) {
    global.savedata.dict()["vm.ini"] = eng::Value("[G_2_0]\r\n");
    ossafe_savedata_save();
    // The store has only begun here. The container file may be looked at after settle().
    EXPECT_TRUE(ossafe_savedata_busy());
    // This flag tells the two operations apart: false while storing, true while loading, and false
    // again once a load has ended.
    EXPECT_FALSE(global.savedata_async_load);
    // The text was taken when the store started: later changes do not ride along.
    global.savedata.dict()["late"] = eng::Value("x");
    settle();
    EXPECT_FALSE(global.savedata_error);
    std::string bytes = read_file(dir / "console" / "velmorise.sav");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\0');
    eng::Value v;
    // The bytes still carry their closing zero byte, and the decoder has to accept it.
    ASSERT_TRUE(eng::json_decode(bytes, v));
    // One member only, so "late" stayed out although it was in the map before the store ended.
    EXPECT_EQ(v.dict().size(), 1u);
    EXPECT_EQ(v.dict().at("vm.ini").str(), "[G_2_0]\r\n");
    // The buffer belongs to the running operation and is given up when that ends.
    EXPECT_TRUE(global.savedata_buffer.is_undefined());
}

TEST_F(OssafeConsole, RequestsWhileAnOperationRunsAreDropped) {
    global.savedata.dict()["a"] = eng::Value("1");
    ossafe_savedata_save();
    double first = global.savedata_async_id;
    ossafe_savedata_save();
    ossafe_savedata_load();
    // An unchanged id shows that neither request started an operation of its own or replaced the
    // running one.
    EXPECT_EQ(global.savedata_async_id, first);
    EXPECT_FALSE(global.savedata_async_load);
    settle();

    // During a load, a store has no effect either.
    ossafe_savedata_load();
    double load_id = global.savedata_async_id;
    ossafe_savedata_save();
    EXPECT_EQ(global.savedata_async_id, load_id);
    EXPECT_TRUE(global.savedata_async_load);
    settle();
    EXPECT_FALSE(global.savedata_async_load);
    EXPECT_EQ(stored("a"), "1");  // the map came back from the container
}

TEST_F(OssafeConsole, ADroppedChangeGoesOutWithTheNextStore) {
    global.savedata.dict()["a"] = eng::Value("1");
    ossafe_savedata_save();
    global.savedata.dict()["b"] = eng::Value("2");
    ossafe_savedata_save();  // dropped
    settle();
    // Dropped requests are not queued: "b" is in the map but not yet in the container, whose text
    // was taken before "b" was added. Whoever makes such a change has to ask for a store again.
    ossafe_savedata_save();
    settle();
    eng::Value v;
    ASSERT_TRUE(eng::json_decode(read_file(dir / "console" / "velmorise.sav"), v));
    EXPECT_EQ(v.dict().count("b"), 1u);
}

TEST_F(OssafeConsole, StoreBeforeTheMapExistsWritesNothing) {
    write_file(dir / "console" / "velmorise.sav", std::string("{\"filech2_0\":\"x\"}") + '\0');
    // With no map loaded there is nothing to store, and a store that went ahead would write over
    // the files already in the container.
    global.savedata = eng::Value();
    ossafe_savedata_save();
    EXPECT_FALSE(ossafe_savedata_busy());
    EXPECT_EQ(read_file(dir / "console" / "velmorise.sav"),
              std::string("{\"filech2_0\":\"x\"}") + '\0');
}

TEST_F(OssafeConsole, FailedLoadGivesAnEmptyMapAndFailedSaveKeepsIt) {
    global.savedata.dict()["a"] = eng::Value("1");
    eng::console_fail_next_savedata(true);
    ossafe_savedata_save();
    settle();
    EXPECT_TRUE(global.savedata_error);
    EXPECT_EQ(stored("a"), "1");

    // Armed again, as it covers one operation and the store above has used it up.
    eng::console_fail_next_savedata(true);
    ossafe_savedata_load();
    settle();
    EXPECT_TRUE(global.savedata_error);
    // A failed load still leaves a map, though an empty one, so "a" is gone. A failed store leaves
    // the map as it was, and it can be tried again.
    ASSERT_TRUE(global.savedata.is_map());
    EXPECT_TRUE(global.savedata.dict().empty());
    EXPECT_FALSE(global.savedata_async_load);
}

TEST_F(OssafeConsole, ContainerThatIsNotJsonLoadsAsNoFiles) {
    write_file(dir / "console" / "velmorise.sav", "{garbage");
    global.savedata.dict()["a"] = eng::Value("1");
    ossafe_savedata_load();
    settle();
    // Text that is not JSON ends like a failed load: the previous map is replaced by an empty one
    // rather than kept.
    ASSERT_TRUE(global.savedata.is_map());
    EXPECT_TRUE(global.savedata.dict().empty());

    // Members that are not texts are not files.
    EXPECT_TRUE(ossafe_savedata_decode(std::string("{\"a\":\"1\",\"b\":[1]}") + '\0' + "junk"));
    // The decode above filled the map anew. What follows the zero byte is ignored, and "b", an
    // array, is skipped without spoiling "a".
    EXPECT_EQ(stored("a"), "1");
    EXPECT_FALSE(ossafe_file_exists("b"));
    // Valid JSON, but a list has no names to file texts under, so the decode refuses it.
    EXPECT_FALSE(ossafe_savedata_decode("[1,2]"));
}

// Members of the wrong kind are left out by name, and the container as read is kept aside, so
// the next store (which writes the container without them) loses nothing.
TEST_F(OssafeConsole, MembersThatAreNoFileAreSaidAndTheContainerIsKeptAside) {
    // In the raw string \r\n stays as written, four characters that JSON decodes into a real line
    // end, hence the "Kris\r\n" expected below.
    const std::string bytes = std::string(R"({"filech2_0":"Kris\r\n","b":[1],"c":7})") + '\0';
    write_file(dir / "console" / "velmorise.sav", bytes);
    eng::reset_problems(true);
    ossafe_savedata_load();
    settle();
    EXPECT_EQ(stored("filech2_0"), "Kris\r\n");
    EXPECT_FALSE(ossafe_file_exists("b"));
    // Both names must stand in one message, in the order they have in the container.
    bool said = false;
    for (const std::string& p : eng::reported_problems())
        said = said || p.find("\"b\", \"c\" are not a file's text and left out") != std::string::npos;
    EXPECT_TRUE(said);
    settle();
    // Compared byte for byte with the zero byte included: the copy is the container as it was
    // read, not a fresh encoding of the map.
    EXPECT_EQ(read_file(dir / "console" / ossafe_container_damaged_name), bytes);
    eng::reset_problems();
}

// The save container keeps the slot files' rules. One that is a link is never read through
// (what it points at stays as it is, and the store replaces the link); one that cannot be read
// (a pipe, a folder, past the size limit) is said at the load and moved aside whole by the
// next store, an earlier damaged copy keeping its name; a console folder that is a link holds
// nothing, read or stored, and says so.
TEST_F(OssafeConsole, AContainerThatCannotBeReadIsKeptAsideAndNeverReadThroughALink) {
    namespace fs = std::filesystem;
    // The target of the links lies beside dir, not in it, so a change there would mean that a link
    // had been followed.
    const fs::path con = dir / "console", outside = dir.string() + "_outside";
    const std::string good = std::string("{\"filech2_0\":\"Outside\\r\\n\"}") + '\0';
    fs::create_directories(outside);
    write_file(outside / "velmorise.sav", good);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type kept;  // what stands at the damaged name after the store (none: replaced)
        const char* said;
    };
    // Each case puts something unreadable at the container's name. The link is replaced by the
    // store and so leaves nothing at the second damaged name; the pipe, the folder and the
    // oversized file are moved there and keep their kind.
    const Case cases[] = {
        {"a link", [&](const fs::path& p) { fs::create_symlink(outside / "velmorise.sav", p); }, fs::file_type::not_found,
         "is a link"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo, "is a pipe"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory, "is a folder"},
        {"past the size limit", [](const fs::path& p) {
             std::ofstream(p) << "{";
             // Lengthens the file to one byte over the limit without writing out its contents.
             fs::resize_file(p, eng::file_limit_data + 1);
         }, fs::file_type::regular, "limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all takes away a link itself and not what it points at, so the file outside lasts
        // from case to case.
        fs::remove_all(con);
        fs::create_directories(con);
        // Takes the first damaged name beforehand, so the next copy has to go to
        // velmorise_damaged_2.sav.
        write_file(con / "velmorise_damaged.sav", "an earlier copy");
        c.make(con / "velmorise.sav");
        eng::clear_reports();
        ossafe_savedata_load();
        settle();
        EXPECT_FALSE(ossafe_file_exists("filech2_0")) << "nothing is read through it";
        bool said = false;
        // One and the same report has to name the container and give the reason.
        for (const std::string& r : eng::reports()) said = said || (r.find("velmorise.sav") != std::string::npos && r.find(c.said) != std::string::npos);
        EXPECT_TRUE(said);
        global.savedata = eng::Value::map();
        // A different file from the one outside, so the contents found after the store show which
        // text was written.
        global.savedata.dict()["filech2_1"] = eng::Value("Saved\r\n");
        ossafe_savedata_save();
        settle();
        EXPECT_FALSE(global.savedata_error);
        // symlink_status looks at the entry itself. Following the link would report a regular file
        // even if the link were still there.
        EXPECT_EQ(fs::symlink_status(con / "velmorise.sav").type(), fs::file_type::regular);
        EXPECT_NE(read_file(con / "velmorise.sav").find("Saved"), std::string::npos);
        EXPECT_EQ(read_file(con / "velmorise_damaged.sav"), "an earlier copy");
        EXPECT_EQ(fs::symlink_status(con / "velmorise_damaged_2.sav").type(), c.kept);
        // Unchanged bytes show that the store did not write through the link either.
        EXPECT_EQ(read_file(outside / "velmorise.sav"), good);
    }
    // The console folder itself a link: nothing is read from it or stored in it.
    fs::remove_all(con);
    fs::create_directory_symlink(outside, con);
    eng::clear_reports();
    ossafe_savedata_load();
    settle();
    EXPECT_FALSE(ossafe_file_exists("filech2_0"));
    global.savedata = eng::Value::map();
    global.savedata.dict()["filech2_1"] = eng::Value("Saved\r\n");
    ossafe_savedata_save();
    settle();
    // Unlike the cases above, the store itself fails: a linked folder is not replaced, so there is
    // no place to write to.
    EXPECT_TRUE(global.savedata_error);
    EXPECT_EQ(read_file(outside / "velmorise.sav"), good);
    bool said = false;
    for (const std::string& r : eng::reports()) said = said || r.find("console is a link") != std::string::npos;
    EXPECT_TRUE(said);
    // Removes the link alone; the folder it points at goes with the next line.
    fs::remove(con);
    fs::remove_all(outside);
}

TEST_F(OssafeConsole, OlderContainerLoadsUnderItsOwnName) {
    write_file(dir / "console" / "velmorise_ch1.sav",
               std::string("{\"filech1_3\":\"Kris\\r\\n\"}") + '\0');
    // Reads velmorise_ch1.sav through the same kind of load, so it too has to be settled, and its
    // files enter the map under the names they had.
    ossafe_savedata_load_old_check();
    EXPECT_TRUE(global.savedata_async_load);
    settle();
    EXPECT_TRUE(ossafe_file_exists("filech1_3"));
}

TEST_F(OssafeConsole, ResultsWithAnotherIdAreIgnored) {
    ossafe_savedata_load();
    double id = global.savedata_async_id;
    // A result counts only if its id is that of the running operation. This one is one too high,
    // so it is refused and the load goes on waiting, even though the status is 1.
    EXPECT_FALSE(
        ossafe_savedata_async_result({{"id", eng::Value(id + 1)}, {"status", eng::Value(1)}}));
    EXPECT_EQ(global.savedata_async_id, id);
    settle();
}

TEST_F(SaveTest, PcFilesAreRealFilesInTheSaveDirectory) {
    ossafe_handle h = ossafe_file_text_open_write("filech2_0");
    ASSERT_NE(h, ossafe_no_handle);
    ossafe_file_text_write_string(h, "Name");
    ossafe_file_text_writeln(h);
    ossafe_file_text_write_real(h, 0.85);
    EXPECT_FALSE(ossafe_file_exists("filech2_0"));  // nothing on disk before closing
    ossafe_file_text_close(h);
    // The same line ends as on the console road, with none added after the last line.
    EXPECT_EQ(read_file(dir / "filech2_0"), "Name\r\n0.85");
    EXPECT_TRUE(ossafe_file_exists("filech2_0"));

    ossafe_handle r = ossafe_file_text_open_read("filech2_0");
    EXPECT_EQ(ossafe_file_text_read_string(r), "Name");
    ossafe_file_text_readln(r);
    EXPECT_EQ(ossafe_file_text_read_real(r), 0.85);
    ossafe_file_text_readln(r);
    EXPECT_TRUE(ossafe_file_text_eof(r));
    EXPECT_EQ(ossafe_file_text_read_real(r), 0);
    ossafe_file_text_close(r);

    ossafe_file_delete("filech2_0");
    EXPECT_FALSE(ossafe_file_exists("filech2_0"));
    EXPECT_EQ(ossafe_file_text_open_read("filech2_0"), ossafe_no_handle);
}

TEST_F(SaveTest, PcNamesCannotLeaveTheSaveDirectory) {
    for (const char* bad : {"../escape", "/tmp/velmorise_escape", ""}) {
        ossafe_handle h = ossafe_file_text_open_write(bad);
        // A refused name gives no handle, and the calls after it still run, so callers need not
        // check before writing or closing.
        EXPECT_EQ(h, ossafe_no_handle) << bad;
        ossafe_file_text_write_string(h, "x");  // harmless on no handle
        ossafe_file_text_close(h);
        EXPECT_FALSE(ossafe_file_exists(bad));
    }
    // Looks at the disk directly, where "../escape" would have ended up, instead of relying on the
    // ossafe calls.
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape"));
}

TEST_F(SaveTest, PcIniIsWrittenAtClose) {
    ossafe_ini_open("vm.ini");
    eng::ini_write_string("G_2_0", "Name", "Vrell");
    ossafe_ini_close();
    // Opens the ini afresh, so the name has to come from what the close wrote.
    ossafe_ini_open("vm.ini");
    EXPECT_EQ(eng::ini_read_string("G_2_0", "Name", ""), "Vrell");
    ossafe_ini_close();
    EXPECT_TRUE(ossafe_file_exists("vm.ini"));
}

TEST_F(SaveTest, ContainerOperationsDoNothingOnPc) {
    // A map is present, so it is the platform and not a missing map that makes the store do
    // nothing.
    global.savedata = eng::Value::map();
    ossafe_savedata_save();
    ossafe_savedata_load();
    EXPECT_FALSE(ossafe_savedata_busy());
    EXPECT_FALSE(std::filesystem::exists(dir / "console" / "velmorise.sav"));
}
