#include <gtest/gtest.h>

#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/surface.h"
#include "game/text/dialogue_table.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/msg.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/text/typer.h"
#include "game/text/utf8.h"
#include "tests/engine/core/alloc_counter.h"
#include "text_fixture.h"

using Writer = TextWorld;

namespace {
obj_writer* make_writer(const std::string& m0, const std::string& m1 = " ",
                        const std::string& m2 = " ") {
    global.msg[0] = m0;
    global.msg[1] = m1;
    global.msg[2] = m2;
    return eng::instance_create<obj_writer>(10, 20);
}
}  // namespace

// Each markup code's lasting effect once the whole message is shown.
TEST_F(Writer, MarkupCodesSetWriterState) {
    struct Case {
        const char* msg;
        const char* field;  // global.* or writer field
        double want;
    } cases[] = {
        {"\\E5 hi", "global.fe", 5},
        {"\\EL hi", "global.fe", 21},
        {"\\Ez hi", "global.fe", 61},
        {"\\E? hi", "global.fe", 0},
        {"\\FS hi", "global.fc", 1},
        {"\\Fb hi", "global.fc", 19},
        {"\\F! hi", "global.fc", 0},
        {"\\M3 hi", "global.flag[20]", 3},
        {"\\s0 hi", "skippable", 0},
        {"\\TS hi", "textsound", 24},
        {"\\TS hi", "global.typer", 10},
        {"\\Tn hi", "hspace", 6},
        {"\\cY hi", "xcolor", 65535},
        {"\\c0 hi", "xcolor", 16777215},
        {"hi/", "halt", 1},
        {"hi/%", "halt", 2},
        {"\\C2", "halt", 5},
        {"\\C9 hi", "halt", 0},
        {"hi\\", "halt", 0},
        {"hi\\c", "halt", 0},
        {"a`%b", "halt", 0},
        {"\\Q? hi", "halt", 0},
        {"\\m1* hi", "drawaster", 0},
        {"* hi", "drawaster", 1},
        {"\\m1 hi", "miniface_drawn", 1},
        {"hi\\m", "miniface_drawn", -1},
        {"\\cQ hi", "colorchange", 0},
        {"\\M? hi", "global.flag[20]", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        obj_writer* w = make_writer(c.msg);
        w->skipme = 1;
        frames(1);
        ASSERT_NE(eng::get<obj_writer>(w->id), nullptr) << c.msg;
        double got = 0;
        std::string f = c.field;
        if (f.rfind("global.", 0) == 0) {
            eng::Value v;
            ASSERT_TRUE(eng::reflect_get(Globals::fields(), &global, f.substr(7), v));
            got = v.num();
        } else {
            got = w->field(f).num();
        }
        EXPECT_EQ(got, c.want) << c.msg << " " << c.field;
    }
}

TEST_F(Writer, ClosingMarksAndChoiceCreation) {
    obj_writer* w = make_writer("%%");
    frames(3);
    EXPECT_EQ(eng::count<obj_writer>(), 0);  // "%%" closes at once

    w = make_writer("\\TX \\F0 %", "second/%");
    w->skipme = 1;
    frames(1);
    EXPECT_EQ(w->msgno, 1);  // "%" moves on without waiting

    SetUp();
    w = make_writer("\\C2 ");
    frames(4);
    ASSERT_EQ(eng::count<obj_choicer_neo>(), 1);
    EXPECT_EQ(eng::find<obj_choicer_neo>()->choicetotal, 1);
    frames(3);
    EXPECT_EQ(eng::count<obj_choicer_neo>(), 1);  // never a second box
}

TEST_F(Writer, SoundCodePlaysOnceAndVoiceFollowsRule) {
    global.writersnd[1] = 42;
    obj_writer* w = make_writer("\\S1\\S1ab, c!/");
    frames(30);
    int plays = 0, voices = 0;
    for (const auto& s : txt::sound_log()) {
        if (s == "#42") ++plays;
        if (s == "snd_text") ++voices;
    }
    EXPECT_EQ(plays, 1);
    EXPECT_GE(voices, 3);
    EXPECT_EQ(w->halt, 1);
}

TEST_F(Writer, TypingRevealsStepByStepWithPauses) {
    obj_writer* w = make_writer("ab&cd/");
    EXPECT_EQ(w->pos, 2);  // first letter visible in the frame the writer is made
    frames(1);
    EXPECT_EQ(w->pos, 3);
    frames(1);
    EXPECT_EQ(w->pos, 5);  // the break comes with the next letter
    frames(10);
    EXPECT_EQ(w->halt, 1);
    EXPECT_EQ(w->pos, 7);  // "/" revealed, typing stopped

    SetUp();
    w = make_writer("ab^5cd/");
    frames(2);  // first step, then "^5" with "c"
    const double at = w->pos;
    frames(30);
    EXPECT_EQ(w->pos, at);  // held back 30 frames more than a normal step
    frames(2);
    EXPECT_GT(w->pos, at);
}

TEST_F(Writer, LayoutWrapsByCellsWithIndent) {
    const std::string letters(40, 'x');
    obj_writer* w = make_writer("* " + letters);
    frames(1);
    const std::string want = "* " + std::string(31, 'x') + "&||" + std::string(9, 'x');
    EXPECT_EQ(w->mystring, want);
    EXPECT_EQ(w->linecount, 1);
    EXPECT_EQ(w->stringmax, 33);

    SetUp();
    global.fc = 1;
    w = make_writer("* " + letters);
    w->dialoguer = 1;
    frames(1);
    EXPECT_EQ(w->mystring.find('&'), 26u);
    EXPECT_EQ(w->writingx, w->x + 58);

    SetUp();
    w = make_writer("* aaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    frames(1);
    EXPECT_EQ(w->mystring.substr(0, 9), "* aaaa&||");  // the word moves whole
}

// Lines written for a box without a face, shown beside one: the word that passes the end of the
// line goes down whole, even a last word that then stands alone; a line that brings its own
// indent is not indented twice.
TEST_F(Writer, WrapMovesTheWordThatPassesTheEndAndIndentsOnce) {
    struct Case {
        bool face;
        std::string msg, want;
    } cases[] = {
        {true, "* Vrell^1, that heart is your&  SOUL./", "* Vrell^1, that heart is&||your&  SOUL./"},
        {true, "* Every enemy has ACTs that&  satisfy it./", "* Every enemy has ACTs&||that&  satisfy it./"},
        {true, "* The sword icon is ATTACK./", "* The sword icon is&||ATTACK./"},
        {true, "* Let's try just one bullet./", "* Let's try just one&||bullet./"},
        {true, "* Good morning, sleepyhead./%", "* Good morning,&||sleepyhead./%"},
        // Lines that fit keep the author's breaks, and their own indent only.
        {false, "* Vrell^1, that heart is your&  SOUL./", "* Vrell^1, that heart is your&  SOUL./"},
        {true, "* Move it with the arrow&  keys./", "* Move it with the arrow&  keys./"},
        {false, "* ab&cd/", "* ab&||cd/"},
        // Mini faces' lines each open with their own star, under one another.
        {false, "\\m1* ab&\\m2* cd&\\m3* ef/", "\\m1* ab&\\m2* cd&\\m3* ef/"},
        {true, "* aaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbb/",
         "* aaaaaaaaaaaaaaaaa&||bbbbbbbbbbbbbbbbbbbbbbb/"},
    };
    for (const Case& c : cases) {
        SetUp();
        global.fc = c.face ? 2 : 0;
        obj_writer* w = make_writer(c.msg);
        w->dialoguer = 1;
        frames(1);
        EXPECT_EQ(w->mystring, c.want) << c.msg;
    }
}

// A Japanese line broken inside a phrase never starts with a closing mark: the character
// before the marks goes along with them.
TEST_F(Writer, JapaneseLinesNeverStartWithAClosingMark) {
    // Phrases of every length up to two lines, so that some break falls right before "。）".
    int before_marks = 0;
    for (int n = 8; n < 60; ++n) {
        SetUp();
        global.lang = std::string("ja");
        std::string wide;
        for (int i = 0; i < n; ++i) wide += "\xE3\x81\x82";  // あ
        obj_writer* w = make_writer("* " + wide + "\xE3\x80\x82\xEF\xBC\x89/");
        frames(1);
        const std::u32string laid = txt::to_u32(w->mystring);
        for (size_t at = laid.find(U'&'); at != std::u32string::npos; at = laid.find(U'&', at + 1)) {
            size_t k = at + 1;
            while (k < laid.size() && laid[k] == U'|') ++k;
            ASSERT_LT(k, laid.size());
            EXPECT_EQ(laid[k], U'\u3042') << w->mystring;
            before_marks += k + 1 < laid.size() && laid[k + 1] == U'\u3002';
        }
    }
    EXPECT_GT(before_marks, 0);  // the marks were carried at all
}

TEST_F(Writer, SkipAndConfirmRules) {
    obj_writer* w = make_writer("\\s0long unskippable text/");
    w->dialoguer = 1;
    global.input_held[5] = 1;
    frames(3);
    EXPECT_LT(w->pos, w->length);  // cancel does nothing
    release_all();

    SetUp();
    w = make_writer("long skippable text here/", "next/%");
    frames(1);
    hold(5, 1);
    EXPECT_EQ(w->reachedend, 1);
    EXPECT_EQ(w->halt, 1);
    press(4);
    EXPECT_EQ(w->msgno, 1);
    EXPECT_EQ(w->reachedend, 1);  // stays for later messages

    SetUp();
    w = make_writer("/", "b/%");
    global.input_pressed[4] = 1;  // confirm in the writer's first frame is ignored
    frames(1);
    release_all();
    EXPECT_EQ(w->msgno, 0);

    SetUp();
    w = make_writer("abc/", "d/%");
    w->forcebutton1 = 1;
    frames(10);
    EXPECT_EQ(w->msgno, 1);
    EXPECT_EQ(w->forcebutton1, 0);
}

TEST_F(Writer, TextMashAlternatesSkipAndAdvance) {
    global.flag[10] = 1;
    obj_writer* w = make_writer("a long first message/", "second one/%");
    frames(1);
    hold(6, 1);  // skip
    EXPECT_EQ(w->halt, 1);
    EXPECT_EQ(w->msgno, 0);
    hold(6, 1);  // advance
    EXPECT_EQ(w->msgno, 1);
}

// A whole conversation through the dialogue box: speaker, face switch, choice, close.
TEST_F(Writer, ConversationWithChoiceContinuesAtNextEntry) {
    global.interact = 1;
    scr_speaker("zunka");
    EXPECT_EQ(global.fc, 1);
    EXPECT_EQ(global.typer, 10);
    global.msc = 5000;
    scr_text(*eng::instance_create<obj_dialoguer>(0, 0), 5000);
    // Put a face change in front: message 0 switches to Akwen, then the question.
    scr_anyface("akwen", 0, 21);
    EXPECT_EQ(global.msg[0], "\\TX \\F0 \\EL \\FR \\TR %");
    global.msg[1] = "* Question?/";
    global.msg[2] = "\\C2 ";
    auto* box = eng::find<obj_dialoguer>();
    box->free = 1;
    frames(3);
    auto* w = eng::get<obj_writer>(int(box->writer));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dialoguer, 1);
    for (int i = 0; i < 30 && w->msgno == 0; ++i) frames(1);
    EXPECT_EQ(w->msgno, 1);
    EXPECT_EQ(global.fc, 2);  // the face message switched portrait
    frames(1);
    EXPECT_EQ(w->charline, 26);
    hold(5, 1);
    press(4);
    frames(2);
    ASSERT_EQ(eng::count<obj_choicer_neo>(), 1);
    EXPECT_EQ(global.fc, 0);  // portrait hidden while choosing
    frames(3);
    global.input_held[1] = 1;  // right
    frames(1);
    global.input_pressed[4] = 1;
    frames(1);
    release_all();
    frames(2);
    EXPECT_EQ(global.choice, 1);
    EXPECT_EQ(global.msc, 5001);
    EXPECT_EQ(global.fc, 2);  // given back for the continuation
    EXPECT_EQ(eng::count<obj_choicer_neo>(), 0);
    ASSERT_EQ(eng::count<obj_dialoguer>(), 1);
    frames(40);
    press(4);
    frames(2);
    EXPECT_EQ(eng::count<obj_dialoguer>(), 0);
    EXPECT_EQ(global.interact, 0);
}

TEST_F(Writer, BoxPlacementByPlayerAndWorld) {
    auto* box = eng::instance_create<obj_dialoguer>(0, 0);
    frames(1);
    auto* w = eng::get<obj_writer>(int(box->writer));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, 29);
    EXPECT_EQ(w->y, 170);
    SetUp();
    global.darkzone = 1;
    box = eng::instance_create<obj_dialoguer>(0, 0);
    box->side = 0;
    frames(1);
    w = eng::get<obj_writer>(int(box->writer));
    EXPECT_EQ(w->x, 58);
    EXPECT_EQ(w->y, 30);
}

