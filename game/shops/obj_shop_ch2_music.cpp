// The musicians' shop: three keepers who talk in mini-faces, dance to a beat, and from the
// chapter's end keep a music room with a jukebox instead of wares.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/assets/image.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/menus/jukebox.h"
#include "game/overworld/ow_bridge.h"
#include "game/shops/shops_ch2.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"

// Runs the musicians' shop on top of obj_shop1: it supplies wares and dialogue, draws the three
// keepers, and swaps the shop menu for a music menu once canUseJukebox is 1. Drawing has two
// modes: a still picture, kept under a key of frames and talking flags and patched where it
// changes, and a dance drawn whole every time. The dance is a handshake through shared fields:
// conversation sets selling to 3, other_states starts the beat and raises startdancing,
// draw_picture turns that into everyonedance, and draw_keepers clears it all at the end. The
// jukebox works alike, with main_menu setting menu to 99 and other_states waiting for it to close.
VEL_REGISTER(obj_shop_ch2_music) {}

namespace {
constexpr eng::Color white = 0xFFFFFF;

// One layer of the keepers' still picture: a sprite frame at twice its size.
struct StillLayer {
    int spr;
    double frame, x, y;
};

// The still picture's layers, in drawing order, for a picture key (the frames and who talks).
std::array<StillLayer, 6> still_layers(const BarePicture::Key& k) {
    // The list repeats what draw_picture and draw_keepers paint when nobody dances: same sprites,
    // order, frames and offsets. A change to one has to be made in the other, or a patched area
    // will not match the picture around it. Key entries 0 to 2 are frames, 3 to 5 the talking
    // flags for qq, ruzer and voda.
    auto s = [](const char* name) { return eng::sprite_find(name); };
    const bool head_talks = k[5] == 1;
    return {{{s("spr_shop_m_bg"), k[0], 0, 0},
             {s("spr_shop_m_voda_body"), k[1], 0, 0},
             {s(head_talks ? "spr_shop_m_voda_head_talk" : "spr_shop_m_voda_head"), k[1], 0, head_talks ? 8.0 : 0.0},
             {s(k[4] == 1 ? "spr_shop_m_ruzer_talk" : "spr_shop_m_ruzer"), k[2], 0, 0},
             {s("spr_shop_m_qq_body"), k[2], 0, 0},
             {s(k[3] == 1 ? "spr_shop_m_qq_head_talk" : "spr_shop_m_qq_head"), k[2], 0, 0}}};
}

// Gives the frame that a layer shows, or null when the sprite is absent or has no frames. Frame
// numbers grow without limit, so they wrap: frame 9 of a 4-frame sprite is image 1. The pointer
// doubles as the frame's identity in repaint_changes and differing.
const eng::Image* image_of(const StillLayer& l) {
    const eng::Sprite* sp = eng::sprite_get(l.spr);
    if (!sp || sp->frames.empty()) return nullptr;
    const long n = long(sp->frames.size());
    long f = long(std::fmod(std::floor(l.frame), double(n)));
    if (f < 0) f += n;
    return &sp->frames[size_t(f)];
}

// Texels [x0, x1) x [y0, y1); empty when x0 >= x1.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where two frames of one size differ. Frames a keeper steps through repeat, so the answers
// are kept (a few dozen pairs; the oldest goes first), for as long as no sprite changes.
TexelBox differing(const eng::Image& a, const eng::Image& b) {
    struct Known {
        const eng::Image *a = nullptr, *b = nullptr;
        TexelBox box;
    };
    static std::array<Known, 32> known;
    static size_t next = 0;
    static uint64_t generation = 0;
    // Stored pairs are known by address alone. After a sprite change an address may belong to
    // another image, so the whole store is emptied before it is searched.
    if (generation != eng::sprite_generation()) {
        generation = eng::sprite_generation();
        known = {};
    }
    for (const Known& k : known)
        if ((k.a == &a && k.b == &b) || (k.a == &b && k.b == &a)) return k.box;
    // The box starts inside out and grows around each differing texel. A single difference at (5,
    // 7) gives 5, 7, 6, 8, the far edges being one past the end. Equal images leave it inside out,
    // and it is then set to all zeros, which counts as empty.
    TexelBox box{a.w, a.h, 0, 0};
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
    if (box.x0 >= box.x1) box = {};
    // Slots are filled in a ring, so the thirty-third pair overwrites the first. Empty slots hold
    // null pointers and cannot match a real image.
    known[next] = {&a, &b, box};
    next = (next + 1) % known.size();
    return box;
}
}  // namespace

