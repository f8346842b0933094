/*
 * Keeps the enemies of a battle in three slots, builds and clears them, and draws them. A slot is
 * one row across many global arrays, and an enemy object finds its row through its myself number.
 * Adding or changing an enemy writes its type, wipes the rest of the row, then creates the object
 * and sends it events 12 and 15. Hurt drawing counts a timer down and then sets state back to 0,
 * which lets idle drawing resume. The remaining functions lay a flash or glow over a sprite and
 * count the attack names held by occupied slots.
 */
#include "game/battle/enemy/enemy.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/diag.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/mercy.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/items/recruit_count.h"
#include "game/text/msg.h"

VEL_REGISTER(obj_monsterparent) {}

// Clamped so the result can index the three-entry arrays whatever myself holds: -1 gives 0 and 5
// gives 2.
size_t obj_monsterparent::slot() const { return size_t(std::clamp(eng::to_int(myself), 0, 2)); }

void obj_monsterparent::user_event(int n) {
    if (n == 15) {
        // Reads the monster type through myself, so both must be set before event 15 is sent.
        if (recruitable == 1)
            recruitcount = scr_recruit_count(global.monstertype[size_t(eng::to_int(myself))]);
    } else if (n == 10) {
        // The three calls take this object as their argument, so destroying it comes last.
        scr_spareanim(*this);
        scr_recruit(*this);
        scr_monsterdefeat(*this);
        instance_destroy();
    }
}

namespace {
size_t slot_of(double s) { return size_t(std::clamp(eng::to_int(s), 0, 2)); }
}  // namespace

// Gives null for a slot outside 0 to 2, for an id that no longer finds an instance, and for an id
// that belongs to something other than an enemy. Callers must test the result.
eng::Instance* monster_in_slot(int slot) {
    if (slot < 0 || slot > 2) return nullptr;
    eng::Instance* i = eng::world().find_id(eng::to_int(global.monsterinstance[size_t(slot)]));
    return i && i->is<obj_monsterparent>() ? i : nullptr;
}

// Clears the six act entries of a slot, in the shared set and in the three suffixed sets. Blank
// texts are a single space, not an empty string, so a test for emptiness does not detect them.
void scr_monster_actreset(int slot) {
    if (slot < 0 || slot > 2) return;
    const size_t s = size_t(slot);
    for (size_t k = 0; k < 6; ++k) {
        global.canact[s][k] = 0;
        global.actname[s][k] = " ";
        global.actactor[s][k] = 1;
        global.actdesc[s][k] = " ";
        global.actcost[s][k] = 0;
        global.actsimul[s][k] = 0;
        global.canactzun[s][k] = global.canactakw[s][k] = global.canactivr[s][k] = 0;
        global.actnamezun[s][k] = global.actnameakw[s][k] = global.actnameivr[s][k] = " ";
        global.actdesczun[s][k] = global.actdescakw[s][k] = global.actdescivr[s][k] = " ";
        global.actcostzun[s][k] = global.actcostakw[s][k] = global.actcostivr[s][k] = 0;
        global.actsimulzun[s][k] = global.actsimulakw[s][k] = global.actsimulivr[s][k] = 0;
    }
}

// Leaves monstertype, monsterinstancetype and the monstermake position alone, which is why callers
// can write the type before this call and still use it afterwards. The object is only forgotten
// here, not destroyed.
void scr_monster_statreset(int slot) {
    if (slot < 0 || slot > 2) return;
    const size_t s = size_t(slot);
    global.monster[s] = 0;
    global.monsterx[s] = global.monstery[s] = 0;
    global.monstername[s] = " ";
    global.monsterat[s] = global.monsterdf[s] = global.monsterhp[s] = global.monstermaxhp[s] = 0;
    global.monsterinstance[s] = eng::noone;
    global.monstergold[s] = global.monsterexp[s] = 0;
    global.sparepoint[s] = 0;
    global.hittarget[s] = 0;
    global.mercymod[s] = 0;
    global.mercymax[s] = 0;
    global.monstercomment[s] = " ";
    global.monsterattackname[s] = " ";
    global.monsterstatus[s] = 0;
    scr_monster_actreset(slot);
}

