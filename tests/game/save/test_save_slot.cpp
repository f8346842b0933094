#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/diag.h"
#include "engine/base/reflect.h"
#include "engine/io/files.h"
#include "engine/io/listtext.h"
#include "game/core/ossafe.h"
#include "game/save/save_load.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "game/save/trel_ini.h"
#include "test_save_fixture.h"

using save_test::read_file;
using save_test::SaveTest;
using save_test::write_file;

namespace {

// A state in which every saved value differs from its new-game value and from its neighbours,
// so a value read into the wrong global shows.
void fill_state() {
    global.truename = "Tester";
    for (int i = 0; i < 7; ++i) global.othername[i] = "other" + std::to_string(i);
    global.char_ = {1, 2, 3};
    global.gold = 1234;
    global.xp = 77;
    global.lv = 3;
    global.inv = 4;
    global.invc = 1.5;
    global.darkzone = 1;
    for (int id = 0; id < 20; ++id) {
        global.hp[id] = 100 + id;
        global.maxhp[id] = 200 + id;
        global.at[id] = 300 + id;
        global.df[id] = 400 + id;
        global.mag[id] = 500 + id;
        global.guts[id] = 600 + id;
        global.charweapon[id] = 700 + id;
        global.chararmor1[id] = 800 + id;
        global.chararmor2[id] = 900 + id;
        global.weaponstyle[id] = 1000 + id;
        for (int q = 0; q < 4; ++q) {
            double b = id * 100 + q * 10;
            global.itemat[id][q] = b + 1;
            global.itemdf[id][q] = b + 2;
            global.itemmag[id][q] = b + 3;
            global.itembolts[id][q] = b + 4;
            global.itemgrazeamt[id][q] = b + 5;
            global.itemgrazesize[id][q] = b + 6;
            global.itemboltspeed[id][q] = b + 7;
            global.itemspecial[id][q] = b + 8;
            global.itemelement[id][q] = b + 9;
            global.itemelementamount[id][q] = b + 0.5;
        }
        for (int j = 0; j < 12; ++j) global.spell[id][j] = id * 12 + j;
    }
    global.boltspeed = 101;
    global.grazeamt = 102;
    global.grazesize = 103;
    for (int j = 0; j < 13; ++j) {
        global.item[j] = 1 + j;
        global.keyitem[j] = 20 + j;
    }
    for (int j = 0; j < 48; ++j) {
        global.weapon[j] = 100 + j;
        global.armor[j] = 200 + j;
    }
    for (int j = 0; j < 72; ++j) global.pocketitem[j] = 300 + j;
    global.tension = 125;
    global.maxtension = 251;
    global.lweapon = 5;
    global.larmor = 6;
    global.lxp = 7;
    global.llv = 2;
    global.lgold = 9;
    global.lhp = 18;
    global.lmaxhp = 24;
    global.lat = 11;
    global.ldf = 12;
    global.lwstrength = 13;
    global.ladef = 14;
    for (int i = 0; i < 9; ++i) {
        global.litem[i] = 40 + i;
        global.phone[i] = 50 + i;
    }
    for (int i = 0; i < 9999; ++i) global.flag[i] = (i % 13) + (i % 4) * 0.25;
    global.flag[16] = 0.85;
    global.plot = 65.5;
    global.currentroom = 20028;
    global.time = 123456;
}

// Every saved global, as a value, limited to the entries the file holds.
eng::ValueArray saved_values() {
    struct F {
        const char* name;
        size_t n;  // entries kept (0: a single value); 2D tables keep ids 0-4
    };
    const F fields[] = {
        {"truename", 0},
        {"othername", 6},
        {"char", 3},
        {"gold", 0},
        {"xp", 0},
        {"lv", 0},
        {"inv", 0},
        {"invc", 0},
        {"darkzone", 0},
        {"hp", 5},
        {"maxhp", 5},
        {"at", 5},
        {"df", 5},
        {"mag", 5},
        {"guts", 5},
        {"charweapon", 5},
        {"chararmor1", 5},
        {"chararmor2", 5},
        {"weaponstyle", 5},
        {"itemat", 5},
        {"itemdf", 5},
        {"itemmag", 5},
        {"itembolts", 5},
        {"itemgrazeamt", 5},
        {"itemgrazesize", 5},
        {"itemboltspeed", 5},
        {"itemspecial", 5},
        {"itemelement", 5},
        {"itemelementamount", 5},
        {"spell", 5},
        {"boltspeed", 0},
        {"grazeamt", 0},
        {"grazesize", 0},
        {"item", 13},
        {"keyitem", 13},
        {"weapon", 48},
        {"armor", 48},
        {"pocketitem", 72},
        {"tension", 0},
        {"maxtension", 0},
        {"lweapon", 0},
        {"larmor", 0},
        {"lxp", 0},
        {"llv", 0},
        {"lgold", 0},
        {"lhp", 0},
        {"lmaxhp", 0},
        {"lat", 0},
        {"ldf", 0},
        {"lwstrength", 0},
        {"ladef", 0},
        {"litem", 8},
        {"phone", 8},
        {"flag", 2500},
        {"plot", 0},
        {"currentroom", 0},
        {"time", 0},
    };
    eng::ValueArray out;
    for (const auto& f : fields) {
        eng::Value v;
        EXPECT_TRUE(eng::reflect_get(Globals::fields(), &global, f.name, v)) << f.name;
        if (f.n && v.is_array()) v.arr().resize(f.n);
        out.push_back(eng::Value(std::string(f.name)));
        out.push_back(v);
    }
    return out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        size_t e = text.find("\r\n", pos);
        if (e == std::string::npos) {
            out.push_back(text.substr(pos));
            return out;
        }
        out.push_back(text.substr(pos, e - pos));
        pos = e + 2;
    }
}