void obj_shop_ch2_music::create() {
    obj_shop1::create();
    global.fe = 0;
    spritetalking = spritetalkingframe = spritetalkingbuffer = {};
    siner = startdancing = everyonedance = 0;
    scr_miniface_init_ruzer();
    // Either condition is enough: plot 150 in chapter 2 gives the ordinary shop, while plot 150 in
    // chapter 3 gives the music room. The value is worked out once here, and the menu and the
    // greetings both read it.
    canUseJukebox = global.plot >= 200 || global.chapter > 2 ? 1 : 0;
    // The song that other_states brings back if the jukebox closes with nothing playing. It stays
    // the shop's own song until a jukebox pick replaces it.
    previous_song = "cyber_shop.ogg";
    is_playing = true;
    audio_timer = 0;
}

void obj_shop_ch2_music::stock() {
    // The two lists run in parallel, slot by slot, and shopdesc follows the same order. Four slots
    // are stocked; the remaining zeros have no description, so a new ware needs an entry in all
    // three.
    item = {16, 10, 16, 17, 0, 0, 0};
    itemtype = {"item", "armor", "weapon", "weapon", "item", "item", "item"};
    shopdesc[0] = stringsetloc("Musical food#with a#crunch#Heals 80HP", "obj_shop_ch2_music_slash_Create_0_line_1_0");
    shopdesc[1] = stringsetloc("ARMOR#Made#of green wires", "obj_shop_ch2_music_slash_Create_0_line_2_0");
    shopdesc[2] = stringsetloc("WEAPON#Press hilt#to extend", "obj_shop_ch2_music_slash_Create_0_line_3_0");
    shopdesc[3] = stringsetloc("WEAPON#Make sure#to charge it", "obj_shop_ch2_music_slash_Create_0_line_4_0");
}

void obj_shop_ch2_music::song(std::string& file, double& pitch) const {
    file = "cyber_shop.ogg";
    pitch = 1;
}

std::string obj_shop_ch2_music::return_room() const {
    return global.plot < 200 ? "room_dw_cyber_musical_shop" : "room_castle_tutorial";
}

void obj_shop_ch2_music::alarm_event(int n) {
    if (n == 3) {
        // Which street the door stands in depends on where the story has put the shop.
        obj_shop1::alarm_event(n);
        // Set after the base class has run, so this value stands over any entrance chosen there.
        // The split at plot 200 matches return_room, and the two must agree for the entrance to
        // belong to the room.
        global.entrance = global.plot < 200 ? 23 : 19;
        return;
    }
    obj_shop1::alarm_event(n);
}

