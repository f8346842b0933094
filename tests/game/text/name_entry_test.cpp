// The character grids of the name-entry screen and the cells they put under the cursor.
#include <gtest/gtest.h>

#include "engine/base/value.h"
#include "engine/core/world.h"
#include "game/text/jp_text.h"
#include "text_fixture.h"

// One X(type, name, starting value) entry per field. The three grids are untyped engine values
// because they are indexed by column and row through a path, as cell, cx and cy do.
#define OBJ_TEXTTEST_NAMER_FIELDS(X)  \
    X(double, LANGSUBTYPE, 0)         \
    X(eng::Value, NAME, {})           \
    X(eng::Value, NAMEX, {})          \
    X(eng::Value, NAMEY, {})          \
    X(double, XMAX, 0)                \
    X(double, YMAX, 0)                \
    X(double, CURX, 0)                \
    X(double, CURY, 0)                \
    X(double, HEARTX, 0)              \
    X(double, HEARTY, 0)              \
    X(double, PLAYERNAMEY, 0)

// Stands in for the naming screen: just the fields the grid builder reads and writes.
class obj_texttest_namer : public eng::Instance {
    VEL_OBJECT(obj_texttest_namer, eng::Instance)
public:
    VEL_FIELDS(obj_texttest_namer, OBJ_TEXTTEST_NAMER_FIELDS)
    void draw() override {}
    // Column first, then row, both from zero: with ten letters to a row in table 0, cell(9, 1) is
    // letter 1 * 10 + 9 = 19 counting from zero, which is T.
    std::string cell(int i, int j) const { return field(at("NAME", i, j)).str(); }
    double cx(int i, int j) const { return field(at("NAMEX", i, j)).num(); }
    double cy(int i, int j) const { return field(at("NAMEY", i, j)).num(); }
    // Spells the path that field() resolves, so column 9 of row 1 in NAME becomes NAME[9][1].
    static std::string at(const char* f, int i, int j) {
        return std::string(f) + "[" + std::to_string(i) + "][" + std::to_string(j) + "]";
    }
};
VEL_REGISTER(obj_texttest_namer) {}

namespace {

using NameEntry = TextWorld;

TEST_F(NameEntry, EachTableHasItsSizeOriginAndStartingCell) {
    struct Case {
        double sub;
        // xmax and ymax are last indices, not counts: 9 and 2 mean ten columns and three rows.
        double xmax, ymax, curx, cury;
        const char* under_cursor;
        double heart_y, name_y;
    } cases[] = {
        {0, 9, 2, 0, 0, "A", 70, 40},
        {1, 16, 7, 2, 6, "(1)ひらがな", 178, 60},
        {2, 16, 7, 8, 6, "(2)カタカナ", 178, 60},
        {3, 8, 7, 7, 6, "(3)アルファベット", 178, 60},
    };
    for (const Case& c : cases) {
        auto* n = eng::instance_create<obj_texttest_namer>(0, 0);
        // The setup picks its table from LANGSUBTYPE, so the field must be assigned before the
        // call.
        n->LANGSUBTYPE = c.sub;
        scr_trel_name_input_setup(*n);
        EXPECT_EQ(n->XMAX, c.xmax) << c.sub;
        EXPECT_EQ(n->YMAX, c.ymax) << c.sub;
        EXPECT_EQ(n->CURX, c.curx) << c.sub;
        EXPECT_EQ(n->CURY, c.cury) << c.sub;
        // Ties the starting position to the cell's content, so moving a label without moving the
        // cursor's start fails here.
        EXPECT_EQ(n->cell(int(c.curx), int(c.cury)), c.under_cursor) << c.sub;
        EXPECT_EQ(n->HEARTY, c.heart_y) << c.sub;
        EXPECT_EQ(n->PLAYERNAMEY, c.name_y) << c.sub;
    }
}

TEST_F(NameEntry, CellsLabelsAndPointers) {
    auto* n = eng::instance_create<obj_texttest_namer>(0, 0);
    n->LANGSUBTYPE = 0;
    scr_trel_name_input_setup(*n);
    EXPECT_EQ(n->cell(9, 1), "T");
    EXPECT_EQ(n->cell(6, 2), "(B)BACK");
    EXPECT_EQ(n->cell(7, 2), "<");
    EXPECT_EQ(n->cell(8, 2), "(E)END");
    EXPECT_EQ(n->cx(6, 2), 68 + 6 * 20);  // table 0's labels stay on the grid
    EXPECT_EQ(n->cy(6, 2), 70 + 2 * 20);

    n->LANGSUBTYPE = 1;
    scr_trel_name_input_setup(*n);
    EXPECT_EQ(n->cell(0, 0), "あ");
    EXPECT_EQ(n->cell(12, 0), "ぁ");
    // The blank is the full-width space U+3000; an ASCII space would not compare equal.
    EXPECT_EQ(n->cell(7, 1), "　");  // blank between や and ゆ
    EXPECT_EQ(n->cell(9, 3), "ー");
    EXPECT_EQ(n->cell(16, 5), "ぽ");
    EXPECT_EQ(n->cell(1, 6), ">");
    EXPECT_EQ(n->cell(3, 6), "<");
    EXPECT_EQ(n->cell(4, 7), "(B)さくじょ");
    EXPECT_EQ(n->cell(12, 7), "(E)けってい");
    EXPECT_EQ(n->cx(3, 0), 28 + 3 * 16);
    EXPECT_EQ(n->cy(0, 5), 80 + 5 * 15);
    // Labels of the kana tables are drawn at their own places.
    EXPECT_EQ(n->cx(14, 6), 28 + 184);
    // On the grid this label would sit at 28 + 14 * 16 = 252 and 80 + 6 * 15 = 170. Its own place
    // is 212, 178, and 178 is also the HEARTY expected when the cursor starts on row 6.
    EXPECT_EQ(n->cy(14, 6), 80 + 98);
    EXPECT_EQ(n->cx(12, 7), 28 + 148);
    EXPECT_EQ(n->cy(12, 7), 80 + 121);

    n->LANGSUBTYPE = 2;
    scr_trel_name_input_setup(*n);
    EXPECT_EQ(n->cell(0, 0), "ア");
    EXPECT_EQ(n->cell(12, 0), "ァ");
    EXPECT_EQ(n->cell(6, 4), "ャ");
    EXPECT_EQ(n->cell(9, 3), "ー");  // the long-vowel mark is the same
    EXPECT_EQ(n->cell(14, 6), "(3)アルファベット");
}

TEST_F(NameEntry, SwitchingTablesPutsTheCursorOnTheNewTablesLabel) {
    auto* n = eng::instance_create<obj_texttest_namer>(0, 0);
    // Table 3 is narrower than table 1 (XMAX 8 against 16) and one instance serves all three
    // rounds, so the return to table 1 shows that the cursor and limits are set afresh.
    for (double sub : {1.0, 3.0, 1.0}) {
        n->LANGSUBTYPE = sub;
        scr_trel_name_input_setup(*n);
        const std::string want = sub == 1 ? "(1)ひらがな" : "(3)アルファベット";
        EXPECT_EQ(n->cell(int(n->CURX), int(n->CURY)), want) << sub;
    }
    EXPECT_EQ(n->XMAX, 16);
}

}  // namespace
