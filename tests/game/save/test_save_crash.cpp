// Saves cut short by a kill: whatever moment the process dies at, the next start finds one
// whole save set, the slot, the checkpoint, the summary and the key bindings of one save.
#include <gtest/gtest.h>
#include <signal.h>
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