// The meaning of code depends on which: for buy and selltype it picks the reply, for again it is
// main_menu's mainmessage, and the other kinds ignore it. An unlisted code gets the default reply
// of its kind. In the texts, \m1 to \m3 choose the mini-face, which draw_picture reads back to
// decide whose mouth moves.
std::string obj_shop_ch2_music::line(ShopLine which, int code) const {
    switch (which) {
        case ShopLine::greeting:
            if (canUseJukebox == 1)
                return stringsetloc("\\m1\t\t*Welcome to...&\\m3\tThe Music Room!&\\m2\tWe don't sell&\tanything!", "obj_shop_ch2_music_slash_Draw_0_line_3_0");
            return stringsetloc("\\m1\t\t*Yo!&\\m3\tWhat's up?&\\m2\tHey!", "obj_shop_ch2_music_slash_Draw_0_line_1_0");
        case ShopLine::again:
            if (canUseJukebox == 1) {
                // Code 2 comes from the second entry of the music menu, which sets mainmessage to
                // 2; the other entries leave it at 1.
                if (code == 2) return stringsetloc("\\m2\t\t*Good song.", "obj_shop_ch2_music_slash_Draw_0_line_5_0");
                return stringsetloc("\\m1\t\t*Crash!&\\m3\tBang!&\\m2\tBoom!", "obj_shop_ch2_music_slash_Draw_0_line_4_0");
            }
            return stringsetloc("\\m3\t\t*Don't forget to&\tbuy something!&\\m1\tIf you want!&\\m2\tCan I buy&\tsomething too?", "obj_shop_ch2_music_slash_Draw_0_line_2_0");
        case ShopLine::buy:
            switch (code) {
                case 1:
                    if (eng::irandom(9) == 0) return stringsetloc("\\m2\t\t*I can't&\tsee.", "obj_shop_ch2_music_slash_Draw_0_line_8_0");
                    return stringsetloc("\\m1\t\t*Thanks,&\tguys!", "obj_shop_ch2_music_slash_Draw_0_line_7_0");
                case 2: return stringsetloc("\\m3\t\t*Don't&\tchicken&\tout!", "obj_shop_ch2_music_slash_Draw_0_line_9_0");
                case 3: return stringsetloc("\\m3\t\t*Not&\tenough&\tcash!", "obj_shop_ch2_music_slash_Draw_0_line_10_0");
                case 4: return stringsetloc("\\m3\t\t*Your&\tpockets&\tare&\tfull.", "obj_shop_ch2_music_slash_Draw_0_line_11_0");
                case 5: return stringsetloc("\\m3\t\t*Cool!&\tIt's in&\tyour&\tSTORAGE.", "obj_shop_ch2_music_slash_Draw_0_line_12_0");
                default: return stringsetloc("\\m3\t\t*Take&\tyour&\tpick!", "obj_shop_ch2_music_slash_Draw_0_line_6_0");
            }
        case ShopLine::selltype:
            switch (code) {
                case 1: return stringsetloc("\\m2\t\t*That's&\tall you&\thad?", "obj_shop_ch2_music_slash_Draw_0_line_14_0");
                case 2: return stringsetloc("\\m2\t\t*You&\tgot&\tnothin!", "obj_shop_ch2_music_slash_Draw_0_line_15_0");
                default: return stringsetloc("\\m1\t\t*We'll&\ttake&\tit for&\tyou!", "obj_shop_ch2_music_slash_Draw_0_line_13_0");
            }
        case ShopLine::sell_item: return stringsetloc("\\m1\t\t*OK,&\thit us&\twith an&\tITEM!", "obj_shop_ch2_music_slash_Draw_0_line_16_0");
        case ShopLine::sell_weapon: return stringsetloc("\\m1\t\t*OK,&\tshow us&\tyour&\tWEAPON!", "obj_shop_ch2_music_slash_Draw_0_line_17_0");
        case ShopLine::sell_armor: return stringsetloc("\\m1\t\t*OK,&\thit us&\twith an&\tARMOR!", "obj_shop_ch2_music_slash_Draw_0_line_18_0");
        case ShopLine::sold: return stringsetloc("\\m1\t\t*Ruzer!&\tThis'll&\tbe great&\tscrap!", "obj_shop_ch2_music_slash_Draw_0_line_19_0");
        case ShopLine::declined: return stringsetloc("\\m1\t\t*OK,&\thold&\tonto&\tthat.", "obj_shop_ch2_music_slash_Draw_0_line_20_0");
        case ShopLine::worthless: return stringsetloc("\\m1\t\t*Maybe&\tbetter&\tkeep&\tthat.", "obj_shop_ch2_music_slash_Draw_0_line_21_0");
        case ShopLine::nothing: return stringsetloc("\\m3\t\t*That's&\tnothin!", "obj_shop_ch2_music_slash_Draw_0_line_22_0");
        case ShopLine::farewell: return stringsetloc("\\m1\t\t*See ya!&\\m3\tSmell ya!&\\m2\tHear ya!/%", "obj_shop_ch2_music_slash_Draw_0_line_23_0");
        case ShopLine::topic_prompt: return stringsetloc("\\m1\t\t*Let's&\ttrade&\tinfo!", "obj_shop_ch2_music_slash_Draw_0_line_24_0");
    }
    return " ";
}

