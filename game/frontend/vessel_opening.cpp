/*
 * Runs the opening in which the player builds a vessel piece by piece, answers seven questions
 * about it and types two names, then sees it discarded. DEVICE_CONTACT_old is a state machine on
 * EVENT: its step() handles the current step, and a timed wait arms alarm 4, which adds 1 to EVENT
 * when it fires. Other waits last until the text writers, the piece picker or a choice are gone or
 * answered. DEVICE_GONERMAKER lets the player pick a piece, or shows the whole body, and passes
 * its result on through three global flags. DEVICE_APPEARANCE opens and closes the heart. Messages
 * are set before the writer that shows them is created.
 */
#include "game/frontend/vessel_opening.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/assets/image.h"
#include "game/core/caption.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/input.h"
#include "game/core/ossafe.h"
#include "game/core/sound.h"
#include "game/frontend/device_choice.h"
#include "game/frontend/device_menu.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(DEVICE_GONERMAKER) {}
VEL_REGISTER(DEVICE_APPEARANCE) {}
VEL_REGISTER(DEVICE_CONTACT_old) {}

using namespace velflags;

namespace {

// The chosen head, torso and legs stand in three flags from here on.
constexpr size_t k_vessel_flags = 900;

// The index is the part number used throughout: 0 head, 1 torso, 2 legs. It also gives the offset
// from k_vessel_flags and the value of s in the builder.
const char* const k_sheets[3] = {"spr_goner_head", "spr_goner_body", "spr_goner_legs"};

// There is no range check, so part must be 0 to 2.
int sheet(int part) { return eng::sprite_find(k_sheets[part]); }

// clang-format off
std::string line(int n) { return "DEVICE_CONTACT_old_slash_Step_0_line_" + std::to_string(n) + "_0"; }
// clang-format on

obj_writer* writer(double x, double y) {
    auto* w = eng::instance_create<obj_writer>(x, y);
    w->f = 1;
    return w;
}

void destroy_writers() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}

// Steps use this as the sign that the voice has finished. A step that creates a writer and moves
// on to one testing no_writer() therefore waits for the whole text.
bool no_writer() { return !eng::exists<obj_writer>(); }

// A shown text and its key.
struct Said {
    const char* text;
    const char* key;
};

// The seven questions in order, with their answer lists.
struct Question {
    // Steps are doubles because some questions sit on fractions. A question takes four steps: step
    // asks, step + 1 lets the text stand, step + 2 opens the list, step + 3 waits for the answer.
    // The first one asks at 36, lists at 38 and reads the answer at 39.
    double step, x, y;  // the question's step and its writer
    int flag;           // where the answer goes
    bool inverse;       // stored as 1 - answer
    double next;        // the next question's step
    Said text;          // the question
    Said labels[6];
};

