/*
 * Holds the table of text styles and applies one to a writer. scr_texttype looks up global.typer,
 * passes the row to scr_textsetup, then adjusts spacing for Japanese. The voice number that lands
 * in the writer's textsound is later read by scr_textsound, which turns it into a sound name and
 * plays it per letter. A new style needs a row in table(), and a new voice number needs an entry
 * in voice_sound_name.
 */
#include "typer.h"

#include <map>

#include "engine/base/random_stream.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/text/lang.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/text/text_bridge.h"

namespace {
constexpr double white = 16777215;

// The base rows pass rate twice so that rate and rate_ja start out equal; styles that differ in
// Japanese override rate_ja afterwards.
TyperRow lw(double voice, double rate = 1) { return {"main", white, 8, 18, 0, rate, rate, voice}; }
TyperRow dw(double voice, double rate = 1) {
    return {"mainbig", white, 16, 36, 1, rate, rate, voice};
}
TyperRow bt(double voice) {
    TyperRow r{"mainbig", white, 16, 28, 1, 1, 1, voice};
    r.ja_extra = 2;
    return r;
}
TyperRow bl(double voice, double rate = 1, double ja_extra = 0) {
    TyperRow r{"dotumche", 0, 9, 20, 0, rate, rate, voice};
    r.ja_extra = ja_extra;
    return r;
}

// Built once on first use and constant after that, so the row pointers handed out by typer_row
// stay valid.
const std::map<int, TyperRow>& table() {
    static const std::map<int, TyperRow> t = [] {
        std::map<int, TyperRow> m;
        for (int id : {1, 5, 15, 19}) m[id] = lw(33);
        m[2] = lw(259, 2);
        m[40] = lw(259, 2);
        m[41] = lw(259, 3);
        m[3] = lw(33, 2);
        // Field tweaks must follow the row assignment, since assigning a fresh row replaces every
        // field.
        m[3].special = 1;
        m[7] = lw(32);
        m[8] = lw(32, 2);
        m[10] = lw(24);
        m[11] = lw(24);
        m[12] = lw(25);
        m[13] = lw(26);
        m[17] = lw(23);
        m[18] = lw(20);
        m[20] = lw(31);
        m[21] = lw(31);
        m[55] = lw(28);
        m[63] = lw(25, 2);
        m[64] = lw(25, 2);
        m[64].shake = 1;
        for (auto [id, voice] : {std::pair{60, 27}, std::pair{61, 24}}) {
            m[id] = lw(voice, 2);
            m[id].hspace = 12;
            m[id].vspace = 20;
        }
        for (auto [id, rate] : {std::pair{666, 4}, std::pair{667, 2}}) {
            m[id] = lw(259, rate);
            m[id].hspace = 12;
            m[id].vspace = 20;
            m[id].special = 2;
        }
        m[999] = lw(256, 4);
        m[999].special = 3;
        m[14] = lw(22);
        m[14].font = "comicsans";
        for (auto [id, voice] : {std::pair{22, 31}, std::pair{23, 25}}) {
            m[id] = lw(voice);
            m[id].font = "tinyivrana";
            m[id].hspace = 6;
        }

        for (auto [id, voice] : {std::pair{6, 33},
                                 {30, 24},
                                 {31, 27},
                                 {32, 30},
                                 {33, 114},
                                 {35, 29},
                                 {36, 259},
                                 {56, 25},
                                 {57, 26},
                                 {58, 7},
                                 {62, 34},
                                 {65, 37},
                                 {66, 35},
                                 {67, 36}})
            m[id] = dw(voice);
        m[78] = dw(33);
        m[78].charline = 36;
        m[37] = dw(24, 3);
        m[37].hspace = 18;
        m[42] = dw(259, 2);
        m[51] = dw(33, 10);
        // Overrides only the Japanese rate, leaving 10 for other languages.
        m[51].rate_ja = 14;
        m[52] = dw(33, 6);
        m[52].rate_ja = 4;

        for (auto [id, voice] :
             {std::pair{4, 33}, {45, 27}, {46, 30}, {47, 24}, {48, 114}, {59, 25}, {77, 26}})
            m[id] = bt(voice);

        m[50] = bl(33);
        m[53] = bl(24);
        m[54] = bl(24, 2);
        m[68] = bl(35);
        m[69] = bl(26, 1, 2);
        m[70] = bl(7, 1, 2);
        m[71] = bl(7, 1, 2);
        m[72] = bl(36, 1, 2);
        m[74] = bl(27, 1, 2);
        m[75] = bl(24, 1, 2);
        m[76] = bl(25, 1, 2);
        return m;
    }();
    return t;
}
}  // namespace

// A fractional typer such as 5.5 has no row, rather than being rounded to a neighbour; ids not in
// the table give nullptr as well.
const TyperRow* typer_row(double typer) {
    if (typer != double(int(typer))) return nullptr;
    auto it = table().find(int(typer));
    return it == table().end() ? nullptr : &it->second;
}