std::string obj_shop_ch2_music::topic_label(int t) const {
    switch (t) {
        case 0: return stringsetloc("About yourselves", "obj_shop_ch2_music_slash_Draw_0_line_25_0");
        case 1: return stringsetloc("Performance", "obj_shop_ch2_music_slash_Draw_0_line_26_0");
        case 2: return stringsetloc("About Queen", "obj_shop_ch2_music_slash_Draw_0_line_27_0");
        default: return stringsetloc("Junk Work", "obj_shop_ch2_music_slash_Draw_0_line_28_0");
    }
}

// Queues the messages of one talk: msgsetloc fills message 0 and each msgnextloc adds the next, so
// their order is the order of speech. The last message of each talk ends in /% where the earlier
// ones end in a plain slash. A code without a case queues nothing.
void obj_shop_ch2_music::conversation(int code) {
    switch (code) {
        case 1:
            msgsetloc(0, "\\m3\t\t*This room's all music now.&\\m1\tPick a song, any song!&\\m2\tI pick all of them./", "obj_shop_ch2_music_slash_Draw_0_line_40_0");
            msgnextloc("\\m1\t\t*We sold everything else.&\tEven the counter./", "obj_shop_ch2_music_slash_Draw_0_line_41_0");
            msgnextloc("\\m3\t\t*Not the bagels.&\\m2\tThe bagels sold us.&\\m3\tThat's not how it works./%", "obj_shop_ch2_music_slash_Draw_0_line_42_0");
            break;
        case 3:
            msgsetloc(0, "\\m1\t\t*We're a band!&\\m3\tThe best band!&\\m2\tThe only band?/", "obj_shop_ch2_music_slash_Draw_0_line_43_0");
            msgnextloc("\\m1\t\t*I play the keys.&\\m3\tI play the beat.&\\m2\tI play... outside./", "obj_shop_ch2_music_slash_Draw_0_line_44_0");
            msgnextloc("\\m1\t\t*We used to be trash.&\\m2\tNow we're music.&\\m3\tMusical trash!/", "obj_shop_ch2_music_slash_Draw_0_line_45_0");
            msgnextloc("\\m1\t\t*We fixed ourselves up.&\\m3\tWith other trash./", "obj_shop_ch2_music_slash_Draw_0_line_46_0");
            msgnextloc("\\m1\t\t*That's recycling!/", "obj_shop_ch2_music_slash_Draw_0_line_47_0");
            msgnextloc("\\m1\t\t*Someday we'll play&\tthe big stage.&\\m3\tThe biggest!&\\m2\tIs it comfy?/", "obj_shop_ch2_music_slash_Draw_0_line_48_0");
            msgnextloc("\\m1\t\t*Until then, we sell stuff.&\\m3\tAnd jam.&\\m2\tAnd nap./%", "obj_shop_ch2_music_slash_Draw_0_line_49_0");
            break;
        case 4:
            // Only marks the show as wanted. other_states starts it once the writer for this
            // message is gone, so the keepers finish speaking before they dance.
            selling = 3;
            dancetimerb = 0;
            msgsetloc(0, "\\m1\t\t*You want a show?&\\m3\tHit it!&\\m2\tHitting it!/%", "obj_shop_ch2_music_slash_Draw_0_line_50_0");
            break;
        case 5:
            msgsetloc(0, "\\m1\t\t*The Queen?&\\m3\tShe's loud./", "obj_shop_ch2_music_slash_Draw_0_line_51_0");
            msgnextloc("\\m1\t\t*She threw out our old stuff.&\\m3\tThat's how we got here./", "obj_shop_ch2_music_slash_Draw_0_line_52_0");
            msgnextloc("\\m1\t\t*But she likes music.&\\m3\tShe hums our songs./", "obj_shop_ch2_music_slash_Draw_0_line_53_0");
            msgnextloc("\\m1\t\t*Off key.&\\m3\tVery off key./", "obj_shop_ch2_music_slash_Draw_0_line_54_0");
            msgnextloc("\\m1\t\t*Don't tell her we said that.&\\m3\tShe'll delete us./", "obj_shop_ch2_music_slash_Draw_0_line_55_0");
            msgnextloc("\\m3\t\t*Maybe she'll hire us!&\\m1\tFor her mansion!&\\m2\tDoes it have snacks?/", "obj_shop_ch2_music_slash_Draw_0_line_56_0");
            msgnextloc("\\m2\t\t*I like snacks./", "obj_shop_ch2_music_slash_Draw_0_line_57_0");
            msgnextloc("\\m1\t\t*We know.&\\m3\tEveryone knows.&\\m2\tGood./%", "obj_shop_ch2_music_slash_Draw_0_line_58_0");
            break;
        case 6:
            msgsetloc(0, "\\m1\t\t*We fix junk for money.&\\m3\tRadios! Clocks!&\\m2\tSpoons./", "obj_shop_ch2_music_slash_Draw_0_line_59_0");
            msgnextloc("\\m1\t\t*Bring us weapons and stuff.&\\m3\tWe'll pay you!&\\m2\tA little./", "obj_shop_ch2_music_slash_Draw_0_line_60_0");
            msgnextloc("\\m1\t\t*We turn it into scrap.&\\m3\tScrap into gear.&\\m2\tGear into bagels?/", "obj_shop_ch2_music_slash_Draw_0_line_61_0");
            msgnextloc("\\m1\t\t*That's the business!&\\m3\tThe cycle of junk!&\\m2\tI'm dizzy./%", "obj_shop_ch2_music_slash_Draw_0_line_62_0");
            break;
        default:
            break;
    }
}

