// The castle-town shortcut door, the alternate route's choices (the mouse puzzles, the ring,
// the hospital at night, the bagel box and the manhole) and the late examine texts.
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/prompts.h"
#include "game/core/sideb.h"
#include "game/cutscene/scene_fx.h"
#include "game/items/items.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

using namespace dlg;

namespace {
// Checks progress first, so that backing out while sidebprogress is 0 does not report the failure
// of a route that was never begun.
void fail_route() {
    if (global.flag[sidebprogress] > 0) scr_sideb_fail();
}

// The mouse puzzles' questions: the second puzzle's first offers to solve it together; its later
// ones and the first puzzle's offer an apology.
void together_labels() {
    // Label order fixes the answer numbers the handlers test: the first label is answer 0 and the
    // second is answer 1. Swapping the two here would make "Proceed" run solve_together.
    labels(L(k(120590), "#Let's solve#it together!", "#いっしょに#解こう！"), L(k(120591), "#Proceed", "#進む"));
}
// Keeps the same order as together_labels, with the harmless answer at 0, so the handlers of both
// label sets can test global.choice alike.
void sorry_labels() {
    labels(L(k(122490), "#Sorry, I'll #do the puzzle", "#ごめん#パズルをやる"), L(k(122491), "#Proceed", "#進む"));
}

// Answer 0 of the second mouse puzzle: the route ends and the plain puzzle comes back.
void solve_together() {
    scr_speaker("ivrana");
    say(L(k(120600), "* ... oh.", "* ……あ。"));
    say(L(k(120601), "* You were only joking, weren't you?", "* ただの 冗談だったのね？"));
    say(L(k(120602), "* That was mean, Vrell. Let's solve it together.",
          "* いじわるね、ヴレル。いっしょに 解きましょう。"));
    close();
    // The failure and the icon change wait until both pages and close() are queued, so the
    // dialogue is set up in full before any route state changes.
    fail_route();
    // 999 lies well outside the values 4 to 12 that push_on hands to the same field, so it cannot
    // be taken for one of those steps.
    set_all("obj_controller_city_mice2", "icon", 999);
}

// Ends the dialogue with no reply and moves the puzzle controllers to the next step. Callers pass
// 4, 6, 8, 10 and 12 in turn, so a question put in between needs a value of its own.
void push_on(double icon) {
    shut();
    set_all("obj_controller_city_mice2", "icon", icon);
    // The timer goes back to 0 along with the new icon value, so the step starts counting afresh
    // and does not inherit time from the one before.
    set_all("obj_controller_city_mice2", "timer", 0);
}

// Shared ending for a refusal at any point of the ring scene, 1209 to 1213. It sets con to 72,
// while agreeing all the way through sets it to 6 in 1213.
void ring_declined() {
    scr_speaker("ivrana");
    say(L(k(120990), "* We don't need that.", "* そんなの いらないわ。"));
    close();
    set_all("obj_weirdEvent_pitchel_city_big_2", "con", 72);
}
}  // namespace

// ---- The castle-town shortcut door ----

DIALOGUE(1200) {
    // These slots are read back by index in 1201: 0, 1 and 2 are destinations and 3 is the cancel
    // answer. Reordering them means changing the tests and room numbers there too.
    global.choicemsg[0] = text(L(k(120090), "Mansion", "やしき"));
    global.choicemsg[1] = text(L(k(120091), "Cyber#field", "サイバー#フィールド"));
    global.choicemsg[2] = text(L(k(120092), "Trash#zone", "ゴミ捨て場"));
    global.choicemsg[3] = text(L(k(120093), "Cancel", "やめる"));
    scr_speaker("no_name");
    say(L(k(120000), "* (It's a door. Where will you go?)", "* （ドアだ。どこへ 行く？）"));
    choice_unlocalised(4);
}