// The next value of each row must be the step of the row after it, and the last leads to 65, where
// step() takes over again. Row 0 is treated specially in questions(), so it has to stay first.
// Unused labels are null and must come after the used ones.
const Question k_questions[7] = {
    {36,
     80,
     40,
     contact_answer1,
     false,
     41,
     {"WHAT IS ITS&FAVORITE FOOD?/%", "DEVICE_CONTACT_old_question_0"},
     {{"RUZER", "DEVICE_CONTACT_old_answer_0_0"},
      {"SOFT", "DEVICE_CONTACT_old_answer_0_1"},
      {"SOUR", "DEVICE_CONTACT_old_answer_0_2"},
      {"SALTY", "DEVICE_CONTACT_old_answer_0_3"},
      {"PAIN", "DEVICE_CONTACT_old_answer_0_4"},
      {"COLD", "DEVICE_CONTACT_old_answer_0_5"}}},
    {41,
     80,
     40,
     contact_answer2,
     false,
     46,
     {"ITS FAVORITE&BLOOD TYPE?/%", "DEVICE_CONTACT_old_question_1"},
     {{"A", "DEVICE_CONTACT_old_answer_1_0"},
      {"AB", "DEVICE_CONTACT_old_answer_1_1"},
      {"B", "DEVICE_CONTACT_old_answer_1_2"},
      {"C", "DEVICE_CONTACT_old_answer_1_3"},
      {"D", "DEVICE_CONTACT_old_answer_1_4"},
      {nullptr, nullptr}}},
    {46,
     80,
     40,
     contact_answer3,
     false,
     51.5,
     {"WHAT COLOR&DOES IT LIKE?/%", "DEVICE_CONTACT_old_question_2"},
     {{"RED", "DEVICE_CONTACT_old_answer_2_0"},
      {"BLUE", "DEVICE_CONTACT_old_answer_2_1"},
      {"GREEN", "DEVICE_CONTACT_old_answer_2_2"},
      {"CYAN", "DEVICE_CONTACT_old_answer_2_3"},
      {nullptr, nullptr},
      {nullptr, nullptr}}},
    {51.5,
     80,
     30,
     contact_answer_inv,
     true,
     51,
     {"PLEASE GIVE IT&A GIFT./%", "DEVICE_CONTACT_old_question_3"},
     {{"KINDNESS", "DEVICE_CONTACT_old_answer_3_0"},
      {"MIND", "DEVICE_CONTACT_old_answer_3_1"},
      {"AMBITION", "DEVICE_CONTACT_old_answer_3_2"},
      {"BRAVERY", "DEVICE_CONTACT_old_answer_3_3"},
      {"VOICE", "DEVICE_CONTACT_old_answer_3_4"},
      {nullptr, nullptr}}},
    {51,
     50,
     20,
     contact_answer4,
     false,
     55.1,
     {"HOW DO YOU FEEL&ABOUT YOUR CREATION?&IT WILL NOT HEAR./%", "DEVICE_CONTACT_old_question_4"},
     {{"LOVE", "DEVICE_CONTACT_old_answer_4_0"},
      {"HOPE", "DEVICE_CONTACT_old_answer_4_1"},
      {"DISGUST", "DEVICE_CONTACT_old_answer_4_2"},
      {"FEAR", "DEVICE_CONTACT_old_answer_4_3"},
      {nullptr, nullptr},
      {nullptr, nullptr}}},
    {55.1,
     65,
     30,
     contact_answer5,
     false,
     60,
     {"HAVE YOU ANSWERED&HONESTLY?/%", "DEVICE_CONTACT_old_question_5"},
     {{"YES", "DEVICE_CONTACT_old_answer_5_0"},
      {"NO", "DEVICE_CONTACT_old_answer_5_1"},
      {nullptr, nullptr},
      {nullptr, nullptr},
      {nullptr, nullptr},
      {nullptr, nullptr}}},
    {60,
     60,
     20,
     contact_answer6,
     false,
     65,
     {"YOU ACKNOWLEDGE THE&POSSIBILITY OF PAIN&AND SEIZURE./%", "DEVICE_CONTACT_old_question_6"},
     {{"YES", "DEVICE_CONTACT_old_answer_6_0"},
      {"NO", "DEVICE_CONTACT_old_answer_6_1"},
      {nullptr, nullptr},
      {nullptr, nullptr},
      {nullptr, nullptr},
      {nullptr, nullptr}}},
};

// Counts up to the first null label. The bound of 6 is needed because the first question fills all
// six places and has no null to stop at.
int label_count(const Question& q) {
    int n = 0;
    while (n < 6 && q.labels[size_t(n)].text) ++n;
    return n;
}

}  // namespace