void obj_shop_ch2_music::draw_picture() {
    // The still picture's animation is tied to the song: siner stands still while the song is not
    // playing, and the frames stay where they are.
    if (snd_is_playing(global.currentsong[1])) siner += 1;
    auto* w = eng::get<obj_writer>(int(writer));
    for (int k = 0; k < 3; ++k) {
        // The buffer keeps a mouth moving across short gaps. It is set to 8 while a keeper speaks,
        // so after the last such draw the flag drops on the eighth draw that follows.
        spritetalkingbuffer[size_t(k)] -= 1;
        if (spritetalkingbuffer[size_t(k)] <= 0) spritetalking[size_t(k)] = 0;
    }
    if (w && w->pos < w->length && w->miniface_drawn >= 0) {
        static constexpr int index_of[4] = {-1, 1, 0, 2};  // mini-face 1 leader, 2 Q_Q, 3 the hat
        int f = int(w->miniface_drawn);
        if (f >= 1 && f <= 3) spritetalkingframe[size_t(index_of[f])] += 1;
        // A keeper needs two counted draws before the talking sprite appears, so a face shown for
        // one draw does not make it flicker. The counts return to zero when typing stops or the
        // writer is gone, not when the face changes.
        for (int k = 0; k < 3; ++k)
            if (spritetalkingframe[size_t(k)] >= 2) {
                spritetalking[size_t(k)] = 1;
                spritetalkingbuffer[size_t(k)] = 8;
            }
    } else
        spritetalkingframe = {};
    // Standing still, the picture changes only when a layer's frame does (every few frames):
    // in between, the copy kept of it goes back over the bare room.
    const bool dancing = everyonedance > 0;
    // Each entry is floored so that the key changes only when a frame does. At siner 14 the frames
    // are 4, 3, 2; at 15 they are 5, 3, 2, so only the background has stepped and only that layer
    // is compared texel by texel.
    const BarePicture::Key key{std::floor(siner / 3), std::floor(siner / 4), std::floor(siner / 6),
                               spritetalking[0], spritetalking[1], spritetalking[2]};
    // Tried from cheapest to dearest: the kept copy as it is, then the copy with a patch, then
    // every layer afresh. While dancing the first two are skipped, since the dance poses are not
    // part of the key.
    if (dancing || (!backdrop_.put_back(key, 0, 0, 640, 256) && !repaint_changes(key))) {
        draw_shop_sprite("spr_shop_m_bg", siner / 3, 0, 0);
        draw_keepers(dancing);
    }
    // Kept before the black panel is drawn below. The panel starts at y 240 and covers the last 16
    // of the picture's 256 rows, so it has to be laid again on every draw.
    if (!dancing) backdrop_.keep();
    eng::draw_set_colour(0);
    eng::draw_rectangle(-10, 240, 700, 600, false);
    // Read after the picture is drawn, so the dance begins on the next draw, with its timer and
    // offsets at their starting values.
    if (startdancing == 1) {
        everyonedance = 1;
        fliptimer = 0;
        capnflip = 1;
        capnoffset = qqoffset = 0;
        startdancing = 0;
    }
}