DIALOGUE(1201) {
    // Loaded before any test as the fallback: if global.choice is outside 0 to 3, the handler
    // returns below and this text is what remains.
    msgset(0, text(L(k(120100), "* (Nothing happened.)", "* （何も 起きなかった。）")) + "/%");
    if (global.choice == 3) {
        detail_begin();
        say(L(k(120110), "* (You decide against it.)", "* （やめておいた。）"));
        close();
        return;
    }
    // Cancel has already returned, so this drops what is left outside 0 to 2. Without it, the last
    // arm of the next expression would send a stray value to 110.
    if (global.choice < 0 || global.choice > 2) return;
    // Answer 0 gives 157, answer 1 gives 84, and answer 2 falls through both tests to 110.
    const double dest = global.choice == 0 ? 157 : global.choice == 1 ? 84 : 110;
    // Both possible texts are handed over together, so this handler does not itself compare the
    // destination with the present room.
    send_shortcut_doors(dest, L(k(120120), "* (You're already here.)", "* （もう ここにいる。）"),
                        L(k(120130), "* (The door opens.)", "* （ドアが ひらいた。）"));
}

// ---- The first mouse puzzle ----

DIALOGUE(1202) {
    // These labels also serve the second question, which 1203 asks without setting any of its own.
    sorry_labels();
    scr_speaker("ivrana");
    say(L(k(120200), "* Vrell... are you really going to leave me here?",
          "* ヴレル……本当に わたしを 置いていくの？"));
    choice(2);
}

namespace {
// Common ending for giving in at either question, so 1203 and 1204 leave the spawn switch in the
// same state.
void backed_down() {
    set_all("obj_mouseSpawnSwitch", "backeddown", 1);
    set_all("obj_mouseSpawnSwitch", "introCon", 8);
}
}  // namespace

// Answers 1202 and, on a refusal, asks again with the labels still in place. Giving in ends the
// scene here; otherwise the next answer goes to 1204.
DIALOGUE(1203) {
    scr_speaker("ivrana");
    if (global.choice == 0) {
        say(L(k(120300), "* Thank you, Vrell.", "* ありがとう、ヴレル。"));
        close();
        backed_down();
    } else {
        say(L(k(120310), "* ... did I hear that right?", "* ……今 なんて？"));
        say(L(k(120311), "* But the mice...", "* でも ネズミが……"));
        choice(2);
    }
}

// Second and last chance to give in. Answer 0 ends exactly as in 1203, and any other answer lets
// the scene go ahead.
DIALOGUE(1204) {
    scr_speaker("ivrana");
    if (global.choice == 0) {
        say(L(k(120400), "* Thank you, Vrell.", "* ありがとう、ヴレル。"));
        close();
        backed_down();
    } else {
        say(L(k(120410), "* I...", "* わたし……"));
        say(L(k(120411), "* ... all right. I'll go.", "* ……わかった。行くわ。"));
        close();
        // 131 is the go-ahead value of introCon, against the 8 set by backed_down. The backeddown
        // field is left alone on this path.
        set_all("obj_mouseSpawnSwitch", "introCon", 131);
    }
}

// ---- The second mouse puzzle on the alternate route ----

DIALOGUE(1205) {
    together_labels();
    scr_speaker("ivrana");
    say(L(k(120500), "* Another puzzle...", "* また パズル……"));
    say(L(k(120501), "* How should we solve it this time?", "* 今度は どうやって 解く？"));
    choice(2);
}

// Handlers of this puzzle test 0 and 1 separately, so any other value of global.choice does
// nothing. Proceeding moves the controllers to icon 4.
DIALOGUE(1206) {
    if (global.choice == 0) solve_together();
    if (global.choice == 1) push_on(4);
}

// Defined with an empty body, so running 1207 queues no text and changes no state.
DIALOGUE(1207) {}

// The puzzle's questions carry on from 1206 here, since the numbers between belong to other
// scenes. From this point an even number asks and the next odd number handles the answer.
DIALOGUE(1224) {
    sorry_labels();
    scr_speaker("ivrana");
    say(L(k(122400), "* Vrell, wait.", "* ヴレル、まって。"));
    say(L(k(122401), "* There's nowhere to go.", "* 行き場が ないわ。"));
    say(L(k(122402), "* The path is blocked.", "* 道が ふさがってる。"));
    choice(2);
}

