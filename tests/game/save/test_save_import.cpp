/*
 * Checks that a first-chapter save turns into this chapter's starting state in both the PC and the
 * console layout. Ch1File builds the file text, put() stores it where the current platform keeps
 * its files, and scr_load_chapter1() imports the slot named by global.filechoice. The tests then
 * compare globals and, for a full file, reload the checkpoint that the import wrote. A last test,
 * on PC alone, checks how a recorded result sets a temporary flag.
 */
#include <gtest/gtest.h>

#include "engine/io/ini.h"
#include "engine/io/listtext.h"
#include "game/core/ossafe.h"
#include "game/save/save_load.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "test_save_fixture.h"

using save_test::fixture_path;
using save_test::read_file;
using save_test::SaveTest;
using save_test::write_file;

namespace {

// A first-chapter slot file, written value by value from the first chapter's layout, apart
// from the game's own writer so an order mistake on either side shows.
class Ch1File {
public:
    explicit Ch1File(bool console) : console_(console) {}

    std::string build() {
        text_.clear();
        line("Tester1");
        list_or_lines({"o0", "o1", "o2", "o3", "o4", "o5"});
        for (double c : {1, 2, 3}) num(c);
        for (double v : {500, 10, 2, 0, 1, 1}) num(v);  // gold xp lv inv invc darkzone
        const int base[10] = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
        if (console_)
            for (int k = 0; k < 10; ++k) {
                // The console stores one list per statistic with five entries, while the PC layout
                // below writes all ten statistics of one character before the next, for four
                // characters only.
                std::vector<double> v;
                for (int id = 0; id < 5; ++id) v.push_back(base[k] + id);
                list(v);
            }
        for (int id = 0; id < 4; ++id) {
            if (!console_)
                for (int k = 0; k < 10; ++k) num(base[k] + id);
            // Each value encodes its own position: character 2, row 3, column 7 gives 200 + 30 + 8
            // = 238, so a swapped index shows up as a wrong number.
            for (int q = 0; q < 4; ++q)
                for (int k = 0; k < 8; ++k) num(id * 100 + q * 10 + k + 1);
            for (int j = 0; j < 12; ++j) num(id * 12 + j);
        }
        for (double v : {111, 112, 113}) num(v);
        std::vector<double> item, key, weap, arm;
        for (int j = 0; j < 13; ++j) {
            item.push_back(j < 3 ? j + 1 : 0);
            key.push_back(j == 0 ? 1 : 0);
            weap.push_back(30 + j);
            arm.push_back(60 + j);
        }
        if (console_) {
            list(item), list(key), list(weap), list(arm);
        } else {
            // On PC the four bags are interleaved entry by entry, not written one after another as
            // the console lists are.
            for (int j = 0; j < 13; ++j) num(item[j]), num(key[j]), num(weap[j]), num(arm[j]);
        }
        for (double v : {50, 250, 4, 5, 30, 2, 40, 25, 25, 12, 11, 2, 1}) num(v);
        std::vector<double> litem{3, 0, 0, 0, 0, 0, 0, 0}, phone{201, 202, 0, 0, 0, 0, 0, 0};
        if (console_) {
            list(litem), list(phone);
        } else {
            for (int i = 0; i < 8; ++i) num(litem[i]), num(phone[i]);
        }
        std::vector<double> flags(9999);
        // The repeating 0-4 pattern makes a shifted flag visible; 3000 % 5 is 0, so the 7 set
        // below can only come from that entry.
        for (int i = 0; i < 9999; ++i) flags[i] = i % 5;
        flags[241] = 6;  // the first chapter's secret boss beaten
        flags[3000] = 7;
        if (console_)
            list(flags);
        else
            for (double f : flags) num(f);
        num(250);
        num(10099);
        text_ += "99999";  // the play time, with no line end
        return text_;
    }
    // Adds one for the play time, which has no line end and so is not counted by line(); build()
    // must have run first.
    size_t lines() const { return lines_ + 1; }

private:
    void line(const std::string& s) {
        text_ += s + "\r\n";
        ++lines_;
    }
    void num(double d) { line(eng::number_to_string(d)); }
    void list(const std::vector<double>& v) {
        eng::ValueArray a;
        for (double d : v) a.emplace_back(d);
        line(eng::list_write(a));
    }
    void list_or_lines(const std::vector<std::string>& v) {
        if (console_) {
            eng::ValueArray a;
            for (const auto& s : v) a.emplace_back(s);
            line(eng::list_write(a));
        } else {
            for (const auto& s : v) line(s);
        }
    }
    bool console_;
    std::string text_;
    size_t lines_ = 0;
};

}  // namespace

class SaveImport : public SaveTest, public testing::WithParamInterface<eng::PlatformKind> {
protected:
    // The base SetUp() selects PC and resets the globals, so the tested platform has to be chosen
    // after it.
    void SetUp() override {
        SaveTest::SetUp();
        use_platform(GetParam());
    }
    // On a console the files live in the in-memory map that use_platform() creates; on PC they are
    // real files in the test directory.
    void put(const std::string& name, const std::string& text) {
        if (global.is_console)
            global.savedata.dict()[name] = eng::Value(text);
        else
            write_file(dir / name, text);
    }
};

INSTANTIATE_TEST_SUITE_P(Roads, SaveImport,
                         testing::Values(eng::PlatformKind::pc, eng::PlatformKind::ps4),
                         [](const auto& info) { return eng::platform_kind_name(info.param); });