// Expects monsterinstancetype and the monstermake position to be filled in already. The slot is
// marked occupied first and stays so even if no object can be created.
void scr_monster_makeinstance(int slot) {
    if (slot < 0 || slot > 2) return;
    const size_t s = size_t(slot);
    global.monster[s] = 1;
    // Any object still recorded in the slot is destroyed, so a caller that wants to keep it must
    // clear monsterinstance beforehand.
    if (eng::Instance* old = eng::world().find_id(eng::to_int(global.monsterinstance[s])))
        old->instance_destroy();
    eng::TypeInfo* t = eng::type_by_id(eng::to_int(global.monsterinstancetype[s]));
    if (!t || !t->is_a(obj_monsterparent::static_type())) {
        // An enemy kind not built yet: the generic enemy stands in so the battle stays fightable.
        eng::report_not_built(encounter_object_name(slot).c_str());
        t = eng::type_find("obj_baseenemy");
    }
    if (!t) return;
    eng::Instance* e = eng::world().create(*t, global.monstermakex[s], global.monstermakey[s]);
    if (!e) return;
    // Stored only once create() has returned, so code that runs during creation cannot yet find
    // the new enemy through its slot.
    global.monsterinstance[s] = e->id;
    if (e->is_alive()) {
        // Must come before the events, because event 15 looks up the slot's data through myself.
        static_cast<obj_monsterparent*>(e)->myself = slot;
        e->user_event(12);
        // Event 12 may have destroyed the enemy, hence the second check. Event 15 goes last so
        // that it tests recruitable as event 12 left it.
        if (e->is_alive()) e->user_event(15);
    }
}

// Replaces the enemy in a slot and wipes the slot's stats, HP and mercy included. Until the caller
// removes the old object, it and the new one can carry the same slot number and so share one row.
void scr_monster_change(int slot, double monstertype, eng::TypeInfo& object) {
    if (slot < 0 || slot > 2) return;
    const size_t s = size_t(slot);
    global.monstertype[s] = monstertype;
    global.monsterinstancetype[s] = object.id;
    // The old enemy stays on screen; its caller removes it.
    global.monsterinstance[s] = eng::noone;
    scr_monster_statreset(slot);
    scr_monster_makeinstance(slot);
}

// Takes the lowest slot whose monster flag is 0 and returns its number, or -1 when all three are
// occupied. With slots 0 and 2 occupied, the new enemy gets 1.
int scr_monster_add(double monstertype, eng::TypeInfo& object) {
    for (int slot = 0; slot < 3; ++slot) {
        if (global.monster[size_t(slot)] != 0) continue;
        global.monstertype[size_t(slot)] = monstertype;
        global.monsterinstancetype[size_t(slot)] = object.id;
        scr_monster_statreset(slot);
        scr_monster_makeinstance(slot);
        return slot;
    }
    return -1;
}

// Returns the first position from 0 to 2 that holds the character, or -1, so check the result
// before using it as an index.
int scr_findchar(double character) {
    for (int p = 0; p < 3; ++p)
        if (global.char_[size_t(p)] == character) return p;
    return -1;
}