// Rooms 0-276, so a load can change room.

}  // namespace

class SaveSlot : public SaveTest, public testing::WithParamInterface<eng::PlatformKind> {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        use_platform(GetParam());
        save_test::add_rooms();
    }
    std::string slot_text(const std::string& name) {
        eng::file_writes_wait();  // a checkpoint reaches the disk on the writer, as the game's own reads wait for
        return global.is_console ? stored(name) : read_file(dir / name);
    }
    void put_slot_text(const std::string& name, const std::string& text) {
        if (global.is_console)
            global.savedata.dict()[name] = eng::Value(text);
        else
            write_file(dir / name, text);
    }
};

INSTANTIATE_TEST_SUITE_P(Roads, SaveSlot,
                         testing::Values(eng::PlatformKind::pc, eng::PlatformKind::ps5),
                         [](const auto& info) { return eng::platform_kind_name(info.param); });

TEST_P(SaveSlot, FileHasTheRoadsLineCountAndEndsWithThePlayTime) {
    fill_state();
    scr_saveprocess(1);
    std::string text = slot_text("filech2_1");
    auto lines = lines_of(text);
    EXPECT_EQ(lines.size(), global.is_console ? 308u : 3055u);
    EXPECT_EQ(lines.back(), "123456");
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(lines.front(), "Tester");
    if (!global.is_console) {
        // Spot checks against the documented line numbers (1-based).
        EXPECT_EQ(lines[8 - 1], "1");                       // char[0]
        EXPECT_EQ(lines[17 + 62 * 2 - 1], "102");           // hp of character 2
        EXPECT_EQ(lines[17 + 62 * 1 + 10 + 9 - 2], "109");  // itemelement[1][0]
        EXPECT_EQ(lines[330 - 1], "1");                     // item 0
        EXPECT_EQ(lines[331 - 1], "20");                    // key item 0
        EXPECT_EQ(lines[553 + 16 - 1], "0.85");             // flag 16
        EXPECT_EQ(lines[3053 - 1], "65.5");
        EXPECT_EQ(lines[3054 - 1], "20028");
    }
}