TEST_P(SaveImport, FirstChapterFileBecomesThisChaptersStart) {
    Ch1File f(global.is_console);
    std::string text = f.build();
    // The PC count is 1 + 6 + 3 + 6 + 4 * 54 + 3 + 52 + 13 + 16 + 9999 + 2 + 1 = 10318. The
    // console's lists shrink the same content to 223.
    EXPECT_EQ(f.lines(), global.is_console ? 223u : 10318u);
    put("filech1_3", text);

    global.filechoice = 3;
    global.tempflag[3] = eng::Value(4);
    scr_load_chapter1();

    EXPECT_EQ(global.filechoice, 3);
    EXPECT_EQ(global.truename, "Tester1");
    EXPECT_EQ(global.othername[5], "o5");
    EXPECT_EQ(global.gold, 500);
    EXPECT_EQ(global.xp, 10);
    EXPECT_EQ(global.time, 99999);
    EXPECT_EQ(global.currentroom, 10099);
    EXPECT_EQ(global.lgold, 40);
    EXPECT_EQ(global.boltspeed, 111);
    EXPECT_EQ(global.spell[3][11], 3 * 12 + 11);
    EXPECT_EQ(global.itemspecial[2][3], 200 + 30 + 8);
    // The chapter's start: story progress 0, the protagonist alone, the light world.
    EXPECT_EQ(global.plot, 0);
    // The file holds party 1, 2, 3, darkzone 1 and progress 250, so these expectations fail if the
    // import keeps the stored values.
    EXPECT_EQ(global.char_[0], 1);
    EXPECT_EQ(global.char_[1], 0);
    EXPECT_EQ(global.darkzone, 0);
    // Bags: entries 0-11 carried, the end entry 12 cleared, 13-47 new-game.
    EXPECT_EQ(global.weapon[11], 41);
    // The file has 42 and 72 at entry 12 of the two bags, so a zero here means the entry was
    // cleared, not that it was empty.
    EXPECT_EQ(global.weapon[12], 0);
    EXPECT_EQ(global.armor[12], 0);
    EXPECT_EQ(global.weapon[13], 0);
    EXPECT_EQ(global.pocketitem[0], 0);
    EXPECT_EQ(global.itemelement[1][0], 0);
    // The fourth companion has this chapter's starting statistics and equipment.
    EXPECT_EQ(global.maxhp[4], 90);
    // The console lists do hold a fifth entry, such as 704 for this field, and it must not replace
    // the starting value.
    EXPECT_EQ(global.charweapon[4], 12);
    EXPECT_EQ(global.chararmor1[4], 14);
    EXPECT_EQ(global.chararmor2[4], 22);
    EXPECT_EQ(global.df[4], 1);
    // The secret boss's crystal, and the flags beyond this chapter's saved range.
    bool crystal = false;
    // Key item 13 may sit in any entry; the file itself holds only key item 1, so 13 must come
    // from flag 241 being 6.
    for (double k : global.keyitem) crystal |= k == 13;
    EXPECT_TRUE(crystal);
    EXPECT_EQ(global.flag[3000], 7);
    EXPECT_EQ(global.tempflag[3].num(), 4);
    // The checkpoint holds the imported state; saving keeps flags 0-2499 only.
    ASSERT_TRUE(ossafe_file_exists("filech2_9"));
    global.filechoice = 9;
    // Set again so that the 0 expected after the load is the load's own doing.
    global.flag[3000] = 7;
    scr_load();
    EXPECT_EQ(global.truename, "Tester1");
    EXPECT_EQ(global.flag[3000], 0);
    EXPECT_EQ(global.flag[2499], 2499 % 5);
}

TEST_P(SaveImport, ShortFileImportsWhatItHolds) {
    put("filech1_0", read_file(fixture_path("filech1_truncated")));
    if (global.is_console) {
        // The same values in the console layout.
        eng::ValueArray names;
        for (int i = 0; i < 6; ++i) names.emplace_back("o" + std::to_string(i));
        // Replaces the fixture text put above. It stops after the gold, 321, with no line end, so
        // the last value must be read even when unterminated.
        put("filech1_0", "Tester1\r\n" + eng::list_write(names) + "\r\n1\r\n2\r\n0\r\n321");
    }
    global.filechoice = 0;
    scr_load_chapter1();
    EXPECT_EQ(global.truename, "Tester1");
    EXPECT_EQ(global.gold, 321);
    EXPECT_EQ(global.plot, 0);
    EXPECT_EQ(global.time, 0);
    if (global.is_console) {
        EXPECT_EQ(global.phone[0], 201);  // missing list: new-game value
    }
    EXPECT_TRUE(ossafe_file_exists("filech2_9"));
}

TEST_F(SaveTest, SecretBossRewardFollowsTheFirstChaptersRecord) {
    struct Case {
        double record;  // -1: never recorded
        double want;    // tempflag[36] afterwards; starts at 9
    };
    const Case cases[] = {{-1, 9}, {0, 9}, {1, 2}, {2, 1}, {3, 2}};
    for (const auto& c : cases) {
        // Starts each case without the summary file, so no record from an earlier case remains and
        // -1 really means unrecorded.
        std::filesystem::remove(dir / "vm.ini");
        if (c.record >= 0) scr_set_ura_value(1, 1, c.record);
        global.filechoice = 1;
        // 9 is a value no record produces, so finding it afterwards shows the flag was left alone,
        // as for records -1 and 0.
        global.tempflag[36] = eng::Value(9);
        scr_hexrin_check();
        EXPECT_EQ(global.tempflag[36].num(), c.want) << c.record;
    }
}