// Proceeding passes 6, two above the step set in 1206; the later handlers go up by two in the same
// way.
DIALOGUE(1225) {
    if (global.choice == 0) solve_together();
    if (global.choice == 1) push_on(6);
}

DIALOGUE(1226) {
    sorry_labels();
    scr_speaker("ivrana");
    say(L(k(122600), "* What are you doing?", "* 何を しているの？"));
    say(L(k(122601), "* Is everything all right?", "* だいじょうぶ？"));
    choice(2);
}

DIALOGUE(1227) {
    if (global.choice == 0) solve_together();
    if (global.choice == 1) push_on(8);
}

DIALOGUE(1228) {
    sorry_labels();
    scr_speaker("ivrana");
    say(L(k(122800), "* There's lightning ahead.", "* 先に いなずまが。"));
    say(L(k(122801), "* It's blocking the way.", "* 道を ふさいでる。"));
    say(L(k(122802), "* Vrell...", "* ヴレル……"));
    say(L(k(122803), "* Surely you wouldn't let me...", "* まさか わたしを……"));
    choice(2);
}

DIALOGUE(1229) {
    if (global.choice == 0) solve_together();
    if (global.choice == 1) push_on(10);
}

DIALOGUE(1230) {
    sorry_labels();
    scr_speaker("ivrana");
    say(L(k(123000), "* Vrell.", "* ヴレル。"));
    say(L(k(123001), "* Vrell...", "* ヴレル……"));
    choice(2);
}

// Last step of the series. Proceeding passes 12, and backing out still ends the route as at the
// first question.
DIALOGUE(1231) {
    if (global.choice == 0) solve_together();
    if (global.choice == 1) push_on(12);
}

// ---- The ring in the city alley ----

DIALOGUE(1208) {
    // The scene runs from here to 1213 as a chain in which 1209 to 1212 both handle one answer and
    // ask the next question. It takes five answers of 0 in a row to reach the end.
    labels(L(k(120890), "#Get it", "#買う"), L(k(120891), "#We're fine", "#やめる"));
    scr_speaker("ivrana");
    say(L(k(120800), "* You? Buy me a ring? Please.", "* あなたが？ わたしに 指輪を？ まさか。"));
    choice(2);
}

DIALOGUE(1209) {
    if (global.choice == 0) {
        labels(L(k(120890), "#Get it", "#買う"), L(k(120891), "#We're fine", "#やめる"));
        // Cleared first so that, if no display can be made, mony holds 0 and not an id left from
        // an earlier talk.
        self.set_var("mony", eng::Value(0));
        // Stores the id, not the pointer, because the display has to be found again in 1210, which
        // runs as a separate dialogue.
        if (eng::Instance* m = make("obj_moneydisplay", 0, 0)) self.set_var("mony", double(m->id));
        scr_speaker("ivrana");
        say(L(k(120900), "* W-wait, you're serious?", "* ちょ、ちょっと 本気なの？"));
        say(L(k(120901), "* How much is it?", "* いくらなの？"));
        narrator();
        say(L(k(120902), "* (The salesman names a price.)", "* （セールスマンが 値段を言った。）"));
        // The price is always one more than the player holds: with 50 it reads $51, with 0 it
        // reads $1. That keeps the next line, that they can't afford it, true for any amount.
        say_sub(L(k(120903), "* $~1.", "* ~1ドル。"), txt::num_text(global.gold + 1));
        // Hands the voice back after the narrator's two lines; without it her reply would be
        // spoken as narration.
        face("ivrana", 0);
        say(L(k(120904), "* That's...", "* それって……"));
        say(L(k(120905), "* We can't afford that.", "* そんなの 払えないわ。"));
        choice(2);
    } else {
        ring_declined();
    }
}

