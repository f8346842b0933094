/*
 * Handles the talking before an attack: lines go into global.msg, a balloon or bare writer is
 * created and its id left on the speaking enemy, and a darkener shades the view. talk_into_wave
 * then brings in the heart and the bullet box once the phase is "bullets". The darkener moves its
 * fade along in its own draw and removes itself when it has faded out. Markers are temporary
 * sprites; one can stand in for a hidden hero and makes it visible again when it goes, if need be
 * after a closing animation.
 */
#include "game/battle/enemy/speech.h"

#include <cctype>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/blcon.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/tensionbar.h"
#include "game/battle/turns.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(obj_darkener) {}
VEL_REGISTER(obj_battle_marker) {}

// Kind 0 leaves its id in mywriter, the balloon kinds in myblcon. An unlisted kind such as 9
// returns null and leaves both variables as they were.
eng::Instance* scr_enemyblcon(eng::Instance& self, double x, double y, int kind) {
    if (kind == 0) {
        obj_writer* w = eng::world().create<obj_writer>(x, y);
        self.set_var("mywriter", w ? w->id : eng::noone);
        return w;
    }
    const char* sprite = nullptr;
    // A speed of -1 means the balloon's image_speed is left alone. Kinds with a chosen frame set 0
    // to hold it: kind 5 stays on frame 1 of the clubs sprite.
    double frame = 0, speed = -1, auto_length = 0;
    switch (kind) {
    case 1: break;
    case 2: sprite = "spr_battleblcon_v"; break;
    case 3: sprite = "spr_battleblcon_long"; break;
    case 4: case 5: case 6:
        sprite = "spr_battleblcon_clubs";
        frame = kind - 4;
        speed = 0;
        break;
    case 7:
        sprite = "spr_battleblcon_long_r";
        frame = 2;
        speed = 0;
        break;
    case 8: sprite = "spr_battleblcon_long_tall"; break;
    case 10:
        sprite = "spr_battleblcon_long";
        auto_length = 1;
        break;
    default: return nullptr;
    }
    obj_battleblcon* b = eng::world().create<obj_battleblcon>(x, y, [&](obj_battleblcon& bl) {
        if (sprite) bl.sprite_index = eng::sprite_find(sprite);
        bl.image_index = frame;
        if (speed >= 0) bl.image_speed = speed;
        bl.auto_length = auto_length;
    });
    self.set_var("myblcon", b ? b->id : eng::noone);
    return b;
}

// Accepts a character number or a name in any case, in full or as its first two letters: "Akwen"
// and "AK" both give 3. The balloon's id is not stored on the hero, so the return value is the
// caller's only handle.
eng::Instance* scr_heroblcon(const eng::Value& hero) {
    int who = 0;
    if (hero.is_number()) {
        who = eng::to_int(hero.num());
    } else if (hero.is_string()) {
        std::string s = hero.str();
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        static const char* names[] = {"vrell", "zunka", "akwen", "ivrana"};
        for (int i = 0; i < 4; ++i)
            if (s == names[i] || s == std::string(names[i], 2)) who = i + 1;
    }
    eng::TypeInfo* t = battle_hero_type(who);
    if (!t) return nullptr;
    eng::Instance* h = eng::world().find(*t, 0);
    if (!h) return nullptr;
    obj_battleblcon* b = eng::world().create<obj_battleblcon>(h->x + 100, h->y + 40, [](obj_battleblcon& bl) {
        bl.sprite_index = eng::sprite_find("spr_battleblcon_long");
        bl.auto_length = 1;
        bl.side = -1;
    });
    return b;
}

// A claim, not a plain query: success raises the stored priority. Equal priority loses, so after a
// 5 another 5 gets false and a 6 gets true. Without a controller nobody may speak.
bool scr_messagepriority(double p) {
    obj_battlecontroller* bc = battlecontroller();
    if (!bc || bc->messagepriority >= p) return false;
    bc->messagepriority = p;
    return true;
}

// ---- talks ------------------------------------------------------------------------------

void TalkLines::add(const char* text, const std::string& key) { msgsetloc(n++, text, key); }

// Call once, after the last add: the mark goes on the end of the line added last, and a second
// call would append another. With no lines it does nothing.
void TalkLines::close() {
    if (n > 0) global.msg[size_t(n - 1)] += "%";
}

void talk_voice(double typer, double face, double expression) {
    global.typer = typer;
    global.fc = face;
    global.fe = expression;
}

void darken_for_talk() {
    if (!eng::exists<obj_darkener>()) eng::world().create<obj_darkener>(0, 0);
}

void open_bullet_box() {
    if (!eng::exists<obj_growtangle>()) eng::world().create<obj_growtangle>(camerax() + 320, cameray() + 170);
}

// Can be called for several enemies in a row, since heart and box are each made only when absent.
// The phase is read after scr_blconskip, so a phase change made in there takes effect in this same
// call.
void talk_into_wave(eng::Instance& self, double skip) {
    self.set_var("rtimer", 0.0);
    scr_blconskip(self, skip);
    if (!scr_isphase("bullets")) return;
    if (!eng::exists<obj_moveheart>()) scr_moveheart();
    open_bullet_box();
}

// ---- the darkening ------------------------------------------------------------------------

void obj_darkener::create() {
    depth = 205;
    // The count includes this instance, so a second darkener removes itself and the one already
    // fading carries on.
    if (eng::count<obj_darkener>() > 1) instance_destroy();
}

