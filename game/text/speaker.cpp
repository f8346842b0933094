/*
 * Chooses voice and portrait by speaker name. scr_speaker sets the starting state of a
 * conversation in global.typer, global.fc and global.fe, while the face functions write a markup
 * message into a numbered slot of global.msg, so the change happens when the writer reaches that
 * slot. scr_anyface dispatches on the name, either to a per-character function or to a format of
 * its own, and scr_anyface_next does the same for the following slot.
 */
#include "game/text/speaker.h"

#include <algorithm>
#include <cctype>

#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/scene_watch.h"

// Starts from a default typer and face 0, then lets the matching name override them. An unknown
// name therefore keeps the default voice and has no error path.
void scr_speaker(const std::string& n) {
    const bool dark = global.darkzone == 1;
    const bool battle = global.fighting == 1;
    // Battle outranks the dark world: 4 in battle, otherwise 6 in the dark world and 5 in the
    // light one.
    double typer = battle ? 4 : dark ? 6 : 5;
    double fc = 0;
    // The match is exact and case-sensitive, unlike scr_anyface, which lowers the name first.
    auto is = [&](const char* a, const char* b = nullptr) { return n == a || (b && n == b); };
    if (is("silent")) typer = dark ? 36 : 2;
    if (is("balloon") || is("enemy")) typer = 50;
    if (is("zunka", "zun")) {
        fc = 1;
        // Battle counts only in the dark world here: 47 in a dark battle, 30 in the dark
        // otherwise, and 10 in the light world even when fighting.
        typer = dark ? (battle ? 47 : 30) : 10;
    }
    if (is("akwen", "akw")) {
        fc = 2;
        typer = 31;
        if (battle) typer = 45;
        // Comes last on purpose of order: with the hood flag set, typer 6 replaces both 31 and the
        // battle value 45.
        if (global.flag[velflags::akwen_hood] == 1) typer = 6;
    }
    if (is("ivrana", "ivr")) {
        fc = 3;
        typer = dark ? 56 : 12;
        if (battle) typer = 59;
    }
    if (is("ylvane", "ylv")) fc = 4, typer = 7;
    if (is("hoxby", "hox")) fc = 5, typer = battle ? 46 : 32;
    if (is("wibb")) fc = 6, typer = 14;
    if (is("azkara", "azk")) fc = 9, typer = 17;
    if (is("ogmund", "ogm")) fc = 10, typer = 18;
    if (is("ovkin", "ovk")) fc = 11, typer = 20;
    if (is("ulwick", "ulw")) {
        fc = 12;
        typer = dark ? 57 : 13;
        if (battle) typer = 77;
    }
    // Names that set only fc keep the default typer chosen above, so this one speaks with 4, 6 or
    // 5 depending on the scene.
    if (is("dwyla")) fc = 13;
    if (is("wexmoor", "wex")) fc = 14;
    if (is("gubbo", "gub")) fc = 15, typer = 55;
    if (is("vimsy", "vimzy")) fc = 16;
    if (is("zibba", "zib")) fc = 17;
    if (is("fyxel", "fyx")) fc = 18;
    if (is("pibblecoat", "pib")) fc = 19;
    if (is("king", "kin")) fc = 20, typer = battle ? 48 : 33;
    if (is("queen", "que")) fc = 21, typer = 58;
    if (is("queen_2", "que_2")) fc = 21, typer = 62;
    // The reverse case: these names change the voice but leave the portrait at 0.
    if (is("vobbi", "vob")) typer = 21;
    if (is("hexrin")) typer = 35;
    if (is("jubbert")) typer = battle ? 68 : 66;
    if (is("jneo")) typer = 67;
    global.typer = typer;
    global.fc = fc;
    global.fe = 0;
    // Passes on the same fc just stored, which is what lets txt::speaker_name match it against
    // global.fc.
    txt::speaker_named(n, fc);
}

namespace {
// Squeezes expression numbers above 9 into one character: 12 becomes "C", 35 "Z", 36 "a" and 61
// "z". Other numbers are written as numbers, so 5 gives "5", and a value that isn't a number is
// used as its own string.
std::string expr_text(const eng::Value& e) {
    if (e.is_number()) {
        const double v = e.num();
        if (v >= 10 && v <= 35) return std::string(1, char('A' + int(v) - 10));
        if (v >= 36 && v <= 61) return std::string(1, char('a' + int(v) - 36));
        return txt::num_text(v);
    }
    return e.str();
}

// Shared body of the per-character face functions. An index outside 0 to 99 is ignored, as is one
// for which msg_slot returns null.
void face_direct(double index, const char* format, const eng::Value& e, const char* script) {
    if (index < 0 || index >= 100) return;
    // Spelled into a kept buffer and written into the line's own string: a scene changes faces
    // line after line.
    static std::string key;
    // The script name appears twice in the key, as in "scr_zunface_slash_scr_zunface_line_1_0".
    // The buffer is shared by all calls, so its contents last only until the next one.
    key.assign(script).append("_slash_").append(script).append("_line_1_0");
    if (std::string* slot = msg_slot(index)) stringsetsubloc_into(*slot, format, expr_text(e), key);
}
}  // namespace