TEST_P(SaveSlot, SaveThenLoadRestoresEverySavedGlobal) {
    fill_state();
    eng::ValueArray before = saved_values();
    scr_saveprocess(0);
    std::string first = slot_text("filech2_0");

    global = Globals();
    use_platform(GetParam());
    if (global.is_console) global.savedata.dict()["filech2_0"] = eng::Value(first);
    global.flag[3000] = 9;
    global.tempflag[5] = eng::Value(7);
    global.filechoice = 0;
    scr_load();

    eng::ValueArray after = saved_values();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i + 1 < before.size(); i += 2)
        EXPECT_EQ(after[i + 1], before[i + 1]) << before[i].str();
    EXPECT_EQ(global.flag[3000], 0);  // beyond the saved flags: new-game value
    EXPECT_EQ(global.flag[2500], 0);
    EXPECT_EQ(global.tempflag[5].num(), 7);  // not part of the reset
    EXPECT_EQ(global.hp[5], 200);            // character ids above 4 are not saved

    // Writing again gives the very same bytes, and the load wrote the checkpoint.
    scr_saveprocess(0);
    EXPECT_EQ(slot_text("filech2_0"), first);
    EXPECT_EQ(slot_text("filech2_9"), first);

    eng::world().step_frame();
    EXPECT_EQ(eng::world().room(), 18);  // stable id 20028
}

TEST_P(SaveSlot, CheckpointKeepsTheCurrentSlot) {
    fill_state();
    global.filechoice = 1;
    scr_tempsave();
    EXPECT_EQ(global.filechoice, 1);
    EXPECT_FALSE(slot_text("filech2_9").empty());
    EXPECT_TRUE(slot_text("filech2_1").empty());

    global.gold = 1;
    global.filechoice = 2;
    scr_tempload();
    EXPECT_EQ(global.filechoice, 2);
    EXPECT_EQ(global.gold, 1234);
}

// The console flag list line with flag 7 at 1e300.
std::string huge_flag_list() {
    eng::ValueArray v(2500, eng::Value(0.0));
    v[7] = eng::Value(1e300);
    return eng::list_write(v);
}

// A slot file that does not read as a whole slot is refused: the running game, the checkpoint
// and the damaged file itself all stay as they were.
TEST_P(SaveSlot, DamagedFileIsRefusedAndNothingIsOverwritten) {
    fill_state();
    scr_saveprocess(0);
    const auto good = lines_of(slot_text("filech2_0"));
    const size_t gold = global.is_console ? 5 : 10;  // 0-based line of global.gold
    const size_t flags = global.is_console ? 304 : 552;  // the flag list (console) or flag 0
    auto join = [](std::vector<std::string> lines) {
        std::string t;
        for (size_t i = 0; i < lines.size(); ++i) t += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
        return t;
    };
    auto with = [&](size_t line, const std::string& v) {
        auto l = good;
        l[line] = v;
        return join(l);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a few bytes of garbage", "\x01\x7f@#"},
        {"empty", ""},
        {"cut short", join(std::vector<std::string>(good.begin(), good.begin() + 300))},
        {"one line missing", join(std::vector<std::string>(good.begin(), good.end() - 1))},
        {"a line too many", join(good) + "\r\n7"},
        {"text for a number", with(gold, "lots")},
        {"nan", with(gold, "nan")},
        {"an infinity", with(gold, "inf")},
        {"hexadecimal", with(gold, "0x10")},
        {"a broken flag line", with(flags, global.is_console ? "L1:n1;n2;" : "x")},
        // Numbers out of their domain: a party member is a whole character id, gold fits an int.
        {"a party id of -1", with(gold - 3, "-1")},
        {"a party id of 2.5", with(gold - 2, "2.5")},
        {"a party id of 1e300", with(gold - 1, "1e300")},
        {"a party id past the characters", with(gold - 1, "20")},
        {"gold of 1e300", with(gold, "1e300")},
        {"a flag of 1e300", global.is_console ? with(flags, huge_flag_list()) : with(flags + 7, "1e300")},
        // No name the game writes holds a zero byte (and C text would stop at it).
        {"a zero byte in the name", with(0, std::string("Kr\0is", 5))},
    };
    for (const Case& c : cases) {
        global = Globals();
        use_platform(GetParam());
        put_slot_text("filech2_0", c.text);
        put_slot_text("filech2_9", "the checkpoint");
        global.gold = 55;  // the game running now
        global.filechoice = 0;
        int room_before = eng::world().room();
        EXPECT_FALSE(scr_load()) << c.what;
        EXPECT_EQ(global.gold, 55) << c.what;
        EXPECT_EQ(slot_text("filech2_9"), "the checkpoint") << c.what;
        EXPECT_EQ(slot_text("filech2_0"), c.text) << c.what;
        eng::world().step_frame();
        EXPECT_EQ(eng::world().room(), room_before) << c.what;
        EXPECT_FALSE(scr_slot_file_read(0)) << c.what;
    }
    // The undamaged file still loads.
    put_slot_text("filech2_0", join(good));
    EXPECT_TRUE(scr_load());
    EXPECT_EQ(global.gold, 1234);
}

