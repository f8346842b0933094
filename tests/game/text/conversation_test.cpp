// A whole conversation as a talker would hold it: the talker opens a box on a dialogue-table
// entry, the writer types several messages with their markup, a choice continues at the next
// id, and control comes back when the box closes.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/text/dialogue_table.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/text/msg.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "text_fixture.h"

#define OBJ_TEXTTEST_TALKER_FIELDS(X)   \
    X(double, myinteract, 0)            \
    X(double, mydialoguer, eng::noone)  \
    X(double, talkid, 9100)

// The smallest talker: user event 0 opens its conversation, its step gives control back once
// the box is gone.
class obj_texttest_talker : public eng::Instance {
    VEL_OBJECT(obj_texttest_talker, eng::Instance)
public:
    VEL_FIELDS(obj_texttest_talker, OBJ_TEXTTEST_TALKER_FIELDS)
    void user_event(int n) override {
        if (n != 0) return;
        global.interact = 1;
        global.msc = 0;
        global.typer = 5;
        global.fc = global.fe = 0;
        msgsetloc(0, "* (A default line.)/%", "obj_texttest_talker_slash_Other_10_line_6_0");
        scr_speaker("zunka");
        global.msc = talkid;
        scr_text(*this, global.msc);
        mydialoguer = eng::instance_create<obj_dialoguer>(0, 0)->id;
        myinteract = 3;
    }
    void step() override {
        if (myinteract == 3 && !eng::get<obj_dialoguer>(int(mydialoguer))) {
            myinteract = 0;
            global.interact = 0;
        }
    }
    void draw() override {}
};
VEL_REGISTER(obj_texttest_talker) {}

namespace {

constexpr const char* long_line = "* This line is long enough that it has to wrap around./";

[[maybe_unused]] const bool e9100 = dialogue_table_add(9100, [](eng::Instance&) {
    global.writersnd[1] = snd_find("snd_error");
    global.choicemsg[0] = stringsetloc("#Left", "scr_texttest_slash_scr_texttest_line_3_0");
    global.choicemsg[1] = stringsetloc("#Right", "scr_texttest_slash_scr_texttest_line_4_0");
    global.choicemsg[2] = stringsetloc(" ", "scr_texttest_slash_scr_texttest_line_5_0");
    global.choicemsg[3] = stringsetloc(" ", "scr_texttest_slash_scr_texttest_line_6_0");
    msgsetloc(0, "\\E2* Hi!^3 \\S1See the \\cRred\\c0 sign?/",
              "scr_texttest_slash_scr_texttest_line_8_0");
    msgnextloc(long_line, "scr_texttest_slash_scr_texttest_line_9_0");
    scr_anyface_next("akwen", 1);
    msgnextloc("* Press \\*Z to answer./", "scr_texttest_slash_scr_texttest_line_11_0");
    msgnextloc("\\C2 ", "scr_texttest_slash_scr_texttest_line_12_0");
    msgnext(" ");
});
[[maybe_unused]] const bool e9101 = dialogue_table_add(9101, [](eng::Instance&) {
    if (global.choice == 1)
        msgsetloc(0, "* Right it is./%", "scr_texttest_slash_scr_texttest_line_16_0");
    else
        msgsetloc(0, "* Left it is./%", "scr_texttest_slash_scr_texttest_line_18_0");
});

int count_in_log(const std::string& name) {
    int n = 0;
    for (const auto& s : txt::sound_log()) n += s == name;
    return n;
}

class Conversation : public TextWorld {
protected:
    obj_writer* writer() {
        auto* box = eng::find<obj_dialoguer>();
        return box ? eng::get<obj_writer>(int(box->writer)) : nullptr;
    }
    // Steps until the writer waits (or n frames pass).
    void until_waiting(int n = 200) {
        for (int i = 0; i < n; ++i) {
            obj_writer* w = writer();
            if (!w || w->halt != 0) return;
            frames(1);
        }
    }
};

TEST_F(Conversation, TalkerConversationTypesChoosesContinuesAndGivesControlBack) {
    auto* talker = eng::instance_create<obj_texttest_talker>(0, 0);
    talker->user_event(0);
    EXPECT_EQ(global.interact, 1);
    frames(2);
    obj_writer* w = writer();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dialoguer, 1);
    EXPECT_EQ(w->charline, 26);  // Zunka's portrait sits beside the text
    EXPECT_EQ(w->writingx, w->x + 58);
    EXPECT_EQ(global.fe, 2);  // "\E2" is applied by the layout already