// Overwrites the common fields with defaults, so values special to one enemy must be set after
// this call. It does not touch myself, so the slot assigned at creation survives.
void scr_enemy_object_init(eng::Instance& self) {
    if (!self.is<obj_monsterparent>()) return;
    obj_monsterparent& e = static_cast<obj_monsterparent&>(self);
    e.state = 0;
    e.siner = e.fsiner = 0;
    e.flash = e.becomeflash = 0;
    e.hurttimer = e.hurtshake = e.shakex = 0;
    e.hurtspriteoffx = e.hurtspriteoffy = 0;
    e.idlesprite = eng::sprite_find("spr_enemy_idle");
    e.hurtsprite = eng::sprite_find("spr_enemy_hurt");
    e.sparedsprite = eng::sprite_find("spr_enemy_spared");
    e.sprite_index = int(e.idlesprite);
    e.image_xscale = e.image_yscale = 2;
    e.image_speed = 0.2;
    // Depth falls by 1 for every 50 units down the view: an enemy 100 below cameray() gets 88, one
    // 200 below gets 86.
    e.depth = 90 - (e.y - cameray()) / 50;
    e.turns = e.talked = e.attacked = e.talktimer = 0;
    e.talkmax = 90;
    e.mytarget = 0;
    e.con = 0;
    e.acting = e.actcon = e.acttimer = 0;
    e.actingzun = e.actingakw = e.actingivr = 0;
    e.actconzun = e.actconakw = e.actconivr = 0;
    e.simulordervre = e.simulorderzun = e.simulorderakw = e.simulorderivr = -1;
    e.simultotal = 0;
    e.mywriter = eng::noone;
    e._charactsprite.fill(eng::noone);
    e.fatal = e.ambushed = e.firststrike = 0;
    e.recruitable = 1;
    e.recruitcount = 1;
    e.freezable = 1;
    e.sactionboxx = e.sactionboxy = 0;
    e.damage = e.grazepoints = e.timepoints = e.inv = e.target = e.grazed = e.grazetimer = -1;
    e.element = "none";
}

void scr_enemy_setup_generic(eng::Instance& self) {
    if (!self.is<obj_monsterparent>()) return;
    const size_t s = slot_of(static_cast<obj_monsterparent&>(self).myself);
    // Records a point half the sprite's size from the object's position, which is the middle of
    // the sprite when its origin is the top left corner.
    global.monsterx[s] = self.x + self.sprite_width() / 2;
    global.monstery[s] = self.y + self.sprite_height() / 2;
    scr_monstersetup(self);
}

void scr_monster_make_tired(int slot) {
    if (slot < 0 || slot > 2) return;
    global.monstercomment[size_t(slot)] = stringsetloc("(Tired)", "scr_monster_make_tired_slash_scr_monster_make_tired_line_1_0");
    global.monsterstatus[size_t(slot)] = 1;
}

// Call it after HP has been lowered. With 200 maximum HP and a fraction of 0.5, 100 HP makes the
// enemy tired and 101 does not. Repeated calls just write the same comment and status again.
void scr_enemyhurt_tired_after_damage(eng::Instance& self, double fraction) {
    if (!self.is<obj_monsterparent>()) return;
    const int s = int(slot_of(static_cast<obj_monsterparent&>(self).myself));
    if (global.monsterhp[size_t(s)] <= global.monstermaxhp[size_t(s)] * fraction) scr_monster_make_tired(s);
}

namespace {
// The hurt sprite, its shake turned every other frame.
void draw_hurt_shake(obj_monsterparent& e) {
    e.hurtshake += 1;
    // Every second call moves shakex one step towards 0 and flips its sign. Starting from 9 with
    // hurtshake at 0, the offsets drawn are 9, -8, -8, 7, 7, -6 and so on, until the sprite rests.
    if (e.hurtshake > 1) {
        if (e.shakex > 0) e.shakex -= 1;
        else if (e.shakex < 0) e.shakex += 1;
        e.shakex = -e.shakex;
        e.hurtshake = 0;
    }
    eng::draw_sprite_ext(int(e.hurtsprite), 0, e.x + e.shakex + e.hurtspriteoffx, e.y + e.hurtspriteoffy, 2, 2, 0,
                         e.image_blend, 1);
}
}  // namespace

