// Saves cut short by a kill: whatever moment the process dies at, the next start finds one
// whole save set, the slot, the checkpoint, the summary and the key bindings of one save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/io/ini.h"
#include "game/core/ossafe.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "test_save_fixture.h"

using save_test::SaveTest;

namespace {
// Save number k leaves k in every file of its set.
void save_number(int k) {
    global.time = 30.0 * k;
    global.input_k[0] = 1000 + k;
    scr_save();
}
}  // namespace

TEST_F(SaveTest, SavesKilledAtRandomMomentsLeaveAWholeSet) {
    global.filechoice = 0;
    save_number(1);
    std::mt19937 rng(20261228);
    std::uniform_int_distribution<int> delay_us(0, 12000);
    for (int round = 0; round < 40; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int k = 2 + round * 1000;; ++k) save_number(k);
        }
        ::usleep(useconds_t(delay_us(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        ossafe_init();  // the next start
        SlotFileSummary slot, checkpoint;
        ASSERT_TRUE(scr_slot_file_read(0, &slot)) << "round " << round;
        ASSERT_TRUE(scr_slot_file_read(9, &checkpoint)) << "round " << round;
        EXPECT_EQ(checkpoint.time, slot.time) << "round " << round;
        EXPECT_EQ(scr_get_ini_value(2, 0, "Time"), slot.time) << "round " << round;
        ossafe_ini_open(scr_keyconfig_filename(0));
        EXPECT_EQ(eng::ini_read_real("KEYBOARD_CONTROLS", "0", -1), 1000 + slot.time / 30)
            << "round " << round;
        ossafe_ini_close();
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            EXPECT_TRUE(n.find(".tmp") == std::string::npos && n != "saveset.journal")
                << n << " left after round " << round;
        }
    }
}

// A file size limit met while a slot's temporary is written fails that save as a full disk
// does, with its message, and the old set stays; the limit's signal never ends the game.
TEST_F(SaveTest, AFileSizeLimitFailsTheSaveAndKeepsTheOldSet) {
    global.filechoice = 0;
    save_number(1);
    const std::string before = save_test::read_file(dir / "filech2_0");
    ASSERT_GT(before.size(), 4096u);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], 2);
        ::close(out[0]);
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        global.time = 60;
        const bool saved = scr_save();
        std::fflush(stderr);
        ::_exit(saved ? 1 : 0);
    }
    ::close(out[1]);
    std::string said;
    char buf[512];
    for (ssize_t r; (r = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(r));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save said it was written";
    EXPECT_NE(said.find("save: slot 0 could not be written; the old files stay"), std::string::npos) << said;
    EXPECT_EQ(save_test::read_file(dir / "filech2_0"), before);
    EXPECT_EQ(scr_get_ini_value(2, 0, "Time"), 30);
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// Start-up sweeps only the temporaries of the game's own files: a player's file that merely
// starts like a slot or key file keeps its temporary-looking copy, as files in a folder of
// their own do, while a slot's, a damaged copy's, a key file's and the summary's go.
TEST_F(SaveTest, StartUpSweepsOnlyTheTemporariesOfTheGamesOwnFiles) {
    namespace fs = std::filesystem;
    const char* const swept[] = {"filech2_0", "filech1_9", "filech2_0_damaged", "filech2_0_damaged_2",
                                 "keyconfig_0.ini", "vm.ini", "true_config.ini"};
    const char* const kept[] = {"filechmine", "filech2_0.txt", "filech2_notes", "keyconfig_mine.ini",
                                "keyconfig_0.ini.bak", "mine.txt", "vm.ini2"};
    fs::create_directories(dir / "sub");
    const std::string tail = ".0123456789ab.tmp";
    for (const char* n : swept) save_test::write_file(dir / (n + tail), "half a write");
    for (const char* n : kept) save_test::write_file(dir / (n + tail), "the player's");
    save_test::write_file(dir / "sub" / ("filech2_0" + tail), "the player's");
    ossafe_init();
    for (const char* n : swept) EXPECT_FALSE(fs::exists(dir / (n + tail))) << n;
    for (const char* n : kept) EXPECT_EQ(save_test::read_file(dir / (n + tail)), "the player's") << n;
    EXPECT_TRUE(fs::exists(dir / "sub" / ("filech2_0" + tail)));
}