DIALOGUE(1210) {
    if (global.choice == 0) {
        // Removes the money display made in 1209, through the id kept in mony, now that the talk
        // has moved on from the price.
        safe_delete(num_field(&self, "mony"));
        scr_speaker("ivrana");
        say(L(k(121000), "* Then what...", "* じゃあ 何……"));
        say(L(k(121001), "* Are you asking me to get it?", "* わたしに 取ってこいって 言うの？"));
        say(L(k(121002), "* Without paying?", "* お金を 払わずに？"));
        // No labels are set here or in 1211 and 1212, so the pair from 1209 stays on offer. A
        // change to those labels shows in all of these questions.
        choice(2);
    } else {
        ring_declined();
    }
}

DIALOGUE(1211) {
    if (global.choice == 0) {
        scr_speaker("ivrana");
        say(L(k(121100), "* Vrell.", "* ヴレル。"));
        say(L(k(121101), "* What are you asking me to do?", "* わたしに 何を させたいの？"));
        say(L(k(121102), "* That's...", "* それって……"));
        say(L(k(121103), "* That's stealing.", "* それって どろぼうよ。"));
        choice(2);
    } else {
        ring_declined();
    }
}

DIALOGUE(1212) {
    if (global.choice == 0) {
        scr_speaker("ivrana");
        say(L(k(121200), "* I could never...", "* そんなこと できない……"));
        choice(2);
    } else {
        ring_declined();
    }
}

DIALOGUE(1213) {
    if (global.choice == 0) {
        scr_speaker("ivrana");
        say(L(k(121300), "* I... I...", "* わ……わたし……"));
        close();
        // Reached only after agreement at all the earlier questions. 6 starts the consenting
        // branch of the event, as opposed to the 72 in ring_declined.
        set_all("obj_weirdEvent_pitchel_city_big_2", "con", 6);
    } else {
        ring_declined();
    }
}

// ---- The hospital at night ----

namespace {
// typer and fc are set after scr_speaker so that nothing it chooses for her can replace them.
// Calling scr_speaker again later in a scene would put these two settings at risk.
void ivrana_night_voice() {
    scr_speaker("ivrana");
    global.typer = 63;
    global.fc = 0;
}
}  // namespace

DIALOGUE(1215) {
    labels(L(k(121590), "#To see your #father", "#お父さんに#会いに"), L(k(121591), "#To see you", "#きみに 会いに"));
    ivrana_night_voice();
    say(L(k(121500), "* (I had a dream.)", "* （夢を 見たの。）"));
    say(L(k(121501), "* (It felt so real.)", "* （本物みたいだった。）"));
    say(L(k(121502), "* (There was a voice.)", "* （声が したの。）"));
    say(L(k(121503), "* (A terrifying voice.)", "* （おそろしい声。）"));
    say(L(k(121504), "* (It told me things.)", "* （いろんなことを 言ってた。）"));
    say(L(k(121505), "* (Things I can't forget.)", "* （忘れられないことを。）"));
    say(L(k(121506), "* (And now...)", "* （そして 今……）"));
    // Pages appear in the order of the calls, not of their keys: 121512 is spoken between 121506
    // and 121507. Keys are just names for the text and should not be renumbered to match.
    say(L(k(121512), "* (There's something different about Vrell.)", "* （ヴレルは なにかが ちがう。）"));
    say(L(k(121507), "* (Vrell keeps coming here.)", "* （ヴレルが 何度も ここに来る。）"));
    say(L(k(121508), "* (To the hospital.)", "* （この病院に。）"));
    say(L(k(121509), "* (At night.)", "* （夜に。）"));
    say(L(k(121510), "* (Why?)", "* （どうして？）"));
    say(L(k(121511), "* (Why does Vrell keep coming?)", "* （どうして 来るの？）"));
    choice(2);
}

// Does not read global.choice, so the reply is the same whichever answer was given before.
DIALOGUE(1216) {
    ivrana_night_voice();
    say(L(k(121600), "* !!!", "* ！！！"));
    say(L(k(121601), "* V-Vrell?!", "* ヴ、ヴレル？！"));
    say(L(k(121602), "* How long have you been standing there?", "* いつから そこに いたの？"));
    say(L(k(121603), "* ...", "* ……"));
    say(L(k(121606), "* (A dream is just a dream.)", "* （夢は ただの 夢。）"));
    say(L(k(121604), "* It's fine.", "* だいじょうぶ。"));
    say(L(k(121605), "* I'm fine.", "* わたしは だいじょうぶ。"));
    close();
}