    // Message 0: the pause holds the text back, the sound plays once, red then white.
    until_waiting();
    ASSERT_EQ(w->halt, 1);
    const std::string bell = "#" + txt::num_text(snd_find("snd_error"));
    EXPECT_EQ(count_in_log(bell), 1);
    EXPECT_GT(count_in_log("snd_txtzun"), 5);  // Zunka's voice on the letters
    EXPECT_EQ(w->xcolor, 16777215);
    frames(5);
    EXPECT_EQ(count_in_log(bell), 1);  // redrawing does not play it again

    // Message 1 wraps at 26 cells and indents under the asterisk; cancel shows it at once.
    press(4);
    EXPECT_EQ(w->msgno, 1);
    frames(1);
    hold(5, 1);
    EXPECT_EQ(w->pos, w->length + 1);
    EXPECT_EQ(w->mystring, "* This line is long enough&||that it has to wrap&||around./");
    EXPECT_EQ(w->linecount, 2);

    // Message 2 is a face message: it switches to Akwen and goes straight on to message 3.
    press(4);
    for (int i = 0; i < 60 && w->msgno < 3; ++i) frames(1);
    EXPECT_EQ(w->msgno, 3);
    EXPECT_EQ(global.fc, 2);
    EXPECT_EQ(global.fe, 1);
    EXPECT_EQ(w->textsound, 27);
    txt::sound_log().clear();
    until_waiting();
    EXPECT_GT(count_in_log("snd_txtakw"), 3);
    EXPECT_EQ(count_in_log("snd_txtzun"), 0);

    // Message 4 opens the labelled box; the portrait hides while it is open.
    press(4);
    frames(2);
    auto* ch = eng::find<obj_choicer_neo>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(w->halt, 5);
    EXPECT_EQ(ch->choicetotal, 1);
    EXPECT_EQ(global.fc, 0);
    EXPECT_EQ(global.choice, -1);
    frames(3);
    global.input_held[1] = 1;  // right
    frames(1);
    press(4);
    frames(1);
    EXPECT_EQ(global.choice, 1);
    EXPECT_EQ(global.msc, 9101);
    EXPECT_EQ(global.fc, 2);  // given back for the continuation
    EXPECT_EQ(eng::count<obj_choicer_neo>(), 0);
    ASSERT_EQ(eng::count<obj_dialoguer>(), 1);  // the same box goes on
    frames(1);
    w = writer();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->msgno, 0);
    EXPECT_EQ(w->mystring, "* Right it is./%");
    EXPECT_EQ(global.interact, 1);

    until_waiting();
    EXPECT_EQ(w->halt, 2);
    press(4);
    frames(2);
    EXPECT_EQ(eng::count<obj_dialoguer>(), 0);
    EXPECT_EQ(eng::count<obj_face>(), 0);
    EXPECT_EQ(global.interact, 0);  // the talker gave control back
}

TEST_F(Conversation, AnIdWithoutEntryShowsTheTalkersDefault) {
    auto* talker = eng::instance_create<obj_texttest_talker>(0, 0);
    talker->talkid = 9150;
    talker->user_event(0);
    frames(2);
    ASSERT_NE(writer(), nullptr);
    EXPECT_EQ(writer()->mystring, "* (A default line.)/%");
}

// A question whose follow-up id has no entry would otherwise ask the same question again for
// ever; the box closes instead.
TEST_F(Conversation, AChoiceWithoutFollowUpClosesTheBox) {
    global.msg[0] = "\\C1 Yes    No";
    global.msc = 9200;
    global.interact = 1;
    auto* box = eng::instance_create<obj_dialoguer>(0, 0);
    box->free = 1;
    frames(5);
    ASSERT_EQ(eng::count<obj_choicer_old>(), 1);
    press(4);
    frames(3);
    EXPECT_EQ(global.choice, 0);
    EXPECT_EQ(eng::count<obj_choicer_old>(), 0);
    EXPECT_EQ(eng::count<obj_dialoguer>(), 0);
    EXPECT_EQ(global.interact, 0);
}