// Saving over a damaged slot file keeps the damaged bytes under a name of their own; a second
// damaged file of the same slot gets the next name and the first copy stays.
TEST_P(SaveSlot, SavingOverADamagedFileKeepsItAside) {
    put_slot_text("filech2_1", "not a save");
    fill_state();
    EXPECT_TRUE(scr_saveprocess(1));
    EXPECT_TRUE(scr_slot_file_read(1));
    EXPECT_EQ(slot_text("filech2_1_damaged"), "not a save");
    put_slot_text("filech2_1", "damaged again");
    EXPECT_TRUE(scr_saveprocess(1));
    EXPECT_TRUE(scr_slot_file_read(1));
    EXPECT_EQ(slot_text("filech2_1_damaged"), "not a save");
    EXPECT_EQ(slot_text("filech2_1_damaged_2"), "damaged again");
}

// A save whose vm.ini cannot be put in place after the slot files were (an immutable file)
// leaves the whole old save as it was, and the message says the new files were put back.
TEST_F(SaveTest, ASaveThatFailsPartWayPutsTheOldSaveBackAndSaysSo) {
    save_test::add_rooms();
    fill_state();
    global.filechoice = 0;
    ASSERT_TRUE(scr_save());
    const std::string slot = read_file(dir / "filech2_0"), summary = read_file(dir / "vm.ini");
    global.gold += 100;
    global.truename = "Other";
    eng::files_fail_rename_onto("vm.ini");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(scr_save());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("save: slot 0 could not be written; it failed part way, and the files written so far were put back"),
              std::string::npos)
        << said;
    EXPECT_EQ(read_file(dir / "filech2_0"), slot);
    EXPECT_EQ(read_file(dir / "vm.ini"), summary);
}

// A save asked for a slot that is none (a script's `set global.filechoice -1`) writes nothing
// and says why.
TEST_F(SaveTest, ASaveToNoSlotWritesNothingAndSaysSo) {
    save_test::add_rooms();
    fill_state();
    for (double slot : {-1.0, 6.0, 2.5, std::nan("")}) {
        global.filechoice = slot;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(scr_save()) << slot;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("is not a save slot; nothing saved"), std::string::npos) << slot << ": " << said;
        EXPECT_TRUE(std::filesystem::is_empty(dir)) << slot;
    }
}

// A slot whose name holds no file of its own (a folder, a pipe, a device, or a link, even one
// to a good slot file outside the save folder) is not loaded, and the reason is said.
TEST_F(SaveTest, ASlotThatIsNoFileOfItsOwnIsRefusedSayingWhat) {
    namespace fs = std::filesystem;
    save_test::add_rooms();
    fill_state();
    ASSERT_TRUE(scr_saveprocess(0));
    const fs::path outside = dir.string() + "_outside";
    fs::rename(dir / "filech2_0", outside);
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make;
    };
    const Case cases[] = {
        {"is a folder", [](const fs::path& p) { return fs::create_directory(p); }},
        {"is a pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
        {"is a link", [&](const fs::path& p) {
             fs::create_symlink(outside, p);
             return true;
         }},
        {"is a device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0; }},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "filech2_0");
        if (!c.make(dir / "filech2_0")) continue;  // no device node where we may not make one
        eng::clear_reports();
        global.gold = 55;
        global.filechoice = 0;
        EXPECT_FALSE(scr_slot_file_read(0)) << c.what;
        EXPECT_FALSE(scr_load()) << c.what;
        EXPECT_EQ(global.gold, 55) << c.what;
        bool said = false;
        for (const std::string& r : eng::reports()) said = said || r.find("filech2_0 " + std::string(c.what)) != std::string::npos;
        EXPECT_TRUE(said) << c.what;
    }
    fs::remove_all(dir / "filech2_0");
    fs::remove(outside);
}

// A folder or a pipe where a slot file goes never blocks its slot: the next save into it keeps
// it aside as a damaged file (with what it holds), and saves; the one after saves over its own.
TEST_F(SaveTest, AFolderOrAPipeAtASlotIsKeptAsideByTheNextSave) {
    namespace fs = std::filesystem;
    save_test::add_rooms();
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make;
        fs::file_type kept;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { return fs::create_directory(p) && bool(std::ofstream(p / "inside") << "x"); },
         fs::file_type::directory},
        {"a pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, fs::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* n : {"filech2_2", "filech2_2_damaged"}) fs::remove_all(dir / n);
        ASSERT_TRUE(c.make(dir / "filech2_2"));
        fill_state();
        global.truename = "Aside";
        EXPECT_TRUE(scr_saveprocess(2));
        EXPECT_EQ(fs::symlink_status(dir / "filech2_2_damaged").type(), c.kept);
        if (c.kept == fs::file_type::directory) {
            EXPECT_TRUE(fs::exists(dir / "filech2_2_damaged" / "inside"));
        }
        SlotFileSummary sum;
        ASSERT_TRUE(scr_slot_file_read(2, &sum));
        EXPECT_EQ(sum.name, "Aside");
        global.truename = "Again";
        EXPECT_TRUE(scr_saveprocess(2));
        ASSERT_TRUE(scr_slot_file_read(2, &sum));
        EXPECT_EQ(sum.name, "Again");
        EXPECT_FALSE(fs::exists(dir / "filech2_2_damaged_2"));
    }
}