DIALOGUE(1217) {
    // Blanks all the slots by reference before any labels are set. The branch that sets none would
    // otherwise keep labels from an earlier question.
    for (auto& c : global.choicemsg) c = stringsetloc(" ", "scr_text_slash_scr_text_line_1_0");
    ivrana_night_voice();
    // Stages 0 and 1 still lead to a question. From 2 upwards she gives a single line and no
    // choice is offered.
    if (global.flag[hospitalsidebstage] < 2) {
        // The left armor slot decides the talk: item 14 there brings up the watch, and anything
        // else the voice. Each case has its own first label, to suit the question asked.
        if (global.larmor == 14) {
            labels(L(k(121790), "#In your#dream", "#夢の中で"), L(k(121791), "#...", "#……"));
            say(L(k(121700), "* Vrell...", "* ヴレル……"));
            say(L(k(121701), "* That watch.", "* その時計。"));
            say(L(k(121702), "\\M1* Why are you wearing my watch?",
                  "\\M1* どうして わたしの時計を してるの？"));
            say(L(k(121703), "* I lost it... in the dream.", "* 夢の中で……なくしたのに。"));
        } else {
            labels(L(k(121792), "Because it#wasn't a#dream", "夢じゃ#なかった#から"), L(k(121793), "#...", "#……"));
            say(L(k(121710), "* Vrell...", "* ヴレル……"));
            say(L(k(121711), "* That voice in my dream...", "* 夢の中の あの声……"));
            say(L(k(121712), "\\M1* Why did it sound so terrifying?",
                  "\\M1* どうして あんなに おそろしかったの？"));
        }
        choice(2);
    } else {
        say_bare(L(k(121720), "\\M1* Don't come any closer!", "\\M1* それ以上 近づかないで！"));
    }
}

DIALOGUE(1218) {
    sound("snd_hospital_arrive");
    // The leaving sound is scheduled now with a delay of 10, so it follows the arrival sound by
    // time and not by how far the player has read. The script takes values, hence the sound's
    // index and not its name.
    scr_script_delayed(self, script_ref("play_sound_later"), 10,
                       {eng::Value(sound_index("snd_hospital_leave"))});
    scr_speaker("zunka");
    say(L(k(121800), "\\M0* Hey! Vrell!", "\\M0* おい！ ヴレル！"));
    say(L(k(121808), "* We should get going.", "* そろそろ 行こうぜ。"));
    say(L(k(121801), "* There was this weird guy outside.", "* 外に 変なやつが いてさ。"));
    say(L(k(121802), "* He kept telling me about Ivrana's favorite things.",
          "* ずっと イヴラナの 好きなものの話を してくるんだ。"));
    say(L(k(121803), "* ... what are you two doing?", "* ……おまえら 何してんだ？"));
    // The voice passes back and forth between the two from here on. A line added in the wrong
    // place would be spoken by whoever was set last.
    face("ivrana", 0);
    say(L(k(121804), "* I-I was just...", "* わ、わたしは ただ……"));
    face("zunka", 0);
    say(L(k(121805), "* Ivrana?", "* イヴラナ？"));
    face("ivrana", 0);
    say(L(k(121806), "* I have to go!", "* もう 行かなきゃ！"));
    face("zunka", 0);
    say(L(k(121807), "* ... huh.", "* ……なんだ？"));
    close();
}

DIALOGUE(1219) {
    scr_speaker("zunka");
    say(L(k(121900), "* She ran off.", "* 走っていっちまった。"));
    say(L(k(121901), "* She looked...", "* あいつ……"));
    say(L(k(121902), "* ... afraid of me.", "* ……おれを こわがってた。"));
    say(L(k(121903), "* Again.", "* また。"));
    say(L(k(121904), "* If only she knew...", "* あいつが 知ってたらな……"));
    say(L(k(121905), "* ... that it was all real.", "* ……全部 本当のことだって。"));
    close();
}