void scr_zunface(double i, const eng::Value& e) {
    face_direct(i, "\\TX \\F0 \\E~1 \\FS \\TS %", e, "scr_zunface");
}
void scr_akwface(double i, const eng::Value& e) {
    face_direct(i, "\\TX \\F0 \\E~1 \\FR \\TR %", e, "scr_akwface");
}
void scr_ivrface(double i, const eng::Value& e) {
    face_direct(i, "\\TX \\F0 \\E~1 \\FN \\TN %", e, "scr_ivrface");
}
void scr_ylvface(double i, const eng::Value& e) {
    face_direct(i, "\\TX \\F0 \\E~1 \\FT \\TT %", e, "scr_ylvface");
}
void scr_ogmface(double i, const eng::Value& e) {
    face_direct(i, "\\TX \\F0 \\E~1 \\FA \\TA %", e, "scr_ogmface");
}
void scr_kingface(double i, const eng::Value& e) {
    face_direct(i, "\\TX \\F0 \\E~1 \\FK \\TK %", e, "scr_kingface");
}
void scr_gubface(double i, const eng::Value& e) {
    face_direct(i, "\\TX \\F0 \\E~1 \\Fr \\Tr %", e, "scr_gubface");
}
void scr_hoxface(double i, const eng::Value& e) {
    face_direct(i, "\\TX \\F0 \\E~1 \\FL \\TL %", e, "scr_hoxface");
}
void scr_fyxelface(double i, const eng::Value& e) {
    face_direct(i, "\\TX \\F0 \\E~1 \\Fu \\T0 %", e, "scr_fyxelface");
}
// Writes global.msg directly and therefore repeats the 0 to 99 check; it takes no expression
// because its markup has no place for one.
void scr_noface(double i) {
    if (i >= 0 && i < 100)
        global.msg[size_t(i)] =
            stringsetloc("\\TX \\F0 \\T0 %", "scr_noface_slash_scr_noface_line_1_0");
}

void scr_anyface(const std::string& raw, double index, const eng::Value& expression) {
    std::string n = raw;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    const eng::Value& e = expression;
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* a : names)
            if (n == a) return true;
        return false;
    };
    // Needed only by the formats written out below; the per-character functions receive the raw
    // value and convert it themselves.
    const std::string ex = expr_text(e);
    if (is({"zunka", "zun"})) return scr_zunface(index, e);
    if (is({"akwen", "akw"})) return scr_akwface(index, e);
    if (is({"ivrana", "ivr"})) return scr_ivrface(index, e);
    if (is({"ylvane", "ylv"})) return scr_ylvface(index, e);
    if (is({"ogmund", "ogm"})) return scr_ogmface(index, e);
    if (is({"king", "kin"})) return scr_kingface(index, e);
    if (is({"gubbo", "gub"})) return scr_gubface(index, e);
    if (is({"hoxby", "hox"})) return scr_hoxface(index, e);
    if (is({"fyxel", "fyx"})) return scr_fyxelface(index, e);
    if (is({"none", "x", "no name", "no_name"})) return scr_noface(index);
    if (is({"ulwick", "ulw"}))
        return msgsetsubloc(index, "\\TX \\F0 \\E~1 \\FB \\TB %", ex,
                            "scr_anyface_slash_scr_anyface_line_56_0");
    if (is({"ovkin", "ovk"}))
        return msgsetsubloc(index, "\\TX \\F0 \\E~1 \\Fa \\Ta %", ex,
                            "scr_anyface_slash_scr_anyface_line_60_0");
    if (is({"queen", "que"}))
        return msgsetsubloc(index, "\\TX \\F0 \\E~1 \\FQ \\TQ %", ex,
                            "scr_anyface_slash_scr_anyface_line_64_0");
    if (is({"queen2", "que2"}))
        return msgsetsubloc(index, "\\TX \\F0 \\E~1 \\F0 \\Tq %", ex,
                            "scr_anyface_slash_scr_anyface_line_68_0");
    if (is({"wibb", "wib"}))
        return msgsetsubloc(index, "\\TX \\F0 \\E~1 \\Fs \\Ts %", ex,
                            "scr_anyface_slash_scr_anyface_line_72_0");
    if (is({"azkara", "azk"}))
        return msgsetsubloc(index, "\\TX \\F0 \\E~1 \\FU \\TU %", ex,
                            "scr_anyface_slash_scr_anyface_line_76_0");
    if (is({"pibblecoat"}))
        return msgsetsubloc(index, "\\TX \\F0 \\E~1 \\Fb \\T0 %", ex,
                            "scr_anyface_slash_scr_anyface_line_80_0");
    // Uses msgsetsub, which takes no localisation key. A name that matches nothing up to here
    // leaves the message slot untouched.
    if (is({"jneo"})) return msgsetsub(index, "\\TX \\F0 \\E~1 \\Tp %", ex);
}

// The counter moves before the write: with global.msgno at 2, the face message goes into slot 3
// and msgno stays at 3 for the lines that follow.
void scr_anyface_next(const std::string& name, const eng::Value& expression) {
    global.msgno += 1;
    scr_anyface(name, global.msgno, expression);
}