// A step of one keeper's frames changes a small part of the still picture: the copy kept of
// the last one goes back, and only the part that differs is laid again over the bare room,
// every layer in order. False when that does not apply (nothing drawn).
bool obj_shop_ch2_music::repaint_changes(const BarePicture::Key& key) {
    BarePicture::Key old{};
    // The caller gets here only after put_back has failed for this key. If the held copy already
    // has the same key there is no change to patch, so the picture is drawn whole.
    if (!backdrop_.held(old) || old == key) return false;
    const std::array<StillLayer, 6> was = still_layers(old), now = still_layers(key);
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);  // room pixels, even
    for (size_t i = 0; i < now.size(); ++i) {
        const eng::Image *a = image_of(was[i]), *b = image_of(now[i]);
        if (a == b) continue;
        // A patch works only for frames of equal size in the same place. The voda head sits at y 8
        // when talking and at 0 when not, so a start or stop of that keeper's speech goes to the
        // full drawing.
        if (!a || !b || a->w != b->w || a->h != b->h || was[i].x != now[i].x || was[i].y != now[i].y)
            return false;
        const TexelBox t = differing(*a, *b);
        if (t.x0 >= t.x1) continue;
        // Texels become room pixels at two to one: texels 10 to 14 of a layer at x 0 cover pixels
        // 20 to 28. The union over all changed layers is a single rectangle, which can be far
        // larger than its parts when they lie apart.
        x0 = std::min(x0, int(now[i].x) + 2 * t.x0);
        y0 = std::min(y0, int(now[i].y) + 2 * t.y0);
        x1 = std::max(x1, int(now[i].x) + 2 * t.x1);
        y1 = std::max(y1, int(now[i].y) + 2 * t.y1);
    }
    // Past a quarter of the picture, drawing it whole costs about the same.
    if (x0 < x1 && double(x1 - x0) * double(y1 - y0) > 640.0 * 240 / 4) return false;
    // The size and position checks all come before this call, because after a refusal the caller
    // draws everything itself and expects an untouched room. If no texel differs, the old copy
    // under the new key is already the right picture.
    if (!backdrop_.put_back_as(key, 0, 0, 640, 256)) return false;
    if (x0 >= x1) return true;
    const uint32_t fill = backdrop_.fill();
    const eng::Color oc = eng::draw_get_colour();
    const double oa = eng::draw_get_alpha();
    // Blending is off so that the fill replaces the old pixels, alpha included, instead of mixing
    // with them. The fill is packed with alpha in the top byte, then red, green and blue:
    // 0xFF102030 gives 16, 32, 48 at full alpha. Blending, colour and alpha are put back before
    // the layers are drawn.
    eng::set_blend_enable(false);
    eng::draw_set_colour(eng::make_color_rgb(int(fill >> 16 & 255), int(fill >> 8 & 255), int(fill & 255)));
    eng::draw_set_alpha(double(fill >> 24) / 255);
    eng::draw_rectangle(x0, y0, x1 - 1, y1 - 1, false);
    eng::set_blend_enable(true);
    eng::draw_set_colour(oc);
    eng::draw_set_alpha(oa);
    // Unchanged layers are drawn too, since the fill has wiped them from the rectangle as well.
    // The rectangle is turned back into each layer's own texels and clipped to its image: for a
    // layer at y 8, pixels 20 to 40 are texels 6 to 16, drawn from y 20 again.
    for (const StillLayer& l : now) {
        const eng::Image* im = image_of(l);
        if (!im) continue;
        const int lx = int(l.x), ly = int(l.y);
        const int tx0 = std::max(0, (x0 - lx) / 2), tx1 = std::min(im->w, (x1 - lx + 1) / 2);
        const int ty0 = std::max(0, (y0 - ly) / 2), ty1 = std::min(im->h, (y1 - ly + 1) / 2);
        if (tx0 >= tx1 || ty0 >= ty1) continue;
        eng::draw_sprite_part_ext(l.spr, l.frame, tx0, ty0, tx1 - tx0, ty1 - ty0, lx + 2 * tx0,
                                  ly + 2 * ty0, 2, 2, eng::c_white, 1);
    }
    return true;
}