// Returns 2 for a hero, 1 for another known name and 0 for the rest, the empty string included.
// The match is exact, so case matters.
double vessel_name_class(const std::string& name) {
    static const char* const heroes[] = {"VRELL", "ZUNKA", "IVRANA"};
    static const char* const known[] = {"YLVANE", "CASPEN", "OGMUND",  "WIBB",    "GORLOP",
                                        "OVKIN",  "AZKARA", "GUBBO",   "ULWICK",  "VIMSY",
                                        "DWYLA",  "ZIBBA",  "HAMLOCK", "WEXMOOR", "ZV"};
    for (const char* n : heroes)
        if (name == n) return 2;
    for (const char* n : known)
        if (name == n) return 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The builder.

void DEVICE_GONERMAKER::create() {
    // The picker starts from the stored flags, so after the player refuses a body the earlier
    // pieces are selected again. PARTX begins on its target, which means the row does not slide in
    // at the start.
    for (size_t i = 0; i < 3; ++i) {
        PART[i] = global.flag[k_vessel_flags + i];
        IDEALX[i] = -50 * PART[i];
        PARTX[i] = IDEALX[i];
    }
    initx = x;
    inity = y;
    sprite_index = eng::sprite_find("spr_goner_head");
}

// Turns a fresh builder into a still picture of all three parts. FINISH at -1 and s at -1 both
// shut out the input branch in step(), yet the fade in still runs because it only asks for FINISH
// <= 0. No part matches s, so draw() shows each as a single piece.
void DEVICE_GONERMAKER::display() {
    CANCEL = 1;
    FINISH = -1;
    s = -1;
    STEP = 3;
}

// FADEBUFFER runs backwards: 10 is invisible, 3 gives 0.7 and 0 is fully shown. The cap keeps a
// negative buffer from pushing the alpha above 1.
double DEVICE_GONERMAKER::fade() const { return std::min(1.0, (10 - FADEBUFFER) / 10); }

void DEVICE_GONERMAKER::step() {
    siner += 1;
    x = initx + 2 * std::sin(siner / 24);
    y = inity + 2 * std::cos(siner / 30);
    // Input counts only while picking: not finished, not a display, and with ONEBUFFER run down
    // below zero.
    if (FINISH == 0 && ONEBUFFER < 0 && CANCEL == 0 && s >= 0 && s <= 2) {
        const size_t k = size_t(s);
        if (left_p()) PART[k] -= 1;
        if (right_p()) PART[k] += 1;
        // LOCK is the value from the end of the previous step, so a confirm is ignored while the
        // row is still sliding.
        if (button1_p() && LOCK[k] == 1) {
            FINISH = 1;
            global.flag[k_vessel_flags + k] = PART[k];
            // Cue 1 makes the opening fade the prompt, in step with this builder's own fade out.
            global.flag[writercue] = 1;
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        // The arrow keys above change PART without a check; this brings it back into 0 to PARTMAX
        // before the target is worked out.
        PART[i] = std::clamp(PART[i], 0.0, PARTMAX[i]);
        IDEALX[i] = -50 * PART[i];
        // 10 a frame, and 10 more for each further 50 pixels still to go, never past the target.
        auto move = [&] {
            const double d = IDEALX[i] - PARTX[i];
            PARTX[i] += d > 0 ? std::min(10.0, d) : -std::min(10.0, -d);
        };
        move();
        // Each test sees the distance left after the moves before it. With 150 pixels to go the
        // first move leaves 140, the test for 50 leaves 130, the test for 100 leaves 120 and the
        // test for 150 fails: 30 pixels in that frame. A single step of 50 pixels takes five
        // frames of 10.
        for (double more : {50.0, 100.0, 150.0})
            if (std::abs(IDEALX[i] - PARTX[i]) > more) move();
        // Exact equality can be used here because the last move is cut to the distance left and
        // lands on the target itself.
        LOCK[i] = PARTX[i] == IDEALX[i] ? 1 : 0;
    }
    ONEBUFFER -= 1;
    if (FADEBUFFER > 0 && FINISH <= 0) FADEBUFFER -= 1;
    // From a full fade in, the buffer climbs from 0 and the instance goes when it reaches 11. The
    // opening detects the end of a pick by this instance no longer being found.
    if (FINISH == 1) {
        FADEBUFFER += 1;
        if (FADEBUFFER > 10) instance_destroy();
    }
}

void DEVICE_GONERMAKER::draw() {
    const double fa = fade();
    const eng::Sprite* me = eng::sprite_info(sprite_index);
    // The size of the head sprite is used to centre the glow of all three parts.
    const double w = me ? me->width : 0, h = me ? me->height : 0;
    for (int k = 0; k < int(STEP) && k < 3; ++k) {
        const size_t j = size_t(k);
        if (LOCK[j] != 1) continue;
        // Two faint copies pulse at different rates, so they drift in and out of step. The scale
        // grows by a, at most 0.5, and half of that growth is taken off the position so the copy
        // swells around the middle of the piece. Parts still sliding get no glow.
        for (double period : {16.0, 21.0}) {
            const double a = std::abs(std::sin(siner / period)) / 2;
            eng::draw_sprite_ext(sheet(k), PART[j], x - a * w / 2, y + sy[j] - a * h / 2, 2 + a,
                                 2 + a, 0, eng::c_white, 0.4 * fa);
        }
    }
    if (CANCEL != 1)
        eng::draw_sprite_ext(eng::sprite_find("IMAGE_SOUL_BLUR"), 0, initx + 10, inity - 30, 1, 1,
                             0, eng::c_white, fa);
    for (int k = 0; k < int(STEP) && k < 3; ++k) {
        const size_t j = size_t(k);
        if (k == int(s)) {
            // The part being picked is drawn as a row 50 pixels apart. With PARTX at -50 * PART
            // the chosen piece has offset 0 and full alpha, its neighbours about 0.58, those at
            // 100 pixels about 0.17, and anything from 120 pixels on is skipped.
            for (int i = 0; i <= int(PARTMAX[j]); ++i) {
                const double off = PARTX[j] + 50 * i;
                const double alpha = (1 - std::abs(off) / 120) * fa;
                if (alpha > 0)
                    eng::draw_sprite_ext(sheet(k), i, x + off, y + sy[j], 2, 2, 0, eng::c_white,
                                         alpha);
            }
        } else {
            eng::draw_sprite_ext(sheet(k), PART[j], x, y + sy[j], 2, 2, 0, eng::c_white, fa);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The heart's appearance: a beam widens, then the picture opens from its middle row.

void DEVICE_APPEARANCE::create() {
    if (sprite_index < 0) sprite_index = eng::sprite_find("spr_heart");
    const eng::Sprite* sp = eng::sprite_info(sprite_index);
    // m is the middle row, rounded down; a height of 21 gives 10. A missing sprite gives 0.
    m = tmax = sp ? std::floor(sp->height / 2.0) : 0;
}

void DEVICE_APPEARANCE::draw() {
    const eng::Sprite* sp = eng::sprite_info(sprite_index);
    const double W = sp ? sp->width : 0;
    // Up to t = 0 the middle row alone is stretched into a beam 800 pixels tall. Its width factor
    // is 1 + t / 10, so it is nothing at -10, half at -5 and full at 0, and the x shift keeps it
    // centred.
    if (t <= 0) {
        const double xs = std::max(0.0, 1 + t / 10);
        if (xs > 0)
            eng::draw_sprite_part_ext(sprite_index, 0, 0, m, W, 1, x + W / 2 * (1 - xs),
                                      y + m - 400, xs, 800, eng::c_white, 1);
    } else if (t < m) {
        // Here 2t + 1 rows around the middle are shown in place. With m = 10 and t = 3 these are
        // rows 7 to 13. The two calls below stretch an edge row 400 pixels up and down, so the
        // beam seems to run out of the opening picture.
        eng::draw_sprite_part(sprite_index, 0, 0, m - t, W, 2 * t + 1, x, y + m - t);
        eng::draw_sprite_part_ext(sprite_index, 0, 0, m - t - 1, W, 1, x, y + m - t - 400, 1, 400,
                                  eng::c_white, 1);
        eng::draw_sprite_part_ext(sprite_index, 0, 0, m + t, W, 1, x, y + m + t + 1, 1, 400,
                                  eng::c_white, 1);
    } else {
        eng::draw_sprite(sprite_index, 0, x, y);
    }
    // The animation advances in draw(), not in step(). Opening stops about 2 past tmax, while
    // closing has no lower stop: below -10 the beam has no width and nothing is drawn.
    if (momentum > 0 && t < tmax + 2) t += momentum;
    if (momentum < 0) t += momentum;
}

// ---------------------------------------------------------------------------------------------
// The opening.

void DEVICE_CONTACT_old::create() {
    EVENT = 0;
    global.flag[writercue] = 0;
    global.flag[textlock] = 1;
    global.typer = 666;
    global.currentsong[0] = snd_init("AUDIO_DRONE.ogg");
    global.currentsong[1] = mus_loop(global.currentsong[0]);
    WHITEFADE = 0;
    FADEFACTOR = 0.4;
    scr_windowcaption(stringsetloc("CONTACT", line(1)));
}

// The one timer of the sequence. A handler arms alarm[4] and sets EVENT to 1 below the step it
// wants next, keeping any fraction: 5.2 becomes 6.2. In-between steps such as 2, 4 and 9 have no
// handler and simply wait.
void DEVICE_CONTACT_old::alarm_event(int n) {
    if (n == 4) EVENT += 1;
}

void DEVICE_CONTACT_old::user_event(int n) {
    // FN must be set before this event is raised.
    if (n == 0) FOUND = vessel_name_class(FN);
}

void DEVICE_CONTACT_old::every_frame() {
    frames += 1;
    // A line fades once it is typed: the voice's cue 1 (or a confirmed choice) starts it.
    if (global.flag[writercue] == 0) eng::with<obj_writer>([](obj_writer& w) { w.specfade = 1; });
    if (global.flag[writercue] == 1) {
        // At 0.025 a full line takes 40 frames to fade; from step 16 on it takes about 29.
        const double by = EVENT >= 16 ? 0.035 : 0.025;
        eng::with<obj_writer>([&](obj_writer& w) { w.specfade -= by; });
    }
    // Holding cancel hurries the voice along, but never past a choice.
    if (frames >= 11 && button2_h() && EVENT <= 75 && int(frames) % 2 == 0) {
        eng::with<obj_writer>([](obj_writer& w) {
            // The limit leaves the last characters to the writer itself, so its normal ending
            // still happens. Only a line already fading, at 0.9 or less, is faded faster; one
            // still being typed keeps its full strength.
            if (w.pos < w.length - 3) w.pos += 2;
            if (w.alarm[0] > 10) w.alarm[0] = 10;
            if (w.specfade <= 0.9) w.specfade -= 0.1;
        });
        // Waits before step 15 are not shortened here; step 3 checks the cancel button for itself.
        if (EVENT >= 15 && alarm[4] > 6) alarm[4] = 6;
    }
    if (HEARTMADE == 1)
        if (eng::Instance* h = eng::world().find_id(int(SOUL))) {
            HSINER += 1;
            h->y = soul_y + 2 * std::sin(HSINER / 16);
        }
    if (OBMADE == 1) {
        // OB_DEPTH grows every frame, not only when a backdrop is made, so successive backdrops
        // get different, rising depths until the count wraps at 60000. OBM sets how fast the timer
        // reaches 20.
        OB_DEPTH += 1;
        if (OB_DEPTH >= 60000) OB_DEPTH = 0;
        obacktimer += OBM;
        if (obacktimer >= 20) {
            auto* o = eng::instance_create<DEVICE_OBACK_4>(0, 0);
            o->depth = 5 + OB_DEPTH;
            o->OBSPEED = 0.005;
            obacktimer = 0;
        }
    }
}

// STEP is one more than the part, so the pieces already chosen are drawn as they stand and the
// current one as a row. GM keeps the id for step() to look up.
void DEVICE_CONTACT_old::builder(double part) {
    auto* g = eng::instance_create<DEVICE_GONERMAKER>(140, 120);
    g->s = part;
    g->STEP = part + 1;
    g->depth = -10;
    GM = g->id;
}

void DEVICE_CONTACT_old::ask(double x, double y, const char* text, const char* key) {
    // These 30 frames carry EVENT from the question's second step to the one that opens the list.
    alarm[4] = 30;
    global.typer = 667;
    msgsetloc(0, "\\M0 /", line(100));
    msgnextloc(text, key);
    W = writer(x, y)->id;
}

void DEVICE_CONTACT_old::answers(int q) {
    const Question& Q = k_questions[q];
    const int n = label_count(Q);
    auto* c = eng::instance_create<DEVICE_CHOICE>(0, 0);
    c->TYPE = choice_type::list;
    // One column with rows 16 pixels apart from y = 100; six labels end at 180. Position and
    // target of the heart are set alike so that it starts on the first row without moving.
    for (int r = 0; r < n; ++r) {
        c->cell(0, r) = stringsetloc(Q.labels[size_t(r)].text, Q.labels[size_t(r)].key);
        c->NAMEX[0][size_t(r)] = 80;
        c->NAMEY[0][size_t(r)] = 100 + 16 * r;
    }
    c->XMAX = 0;
    c->YMAX = n - 1;
    c->CURX = 0;
    c->CURY = 0;
    c->HEARTX = c->IDEALX = 60;
    c->HEARTY = c->IDEALY = 100;
    c->xoff = -20;
    c->depth = -10;
    CHOICE = c->id;
    // -1 stands for no answer yet, and questions() waits for it to change. A stale value would be
    // taken as the reply at once.
    global.choice = -1;
}

void DEVICE_CONTACT_old::questions() {
    for (int q = 0; q < 7; ++q) {
        const Question& Q = k_questions[q];
        // The question step; the first one waits for the voice to finish instead.
        if (at(Q.step) && (q != 0 || no_writer())) {
            // GMSINE starts at 0 here so that the body's sideways slide in step 37 begins gently.
            // Later questions clear the old text themselves, since they do not wait for it to end.
            if (q == 0)
                GMSINE = 0;
            else
                destroy_writers();
            ask(Q.x, Q.y, Q.text.text, Q.text.key);
            EVENT = Q.step + 1;
            return;
        }
        // The answer step: once the question has stood 30 frames, the list; then its answer.
        if (at(Q.step + 2)) {
            answers(q);
            EVENT = Q.step + 3;
            return;
        }
        if (at(Q.step + 3) && global.choice != -1) {
            // With inverse, the first label is stored as 1, the second as 0 and the third as -1.
            global.flag[size_t(Q.flag)] = Q.inverse ? 1 - global.choice : global.choice;
            global.choice = -1;
            // The gift and the feeling steps lead on through half steps of their own.
            EVENT = Q.next - 1;
            alarm[4] = 26;
            return;
        }
    }
}

// The prompt must already be set as a message. The grid's id goes into CHOICE, through which
// step() reads the name while it is being typed.
void DEVICE_CONTACT_old::name_grid(double prompt_x, double longest) {
    W = writer(prompt_x, 20)->id;
    auto* g = eng::instance_create<DEVICE_CHOICE>(0, 0);
    g->user_event(0);
    g->STRINGMAX = longest;
    g->depth = -10;
    CHOICE = g->id;
}

// Only adds the messages; the caller creates the writer, and FOUND must already be worked out for
// this name. A vessel's name gets one remark for classes 1 and 2 alike.
void DEVICE_CONTACT_old::name_reaction(bool own) {
    global.typer = 667;
    const std::string& n = own ? global.truename : vessel;
    if (!own) {
        if (FOUND == 0) {
            msgsetsubloc(0, "YOU HAVE NAMED&THE VESSEL&\"~1\"./", n, line(60));
            msgnextloc("AND NOW^1,&ABOUT ITS CREATOR./%", line(61));
        } else {
            msgsetsubloc(0, "\"~1\"./", n, line(62));
            msgnextloc("WHAT A&CURIOUS CHOICE./", line(63));
            msgnextloc("AND NOW^1,&ABOUT ITS CREATOR./%", line(64));
        }
        return;
    }
    msgsetsubloc(0, "\"~1\"./", n, line(70));
    // Tested before the name classes, so giving a hero's name to both gets the remark about
    // sameness and not the hero's lines.
    if (global.truename == vessel) {
        msgnextloc("THE SAME AS&THE VESSEL./", line(71));
        msgnextloc("HOW VERY&UNUSUAL./%", line(72));
    } else if (FOUND == 1) {
        msgnextloc("INTERESTING./%", line(73));
    } else if (FOUND == 2) {
        msgnextloc("YOU ARE ABOUT&TO MEET SOMEONE/", line(74));
        msgnextloc("VERY^1,&VERY WONDERFUL./%", line(75));
    } else {
        msgnextloc("A FINE NAME./", line(76));
        msgnextloc("A VERY&FINE NAME./%", line(77));
    }
}

// The first chain runs at most one handler a frame. The slide at step 37, questions() and the
// second chain follow it in the same frame and see any EVENT it has just set.
void DEVICE_CONTACT_old::step() {
    every_frame();
    // Null once the builder is destroyed, which the waiting steps rely on. The cast is unchecked,
    // so GM may hold only the id of a DEVICE_GONERMAKER.
    auto* gm = static_cast<DEVICE_GONERMAKER*>(eng::world().find_id(int(GM)));
    if (at(0)) {
        global.typer = 666;
        msgsetloc(0, "\\M0 ^9 /", line(2));
        msgnextloc("\\M0 ARE YOU&THERE?^4 \\M1 /", line(3));
        msgnextloc("\\M0 ARE WE&CONNECTED?^4 \\M1 /", line(4));
        msgnextloc("\\M0 .^5.^5.^5 \\M1 /%", line(5));
        W = writer(110, 80)->id;
        EVENT = 1;
    } else if (at(1) && no_writer()) {
        snd_play(snd_find("snd_fileselect_done"));
        auto* h = eng::instance_create<DEVICE_APPEARANCE>(150, 120);
        h->momentum = 0.5;
        SOUL = h->id;
        soul_y = 120;
        alarm[4] = 20;
        EVENT = 2;
    } else if (at(3)) {
        HEARTMADE = 1;
        alarm[4] = button2_h() ? 30 : 90;
        EVENT = 4;
    } else if (at(5)) {
        global.flag[writercue] = 0;
        msgsetloc(0, "\\M0 EXCELLENT./", line(6));
        msgnextloc("\\M0 TRULY&EXCELLENT.\\M1 /", line(7));
        msgnextloc("\\M0 NOW^1,\\M2 &WE MAY&BEGIN.\\M1 /", line(8));
        msgnextloc("\\M0 YOU MAY&BEGIN.\\M1 /%", line(9));
        W = writer(110, 50)->id;
        EVENT = 5.1;
    } else if (at(5.1)) {
        if (!no_writer()) {
            // FADED lets the music fade start once, although this branch runs every frame while
            // the text is up.
            if (global.flag[writercue] == 2 && FADED == 0) {
                mus_volume(global.currentsong[1], 0, 2);
                FADED = 1;
            }
        } else {
            snd_free_all();
            snd_play(snd_find("snd_fileselect_done"));
            HEARTMADE = 0;
            if (auto* h = static_cast<DEVICE_APPEARANCE*>(eng::world().find_id(int(SOUL)))) {
                // The open heart rests about 2 past tmax; taking that off makes it start closing
                // without a pause.
                h->t -= 2;
                h->momentum = -0.5;
            }
            alarm[4] = 60;
            EVENT = 5.2;
        }
    } else if (at(6.2) && no_writer()) {
        snd_free_all();
        OBMADE = 1;
        EVENT = 7;
    } else if (at(7)) {
        global.currentsong[0] = snd_init("AUDIO_ANOTHERHIM.ogg");
        PITCH = 0.02;
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, PITCH);
        EVENT = 8;
    } else if (at(8)) {
        // Raises the pitch by 0.02 a frame from 0.02, so the song winds up to speed in about 47
        // frames.
        if (PITCH < 0.96) {
            PITCH += 0.02;
            snd_pitch(global.currentsong[1], PITCH);
        } else {
            alarm[4] = 30;
            EVENT = 9;
        }
    } else if (at(10)) {
        global.typer = 667;
        msgsetloc(0, "\\M0 FIRST^1,&YOU MUST&TAKE A STEP.\\M1 /", line(10));
        msgnextloc("\\M0 YOU MUST&CREATE&A VESSEL.\\M1 /%", line(11));
        W = writer(80, 50)->id;
        EVENT = 16;
    } else if (at(15)) {
        // Reached only after the player refuses the body. It clears the text for as long as the
        // alarm runs, then step 16 starts the picking again.
        destroy_writers();
    } else if (at(16) && no_writer()) {
        global.typer = 667;
        msgsetloc(0, "\\M0 /", line(12));
        msgnextloc("SELECT THE HEAD&THAT YOU PREFER./%", line(13));
        W = writer(75, 40)->id;
        alarm[4] = 30;
        EVENT = 17;
    } else if (at(18)) {
        builder(0);
        EVENT = 19;
    } else if (at(19) || at(23) || at(27)) {
        // Wait for the builder; the timer runs out only once it is gone.
        alarm[4] = 24;
        // The small increment leaves the waiting step, so the alarm is no longer renewed and can
        // run out: 19 goes to 19.1, then 20.1. This needs at() to tell steps 0.1 apart. The last
        // part goes from 27 to 28, and the alarm leads to 29.
        if (!gm) EVENT += at(27) ? 1 : 0.1;
    } else if (at(20.1) || at(24.1)) {
        destroy_writers();
        const bool torso = at(20.1);
        if (torso) {
            msgsetloc(0, "\\M0 /", line(14));
            msgnextloc("SELECT THE TORSO&THAT YOU PREFER./%", line(15));
        } else {
            msgsetloc(0, "\\M0 /", line(16));
            msgnextloc("SELECT THE LEGS&THAT YOU PREFER./%", line(17));
        }
        W = writer(75, 40)->id;
        alarm[4] = 30;
        EVENT = torso ? 21 : 25;
    } else if (at(22) || at(26)) {
        builder(at(22) ? 1 : 2);
        EVENT += 1;
    } else if (at(29)) {
        global.typer = 667;
        destroy_writers();
        auto* g = eng::instance_create<DEVICE_GONERMAKER>(140, 90);
        // create() has already read the three flags, so the body shown is the one just picked.
        g->display();
        g->depth = -10;
        GM = g->id;
        msgsetloc(0, "\\M0 THIS IS THE&BODY YOU HAVE&CHOSEN./", line(18));
        msgnextloc("\\M0 /", line(19));
        msgnextloc("DO YOU ACCEPT&IT?/%", line(20));
        W = writer(60, 40)->id;
        alarm[4] = 110;
        EVENT = 30;
    } else if (at(31)) {
        auto* c = eng::instance_create<DEVICE_CHOICE>(0, 0);
        c->set_entry(0, stringsetloc("NO", line(21)), 80, 180);
        c->set_entry(1, stringsetloc("YES", line(22)), 190, 180);
        c->XMAX = 1;
        c->depth = -10;
        choice = c->id;
        global.choice = -1;
        EVENT = 32;
    } else if (at(32) && global.choice != -1) {
        if (global.choice == 1) {
            EVENT = 33;
        } else {
            // The builder fades itself out while step 15 waits.
            if (gm) gm->FINISH = 1;
            alarm[4] = 20;
            EVENT = 15;
        }
        global.choice = -1;
    } else if (at(33)) {
        alarm[4] = 26;
        EVENT = 34;
    } else if (at(35)) {
        destroy_writers();
        msgsetloc(0, "\\M0 EXCELLENT./", line(23));
        msgnextloc("\\M0 WHAT A&WONDERFUL&FORM.\\M1 /", line(24));
        msgnextloc("\\M0 NEXT.\\M1 /", line(25));
        msgnextloc("\\M0 NOW ITS&MIND WILL BE&SHAPED.\\M1 /%", line(26));
        W = writer(60, 40)->id;
        EVENT = 36;
    }
    if (at(37) && gm) {
        // The sine stays positive for about 44 frames and this step lasts about 30, so the body
        // only slides to the right. Changing initx and not x is needed, as the builder works out x
        // from it every frame.
        GMSINE += 1;
        gm->initx += std::sin(GMSINE / 14);
    }
    questions();
    if (at(65)) {
        destroy_writers();
        msgsetloc(0, "\\M0 THANK YOU&FOR YOUR&HONESTY.\\M1 /%", line(27));
        W = writer(90, 50)->id;
        alarm[4] = 32;
        // The start position is kept so that the slide in step 65.5 has a fixed end: 24 pixels
        // left at 1 a frame and 56 down at 2 a frame, or 28 frames within the 32 of the alarm.
        if (gm) gmx = gm->initx, gmy = gm->inity;
        EVENT = 65.5;
    } else if (at(65.5) && gm) {
        if (gm->initx > gmx - 24) gm->initx -= 1;
        if (gm->inity < gmy + 56) gm->inity += 2;
    } else if (at(66.5) && no_writer()) {
        destroy_writers();
        msgsetloc(0, "\\M0 /", line(28));
        msgnextloc("NAME YOUR VESSEL./%", line(29));
        name_grid(68, 9);
        EVENT = 67;
    } else if (at(67) || at(71)) {
        const bool own = at(71);
        // The name is copied on every frame because it cannot be read once the grid is gone, and
        // its going is what ends this step.
        if (auto* g = static_cast<DEVICE_CHOICE*>(eng::world().find_id(int(CHOICE)))) {
            (own ? global.truename : vessel) = g->NAMESTRING;
            // Checked on each frame as letters are entered, so it acts without a confirm. For the
            // vessel it restarts the game, for the player's own name it ends it.
            if (g->NAMESTRING == "VORRICK") {
                if (own)
                    ossafe_game_end();
                else
                    game_restart_true();
                return;
            }
        } else {
            alarm[4] = 26;
            EVENT += 1;
        }
    } else if (at(69) || at(73)) {
        const bool own = at(73);
        destroy_writers();
        // The order counts: FN first, then user_event(0) to set FOUND, then name_reaction(), which
        // reads it.
        FOUND = 0;
        FN = own ? global.truename : vessel;
        user_event(0);
        name_reaction(own);
        W = writer(80, 50)->id;
        EVENT += 1;
    } else if (at(70) && no_writer()) {
        destroy_writers();
        msgsetloc(0, "\\M0 /", line(30));
        msgnextloc("YOUR OWN NAME./%", line(31));
        name_grid(88, 12);
        EVENT = 71;
    } else if (at(74) && no_writer()) {
        global.othername[0] = vessel;
        global.typer = 667;
        msgsetsubloc(0, "\\M0 ~1./", global.truename, line(32));
        msgnextloc("\\M0 THANK YOU&FOR YOUR&TIME.\\M1 /", line(33));
        msgnextloc("\\M0 YOUR ANSWERS&HAVE BEEN&RECORDED.\\M1 /", line(34));
        msgnextloc("\\M0 AND YOUR&CREATION&IS COMPLETE.\\M1 /%", line(35));
        W = writer(80, 50)->id;
        EVENT = 75;
    } else if (at(75) && no_writer()) {
        snd_free_all();
        snd_play(snd_find("snd_text"));
        eng::with<DEVICE_GONERMAKER>([](DEVICE_GONERMAKER& g) { g.instance_destroy(); });
        eng::with<DEVICE_OBACK_4>([](DEVICE_OBACK_4& o) { o.instance_destroy(); });
        // Without this every_frame() would go on making new backdrops after the old ones are
        // destroyed.
        OBMADE = 0;
        scr_windowcaption(" ");
        alarm[4] = 30;
        EVENT = 76;
    } else if (at(77)) {
        global.typer = 2;
        msgsetloc(0, "THIS VESSEL WILL&NOW BE DISCARDED./", line(36));
        msgnextloc("NO ONE CAN CHOOSE&WHO THEY ARE&IN THIS WORLD./%", line(37));
        W = writer(100, 50)->id;
        EVENT = 78;
    } else if (at(78) && no_writer()) {
        global.typer = 2;
        const double song = snd_init("w.ogg");
        global.currentsong[0] = song;
        loop1 = mus_loop_ext(song, 1, 0);
        loop2 = mus_loop_ext(song, 1, 0);
        p = 0;
        msgsetsubloc(0, "YOUR NAME IS ~1^9^9^9^9^9^9", global.truename, line(38));
        W = writer(145, 50)->id;
        WHITEFADE = 1;
        // Starting below zero delays the white: it stays invisible for about 13 draws and is full
        // after about 138, before the sound ends.
        FADEFACTOR = -0.1;
        FADEUP = 0.008;
        depth = -20;
        EVENT = 98;
    } else if (at(98)) {
        // Both loops start at pitch 0 and rise together, the second always 1.2 times the first. At
        // 0.008 a frame, 1.5 is passed after 188 frames.
        p += 0.008;
        snd_pitch(loop1, p);
        snd_pitch(loop2, 1.2 * p);
        if (p >= 1.5 - 1e-9) {
            snd_free_all();
            EVENT = 99;
        }
    } else if (at(99)) {
        global.flag[textlock] = 0;
        const int r = eng::world().rooms().find("room_vrellroom");
        if (r >= 0) eng::world().goto_room(r);
        // No handler exists for 100, so the room change is asked for just once.
        EVENT = 100;
    }
}

void DEVICE_CONTACT_old::draw() {
    eng::draw_set_colour(WHITEFADE == 1 ? eng::c_white : eng::c_black);
    // FADEFACTOR may lie outside 0 to 1, below it at the start of the white fade and slightly
    // above at its end, so the alpha is clamped at the point of use.
    eng::draw_set_alpha(std::clamp(FADEFACTOR, 0.0, 1.0));
    eng::draw_rectangle(-10, -10, 999, 999, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    if (FADEUP > 0 && FADEFACTOR < 1) FADEFACTOR += FADEUP;
}

void legacy_vessel_opening_open() {
    const int r = eng::world().rooms().find("PLACE_CONTACT");
    // Leaves before the globals are touched, so a missing room changes nothing.
    if (r < 0) return;
    // This opening belongs to a new game of the first chapter.
    global.chapter = 1;
    global.darkzone = 0;
    eng::world().goto_room(r);
}
