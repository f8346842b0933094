// Stand-ins while the template enemies are filled in.
#include "engine/core/diag.h"
#include "game/enemies/obj_akwenenemy.h"
#include "game/enemies/obj_baseenemy.h"
#include "game/enemies/obj_dummyenemy.h"

VEL_REGISTER(obj_placeholderenemy) {}

void obj_placeholderenemy::create() {
    // The older form keeps its own fields; sprites, recruiting and freezing keep the parent's
    // defaults.
    bikeflip = becomeflash = turnt = turns = talktimer = state = flash = siner = fsiner = 0;
    talked = attacked = hurt = hurttimer = hurtshake = acting = actcon = acttimer = 0;
    warned = compliment = tired = attacks = dodgetimer = candodge = con = battlecancel = mytarget = 0;
    mywriter = eng::noone;
    talkmax = 90;
    mercymod = 0;
    maxmercy = 9999;
    image_xscale = image_yscale = 2;
}
void obj_placeholderenemy::step() { eng::report_not_built("obj_placeholderenemy"); }
void obj_placeholderenemy::draw() {}
void obj_placeholderenemy::alarm_event(int) {}
void obj_placeholderenemy::user_event(int n) { obj_monsterparent::user_event(n); }
