/*
 * Normalises Japanese text and builds the name-entry grid. The two converters decode UTF-8 to code
 * points, map each one by range, and encode the result again. The grid setup picks a layout by
 * LANGSUBTYPE, writes every cell into the instance's indexed fields, lays the longer labels over
 * their marker cells, and last places the cursor and heart from the finished cells.
 */
#include "game/text/jp_text.h"

#include <vector>

#include "engine/render/draw_basic.h"
#include "game/text/utf8.h"

std::string string_to_hiragana(const std::string& text) {
    // One entry for each code point from U+FF61 to U+FF9F, in that order, so an entry added or
    // dropped shifts all that follow. The last two are the voicing marks.
    static const std::u32string half =
        U"。「」、・を"
        U"ぁぃぅぇぉ"
        U"ャュョッ"
        U"ー"
        U"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ"
        U"ん"
        U"\u309B\u309C";
    // plain and voiced run in parallel, as do hrow and semi: the index found in one picks the
    // replacement from the other.
    static const std::u32string plain = U"かきくけこさしすせそたちつてとはひふへほ";
    static const std::u32string voiced = U"がぎぐげござじずぜぞだぢづでどばびぶべぼ";
    static const std::u32string hrow = U"はひふへほ";
    static const std::u32string semi = U"ぱぴぷぺぽ";
    std::u32string out;
    for (char32_t c : txt::to_u32(text)) {
        // Full-width katakana lie 96 above their hiragana, so U+30A2 becomes U+3042. The long
        // vowel mark is outside the range and passes unchanged.
        if (c >= 0x30A1 && c <= 0x30F6) {
            out += char32_t(c - 96);
            continue;
        }
        if (c >= 0xFF61 && c <= 0xFF9F) {
            const char32_t h = half[size_t(c - 0xFF60 - 1)];
            // Half-width text writes voicing as a separate character, so the mark is merged into
            // the kana already written: half-width ka plus the mark gives か, then が. A mark with
            // no fitting kana before it is kept as its own character.
            if (h == 0x309B && !out.empty()) {
                size_t k = plain.find(out.back());
                if (k != std::u32string::npos) {
                    out.back() = voiced[k];
                    continue;
                }
            } else if (h == 0x309C && !out.empty()) {
                size_t k = hrow.find(out.back());
                if (k != std::u32string::npos) {
                    out.back() = semi[k];
                    continue;
                }
            }
            out += h;
            continue;
        }
        out += c;
    }
    return txt::to_utf8(out);
}

std::string string_to_ascii_from_full_width(const std::string& text) {
    std::u32string out;
    for (char32_t c : txt::to_u32(text)) {
        // The full-width forms mirror ASCII 0x21 to 0x7E at a fixed distance, so U+FF21 becomes
        // 0x41, the letter A. The wide space is not among them and gets its own case.
        if (c >= 0xFF01 && c <= 0xFF5E)
            out += char32_t(c - 0xFEE0);
        else if (c == 0x3000)
            out += U' ';
        else
            out += c;
    }
    return txt::to_utf8(out);
}

namespace {
struct Label {
    int col, row;
    std::u32string text;
    double dx, dy;  // drawn position relative to the origin (tables 1-3)
};

// Every row is 17 cells wide, because XMAX is taken from the first row alone. In the last two rows
// 1, 2, 3, B and E sit exactly in the columns where the labels are put.
std::vector<std::u32string> kana_rows(bool katakana) {
    std::vector<std::u32string> r = {
        U"あいうえお　まみむめも　ぁぃぅぇぉ",
        U"かきくけこ　や　ゆ　よ　がぎぐげご",
        U"さしすせそ　らりるれろ　ざじずぜぞ",
        U"たちつてと　わをんー　　だぢづでど",
        U"なにぬねの　ゃゅょっゎ　ばびぶべぼ",
        U"はひふへほ　　　　　　　ぱぴぷぺぽ",
        U">>1<<　>>2<<　>>3<<",
        U">>>>B<<<>>>>E<<<<",
    };
    if (katakana)
        for (size_t j = 0; j < 6; ++j)
            for (char32_t& c : r[j])
                if (c >= 0x3041 && c <= 0x3096) c += 96;
    return r;
}
}  // namespace

