// The layout record and its check: texts and boxes drawn in a frame land in the record with
// the rectangles they cover on screen, and the check names texts that leave the view, cross
// their box's frame or overlap other text.
#include "engine/render/layout.h"

#include <gtest/gtest.h>

#include "../core/alloc_counter.h"
#include "engine/render/font.h"
#include "engine/harness/options.h"
#include "engine/harness/script.h"
#include "engine/harness/sheet.h"
#include "engine/base/paths.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"

namespace {

const eng::LayoutRect view{0, 0, 640, 480};

class LayoutRecord : public testing::Test {
protected:
    void SetUp() override {
        eng::render_reset();
        eng::set_data_dir(std::string(eng::source_dir()) + "/data");
        eng::font_catalog_load(eng::data_dir());
        eng::layout_record_enable(true);
        eng::layout_frame_begin(1);
    }
    void TearDown() override {
        eng::layout_record_enable(false);
        eng::render_reset();
    }
    // A box with room for one line of `fnt_main` text, and that text at `x`.
    void box_and_text(double x, const std::string& text) {
        eng::layout_note_box("panel", 100, 100, 199, 139, 3);
        eng::draw_set_font(eng::font_find("fnt_main"));
        eng::draw_text(x, 110, text);
    }
    std::vector<std::string> problems() { return eng::layout_problems(eng::layout_frame(), view); }
};

TEST_F(LayoutRecord, TextInsideItsBoxPasses) {
    box_and_text(106, "Pencil");
    ASSERT_EQ(eng::layout_frame().text_count, 1u);
    const eng::LayoutText& t = eng::layout_frame().texts[0];
    EXPECT_EQ(t.text, "Pencil");
    EXPECT_EQ(t.font, "fnt_main");
    // The ink, not the cell: it starts at or right of the pen and within the line.
    EXPECT_GE(t.r.x1, 106);
    EXPECT_LT(t.r.x2, 106 + 6 * 8);
    EXPECT_GE(t.r.y1, 110);
    EXPECT_LE(t.r.y2, 110 + 18);
    EXPECT_TRUE(problems().empty());
}

TEST_F(LayoutRecord, TextPushedPastItsBoxFails) {
    // Twenty letters from x 106 run past the box's inner edge at 197.
    box_and_text(106, "ABCDEFGHIJKLMNOPQRST");
    auto p = problems();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("crosses the frame of panel"), std::string::npos) << p[0];
}

TEST_F(LayoutRecord, TextStartingOnTheFrameFails) {
    box_and_text(98, "Pen");
    EXPECT_EQ(problems().size(), 1u);
}

TEST_F(LayoutRecord, TextOutsideEveryBoxOnlyKeepsToTheView) {
    eng::layout_note_box("panel", 100, 100, 199, 139, 3);
    eng::draw_set_font(eng::font_find("fnt_main"));
    eng::draw_text(300, 300, "free text");
    EXPECT_TRUE(problems().empty());
    eng::draw_text(600, 300, "past the edge");
    auto p = problems();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("leaves the view"), std::string::npos) << p[0];
}

TEST_F(LayoutRecord, OverlappingTextsFailButShadowsDoNot) {
    eng::draw_set_font(eng::font_find("fnt_main"));
    eng::draw_text(10, 10, "HP 20/20");
    eng::draw_text(11, 11, "HP 20/20");  // its shadow
    EXPECT_TRUE(problems().empty());
    eng::draw_text(30, 14, "LV 1");  // lines 4 px apart
    auto p = problems();
    ASSERT_FALSE(p.empty());
    EXPECT_NE(p[0].find("overlaps"), std::string::npos) << p[0];
}

TEST_F(LayoutRecord, TextsSideBySideNeedAGap) {
    eng::draw_set_font(eng::font_find("fnt_main"));
    eng::draw_text(10, 10, "AT 10");
    double end = eng::layout_frame().texts[0].r.x2;
    eng::draw_text(end + 1, 10, "EXP: 99");
    auto p = problems();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("runs into"), std::string::npos) << p[0];
    eng::layout_frame_begin(2);
    eng::draw_text(10, 10, "AT 10");
    eng::draw_text(end + 6, 10, "EXP: 99");
    eng::draw_text(10, 30, "next line");  // under it, no gap needed
    EXPECT_TRUE(problems().empty());
}