TEST_F(Conversation, ABoxThatIsNotDrawnStillClosesWhenItsTextEnds) {
    eng::world().draw_enabled = false;
    global.msg[0] = "* Bye./%";
    global.interact = 1;
    auto* box = eng::instance_create<obj_dialoguer>(0, 0);
    box->free = 1;
    frames(20);
    press(4);
    frames(3);
    eng::world().draw_enabled = true;
    EXPECT_EQ(eng::count<obj_writer>(), 0);
    EXPECT_EQ(eng::count<obj_dialoguer>(), 0);
    EXPECT_EQ(global.interact, 0);
}

}  // namespace

namespace {
// A chain: the first answer leads to a second question, whose answer ends the talk.
[[maybe_unused]] const bool e9300 = dialogue_table_add(9300, [](eng::Instance&) {
    msgsetloc(0, "\\C1 One    Two", "scr_texttest_slash_scr_texttest_line_30_0");
});
[[maybe_unused]] const bool e9301 = dialogue_table_add(9301, [](eng::Instance&) {
    global.choicemsg[0] = stringsetloc("#Red", "scr_texttest_slash_scr_texttest_line_33_0");
    global.choicemsg[1] = stringsetloc("#Blue", "scr_texttest_slash_scr_texttest_line_34_0");
    global.choicemsg[2] = stringsetloc(" ", "scr_texttest_slash_scr_texttest_line_35_0");
    global.choicemsg[3] = stringsetloc(" ", "scr_texttest_slash_scr_texttest_line_36_0");
    global.flag[900] = global.choice;
    msgsetloc(0, "\\C2 ", "scr_texttest_slash_scr_texttest_line_38_0");
});
[[maybe_unused]] const bool e9302 = dialogue_table_add(9302, [](eng::Instance& self) {
    global.flag[901] = global.choice;
    global.flag[902] = self.type_info().name == "obj_dialoguer" ? 1 : 0;
    msgsetloc(0, "%%", "scr_texttest_slash_scr_texttest_line_42_0");
});
}  // namespace

TEST_F(Conversation, ChainedChoicesRunInTheSameBox) {
    global.msc = 9300;
    scr_text(*eng::instance_create<obj_texttest_talker>(0, 0), global.msc);
    auto* box = eng::instance_create<obj_dialoguer>(0, 0);
    const int box_id = box->id;
    frames(6);
    ASSERT_EQ(eng::count<obj_choicer_old>(), 1);
    press(1);  // right: "Two"
    press(4);
    frames(2);
    EXPECT_EQ(global.flag[900], 1);
    EXPECT_EQ(global.msc, 9301);
    ASSERT_EQ(eng::get<obj_dialoguer>(box_id), box);  // the same box asks again
    for (int i = 0; i < 10 && !eng::find<obj_choicer_neo>(); ++i) frames(1);
    ASSERT_EQ(eng::count<obj_choicer_neo>(), 1);
    frames(4);
    hold(3, 1);  // left: "Red"
    press(4);
    frames(3);
    EXPECT_EQ(global.msc, 9302);
    EXPECT_EQ(global.flag[901], 0);
    EXPECT_EQ(global.flag[902], 1);             // a continuation runs in the box
    EXPECT_EQ(eng::count<obj_dialoguer>(), 0);  // "%%" closed it
}

TEST_F(Conversation, OnlyAFreeBoxGivesControlBackItself) {
    for (double free : {0.0, 1.0}) {
        SetUp();
        global.interact = 1;
        global.msg[0] = "%%";
        auto* box = eng::instance_create<obj_dialoguer>(0, 0);
        box->free = free;
        frames(4);
        EXPECT_EQ(eng::count<obj_dialoguer>(), 0);
        EXPECT_EQ(global.interact, free == 1 ? 0 : 1) << free;
    }
}