// A link where a slot file goes (the checkpoint, a slot) is replaced by the save's own file,
// what it points at stays as it was, and that is said once.
TEST_F(SaveTest, ALinkWhereASlotGoesIsReplacedAndSaidOnce) {
    namespace fs = std::filesystem;
    save_test::add_rooms();
    fill_state();
    const fs::path outside = dir.string() + "_elsewhere";
    write_file(outside, "keep me");
    fs::create_symlink(outside, dir / "filech2_9");
    eng::clear_reports();
    global.filechoice = 0;
    ASSERT_TRUE(scr_save());
    ASSERT_TRUE(scr_save());
    EXPECT_FALSE(fs::is_symlink(dir / "filech2_9"));
    EXPECT_TRUE(scr_slot_file_read(9));
    EXPECT_EQ(read_file(outside), "keep me");
    size_t said = 0;
    for (const std::string& r : eng::reports())
        said += r.find("save: filech2_9 is a link; the save replaces it with a file of its own") != std::string::npos;
    EXPECT_EQ(said, 1u);
    fs::remove(outside);
}

// A slot file too large to read cannot be copied aside: it is moved, and when even that fails
// the save is refused and the file stays. Loading it says why it is refused.
TEST_F(SaveTest, AnOversizeSlotFileIsMovedAsideOrTheSaveIsRefused) {
    namespace fs = std::filesystem;
    auto make_huge = [&](const fs::path& p) {
        std::ofstream(p, std::ios::binary) << "Kris\r\n";
        fs::resize_file(p, (size_t(65) << 20));  // sparse: nothing is written
    };
    make_huge(dir / "filech2_1");
    global.filechoice = 1;
    eng::clear_reports();
    EXPECT_FALSE(scr_load());
    bool said = false;
    for (const std::string& r : eng::reports())
        said = said || (r.find("filech2_1") != std::string::npos && r.find("64 MiB") != std::string::npos);
    EXPECT_TRUE(said) << "loading an oversize slot names it and the limit";

    // The file cannot be moved (the folder takes no change): the save is refused.
    eng::files_set_read_only(true);
    EXPECT_FALSE(scr_saveprocess(1));
    EXPECT_EQ(fs::file_size(dir / "filech2_1"), size_t(65) << 20);
    EXPECT_FALSE(scr_save()) << "the save menu shows Save Failed";
    EXPECT_EQ(fs::file_size(dir / "filech2_1"), size_t(65) << 20);
    eng::files_set_read_only(false);

    global.truename = "Saved";
    EXPECT_TRUE(scr_saveprocess(1));
    EXPECT_EQ(fs::file_size(dir / "filech2_1_damaged"), size_t(65) << 20);
    SlotFileSummary sum;
    ASSERT_TRUE(scr_slot_file_read(1, &sum));
    EXPECT_EQ(sum.name, "Saved");
}