TEST_F(LayoutRecord, ALineSqueezedBetweenTwoLinesOfAListFails) {
    // A hint drawn at y 440 under a list with a 26-pixel pitch: its ink touches the entry
    // above without overlapping it.
    eng::draw_set_font(eng::font_find("fnt_main"));
    eng::draw_text(60, 430, "Old foes");
    eng::draw_text(60, 456, "Known Quantity");
    EXPECT_TRUE(problems().empty());
    eng::draw_text(60, 440, "L: back    Left/Right: pick the room");
    auto p = problems();
    ASSERT_FALSE(p.empty());
    EXPECT_NE(p[0].find("touches"), std::string::npos) << p[0];
    // Well clear of the list's lines, it passes.
    eng::layout_frame_begin(2);
    eng::draw_text(60, 430, "Old foes");
    eng::draw_text(60, 456, "Known Quantity");
    eng::draw_text(60, 10, "L: back    Left/Right: pick the room");
    EXPECT_TRUE(problems().empty());
}

TEST_F(LayoutRecord, ATextOnAPanelDrawnOverABoxIsNotThatBoxs) {
    eng::draw_set_font(eng::font_find("fnt_main"));
    // A list panel filled over the bottom box's top edge, its row on the panel.
    eng::layout_note_box("dark box", 24, 312, 616, 478, 8);
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(30, 150, 610, 330, false);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text(60, 305, "Duvudu Rematch");
    EXPECT_TRUE(problems().empty());
    // Without the panel the same row stands on the box's frame.
    eng::layout_frame_begin(2);
    eng::layout_note_box("dark box", 24, 312, 616, 478, 8);
    eng::draw_text(60, 305, "Duvudu Rematch");
    EXPECT_EQ(problems().size(), 1u);
    // A box drawn over a text laid on the room is an overlay, not the text's frame.
    eng::layout_frame_begin(3);
    eng::draw_text(60, 305, "Duvudu Rematch");
    eng::layout_note_box("dark box", 24, 312, 616, 478, 8);
    EXPECT_TRUE(problems().empty());
}

// A light box is a white rectangle with a black one filled inside it: its own fills neither
// hide it nor make a panel over it, so a fourth line on its bottom frame fails. A panel filled
// over the whole box afterwards still hides it.
TEST_F(LayoutRecord, ABoxDrawnAsFilledRectanglesIsStillChecked) {
    eng::draw_set_font(eng::font_find("fnt_main"));
    auto light_box = [] {
        eng::layout_note_box("dialogue box", 16, 160, 304, 235, 3);
        eng::draw_set_colour(eng::c_white);
        eng::draw_rectangle(16, 160, 304, 235, false);
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(19, 163, 301, 232, false);
        eng::draw_set_colour(eng::c_white);
    };
    light_box();
    eng::draw_text(30, 170, "* a line");
    EXPECT_TRUE(problems().empty());
    eng::draw_text(30, 226, "it away.)");  // on the bottom frame
    auto p = problems();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("crosses the frame of dialogue box"), std::string::npos) << p[0];
    eng::layout_frame_begin(2);
    light_box();
    eng::draw_text(30, 226, "it away.)");
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(0, 100, 400, 300, false);  // a panel over it all
    EXPECT_TRUE(problems().empty());
}

// A number fading as it rises (a heal number) still counts over a frame while it can be read;
// its last trace, at a tenth of its strength, is not read at all.
TEST_F(LayoutRecord, AFadingTextCountsUntilItIsOnlyATrace) {
    for (double alpha : {1.0, 0.5, 0.2, 0.1, 0.05}) {
        eng::layout_frame_begin(long(alpha * 100));
        eng::layout_note_box("panel", 100, 100, 199, 139, 3);
        eng::draw_set_font(eng::font_find("fnt_main"));
        eng::draw_set_alpha(alpha);
        eng::draw_text(150, 130, "+80");  // across the bottom frame
        eng::draw_set_alpha(1);
        EXPECT_EQ(problems().size(), alpha > 0.125 ? 1u : 0u) << alpha;
    }
}