TEST_F(Writer, PortraitShowsOnSecondDrawAndMouthFlaps) {
    global.fc = 1;
    auto* face = eng::instance_create<obj_face>(0, 0);
    frames(1);
    EXPECT_EQ(face->draws_shown, 0);
    frames(1);
    EXPECT_EQ(face->draws_shown, 1);
    global.fc = 2;
    frames(3);
    EXPECT_EQ(face->draws_shown, 1);  // a change hides it for three draws
    frames(1);
    EXPECT_EQ(face->draws_shown, 2);
    // Mouth: open 4 steps, closed 4.
    std::vector<double> seen;
    for (int i = 0; i < 10; ++i) {
        face->mouthmove = 1;
        frames(1);
        seen.push_back(face->face_index);
    }
    EXPECT_EQ(seen, (std::vector<double>{1, 1, 1, 1, 0, 0, 0, 0, 1, 1}));
}

TEST_F(Writer, SmallFaceCodeMakesOneFacePerSlotUntilTheMessageMovesOn) {
    scr_smallface(0, std::string("akwen"), 2, std::string("right"), std::string("top"), "* Hey.");
    obj_writer* w = make_writer("\\f0 hi/", "next/%");
    for (int i = 0; i < 5 && eng::count<obj_smallface>() == 0; ++i) frames(1);
    ASSERT_EQ(eng::count<obj_smallface>(), 1);
    auto* sf = eng::find<obj_smallface>();
    EXPECT_EQ(w->smallface, sf->id);
    EXPECT_EQ(global.sminstance[0], sf->id);
    EXPECT_EQ(sf->x, w->x + 400);
    EXPECT_EQ(sf->y, w->y + 160);
    EXPECT_EQ(sf->writergod, w->id);
    frames(10);
    EXPECT_EQ(eng::count<obj_smallface>(), 1);  // redrawing the code makes no second one
    EXPECT_EQ(sf->active, 1);                   // it stopped after its slide time
    EXPECT_EQ(sf->speed(), 0);
    EXPECT_LT(sf->x, w->x + 400);  // having slid left
    press(4);
    frames(1);
    EXPECT_EQ(w->msgno, 1);
    EXPECT_EQ(eng::count<obj_smallface>(), 0);
}