void obj_darkener::shade_bounds(double& x1, double& y1, double& x2, double& y2) {
    const double vx = camerax(), vy = cameray();
    // A 640 by 480 view with 40 to spare on each side: with the camera at 0, 0 the shade runs from
    // -40, -40 to 680, 520.
    x1 = vx - 40;
    y1 = vy - 40;
    x2 = vx + 680;
    y2 = vy + 520;
}

// One step per draw between 0 and 15, so a full fade takes 15 draws. It only computes the value;
// draw is what stores it.
double obj_darkener::next_darkamt() const {
    if (darken == 1) return darkamt < 15 ? darkamt + 1 : darkamt;
    return darkamt > 0 ? darkamt - 1 : darkamt;
}

void obj_darkener::draw() {
    if (darken == 1) {
        eng::with<obj_heroparent>([](obj_heroparent& h) { h.darkify = 1; });
    } else {
        eng::with<obj_growtangle>([](obj_growtangle& g) { g.growcon = 3; });
        eng::with<obj_heroparent>([](obj_heroparent& h) { h.darkify = 0; });
    }
    darkamt = next_darkamt();
    eng::with<obj_whiteedge>([this](obj_whiteedge& w) { w.image_alpha = darkamt / 15; });
    eng::draw_set_colour(eng::c_black);
    // At the full 15 the shade has alpha 0.75, while the white edges, divided by 15, reach 1.
    eng::draw_set_alpha(darkamt / 20);
    if (!shade_laid_) {
        double x1, y1, x2, y2;
        shade_bounds(x1, y1, x2, y2);
        eng::draw_rectangle(x1, y1, x2, y2, false);
    }
    // The flag counts for one draw only; it has to be set again each frame for the rectangle to be
    // left out.
    shade_laid_ = false;
    // Colour and alpha are shared drawing state, so they are put back for whatever draws next.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    // Testing darken as well keeps a darkener that is meant to be dark from being removed at 0.
    if (darken == 0 && darkamt <= 0) instance_destroy();
}

void obj_darkener::destroy() {
    eng::with<obj_whiteedge>([](obj_whiteedge& w) { w.image_alpha = 0; });
}

// ---- markers ------------------------------------------------------------------------------

eng::Instance* scr_battle_marker(double x, double y, int sprite) {
    return eng::world().create<obj_battle_marker>(x, y, [sprite](obj_battle_marker& m) {
        m.sprite_index = sprite;
        m.image_speed = 1;
        m.image_xscale = m.image_yscale = 2;
    });
}

// A marker with destroyoncomplete 0 lives only during the enemy talk; the others wait for their
// animation to end.
void obj_battle_marker::step() {
    if (destroyoncomplete == 0 && !scr_isphase("enemytalk")) instance_destroy();
}

void obj_battle_marker::animation_end() {
    if (destroyoncomplete == 1) {
        instance_destroy();
    } else if (!loop) {
        image_speed = 0;
        // Holds the last frame, index 5 of a six-frame sprite, and never goes below 0.
        image_index = std::max(0, image_number() - 1);
    }
}

// With an endanimation a second marker takes over and inherits the source, which stays hidden
// meanwhile. That one has destroyoncomplete 1, so its own destruction skips this branch and
// reaches the lines that show the source again.
void obj_battle_marker::destroy() {
    if (destroyoncomplete == 0 && endanimation != 0) {
        const double src = sourceobject, d = depth;
        const int spr = int(endanimation);
        eng::world().create<obj_battle_marker>(x, y, [&](obj_battle_marker& m) {
            m.sprite_index = spr;
            m.depth = d;
            m.sourceobject = src;
            m.destroyoncomplete = 1;
            m.image_speed = 0.5;
            m.image_xscale = m.image_yscale = 2;
        });
        return;
    }
    if (sourceobject != 0)
        if (eng::Instance* s = eng::world().find_id(int(sourceobject))) s->image_alpha = 1;
}

// made reports that the hero's faceaction is 4, not that a marker exists: for a hero other than
// Akwen or Zunka it is true while the result is null.
eng::Instance* scr_guardpeek(eng::Instance& hero, bool* made) {
    if (made) *made = false;
    eng::Value my = hero.field("myself");
    const int slot = my.is_number() ? eng::to_int(my.num()) : -1;
    if (slot < 0 || slot > 2 || global.faceaction[size_t(slot)] != 4) return nullptr;
    if (made) *made = true;
    const bool akwen = hero.is<obj_heroakwen>(), zunka = hero.is<obj_herozunka>();
    if (!akwen && !zunka) return nullptr;
    hero.image_alpha = 0;
    eng::Instance* m = scr_battle_marker(hero.x, hero.y, eng::sprite_find(akwen ? "spr_akwenb_peek" : "spr_zunkab_peek"));
    if (auto* bm = static_cast<obj_battle_marker*>(m)) {
        bm->depth = hero.depth;
        // Links the marker to the hero hidden above; without it nothing in the marker's destroy
        // would bring the hero's alpha back to 1.
        bm->sourceobject = hero.id;
        // With 0 Zunka reappears as soon as the marker goes; Akwen first plays her return
        // animation.
        bm->endanimation = akwen ? eng::sprite_find("spr_akwenb_peek_return") : 0;
    }
    return m;
}