void scr_enemy_drawhurt_generic(eng::Instance& self) {
    if (!self.is<obj_monsterparent>()) return;
    obj_monsterparent& e = static_cast<obj_monsterparent&>(self);
    // The timer drops before the test, so a hurttimer of 2 draws on two calls, and the third draws
    // nothing and sets state to 0.
    e.hurttimer -= 1;
    if (e.hurttimer < 0) {
        e.state = 0;
        return;
    }
    if (global.monster[slot_of(e.myself)] == 0) {
        scr_defeatrun(e);
        // The defeat handling may destroy this enemy, so it must be checked before anything more
        // is drawn.
        if (!e.is_alive()) return;
    }
    draw_hurt_shake(e);
}

// Same countdown as the generic version but without the defeat check. Returns false on the call
// that ends the hurt state, so the caller knows nothing was drawn.
bool scr_enemy_drawhurt_shaking(obj_monsterparent& e) {
    e.hurttimer -= 1;
    if (e.hurttimer < 0) {
        e.state = 0;
        return false;
    }
    draw_hurt_shake(e);
    return true;
}

void scr_enemy_drawidle_generic(eng::Instance& self, double speed) {
    if (!self.is<obj_monsterparent>()) return;
    obj_monsterparent& e = static_cast<obj_monsterparent&>(self);
    if (e.state != 0) return;
    // fsiner times the flash pulse and siner is the animation frame. Both stand still while state
    // is not 0.
    e.fsiner += 1;
    e.siner += speed;
    const size_t s = slot_of(e.myself);
    // Mercy of 40 out of 100 shows the idle sprite and 100 out of 100 the spared one. A maximum of
    // 0 also counts as reached.
    const double spr = global.mercymod[s] >= global.mercymax[s] ? e.sparedsprite : e.idlesprite;
    draw_monster_body_part(e, int(spr), e.siner, e.x, e.y);
}

void scr_enemy_flash_end(eng::Instance& self) {
    if (!self.is<obj_monsterparent>()) return;
    obj_monsterparent& e = static_cast<obj_monsterparent&>(self);
    // becomeflash keeps the flash for one more call. It is cleared here each time, so whoever
    // wants the flash to last must set it again before the next call.
    if (e.becomeflash == 0) e.flash = 0;
    e.becomeflash = 0;
}

void draw_sprite_ext_flash(int sprite, double frame, double x, double y, double xscale, double yscale,
                           double angle, unsigned colour, double alpha) {
    // The colour comes from the fog, so the sprite itself is drawn with white. Fog stays on until
    // switched off, and would otherwise colour whatever is drawn next.
    eng::set_fog(true, eng::Color(colour));
    eng::draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, eng::c_white, alpha);
    eng::set_fog(false);
}

void draw_monster_body_part_ext(eng::Instance& self, int sprite, double frame, double x, double y, double xscale,
                                double yscale, double angle, unsigned colour, double alpha) {
    eng::draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, eng::Color(colour), alpha);
    // Fields are read by name, so this works on instances that are not enemies. A flash that is
    // not a number draws no overlay.
    eng::Value fl = self.field("flash");
    if (fl.is_number() && fl.num() == 1) {
        const double fs = self.field("fsiner").is_number() ? self.field("fsiner").num() : 0;
        // The overlay's opacity swings between 0.2 and 1, starting at 0.2 when fsiner is 0 and
        // peaking near 16, with a full cycle of about 31 steps. It does not follow the alpha
        // argument.
        draw_sprite_ext_flash(sprite, frame, x, y, xscale, yscale, angle, colour, 0.6 - 0.4 * std::cos(fs / 5));
    }
}

void draw_monster_body_part(eng::Instance& self, int sprite, double frame, double x, double y) {
    draw_monster_body_part_ext(self, sprite, frame, x, y, self.image_xscale, self.image_yscale, self.image_angle,
                               self.image_blend, self.image_alpha);
}