// A small face flown in beside a dialogue box's text is drawn in front of the box, not hidden
// behind its fill.
TEST_F(Writer, SmallFaceInADialogueBoxStandsInFrontOfTheBox) {
    global.darkzone = 1;
    scr_smallface(0, std::string("akwen"), 2, std::string("right"), std::string("top"), "* Hey.");
    global.msg[0] = "\\f0 hi/%";
    auto* box = eng::instance_create<obj_dialoguer>(0, 0);
    box->free = 1;
    for (int i = 0; i < 8 && eng::count<obj_smallface>() == 0; ++i) frames(1);
    ASSERT_EQ(eng::count<obj_smallface>(), 1);
    EXPECT_LT(eng::find<obj_smallface>()->depth, box->depth);
}

// Which typed characters sound the voice, and how cancel and the textlock affect it.
TEST_F(Writer, VoiceSoundsOnLettersOnly) {
    struct Case {
        double typer;
        const char* voice;
        const char* msg;
        bool hold_cancel;
        bool textlock;
        int want;
    } cases[] = {
        {10, "snd_txtzun", "abcdefgh/", false, false, 7},
        {10, "snd_txtzun", "hey, you!/", false, false, 5},  // comma, space and "!" stay silent
        {10, "snd_txtzun", "?!, .:|*/", false, false, 0},
        {58, "snd_txtq_2", "abcdefgh/", false, false, 4},  // the queen: every second step
        {10, "snd_txtzun", "abcdefgh/", true, false, 0},   // cancel skips and silences
        {10, "snd_txtzun", "abcdefgh/", true, true, 7},    // unskippable: it keeps sounding
    };
    for (const Case& c : cases) {
        SetUp();
        global.typer = c.typer;
        global.flag[6] = c.textlock ? 1 : 0;
        make_writer(c.msg);
        if (c.hold_cancel)
            hold(5, 20);
        else
            frames(20);
        int n = 0;
        for (const auto& s : txt::sound_log()) n += s == c.voice;
        EXPECT_EQ(n, c.want) << c.msg << " typer " << c.typer << " cancel " << c.hold_cancel
                             << " lock " << c.textlock;
    }
}