// ---- The bagel box and the manhole ----

DIALOGUE(1220) {
    labels(L(k(122090), "Take", "取る"), L(k(122091), "Don't", "取らない"));
    scr_speaker("no_name");
    say(L(k(122000), "* (A box of bagels. Take one?)", "* （ベーグルの箱だ。ひとつ 取る？）"));
    choice(2);
}

DIALOGUE(1221) {
    scr_speaker("no_name");
    // Counts 0 to 3 pass, so four bagels can be taken in all. At 4 the same answer falls to the
    // next branch and reports an empty box.
    if (global.choice == 0 && global.flag[bagelstaken] < 4) {
        sound("snd_purchase");
        const std::string got = scr_itemget_anytype_text(self, 16, "item");
        // noroom is read after the attempt to add item 16, since it reports how that attempt went.
        // A bagel that did not fit is not counted against the four.
        if (noroom(self) == 0) global.flag[bagelstaken] += 1;
        // The text returned by the item call is shown whether or not the bagel fitted, so no
        // separate message for a full inventory is needed.
        put(got);
    } else if (global.choice == 0) {
        say(L(k(122100), "* (There are no bagels left.)", "* （ベーグルは もう 残っていない。）"));
        close();
        set_all("obj_npc_room", "extflag", eng::Value("left"));
    } else {
        say(L(k(122110), "* (You chose not to take one.)", "* （取らないことにした。）"));
        close();
    }
}

DIALOGUE(1222) {
    labels(L(k(122290), "#Yes", "#はい"), L(k(122291), "#No", "#いいえ"));
    scr_speaker("no_name");
    say(L(k(122200), "* (A manhole with a ladder going down.)",
          "* （はしごの ついた マンホールだ。）"));
    say(L(k(122201), "* (Climb in?)", "* （入る？）"));
    choice(2);
}

// Climbing in is the only answer that touches the entrance object; any other answer just closes
// the box with no reply.
DIALOGUE(1223) {
    if (global.choice == 0) {
        scr_speaker("no_name");
        say(L(k(122300), "* (You climb in.)", "* （中へ おりた。）"));
        close();
        set_all("obj_weirdroute_sewerEntrance", "con", 1);
    } else {
        shut();
    }
}

// ---- Late examine texts ----

DIALOGUE(1232) {
    global.choicemsg[0] = text(L(k(123290), "Yes", "はい"));
    global.choicemsg[1] = text(L(k(123291), "No", "いいえ"));
    // This question has two answers but fills the slots directly, so the other two are blanked by
    // hand. Labels from a four-way question such as 1234 could otherwise linger in them.
    global.choicemsg[2] = stringset(" ");
    global.choicemsg[3] = stringset(" ");
    make("obj_moneydisplay", 0, 0);
    scr_speaker("no_name");
    say(L(k(123200), "* (Refreshments before the fountain. One bagel for $120. Buy?)",
          "* （泉の前の 売店。ベーグル ひとつ 120ドル。買う？）"));
    choice_unlocalised(2);
}

DIALOGUE(1233) {
    scr_speaker("no_name");
    // The 120 here, the 120 taken below and the price in the text of 1232 must agree. Holding
    // exactly 120 is enough and leaves 0; with 119 the purchase is refused.
    if (global.choice == 0 && global.gold >= 120) {
        const std::string got = scr_itemget_anytype_text(self, 16, "item");
        // Money is taken only once the item has gone in, so a full inventory costs nothing.
        if (noroom(self) == 0) global.gold -= 120;
        put(got);
    } else if (global.choice == 0) {
        say(L(k(123310), "* (Not enough money. Surprising.)", "* （お金が 足りない。意外だ。）"));
        close();
    } else {
        shut();
    }
}

DIALOGUE(1234) {
    global.choicemsg[0] = text(L(k(123490), "Recruits", "なかま"));
    global.choicemsg[1] = text(L(k(123491), "Storage", "倉庫"));
    global.choicemsg[2] = text(L(k(123492), "Controls", "そうさ"));
    global.choicemsg[3] = text(L(k(123493), "Don't read", "読まない"));
    scr_speaker("no_name");
    say(L(k(123400), "* (A manual. Read a topic?)", "* （マニュアルだ。どの項目を 読む？）"));
    choice_unlocalised(4);
}