// A cursor at rest over a label hides it; one sliding past (a new place every frame) does not
// count until it stops, and one beside the label is fine.
TEST_F(LayoutRecord, ACursorAtRestOverWordsFails) {
    eng::draw_set_font(eng::font_find("fnt_main"));
    auto frame = [](long n, double cursor_x) {
        eng::layout_frame_begin(n);
        eng::layout_note_box("panel", 100, 100, 299, 139, 3);
        eng::draw_text(130, 110, "Peace sign");
        eng::layout_note_cursor(cursor_x, 112, cursor_x + 15, 127);
    };
    for (long n = 1; n <= 4; ++n) {
        frame(n, 100 + 10 * double(n));  // sliding in
        EXPECT_TRUE(problems().empty()) << n;
    }
    frame(5, 140);
    frame(6, 140);  // stopped on the words
    auto p = problems();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("lies under the cursor"), std::string::npos) << p[0];
    frame(7, 110);
    frame(8, 110);  // at rest beside them
    EXPECT_TRUE(problems().empty());
}

TEST_F(LayoutRecord, OneCharacterDrawsOfAGroupMakeOneTextALine) {
    eng::draw_set_font(eng::font_find("fnt_main"));
    eng::layout_group_begin("* Hi&* There");
    eng::draw_text(10, 10, "H");
    eng::draw_text(11, 11, "H");  // a shadow of the same line
    eng::draw_text(18, 10, "i");
    eng::draw_text(10, 28, "T");
    eng::layout_group_end();
    eng::draw_text(10, 60, "after");
    const eng::LayoutFrame& f = eng::layout_frame();
    ASSERT_EQ(f.text_count, 3u);
    EXPECT_EQ(f.texts[0].text, "* Hi&* There");
    EXPECT_EQ(f.texts[0].group, f.texts[1].group);
    EXPECT_LT(f.texts[0].r.y2, f.texts[1].r.y1 + 1);
    EXPECT_GT(f.texts[0].r.x2, 18);
    EXPECT_EQ(f.texts[2].group, -1);
    EXPECT_TRUE(problems().empty());
}

TEST_F(LayoutRecord, RectanglesAreInScreenPixelsThroughTheView) {
    // A 320 × 240 view shown at twice the size.
    eng::set_view_transform(0, 0, 320, 240, 0, 0, 640, 480);
    eng::layout_note_box("dialogue box", 16, 160, 304, 235, 3);
    const eng::LayoutBox& b = eng::layout_frame().boxes[0];
    EXPECT_DOUBLE_EQ(b.outer.x1, 32);
    EXPECT_DOUBLE_EQ(b.outer.x2, 610);
    EXPECT_DOUBLE_EQ(b.outer.y2, 472);
    EXPECT_DOUBLE_EQ(b.inner.x1, 38);
    EXPECT_DOUBLE_EQ(b.inner.y2, 466);
}

TEST_F(LayoutRecord, InvisibleAndOffScreenTextIsNotChecked) {
    eng::draw_set_font(eng::font_find("fnt_main"));
    eng::draw_text_colour(620, 10, "faded out", eng::c_white, eng::c_white, 0);
    int s = eng::surface_create(64, 64);
    ASSERT_TRUE(eng::surface_set_target(s));
    eng::draw_text(40, 0, "on a surface");
    eng::surface_reset_target();
    ASSERT_EQ(eng::layout_frame().text_count, 1u);
    EXPECT_FALSE(eng::layout_frame().texts[0].on_screen);
    EXPECT_TRUE(problems().empty());
}

