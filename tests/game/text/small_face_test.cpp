// A small face that speaks inside another's box: its picture and its words stay inside the box
// (or, in a battle, the view), and the words start clear of the picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/font.h"
#include "engine/render/layout.h"
#include "engine/base/paths.h"
#include "game/state/globals.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "tests/support/layout_expect.h"
#include "text_fixture.h"

namespace {

class SmallFaces : public TextWorld {
protected:
    void SetUp() override {
        TextWorld::SetUp();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
    }
};

enum class Where { light_top, light_bottom, dark_top, dark_bottom, battle };

const char* name_of(Where w) {
    switch (w) {
        case Where::light_top: return "light box at the top";
        case Where::light_bottom: return "light box at the bottom";
        case Where::dark_top: return "dark box at the top";
        case Where::dark_bottom: return "dark box at the bottom";
        case Where::battle: return "battle";
    }
    return "";
}

}  // namespace

// Every place an aside can be put, in every box it is said in, with the game's long asides in
// both languages (one of two lines).
TEST_F(SmallFaces, PictureAndWordsStayInsideTheBoxAndApart) {
    struct Aside {
        bool ja;
        const char* text;
    } asides[] = {
        {false, "* I'll take credit for this too!"},
        {false, "(Mostly Big\nOpinions)"},
        {true, "* \xE3\x82\x8F\xE3\x81\x9F\xE3\x81\x97\xE3\x81\xAE \xE6\x89\x8B\xE6\x9F\x84\xE3\x81\xA7\xE3\x82\x82 "
               "\xE3\x81\x82\xE3\x82\x8B\xE3\x81\x9E\xEF\xBC\x81"},  // わたしの 手柄でも あるぞ！
        {true, "\xEF\xBC\x88\xE3\x83\x9B\xE3\x83\x9C \xE6\x84\x8F\xE8\xA6\x8B\xE3\x82\xAC\n\xE5\xA4\xA7\xE3\x82\xAD"
               "\xE3\x82\xA4\xE3\x83\x80\xE3\x82\xB1\xEF\xBC\x89"},  // （ホボ 意見ガ / 大キイダケ）
    };
    const int picture = eng::sprite_find("spr_face_zunka");
    ASSERT_GE(picture, 0);
    const double face_w = 2 * eng::sprite_info(picture)->width, face_h = 2 * eng::sprite_info(picture)->height;
    int checked = 0;
    for (Where where : {Where::light_top, Where::light_bottom, Where::dark_top, Where::dark_bottom, Where::battle})
        for (const Aside& a : asides)
            for (const char* across : {"left", "leftmid", "mid", "rightmid", "right"})
                for (const char* down : {"top", "mid", "bottommid", "bottom"}) {
                    SetUp();
                    const bool dark = where != Where::light_top && where != Where::light_bottom;
                    global.darkzone = dark ? 1 : 0;
                    global.fighting = where == Where::battle ? 1 : 0;
                    if (a.ja) global.lang = std::string("ja");
                    if (!dark) {
                        // The light world's view, shown at twice its size.
                        eng::world().room_state().views[0].w = 320;
                        eng::world().room_state().views[0].h = 240;
                    }
                    scr_smallface(0, std::string("zunka"), 0, std::string(across), std::string(down), a.text);
                    global.msg[0] = "\\f0* Hm./";
                    layout_test::Recording rec;
                    if (where == Where::battle) {
                        eng::instance_create<obj_writer>(30, 376);
                    } else {
                        auto* box = eng::instance_create<obj_dialoguer>(0, 0);
                        box->side = where == Where::light_top || where == Where::dark_top ? 0 : 1;
                    }
                    // Slid in and settled.
                    frames(20);
                    const std::string what = std::string(name_of(where)) + ", " + across + " " + down + ": " + a.text;
                    const eng::LayoutFrame& f = eng::layout_frame();
                    const eng::LayoutBox *box = nullptr, *face = nullptr;
                    const eng::LayoutText* words = nullptr;
                    for (size_t i = 0; i < f.box_count; ++i) {
                        if (f.boxes[i].picture && f.boxes[i].kind == "small face") face = &f.boxes[i];
                        else if (f.boxes[i].picture) continue;
                        else box = &f.boxes[i];
                    }
                    for (size_t i = 0; i < f.text_count; ++i)
                        if (f.texts[i].text == a.text) words = &f.texts[i];
                    ASSERT_TRUE(face && words) << what;
                    const eng::LayoutRect inside = box ? box->inner : eng::LayoutRect{0, 0, 640, 480};
                    const eng::LayoutRect& p = face->outer;
                    EXPECT_EQ(p.w(), face_w) << what << ": the picture is drawn its whole width";
                    // Put low, it rises from behind the frame (in a battle, from the view's
                    // bottom edge as it slides up): most of it still shows.
                    EXPECT_GE(p.h(), where == Where::battle ? face_h / 2 : face_h * 2 / 3) << what;
                    EXPECT_TRUE(p.x1 >= inside.x1 && p.y1 >= inside.y1 && p.x2 <= inside.x2 && p.y2 <= inside.y2)
                        << what << ": picture " << p.x1 << "," << p.y1 << "-" << p.x2 << "," << p.y2;
                    const eng::LayoutRect& t = words->r;
                    EXPECT_GE(t.x1, p.x2 + 3) << what << ": words start " << t.x1 << ", picture ends " << p.x2;
                    EXPECT_TRUE(t.x1 >= inside.x1 && t.y1 >= inside.y1 && t.x2 < inside.x2 && t.y2 < inside.y2)
                        << what << ": words " << t.x1 << "," << t.y1 << "-" << t.x2 << "," << t.y2 << " inside "
                        << inside.x1 << "," << inside.y1 << "-" << inside.x2 << "," << inside.y2;
                    ++checked;
                }
    EXPECT_EQ(checked, 5 * 4 * 5 * 4);
}