std::string voice_sound_name(double voice) {
    static const std::map<int, std::string> names = {
        {33, "snd_text"},        {259, "snd_nosound"}, {24, "snd_txtzun"},   {27, "snd_txtakw"},
        {25, "snd_txtivr"},      {26, "snd_txtulw"},   {30, "snd_txthox"},   {114, "snd_txtking"},
        {29, "snd_txthex"},      {32, "snd_txtylv"},   {20, "snd_txtogm"},   {31, "snd_txtovk"},
        {28, "snd_txtgub"},      {23, "snd_txtazk"},   {22, "snd_txtwibb"},  {7, "snd_txtq"},
        {34, "snd_txtq_2"},      {35, "snd_txtjubb"},  {36, "snd_txtjubb2"}, {37, "snd_txtstar"},
        {256, "snd_txtspecial"},
    };
    auto it = names.find(int(voice));
    return it == names.end() ? "" : it->second;
}

void scr_textsetup(obj_writer& self, int font, double colour, double x, double y, double charline,
                   double shake, double rate, double textsound, double hspace, double vspace,
                   double special) {
    self.myfont = font;
    self.mycolor = colour;
    self.writingx = x;
    self.writingy = y;
    self.charline = charline;
    self.shake = shake;
    self.rate = rate;
    self.textsound = textsound;
    self.hspace = hspace;
    // Keeps the unwidened width: scr_texttype later enlarges hspace for Japanese but leaves
    // cell_en alone.
    self.cell_en = hspace;
    self.vspace = vspace;
    self.special = special;
    self.colorchange = 1;
    self.xcolor = colour;
}

// An unknown typer resets only textscale and leaves the writer's other settings as they were.
void scr_texttype(obj_writer& self) {
    self.textscale = 1;
    const TyperRow* r = typer_row(global.typer);
    if (!r) return;
    const bool ja = lang_code() == "ja";
    const std::string font = r->font;
    // The tinyivrana font starts 7 lower than the writer's own y.
    const double y = self.y + (font == "tinyivrana" ? 7 : 0);
    scr_textsetup(self, scr_trel_get_font(font), r->colour, self.x, y, r->charline, r->shake,
                  ja ? r->rate_ja : r->rate, r->voice, r->hspace, r->vspace, r->special);
    self.font_key = font;
    // From here on only Japanese is affected. A width of 8 becomes 8 * 13 / 8 + 1 = 14, or 16 with
    // comicsans, and 16 becomes 27.
    if (!ja) return;
    if (font == "comicsans")
        self.hspace = self.hspace * 13.0 / 8.0 + 3;
    else
        self.hspace = self.hspace * 13.0 / 8.0 + 1;
    if (font == "tinyivrana" || font == "comicsans") self.textscale = 0.5;
    // Opens up the line spacing where the row asks for it: typer 4 goes from 28 to 30.
    self.vspace += r->ja_extra;
}

namespace {
// Spaces, listed punctuation and markup characters make no sound; scr_textsound then also skips
// the mouth movement.
bool silent_char(char32_t c) {
    switch (c) {
        case U' ':
        case U'^':
        case U'!':
        case U'.':
        case U'?':
        case U',':
        case U':':
        case U'/':
        case U'\\':
        case U'|':
        case U'*':
            return true;
        default:
            return false;
    }
}
// The Queen's voice wavers on a stream of its own: what she says leaves the battles' waves alone.
eng::RandomStream queen_pitch{0x9E7C7001ull};
}  // namespace

void scr_textsound(obj_writer& self) {
    // While skippable text is being hurried with button 2 held, letters are silent.
    if (self.skippable != 0 && button2_h()) return;
    // At rates up to 2 the letter at pos is judged, above that the one before it: with pos 5, rate
    // 1 looks at 5 and rate 3 at 4.
    const int at = self.rate <= 2 ? int(self.pos) : int(self.pos) - 1;
    char32_t c = self.char_at(at);
    // "&" is treated like a newline. Below rate 3 the character after the break decides instead;
    // from 3 up, the break is simply silent.
    if (c == U'&' || c == U'\n') {
        if (self.rate < 3)
            c = self.char_at(at + 1);
        else
            return;
    }
    if (c == 0 || silent_char(c)) return;
    const double v = self.textsound;
    if (v == 7) {
        // Stops the previous letter's sound so that the new one doesn't overlap it. Voice 7 is
        // played with the sound of voice 34, at a pitch between 0.9 and 1.05.
        txt::stop_name("snd_txtq_2");
        txt::play_name(voice_sound_name(34), 1, 0.9 + queen_pitch.random(0.15));
        self.sound_timer = 2;
    } else if (v == 35) {
        txt::stop_name("snd_txtjubb2");
        // Voice 35 likewise borrows the sound of voice 36, quieter and pitched up.
        txt::play_name(voice_sound_name(36), 0.8, 1.2);
        self.sound_timer = 2;
    } else if (v == 22) {
        txt::stop_name("snd_txtwibb");
        txt::play_name(voice_sound_name(22));
        self.sound_timer = 2;
    } else {
        txt::play_name(voice_sound_name(v));
    }
    // Reached only for letters that sound, so portraits move their mouths and miniface_pos
    // advances in step with the voice.
    eng::with<obj_face_parent>([](obj_face_parent& f) { f.mouthmove = 1; });
    self.miniface_pos += 1;
}