void obj_shop_ch2_music::draw_keepers(bool dancing) {
    // The still branch leaves the background to the caller and must stay in step with
    // still_layers.
    if (!dancing) {
        draw_shop_sprite("spr_shop_m_voda_body", siner / 4, 0, 0);
        if (spritetalking[2] == 1)
            draw_shop_sprite("spr_shop_m_voda_head_talk", siner / 4, 0, 8);
        else
            draw_shop_sprite("spr_shop_m_voda_head", siner / 4, 0, 0);
        draw_shop_sprite(spritetalking[1] == 1 ? "spr_shop_m_ruzer_talk" : "spr_shop_m_ruzer", siner / 6, 0, 0);
        draw_shop_sprite("spr_shop_m_qq_body", siner / 6, 0, 0);
        draw_shop_sprite(spritetalking[0] == 1 ? "spr_shop_m_qq_head_talk" : "spr_shop_m_qq_head", siner / 6, 0, 0);
        return;
    }
    // The dance runs in bars of eight draws. The timer counts 1 to 8, and at 8 all three turn
    // round and it starts again; the voda frames stop at 7 for the last draw of a bar.
    fliptimer += 1;
    double xs = 2 * capnflip;
    draw_shop_sprite("spr_shop_m_voda_body", std::min(fliptimer, 7.0), capnoffset, 0, xs);
    draw_shop_sprite("spr_shop_m_voda_head", std::min(fliptimer, 7.0), capnoffset, 0, xs);
    // Body and head sway in opposite directions, up to 4 pixels each way, and the sway is mirrored
    // along with the sprite.
    draw_shop_sprite("spr_shop_m_qq_body", fliptimer / 3, qqoffset + 4 * std::sin(fliptimer / 2) * capnflip, 0, xs);
    draw_shop_sprite("spr_shop_m_qq_head_talk", fliptimer / 3, qqoffset - 4 * std::sin(fliptimer / 2) * capnflip, 0, xs);
    draw_shop_sprite("spr_shop_m_ruzer_happy", fliptimer / 3, qqoffset / 1.53 - 8 * std::cos(siner / 4),
        8 * std::sin(siner / 2) + 8, xs);
    if (fliptimer >= 8) {
        capnflip = capnflip == 1 ? -1 : 1;
        // A negative x scale draws leftwards from the origin, so the mirrored half needs the
        // origin moved right to keep the keepers in view.
        capnoffset = capnflip == -1 ? 200 : 0;
        qqoffset = capnflip == -1 ? 920 : 0;
        fliptimer = 0;
    }
    // The value 2 is other_states' request to stop. It is answered here, after the dance has been
    // drawn, and the next draw starts from the still picture with siner at zero.
    if (everyonedance == 2) {
        spritetalking = spritetalkingframe = spritetalkingbuffer = {};
        siner = startdancing = everyonedance = 0;
    }
}