// A box's looks (the Queen's wavering voice, shaking letters, a typed small face) draw on streams
// of their own: what a box says must not move the waves of the battles after it.
TEST_F(Writer, ABoxsLooksLeaveTheGamesOwnDrawsAlone) {
    struct Case {
        const char* what;
        double typer;
        double shake;
        bool small_face;
    } cases[] = {
        {"the queen's voice", 58, 0, false},
        {"shaking letters", 10, 2, false},
        {"a typed small face", 10, 0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        global.typer = c.typer;
        obj_writer* w = make_writer("abcdefgh/");
        w->shake = c.shake;
        if (c.small_face) {
            auto* sf = eng::instance_create<obj_smallface>(100, 100);
            sf->type = 2;
            sf->mystring = "abcdef";
            sf->writergod = w->id;
        }
        frames(1);
        const uint64_t before = eng::random_get_state();
        frames(20);
        EXPECT_EQ(eng::random_get_state(), before) << c.what;
    }
}

// A typer applied to a new writer, in Japanese: wider cells, a smaller glyph for two fonts
// and the extra line spacing of battle and balloon rows.
TEST_F(Writer, TyperStyleInJapanese) {
    struct Case {
        double typer;
        double hspace, vspace, textscale, rate;
    } cases[] =
        {
            {30, 27, 36, 1, 1},   {47, 27, 30, 1, 1},     {23, 10.75, 18, 0.5, 1},
            {14, 16, 18, 0.5, 1}, {76, 15.625, 22, 1, 1}, {51, 27, 36, 1, 14},
            {16, 8, 18, 1, 1},  // no row: the writer keeps its own style
        };
    for (const Case& c : cases) {
        SetUp();
        global.lang = std::string("ja");
        global.typer = c.typer;
        obj_writer* w = make_writer("a/");
        EXPECT_EQ(w->hspace, c.hspace) << c.typer;
        EXPECT_EQ(w->vspace, c.vspace) << c.typer;
        EXPECT_EQ(w->textscale, c.textscale) << c.typer;
        EXPECT_EQ(w->rate, c.rate) << c.typer;
    }
}

TEST_F(Writer, PortraitTablePicksSpriteAndFrame) {
    struct Case {
        double fc, fe;
        bool dark;
        const char* sprite;  // nullptr: nothing drawn
        double frame;
    } cases[] = {
        {14, 3, false, "spr_face_wexmoor_3", 0},
        {14, 12, false, "spr_face_wexmoor_0", 0},
        {12, 7, false, "spr_face_ulwick_1", 0},
        {12, 7, true, "spr_face_ulwick_dark", 7},
        {1, 21, false, "spr_face_zunka", 21},
        {4, 2, false, "spr_face_ylvane_2", 0},
        {0, 0, false, nullptr, 0},
        {7, 0, false, nullptr, 0},
        {8, 0, true, nullptr, 0},
        {22, 0, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        double frame = -1, dx = 0, dy = 0;
        int body = -1;
        const int spr = face_sprite_for(c.fc, c.fe, c.dark, frame, dx, dy, body);
        if (!c.sprite) {
            EXPECT_EQ(spr, -1) << c.fc;
            continue;
        }
        EXPECT_EQ(spr, eng::sprite_find(c.sprite)) << c.fc << " " << c.fe;
        EXPECT_GE(spr, 0) << c.sprite;
        EXPECT_EQ(frame, c.frame) << c.fc << " " << c.fe;
        EXPECT_EQ(body >= 0, c.fc == 4) << c.fc;
    }
}

TEST_F(Writer, TypedSmallFaceLineAndItsEndWithTheWriter) {
    obj_writer* w = make_writer("hi");
    auto* sf = eng::instance_create<obj_smallface>(100, 100);
    sf->type = 2;
    sf->mystring = "ab";
    sf->writergod = w->id;
    sf->alarm[0] = 2;
    frames(1);
    EXPECT_EQ(sf->partstring, " ");  // still sliding: nothing typed
    frames(1);
    EXPECT_EQ(sf->active, 1);
    EXPECT_EQ(sf->partstring, " a");  // the frame it stops
    frames(1);
    EXPECT_EQ(sf->partstring, " ab");
    EXPECT_EQ(sf->finished, 1);
    frames(3);
    EXPECT_EQ(sf->partstring, " ab");

    w->instance_destroy();
    const int id = sf->id;
    frames(1);  // draws once more, then goes
    EXPECT_EQ(eng::get<obj_smallface>(id), nullptr);
}

TEST_F(Writer, AutocenterCentresTheTextBlockInTheView) {
    eng::world().room_state().views[0].x = 100;
    eng::world().room_state().views[0].y = 40;
    obj_writer* w = make_writer("abcd&efghijkl/");
    scr_writer_autocenter(1);
    frames(1);
    EXPECT_EQ(w->stringmax, 8);
    EXPECT_EQ(w->writingx, 100 + (640 - 8 * 8) / 2);
    EXPECT_EQ(w->writingy, 40 + (480 - 2 * 18) / 2);
    frames(30);
    EXPECT_EQ(w->pen_y, w->writingy + 18);  // the second line is drawn below the first
}

// The box goes to the top when the player stands low in the view.
TEST_F(Writer, BoxSideFollowsThePlayersHeight) {
    struct Case {
        double dark, player_dy, side, text_y;
    } cases[] = {
        {1, 251, 0, 30},
        {1, 250, 1, 340},
        {0, 131, 0, 15},
        {0, 130, 1, 170},
    };
    for (const Case& c : cases) {
        SetUp();
        global.darkzone = c.dark;
        eng::world().room_state().views[0].x = 40;
        eng::world().room_state().views[0].y = 60;
        auto* p = eng::instance_create<obj_mainchara>(200, 0);
        p->y = 60 + c.player_dy;
        auto* box = eng::instance_create<obj_dialoguer>(0, 0);
        EXPECT_EQ(box->side, c.side) << c.dark << " " << c.player_dy;
        frames(1);
        auto* w = eng::get<obj_writer>(int(box->writer));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->y, 60 + c.text_y) << c.dark << " " << c.player_dy;
        EXPECT_EQ(w->x, 40 + (c.dark ? 58 : 29));
    }
}

TEST_F(Writer, PressesRightAfterTextMashAreIgnoredForTwoFrames) {
    global.flag[10] = 1;
    obj_writer* w = make_writer("first message/", "second/", "third/%");
    frames(1);
    hold(6, 1);  // skip: the first message waits
    ASSERT_EQ(w->halt, 1);
    press(4);  // one frame after the menu button: ignored
    press(4);  // two frames after: ignored
    EXPECT_EQ(w->msgno, 0);
    press(4);
    EXPECT_EQ(w->msgno, 1);
}

TEST_F(Writer, TextlockedWriterBecomesSkippableAtS1) {
    global.flag[6] = 1;
    obj_writer* w = make_writer("a long locked message \\s1and the rest of it/");
    EXPECT_EQ(w->skippable, 0);
    hold(5, 3);
    EXPECT_LT(w->pos, w->length);  // cancel does nothing yet
    for (int i = 0; i < 40 && w->skippable == 0; ++i) frames(1);
    EXPECT_EQ(w->skippable, 1);
    hold(5, 1);
    EXPECT_EQ(w->pos, w->length + 1);
}

// In Japanese a half-width character advances half a cell but still fills a whole one.
TEST_F(Writer, JapaneseHalfWidthAdvancesHalfButCountsWhole) {
    global.lang = std::string("ja");
    std::string line(40, 'x');
    line += '/';
    obj_writer* w = make_writer(line);
    w->skipme = 1;
    frames(1);
    // The 33 English cells of the line (and one of margin) hold 19 of the wider Japanese ones,
    // narrow letters counting whole, though they are drawn at half the width.
    EXPECT_EQ(w->hspace, 14);
    EXPECT_EQ(w->mystring.find('&'), 19u);
    SetUp();
    global.lang = std::string("ja");
    w = make_writer("xxゆ/");
    w->skipme = 1;
    frames(1);
    EXPECT_EQ(w->pen_x, w->writingx + 2 * w->hspace / 2 + w->hspace);
}

// The text and portrait keep their place in the view when the camera pans, as the box does,
// with or without zurasu.
TEST_F(Writer, BoxTextFollowsThePanningCamera) {
    for (double zurasu : {0.0, 1.0}) {
        SetUp();
        global.fc = 1;
        global.msg[0] = "* Panning./";
        auto* box = eng::instance_create<obj_dialoguer>(0, 0);
        box->zurasu = zurasu;
        frames(3);
        auto* w = eng::get<obj_writer>(int(box->writer));
        auto* face = eng::get<obj_face>(int(box->myface));
        ASSERT_NE(w, nullptr);
        ASSERT_NE(face, nullptr);
        const double wx = w->writingx, wy = w->writingy, fx = face->x;
        EXPECT_EQ(wx, w->x + 58);
        eng::world().room_state().views[0].x += 50;
        eng::world().room_state().views[0].y += 20;
        frames(2);
        EXPECT_EQ(w->writingx, wx + 50) << zurasu;
        EXPECT_EQ(w->writingy, wy + 20) << zurasu;
        EXPECT_EQ(face->x, fx + 50) << zurasu;
    }
}

// The voice and the "\S" sound are really played by the sound layer, not only asked for.
TEST_F(Writer, VoiceAndSoundReachTheSoundLayer) {
    eng::audio_init(true);
    eng::audio_reset();
    global.typer = 10;  // Zunka's voice
    global.writersnd[1] = snd_find("snd_error");
    make_writer("\\S1abc/");
    frames(3);
    std::vector<std::string> playing;
    eng::Value dump = eng::audio_state_dump();
    for (eng::Value& v : dump.arr()) playing.push_back(v["asset"].str());
    EXPECT_NE(std::find(playing.begin(), playing.end(), "snd_txtzun"), playing.end());
    EXPECT_NE(std::find(playing.begin(), playing.end(), "snd_error"), playing.end());
    eng::audio_reset();
}

// After an explicit line break only English text is indented; a wrap indents in both.
TEST_F(Writer, AsteriskIndentAfterBreaksByLanguage) {
    struct Case {
        const char* lang;
        std::string msg, want;
    } cases[] = {
        {"en", "* ab&cd/", "* ab&||cd/"},
        {"ja", "* ab&cd/", "* ab&cd/"},
        {"en", "* ab&* cd/", "* ab&* cd/"},  // a new paragraph is not indented
        {"ja", "* " + std::string(40, 'x'),
         "* " + std::string(17, 'x') + "&||" + std::string(17, 'x') + "&||" + std::string(6, 'x')},
    };
    for (const Case& c : cases) {
        SetUp();
        global.lang = std::string(c.lang);
        obj_writer* w = make_writer(c.msg);
        frames(1);
        EXPECT_EQ(w->mystring, c.want) << c.lang << " " << c.msg;
    }
}

// A message number set from outside the buffer (below its start) goes on at the first message.
TEST_F(Writer, MessageNumberBelowTheBufferGoesOnAtTheFirstMessage) {
    obj_writer* w = make_writer("first/", "second/%");
    frames(10);
    ASSERT_EQ(w->halt, 1);
    w->msgno = -5;
    press(4);
    ASSERT_NE(eng::get<obj_writer>(w->id), nullptr);
    EXPECT_EQ(w->msgno, 0);
    EXPECT_EQ(w->mystring, "first/");
}

// The box's own skippable is what its writer gets, whatever the text lock says.
TEST_F(Writer, BoxGivesItsSkippableToItsWriter) {
    const struct {
        double textlock, box_skippable;
        bool skipped;  // holding cancel shows the whole message
    } cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, true}, {1, 0, false}};
    for (const auto& c : cases) {
        SetUp();
        SCOPED_TRACE(std::to_string(c.textlock) + " " + std::to_string(c.box_skippable));
        global.flag[6] = c.textlock;
        global.msg[0] = "* A long message that takes a while to type./%";
        auto* box = eng::instance_create<obj_dialoguer>(0, 0);
        box->skippable = c.box_skippable;
        frames(2);
        auto* w = eng::get<obj_writer>(int(box->writer));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->skippable, c.box_skippable);
        hold(5, 2);
        EXPECT_EQ(w->pos >= w->length, c.skipped) << w->pos << " of " << w->length;
    }
}