// The tests for 0 to 3 match the slot order set in 1234. All of them share the one close() at the
// end, so a topic added here must not close on its own.
DIALOGUE(1235) {
    scr_speaker("no_name");
    if (global.choice == 0) {
        say(L(k(123500),
              "* (Spare or pacify enough enemies of one kind, and they become recruits.)",
              "* （同じ種類の敵を じゅうぶん 見のがすか おとなしくさせると なかまになる。）"));
        say(L(k(123501), "* (Recruits come to live in the castle town.)",
              "* （なかまは 城下町に 住みにくる。）"));
        say(L(k(123502), "* (Save points show an area's recruits, except some bosses.)",
              "* （セーブポイントで その地域の なかまが わかる。一部のボスは のぞく。）"));
    }
    if (global.choice == 1) {
        say(L(k(123510), "* (Save points offer a storage menu.)",
              "* （セーブポイントでは 倉庫が 使える。）"));
        say(L(k(123511), "* (Things found or bought without room go to storage.)",
              "* （持ちきれずに 手に入れた物は 倉庫へ 送られる。）"));
        say(L(k(123512), "* (Take them out whenever you like.)", "* （いつでも 取り出せる。）"));
    }
    if (global.choice == 2) {
        say(L(k(123520), "* (Controls can be changed in the configuration menu.)",
              "* （そうさは 設定メニューで 変えられる。）"));
        // The input names are looked up when the page is built, so the text follows the names in
        // force at that moment and not fixed key names.
        say_sub(L(k(123521), "* (Confirm: ~1)", "* （決定：~1）"), scr_get_input_name(4));
        say_sub(L(k(123522), "* (Cancel: ~1)", "* （キャンセル：~1）"), scr_get_input_name(5));
        say_sub(L(k(123523), "* (Menu: ~1)", "* （メニュー：~1）"), scr_get_input_name(6));
    }
    if (global.choice == 3)
        say(L(k(123530), "* (You leave the manual alone.)", "* （マニュアルは 読まなかった。）"));
    close();
}

DIALOGUE(1236) {
    labels(L(k(123690), "Yes", "はい"), L(k(123691), "No", "いいえ"));
    scr_speaker("akwen");
    say(L(k(123600), "* I added an entry to the free encyclopedia anyone can edit!",
          "* だれでも 編集できる 百科事典に 記事を 書きました！"));
    narrator();
    say(L(k(123601), "* (Read his article about losing recruits?)",
          "* （なかまを 失うことについての 記事を 読む？）"));
    choice(2);
}

DIALOGUE(1237) {
    scr_speaker("no_name");
    if (global.choice == 0) {
        say(L(k(123700), "* (From now on, enemies defeated by violence are lost.)",
              "* （これより 暴力で 倒した敵は 失われる。）"));
        say(L(k(123701), "* (Lost enemies can never be recruited.)",
              "* （失われた敵は 二度と なかまに ならない。）"));
        say(L(k(123702), "* (But broken bonds may make you stronger.)",
              "* （だが 断たれた きずなは あなたを 強くするかもしれない。）"));
        close();
        // Set only when the article has been read. Declining leaves the flag as it was.
        global.flag[lostrecruitsign] = 1;
    } else {
        say(L(k(123710), "* (You don't read it.)", "* （読まなかった。）"));
        close();
    }
}

DIALOGUE(1242) {
    // Reuses the label keys of 1236, so a change to that wording has to be made in both places to
    // stay consistent.
    labels(L(k(123690), "Yes", "はい"), L(k(123691), "No", "いいえ"));
    scr_speaker("akwen");
    say(L(k(124200), "* Would you like to read my entry again?",
          "* 私の記事を もう一度 読みますか？"));
    narrator();
    say(L(k(124201), "* (Read his article about losing recruits?)",
          "* （なかまを 失うことについての 記事を 読む？）"));
    choice(2);
}