void obj_shop_ch2_music::main_menu() {
    if (canUseJukebox != 1) {
        obj_shop1::main_menu();
        return;
    }
    sell = selling = sidemessage = 0;
    // A line is spoken only when no writer exists, so the text is not restarted on every call. A
    // pick drops the writer, which lets the line for the new mainmessage appear if the menu stays
    // open.
    if (!writer_exists())
        say(30, 270, line(mainmessage == 0 ? ShopLine::greeting : ShopLine::again, int(mainmessage)));
    menumax = 3;
    const std::string labels[4] = {stringsetloc("Play Music", "obj_shop_ch2_music_slash_Draw_0_line_29_0"),
                                   stringsetloc("Hoxby", "obj_shop_ch2_music_slash_Draw_0_line_30_0"),
                                   stringsetloc("Talk", "obj_shop1_slash_Draw_0_line_25_0"),
                                   stringsetloc("Exit", "obj_shop1_slash_Draw_0_line_26_0")};
    eng::draw_set_colour(white);
    for (int k = 0; k < 4; ++k) eng::draw_text(480, 260 + 40 * k, labels[k]);
    int h = eng::sprite_find("spr_heart");
    if (h >= 0) eng::draw_sprite(h, 0, 450, 270 + 40 * menuc[0]);
    if (!button1_p()) return;
    mainmessage = 1;
    drop_writer();
    onebuffer = 2;
    switch (eng::to_int(menuc[0])) {
        case 0: {
            eng::Instance* m = scr_open_jukebox();
            custommenu = m ? m->id : eng::noone;
            // No jukebox, no pick: the shop song comes back as after a cancel.
            if (!m) is_playing = false;
            // Silences everything, the shop song included, so whatever plays from now on is up to
            // the jukebox or to other_states. Menu 99 is what makes other_states watch custommenu.
            snd_free_all();
            menu = 99;
            break;
        }
        case 1:
            ow::sound("snd_splat");
            mainmessage = 2;
            break;
        case 2:
            menu = 4;
            sell = 1;
            break;
        default:
            menu = 4;
            sell = 2;
            break;
    }
}

void obj_shop_ch2_music::other_states() {
    // The Performance: the beat plays over the paused song while the three dance.
    if (menu == 4 && selling == 3 && !writer_exists()) {
        snd_pause(global.currentsong[1]);
        coolbeat = snd_init("coolbeat.ogg");
        snd_loop(coolbeat);
        dancetimerb = 0;
        startdancing = 1;
        selling = 4;
    }
    if (menu == 4 && selling == 4) {
        dancetimerb += 1;
        // The beat is freed at count 88 and the dancers are told to stop; the song and the closing
        // talk follow at 90. The loaded beat is released here, so each show has to load it anew.
        if (dancetimerb == 88) {
            snd_free(coolbeat);
            everyonedance = 2;
        }
        if (dancetimerb >= 90) {
            snd_resume(global.currentsong[1]);
            global.typer = text_style();
            msgsetloc(0, "\\m3\t\t*Whew!&\\m1\tThat's our new groove!&\\m2\tMy legs are noodles./%", "obj_shop_ch2_music_slash_Draw_0_line_63_0");
            // The messages and text style are set before the writer is created. Its depth is 10
            // below the shop's, which puts it in front. With selling at 1 neither show block runs
            // again until the talk is chosen once more.
            auto* w = eng::world().create<obj_writer>(30, 270);
            w->depth = depth - 10;
            writer = w->id;
            selling = 1;
        }
    }
    if (menu != 99) return;
    eng::Instance* box = eng::get<eng::Instance>(int(custommenu));
    if (box) {
        // Read on each call while the jukebox exists, because its field is gone once it closes. An
        // empty name or a single space means nothing is playing; previous_song then keeps the last
        // real song.
        std::string playing = box->field("songPlaying").str();
        is_playing = !playing.empty() && playing != " ";
        if (is_playing) previous_song = playing;
        return;
    }
    // The first call after the jukebox has gone only sets the timer, and the next one does the
    // work, so the menu returns one call later.
    if (audio_timer == 0) {
        audio_timer = 1;
        return;
    }
    // With a song still playing, the music is left alone. Otherwise the last real song is loaded
    // and looped, and both handles are replaced, because snd_free_all has released the old ones
    // and draw_picture and the dance use entry 1.
    if (!is_playing) {
        global.currentsong[0] = snd_init(previous_song);
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1);
    }
    audio_timer = 0;
    menu = 0;
}