// Said in a box with a portrait, a face put low at the left stands beside the portrait, not
// over its lower corner, in every box it is said in and in both languages.
TEST_F(SmallFaces, AFaceBesideAPortraitLeavesThePortraitWhole) {
    int checked = 0;
    for (Where where : {Where::light_top, Where::light_bottom, Where::dark_top, Where::dark_bottom})
        for (bool ja : {false, true})
            for (const char* across : {"left", "leftmid"})
                for (const char* down : {"bottommid", "bottom"}) {
                    SetUp();
                    const bool dark = where == Where::dark_top || where == Where::dark_bottom;
                    global.darkzone = dark ? 1 : 0;
                    if (ja) global.lang = std::string("ja");
                    if (!dark) {
                        eng::world().room_state().views[0].w = 320;
                        eng::world().room_state().views[0].h = 240;
                    }
                    scr_smallface(0, std::string("zunka"), 3, std::string(across), std::string(down), "* Hm.");
                    global.fc = 2;  // Akwen speaks; Zunka adds her aside
                    global.msg[0] = "\\f0* Now they're kind of comforting./";
                    layout_test::Recording rec;
                    auto* box = eng::instance_create<obj_dialoguer>(0, 0);
                    box->side = where == Where::light_top || where == Where::dark_top ? 0 : 1;
                    frames(20);
                    const std::string what = std::string(name_of(where)) + (ja ? " ja, " : ", ") + across + " " + down;
                    const eng::LayoutFrame& f = eng::layout_frame();
                    const eng::LayoutBox *face = nullptr, *portrait = nullptr;
                    for (size_t i = 0; i < f.box_count; ++i) {
                        if (f.boxes[i].kind == "small face") face = &f.boxes[i];
                        if (f.boxes[i].kind == "portrait") portrait = &f.boxes[i];
                    }
                    ASSERT_TRUE(face && portrait) << what;
                    const eng::LayoutRect &a = face->outer, &b = portrait->outer;
                    EXPECT_TRUE(a.x1 >= b.x2 || a.x2 <= b.x1 || a.y1 >= b.y2 || a.y2 <= b.y1)
                        << what << ": the small face " << a.x1 << "," << a.y1 << "-" << a.x2 << "," << a.y2
                        << " lies over the portrait " << b.x1 << "," << b.y1 << "-" << b.x2 << "," << b.y2;
                    const auto problems = eng::layout_problems(f, {0, 0, 640, 480}, eng::LayoutScope::framed);
                    EXPECT_TRUE(problems.empty()) << what << ": " << problems[0];
                    ++checked;
                }
    EXPECT_EQ(checked, 4 * 2 * 2 * 2);
}

// An aside draws its line as it stands, so the typewriter's marks its line was written with
// (pauses, the closing mark, escapes) are not shown among its words.
TEST_F(SmallFaces, AnAsideShowsItsWordsWithoutTheTypewritersMarks) {
    struct Case {
        const char* line;
        const char* shown;
    } cases[] = {
        {"* (Horror films...^1 she's tougher than she looks.)/", "* (Horror films... she's tougher than she looks.)"},
        {"* Good..^1. lunch?", "* Good... lunch?"},
        {"* I'll take credit for this too!/", "* I'll take credit for this too!"},
        {"* 100`% sure./%", "* 100% sure."},
        {"(Mostly Big\nOpinions)", "(Mostly Big\nOpinions)"},
    };
    for (const Case& c : cases) {
        SetUp();
        global.darkzone = 1;
        scr_smallface(0, std::string("zunka"), 0, std::string("right"), std::string("top"), c.line);
        global.msg[0] = "\\f0* Hm./";
        layout_test::Recording rec;
        eng::instance_create<obj_dialoguer>(0, 0);
        frames(20);
        const eng::LayoutFrame& f = eng::layout_frame();
        bool found = false;
        for (size_t i = 0; i < f.text_count; ++i) found = found || f.texts[i].text == c.shown;
        EXPECT_TRUE(found) << c.line;
    }
}

// A box opened with a speaker's portrait lays its words out beside the portrait, which shows
// from its second draw: on no frame do the words stand there beside an empty space, in either
// world and language.
TEST_F(SmallFaces, WordsLaidOutBesideAPortraitShowOnlyWithIt) {
    for (bool dark : {true, false})
        for (bool ja : {false, true}) {
            SetUp();
            global.darkzone = dark ? 1 : 0;
            if (ja) global.lang = std::string("ja");
            if (!dark) {
                eng::world().room_state().views[0].w = 320;
                eng::world().room_state().views[0].h = 240;
            }
            global.fc = 1;  // Zunka whispers
            global.msg[0] = "* (Psst... Vrell. Think of something. Anything!)/";
            layout_test::Recording rec;
            eng::instance_create<obj_dialoguer>(0, 0);
            int with_words = 0;
            for (int n = 0; n < 12; ++n) {
                frames(1);
                const eng::LayoutFrame& f = eng::layout_frame();
                bool portrait = false;
                for (size_t i = 0; i < f.box_count; ++i) portrait |= f.boxes[i].kind == "portrait";
                if (f.text_count == 0) continue;
                ++with_words;
                EXPECT_TRUE(portrait) << (dark ? "dark" : "light") << (ja ? " ja" : "") << ", frame " << n
                                      << ": words at " << f.texts[0].r.x1 << " with no portrait";
            }
            EXPECT_GT(with_words, 6) << "the words are typed";
        }
}