DIALOGUE(1243) {
    if (global.choice == 0) {
        // Small face 0 is set up before the pages because the last line ends with the code \f0,
        // which refers to it by that number. The two numbers have to change together.
        scr_smallface(0, eng::Value("zunka"), 2, eng::Value("right"), eng::Value("bottom"),
                      text(L(k(124390), "Heh heh.", "へへっ。")));
        scr_speaker("no_name");
        say(L(k(124300), "* (The article has been scribbled over. It now says Zunka is the best.)",
              "* （記事は らくがきされている。今は「ザンカ最強」と 書いてある。）"));
        face("akwen", 0);
        say(L(k(124301), "* I never wrote that!\\f0", "* そんなこと 書いていません！\\f0"));
        close();
    } else {
        shut();
    }
}

DIALOGUE(1238) {
    labels(L(k(123890), "Yes", "はい"), L(k(123891), "No", "いいえ"));
    say(L(k(123800), "* (A mannequin.)", "* （マネキンだ。）"));
    say(L(k(123801), "* (Put the LoadedDisk inside?)", "* （ロードディスクを 中に 入れる？）"));
    choice(2);
}

DIALOGUE(1239) {
    if (global.choice == 0) {
        // Records that the disk was tried. No item call is made, so this answer takes nothing from
        // the player.
        global.flag[diskrejected] = 1;
        say(L(k(123900), "* (The disk squirms and won't fit.)",
              "* （ディスクが もがいて 入らない。）"));
        close();
    } else {
        shut();
    }
}

DIALOGUE(1240) {
    labels(L(k(124090), "Yes", "はい"), L(k(124091), "No", "いいえ"));
    scr_speaker("no_name");
    say(L(k(124000), "* (Something glimmers inside the hole.)",
          "* （あなの中で 何かが 光っている。）"));
    say(L(k(124001), "* (Look inside?)", "* （のぞく？）"));
    choice(2);
}

DIALOGUE(1241) {
    if (global.choice != 0) {
        shut();
        return;
    }
    scr_speaker("no_name");
    // The temporary flag may hold something other than a number. That case is read as 0, which
    // matches neither reward and ends the handler below without any text.
    const double reward = global.tempflag[tempflags::jesterreward].is_number()
                              ? global.tempflag[tempflags::jesterreward].num()
                              : 0;
    std::string got;
    // The number 7 is used for both rewards, but within different kinds: 1 gives armor 7 and 2
    // gives weapon 7.
    if (reward == 1)
        got = scr_itemget_anytype_text(self, 7, "armor");
    else if (reward == 2)
        got = scr_itemget_anytype_text(self, 7, "weapon");
    else
        return;
    // All the progress below depends on the item fitting. With no room the reward flag stays at 1
    // or 2, so the player can come back and try again.
    if (noroom(self) == 0) {
        // Must be read before the crystal is given. Checked afterwards it would be true in both
        // cases, and the line about getting the crystal would never show.
        const bool had_crystal = scr_keyitemcheck(self, 13) != 0;
        // Reward 1 records 7 and reward 2 records 6, so the saved progress keeps which of the two
        // was earned.
        global.flag[jesterprogress] = reward == 1 ? 7 : 6;
        if (!had_crystal) scr_keyitemget(self, 13);
        // 3 matches neither reward test above, so looking in the hole again gives nothing more.
        global.tempflag[tempflags::jesterreward] = 3;
        global.flag[jesterchest] = 1;
        set_all("obj_npc_castle_cliff", "remove_shine", true);
        say(L(k(124100), "* (A strange piece of glass lies beside it.)",
              "* （そばに ふしぎな ガラスの かけらが ある。）"));
        if (!had_crystal)
            say(L(k(124101), "* (You got the ShadowCrystal.)",
                  "* （シャドウクリスタルを 手に入れた。）"));
        // The item's own text goes last here, after the lines about the glass. When there was no
        // room it is the only text shown.
        put(got);
    } else {
        put(got);
    }
}