namespace {
// Mixes each channel separately and rounds it: from 100 to 200 with t at 0.25 gives 125.
eng::Color toward(eng::Color a, eng::Color b, double t) {
    auto mix = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return eng::make_color_rgb(mix(eng::color_get_red(a), eng::color_get_red(b)),
                               mix(eng::color_get_green(a), eng::color_get_green(b)),
                               mix(eng::color_get_blue(a), eng::color_get_blue(b)));
}
// A glow that is not a number counts as 0, which leaves the sprite drawn plainly.
double glow_of(const eng::Instance& self) {
    eng::Value g = self.field("glow");
    return g.is_number() ? g.num() : 0;
}
}  // namespace

// Glow of 0 draws only the sprite, 0.5 draws the sprite with an overlay at half opacity, and 1 or
// more draws only the overlay. White glow keeps the sprite's own blend and adds light on top,
// while other colours also pull the blend towards themselves.
void draw_sprite_ext_glow(eng::Instance& self, int sprite, double frame, double x, double y, double xscale,
                          double yscale, double angle, unsigned blend, double alpha, unsigned colour) {
    const double glow = glow_of(self);
    const bool white = colour == 0xFFFFFF;
    if (glow < 1) {
        const eng::Color b = white ? eng::Color(blend) : toward(eng::Color(blend), eng::Color(colour), glow);
        eng::draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, b, alpha);
    }
    if (glow > 0) {
        if (white) eng::set_blend_mode(eng::bm_add);
        draw_sprite_ext_flash(sprite, frame, x, y, xscale, yscale, angle, colour, glow);
        // The blend mode is shared drawing state, so it is put back for later draws.
        if (white) eng::set_blend_mode(eng::bm_normal);
    }
}

void draw_sprite_part_ext_glow(eng::Instance& self, int sprite, double frame, double left, double top, double width,
                               double height, double x, double y, double xscale, double yscale, unsigned blend,
                               double alpha, unsigned colour) {
    const double glow = glow_of(self);
    const bool white = colour == 0xFFFFFF;
    if (glow < 1) {
        const eng::Color b = white ? eng::Color(blend) : toward(eng::Color(blend), eng::Color(colour), glow);
        eng::draw_sprite_part_ext(sprite, frame, left, top, width, height, x, y, xscale, yscale, b, alpha);
    }
    if (glow > 0) {
        if (white) eng::set_blend_mode(eng::bm_add);
        // Fog is set directly here because draw_sprite_ext_flash can only draw whole sprites.
        // Otherwise the steps match draw_sprite_ext_glow, and the two should be changed together.
        eng::set_fog(true, eng::Color(colour));
        eng::draw_sprite_part_ext(sprite, frame, left, top, width, height, x, y, xscale, yscale, eng::c_white, glow);
        eng::set_fog(false);
        if (white) eng::set_blend_mode(eng::bm_normal);
    }
}

// Only occupied slots count, so a name left behind in a slot whose monster flag is no longer 1 is
// ignored.
int scr_monsterattacknamecount(std::string_view name) {
    int n = 0;
    for (size_t s = 0; s < 3; ++s)
        if (global.monster[s] == 1 && global.monsterattackname[s] == name) ++n;
    return n;
}

int scr_monsterattackidcount(double type) {
    // Matches only names stored as this prefix followed by the number exactly as Value's str()
    // writes it.
    return scr_monsterattacknamecount("ThisAttack" + eng::Value(type).str());
}

int scr_monsterattackcheck(std::string_view name) { return scr_monsterattacknamecount(name) > 0 ? 1 : 0; }

// Looks only at slots below n: 2 checks slots 0 and 1, while 0 or less gives 0. Passing an enemy's
// own slot therefore counts the earlier enemies using that attack.
int scr_attackprepcheck(int n, std::string_view name) {
    int c = 0;
    for (int s = 0; s < std::min(n, 3); ++s)
        if (global.monster[size_t(s)] == 1 && global.monsterattackname[size_t(s)] == name) ++c;
    return c;
}