void scr_trel_name_input_setup(eng::Instance& self) {
    const int sub = int(self.field("LANGSUBTYPE").num());
    double ox, oy, sx, sy, namey;
    int curx, cury;
    std::vector<std::u32string> rows;
    std::vector<Label> labels;
    const std::u32string hira = U"(1)ひらがな", kata = U"(2)カタカナ", alpha = U"(3)アルファベット",
                         erase = U"(B)さくじょ", done = U"(E)けってい";
    if (sub == 0) {
        ox = 68, oy = 70, sx = 20, sy = 20, namey = 40, curx = 0, cury = 0;
        rows = {U"ABCDEFGHIJ", U"KLMNOPQRST", U"UVWXYZ_<_<"};
        labels = {{6, 2, U"(B)BACK", -1, -1}, {8, 2, U"(E)END", -1, -1}};
    } else if (sub == 1 || sub == 2) {
        ox = 28, oy = 80, sx = 16, sy = 15, namey = 60;
        // The cursor starts on the label of the script now shown: column 2 for hiragana, 8 for
        // katakana, 7 in the alphabet layout.
        curx = sub == 1 ? 2 : 8, cury = 6;
        rows = kana_rows(sub == 2);
        labels = {{2, 6, hira, 12, 98},
                  {8, 6, kata, 104, 98},
                  {14, 6, alpha, 184, 98},
                  {4, 7, erase, 56, 121},
                  {12, 7, done, 148, 121}};
    } else {
        ox = 28, oy = 80, sx = 32, sy = 15, namey = 60, curx = 7, cury = 6;
        rows = {U"ABCDEFGHI",          U"JKLMNOPQR",          U"STUVWXYZ　", U"　　　　　　　　　",
                U"　　　　　　　　　", U"　　　　　　　　　", U">1<>2<>3<",  U">>B<>>E<<"};
        labels = {{1, 6, hira, 12, 98},
                  {4, 6, kata, 104, 98},
                  {7, 6, alpha, 184, 98},
                  {2, 7, erase, 56, 121},
                  {6, 7, done, 148, 121}};
    }
    auto set = [&](const char* f, int i, int j, const eng::Value& v) {
        self.set_var(std::string(f) + "[" + std::to_string(i) + "][" + std::to_string(j) + "]",
                       v);
    };
    // Last indices, not counts: 17 by 8 cells give 16 and 7. Cells left from a wider layout are
    // not cleared, so readers must stay within these limits.
    self.set_var("YMAX", double(rows.size()) - 1);
    self.set_var("XMAX", double(rows[0].size()) - 1);
    self.set_var("PLAYERNAMEY", namey);
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            set("NAME", int(i), int(j), txt::to_utf8(rows[j][i]));
            set("NAMEX", int(i), int(j), ox + double(i) * sx);
            set("NAMEY", int(i), int(j), oy + double(j) * sy);
        }
    for (const Label& l : labels) {
        set("NAME", l.col, l.row, txt::to_utf8(l.text));
        // A negative offset keeps the label at its cell's grid position.
        if (l.dx >= 0) {
            set("NAMEX", l.col, l.row, ox + l.dx);
            set("NAMEY", l.col, l.row, oy + l.dy);
        }
    }
    self.set_var("CURX", double(curx));
    self.set_var("CURY", double(cury));
    const std::string cell =
        self.field("NAME[" + std::to_string(curx) + "][" + std::to_string(cury) + "]").str();
    // Measured on the cell's whole text, label prefix included, as the naming screen expects.
    const double w = eng::string_width(cell);
    // Centres on the cell's text, less 10. It must follow the label loop, which may have changed
    // both the text and the position of this cell.
    self.set_var(
        "HEARTX",
        self.field("NAMEX[" + std::to_string(curx) + "][" + std::to_string(cury) + "]").num() +
            w / 2 - 10);
    self.set_var(
        "HEARTY",
        self.field("NAMEY[" + std::to_string(curx) + "][" + std::to_string(cury) + "]").num());
}