TEST_F(LayoutRecord, TextHiddenUnderAnOpaqueFillIsNotChecked) {
    eng::draw_set_font(eng::font_find("fnt_main"));
    eng::draw_text(10, 10, "behind the panel");
    eng::draw_text(14, 12, "in front of it");
    EXPECT_FALSE(problems().empty());
    // A see-through fill hides nothing; an opaque one hides what lies wholly under it.
    eng::draw_set_alpha(0.5);
    eng::draw_rectangle(0, 0, 300, 40, false);
    EXPECT_FALSE(problems().empty());
    eng::draw_set_alpha(1);
    eng::draw_rectangle(0, 0, 300, 40, false);
    eng::draw_text(10, 60, "on the panel");
    EXPECT_TRUE(problems().empty());
    EXPECT_TRUE(eng::layout_frame().texts[0].covered);
    EXPECT_FALSE(eng::layout_frame().texts[2].covered);
}

TEST_F(LayoutRecord, ANewFrameForgetsTheLastAndOffRecordsNothing) {
    box_and_text(106, "Pencil");
    eng::layout_frame_begin(2);
    EXPECT_EQ(eng::layout_frame().text_count, 0u);
    EXPECT_EQ(eng::layout_frame().box_count, 0u);
    eng::layout_record_enable(false);
    box_and_text(106, "Pencil");
    EXPECT_EQ(eng::layout_frame().text_count, 0u);
    EXPECT_EQ(eng::layout_frame().box_count, 0u);
}

TEST_F(LayoutRecord, SteadyFramesRecordWithoutAllocatingAndOffCostsNothing) {
    eng::draw_set_font(eng::font_find("fnt_main"));
    auto one_frame = [](long n) {
        eng::layout_frame_begin(n);
        eng::layout_note_box("panel", 100, 100, 199, 139, 3);
        eng::layout_group_begin("* a message that is long enough not to fit a short string");
        for (int k = 0; k < 20; ++k) eng::draw_text(10 + 8 * k, 10, "W");
        eng::layout_group_end();
        eng::draw_text(106, 110, "a label longer than a short string's own room");
    };
    one_frame(1);  // the buffers grow once
    alloc_counter::start();
    for (long n = 2; n < 10; ++n) one_frame(n);
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_EQ(eng::layout_frame().text_count, 2u);
    eng::layout_record_enable(false);
    alloc_counter::start();
    one_frame(10);
    EXPECT_EQ(alloc_counter::stop(), 0);
}