// "%%" closes the writer at the end of the frame, and that frame still draws what follows.
TEST_F(Writer, CloseAtOnceStillDrawsTheRestOfTheMessage) {
    obj_writer* w = make_writer("ab%%cd");
    w->skipme = 1;
    frames(1);
    EXPECT_EQ(eng::count<obj_writer>(), 0);
    // "c" and "d" stand in the third and fourth cells of the line.
    int lit = 0;
    const int sf = eng::application_surface();
    for (int y = 20; y < 38; ++y)
        for (int x = 10 + 2 * 8; x < 10 + 4 * 8; ++x)
            if ((eng::surface_getpixel(sf, x, y) & 0xFFFFFF) == 0xFFFFFF) ++lit;
    EXPECT_GT(lit, 4);
}

// A new message with a face code, after the camera has panned, keeps its text anchored.
TEST_F(Writer, AnchoredPortraitIndentSurvivesANewMessageAfterAPan) {
    global.fc = 1;
    global.msg[0] = "* One./";
    global.msg[1] = "\\FS* Two./%";
    auto* box = eng::instance_create<obj_dialoguer>(0, 0);
    box->zurasu = 1;
    frames(3);
    auto* w = eng::get<obj_writer>(int(box->writer));
    ASSERT_NE(w, nullptr);
    const double wx = w->writingx;
    eng::world().room_state().views[0].x += 50;
    frames(12);
    press(4);
    frames(1);  // the new message is laid out in this frame
    EXPECT_EQ(w->msgno, 1);
    EXPECT_EQ(w->writingx, wx + 50);
}