// A name in a file is never longer than the naming screen can make: a megabyte one would be
// drawn whole every frame of the file-select screen.
TEST_P(SaveSlot, NamesReadFromFilesAreCutToTheLongestNameTheGameMakes) {
    fill_state();
    const std::string huge(size_t(1) << 20, 'A');
    const std::string kana = "\xE3\x82\xA2";  // one character, three bytes
    std::string wide;
    for (int i = 0; i < 20; ++i) wide += kana;
    global.truename = huge;
    global.othername[2] = wide;
    ASSERT_TRUE(scr_saveprocess(0));
    SlotFileSummary sum;
    ASSERT_TRUE(scr_slot_file_read(0, &sum));
    EXPECT_EQ(sum.name, std::string(12, 'A'));
    global.filechoice = 0;
    ASSERT_TRUE(scr_load());
    EXPECT_EQ(global.truename, std::string(12, 'A'));
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += kana;
    EXPECT_EQ(global.othername[2], twelve);

    // The slot summary's name, as the file-select screens show it.
    ossafe_ini_open("vm.ini");
    eng::ini_write_string(scr_ini_chapter(2, 0), "Name", std::string(size_t(512) << 10, 'B'));
    ossafe_ini_close();
    auto* shown = eng::instance_create<save_test_async_sink>(0, 0);
    scr_trel_load_ini(*shown);
    EXPECT_EQ(shown->field("NAME[0]").str(), std::string(12, 'B'));
    global.truename = "Kris";  // a short name is kept whole
    ASSERT_TRUE(scr_saveprocess(0));
    ASSERT_TRUE(scr_slot_file_read(0, &sum));
    EXPECT_EQ(sum.name, "Kris");
}

TEST_P(SaveSlot, FractionsSurviveTheRoundTrip) {
    fill_state();
    global.plot = 65.5;
    global.flag[605] = 0.6;
    global.flag[16] = 0.85;
    global.flag[1] = 1.0 / 3;
    scr_saveprocess(0);
    scr_load();
    EXPECT_EQ(global.plot, 65.5);
    EXPECT_EQ(global.flag[605], 0.6);
    EXPECT_EQ(global.flag[16], 0.85);
    EXPECT_EQ(global.flag[1], 1.0 / 3);
}

class SaveLoadRoom : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        save_test::add_rooms();
    }
};

TEST_F(SaveLoadRoom, SavedRoomIdIsWorkedOutAsLoadingDoes) {
    struct Case {
        double stored, slot, plot, want_id;
    };
    const Case cases[] = {
        {20027, 0, 0, 20027},  // a full id is used unchanged
        {27, 0, 0, 20028},     // chapter-relative, moved on to the next (save) room
        {27, 9, 0, 20027},     // the checkpoint is not moved
        {71, 1, 11, 20072},    // castle town becomes its later form
        {71, 1, 10, 20071},   {3, 2, 0, 20004},  // room 200 loads as room 199
        {28, 0, 0, 20028},
    };
    for (const auto& c : cases) {
        global.currentroom = c.stored;
        global.filechoice = c.slot;
        global.plot = c.plot;
        scr_load_resolve_room();
        EXPECT_EQ(global.currentroom, c.want_id) << "stored " << c.stored << " slot " << c.slot;
    }
}

TEST_F(SaveLoadRoom, UnlistedRoomGoesToAnUnlistedRoomScreen) {
    fill_state();
    global.currentroom = 29999;
    scr_saveprocess(0);
    scr_load();
    eng::world().step_frame();
    int r = eng::world().room();
    EXPECT_TRUE(r == 226 || r == 271) << r;
    // The checkpoint keeps the unlisted id.
    ossafe_handle h = ossafe_file_text_open_read("filech2_9");
    std::vector<std::string> lines;
    while (!ossafe_file_text_eof(h)) {
        lines.push_back(ossafe_file_text_read_string(h));
        ossafe_file_text_readln(h);
    }
    ossafe_file_text_close(h);
    ASSERT_EQ(lines.size(), 3055u);
    EXPECT_EQ(lines[3053], "29999");
    EXPECT_EQ(global.currentroom, 29999);
}