TEST_F(LayoutRecord, JsonKeepsEveryRecord) {
    box_and_text(106, "ABCDEFGHIJKLMNOPQRST");
    eng::LayoutFrame back;
    std::string err;
    ASSERT_TRUE(eng::layout_from_json(eng::layout_json(eng::layout_frame()), back, err)) << err;
    ASSERT_EQ(back.text_count, 1u);
    ASSERT_EQ(back.box_count, 1u);
    EXPECT_EQ(back.texts[0].text, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(back.boxes[0].kind, "panel");
    EXPECT_DOUBLE_EQ(back.texts[0].r.x2, eng::layout_frame().texts[0].r.x2);
    EXPECT_EQ(eng::layout_problems(back, view), problems());
    EXPECT_FALSE(eng::layout_from_json("[1, 2]", back, err));
}

// Frames built by hand: a bottom dark box (inner 32..609 × 320..471) and the lines of a message.
struct HandFrame {
    eng::LayoutFrame f;
    void box(const eng::LayoutRect& outer, double inset) {
        eng::LayoutBox b;
        b.outer = outer;
        b.inner = {outer.x1 + inset, outer.y1 + inset, outer.x2 - inset, outer.y2 - inset};
        b.kind = "dark box";
        b.seq = f.next_seq++;
        f.boxes.push_back(b);
        f.box_count = f.boxes.size();
    }
    void line(const eng::LayoutRect& r, int group = 0) {
        eng::LayoutText t;
        t.r = r;
        t.text = "* message";
        t.group = group;
        t.seq = f.next_seq++;
        f.texts.push_back(t);
        f.text_count = f.texts.size();
    }
    std::vector<std::string> problems() const { return eng::layout_problems(f, view); }
};

TEST(LayoutCheckEdges, InkReachingTheInnerEdgeStandsOnTheFrame) {
    const eng::LayoutRect bottom_box{24, 312, 617, 479};
    struct Case {
        eng::LayoutRect ink;
        bool fits;
        const char* what;
    } cases[] = {
        {{60, 340, 400, 362}, true, "a first line"},
        {{60, 448, 400, 470}, true, "ink a row short of the bottom edge"},
        {{60, 449, 400, 471}, false, "a fourth line without descenders, ending on the bottom edge"},
        {{60, 340, 608, 362}, true, "ink a column short of the right edge"},
        {{60, 340, 609, 362}, false, "ink ending on the right edge"},
        {{32, 340, 300, 362}, true, "ink starting on the left edge"},
        {{60, 456, 300, 476}, false, "a line through the bottom band"},
    };
    for (const Case& c : cases) {
        HandFrame h;
        h.box(bottom_box, 8);
        h.line(c.ink, -1);
        auto p = h.problems();
        EXPECT_EQ(p.empty(), c.fits) << c.what << (p.empty() ? "" : ": " + p[0]);
        if (!c.fits && !p.empty()) {
            EXPECT_NE(p[0].find("crosses the frame"), std::string::npos) << p[0];
        }
    }
}

TEST(LayoutCheckEdges, AMessageLineDrawnWhollyOffItsBoxIsNamed) {
    // Five lines 40 pixels apart from the top box's first text row, in a box that holds three: the
    // last two are drawn over the room below it, touching no box at all.
    HandFrame h;
    h.box({24, 2, 617, 169}, 8);
    for (int k = 0; k < 5; ++k) h.line({60, 30.0 + 40 * k, 500, 50.0 + 40 * k});
    auto p = h.problems();
    int outside = 0;
    for (const auto& s : p) outside += s.find("lies outside it") != std::string::npos;
    EXPECT_EQ(outside, 1) << testing::PrintToString(p);  // the fifth; the fourth crosses the frame
    int crossing = 0;
    for (const auto& s : p) crossing += s.find("crosses the frame") != std::string::npos;
    EXPECT_EQ(crossing, 1) << testing::PrintToString(p);
    // Three lines keep to it; a message with no box of its own (a balloonless line) is free.
    HandFrame ok;
    ok.box({24, 2, 617, 169}, 8);
    for (int k = 0; k < 3; ++k) ok.line({60, 30.0 + 36 * k, 500, 50.0 + 36 * k});
    ok.line({60, 300, 400, 320}, 1);
    ok.line({60, 336, 400, 356}, 1);
    EXPECT_TRUE(ok.problems().empty()) << testing::PrintToString(ok.problems());
}

TEST(LayoutCheckEdges, AMessageUnderASmallFaceIsNamedWhicheverIsDrawnFirst) {
    // The Queen's lines in a bottom box, her aside's face set in beside their ends.
    const eng::LayoutRect line2{206, 380, 409, 399}, line3{206, 416, 393, 439};
    struct Case {
        double face_x;
        bool face_first, fits;
    } cases[] = {
        {378, false, false},  // over the end of "Children With"
        {378, true, false},
        {414, false, true},   // just clear of it
        {414, true, true},
    };
    for (const Case& c : cases) {
        eng::LayoutFrame f;
        auto picture = [&] {
            eng::LayoutBox b;
            b.outer = b.inner = {c.face_x, 370, c.face_x + 80, 450};
            b.kind = "small face";
            b.picture = true;
            b.seq = f.next_seq++;
            f.boxes.push_back(b);
        };
        eng::LayoutBox box;
        box.outer = {24, 312, 617, 479};
        box.inner = {32, 320, 609, 471};
        box.kind = "dark box";
        box.seq = f.next_seq++;
        f.boxes.push_back(box);
        if (c.face_first) picture();
        for (const auto& r : {line2, line3}) {
            eng::LayoutText t;
            t.r = r;
            t.text = "* Teenagers...";
            t.group = 0;
            t.seq = f.next_seq++;
            f.texts.push_back(t);
        }
        if (!c.face_first) picture();
        f.text_count = f.texts.size();
        f.box_count = f.boxes.size();
        auto p = eng::layout_problems(f, view, eng::LayoutScope::framed);
        EXPECT_EQ(p.empty(), c.fits) << c.face_x << (p.empty() ? "" : ": " + p[0]);
        if (!p.empty()) {
            EXPECT_NE(p[0].find("lies under the small face"), std::string::npos) << p[0];
        }
    }
}

TEST(LayoutCheckEdges, ASmallFaceOverTheBoxsPortraitIsNamed) {
    // The portrait of a bottom box, and an aside's face put low at the left or beside it.
    struct Case {
        double face_x, face_y;
        bool fits;
    } cases[] = {
        {88, 408, false},   // over the portrait's lower right corner
        {40, 380, false},   // over the whole of it
        {145, 408, true},   // beside it
        {88, 460, true},    // below it
    };
    for (const Case& c : cases) {
        eng::LayoutFrame f;
        auto picture = [&](const char* kind, eng::LayoutRect r) {
            eng::LayoutBox b;
            b.outer = b.inner = r;
            b.kind = kind;
            b.picture = true;
            b.seq = f.next_seq++;
            f.boxes.push_back(b);
        };
        picture("portrait", {59, 350, 138, 429});
        picture("small face", {c.face_x, c.face_y, c.face_x + 79, c.face_y + 62});
        f.box_count = f.boxes.size();
        auto p = eng::layout_problems(f, view, eng::LayoutScope::framed);
        EXPECT_EQ(p.empty(), c.fits) << c.face_x << "," << c.face_y << (p.empty() ? "" : ": " + p[0]);
        if (!p.empty()) {
            EXPECT_NE(p[0].find("small face"), std::string::npos) << p[0];
            EXPECT_NE(p[0].find("covers the portrait"), std::string::npos) << p[0];
        }
    }
}

TEST(ContactSheetTest, TilesEveryShotUnderItsFrameNumber) {
    eng::Image a, b;
    a.w = b.w = 640;
    a.h = b.h = 480;
    a.px.assign(640 * 480, 0xFFFF0000u);
    b.px.assign(640 * 480, 0xFF0000FFu);
    eng::ContactSheet s;
    s.add(a, 12, "/tmp/one.png");
    s.add(b, 40, "two.png");
    eng::Image sheet = s.compose();
    // Two half-size tiles side by side, each under an 18-pixel label strip.
    EXPECT_EQ(sheet.w, 2 * (320 + 2) + 2);
    EXPECT_EQ(sheet.h, 240 + 18 + 2 + 2);
    EXPECT_EQ(sheet.at(2 + 100, 2 + 18 + 100), 0xFFFF0000u);
    EXPECT_EQ(sheet.at(2 + 322 + 100, 2 + 18 + 100), 0xFF0000FFu);
    // The label is drawn: some white in the first strip.
    bool white = false;
    for (int x = 2; x < 322; ++x)
        for (int y = 2; y < 20; ++y) white |= sheet.at(x, y) == 0xFFFFFFFFu;
    EXPECT_TRUE(white);
    EXPECT_TRUE(eng::ContactSheet().compose().px.empty());
}

TEST(LayoutOptions, ScriptsWriteALayoutMidRun) {
    std::vector<eng::ScriptEvent> ev;
    std::string err;
    ASSERT_TRUE(eng::parse_script("5 layout menu.json\n", ev, err)) << err;
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].command, "layout");
    EXPECT_EQ(ev[0].args, std::vector<std::string>{"menu.json"});
    EXPECT_FALSE(eng::parse_script("5 layout\n", ev, err));
}

TEST(LayoutOptions, LayoutAndSheetTakeAFile) {
    eng::Options o;
    std::string err;
    EXPECT_EQ(eng::parse_options({"--layout", "l.json", "--sheet", "s.png"}, o, err), 0) << err;
    EXPECT_EQ(o.layout, "l.json");
    EXPECT_EQ(o.sheet, "s.png");
    EXPECT_EQ(eng::parse_options({"--sheet"}, o, err), 2);
    EXPECT_NE(eng::usage_text("velmorise").find("--layout FILE"), std::string::npos);
}

}  // namespace