// reachedend turns 1 once a message is typed to its end, wait or not, and stays.
TEST_F(Writer, ReachedEndOnceAMessageIsTypedOut) {
    const struct {
        const char* msg;
        double halt;
    } cases[] = {{"ab/", 1}, {"ab/%", 2}, {"ab", 0}};
    for (const auto& c : cases) {
        SetUp();
        SCOPED_TRACE(c.msg);
        obj_writer* w = make_writer(c.msg);
        frames(1);
        EXPECT_EQ(w->reachedend, 0);
        frames(10);
        EXPECT_EQ(w->halt, c.halt);
        EXPECT_EQ(w->reachedend, 1);
    }
}

// A battle shows a new text box every turn. Each box fills the strings of the boxes before it,
// so once one has been shown the next ones ask the heap for nothing, and still show their
// messages wrapped as the first did and close at the end.
TEST_F(Writer, TurnTextShownAgainAndAgainAsksTheHeapForNothingAfterTheFirst) {
    const std::string first =
        "* The wind howls through the empty hall, colder than a moment ago, and far louder./";
    const std::string second = "* Something stirs behind the long velvet curtains./%";
    // The text sounds are logged for tests: that log is the test's, not the box's.
    txt::sound_log().reserve(txt::sound_log().size() + 4096);
    std::string shown_first, shown_second;
    bool same_text = true, closed = true;
    for (int turn = 0; turn < 5; ++turn) {
        if (turn == 2) alloc_counter::start();  // two turns take up what earlier tests left
        const int id = make_writer(first, second)->id;
        frames(1);
        hold(5, 1);  // skip to the end of the first message
        const obj_writer* w = eng::get<obj_writer>(id);
        if (turn == 0) shown_first = w->mystring;
        same_text = same_text && w->mystring == shown_first && w->halt == writer_halt::next;
        press(4);
        hold(5, 1);
        w = eng::get<obj_writer>(id);
        if (turn == 0) shown_second = w->mystring;
        same_text = same_text && w->msgno == 1 && w->mystring == shown_second &&
                    w->halt == writer_halt::close;
        press(4);
        frames(1);
        closed = closed && eng::get<obj_writer>(id) == nullptr;
    }
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_TRUE(same_text);
    EXPECT_TRUE(closed);
    EXPECT_EQ(shown_first,
              "* The wind howls through the&||empty hall, colder than a&||moment ago, and far louder./");
    EXPECT_EQ(shown_second, "* Something stirs behind the long&||velvet curtains./%");
}
