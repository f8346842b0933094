/*
 * Runs the dialogue box from placement to closing, and draws the light and dark world frames.
 * Creation picks the top or bottom of the view, and one alarm later the start event creates the
 * writer and the portrait. Every frame pre_draw ties both to the camera and draw paints the frame.
 * The writer's life decides the box's: once the writer is gone, the box destroys itself and takes
 * its portrait along. The start event can run again on the same box, which is how a choice box
 * continues a conversation.
 */
#include "game/text/obj_dialoguer.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/layout.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/text/scene_watch.h"
#include "game/text/text_bridge.h"

VEL_REGISTER(obj_dialoguer) {}

void obj_dialoguer::create() {
    depth = -100;
    // The box is at the bottom (1) unless the player stands low in the view. In the dark world a
    // player 300 below the view's top exceeds 250, so the box goes to the top (0).
    side = 1;
    double py = 0;
    if (txt::player_y(py)) {
        const double limit = global.darkzone == 1 ? 250 : 130;
        if (py > cameray() + limit) side = 0;
    }
    f = global.darkzone == 1 ? 2 : 1;
    // The start waits for the alarm, so fields set on the box after its creation, such as
    // skippable and jpspecial, still reach the writer.
    alarm[0] = 1;
}

void obj_dialoguer::alarm_event(int n) {
    if (n == 0) user_event(uev::dialoguer::start);
}

void obj_dialoguer::user_event(int n) {
    if (n != uev::dialoguer::start) return;
    active = 1;
    const double xx = std::round(19 * f + camerax());
    const double yy = std::round(20 * f + cameray());
    // In the dark world with the camera at 0, yy is 40, which puts the writer at 30 for a top box
    // and 340 for a bottom one.
    const double wy = side == 0 ? yy - 5 * f : yy + 150 * f;
    auto* w = eng::world().create<obj_writer>(xx + 10 * f, wy);
    w->depth = depth - 10;
    w->skippable = skippable;
    // Stored before scr_facechoice(), which looks the writer up by this id to place the portrait.
    writer = w->id;
    scr_facechoice(*this);
    w->dialoguer = 1;
    w->jpspecial = jpspecial;
    if (global.fc != 0) w->charline = 26;
    txt::box_opened(*this, *w);
    // The box is drawn where the view is every frame, so its text and portrait keep their
    // place in the view too, taken now, while the view is where they were placed from.
    remwriterx = w->writingx - camerax();
    remwritery = w->writingy - cameray();
    if (auto* face = eng::get<obj_face>(int(myface))) {
        remfacex = face->x - camerax();
        remfacey = face->y - cameray();
    }
    zurasucon = 1;
}

void obj_dialoguer::pre_draw() {
    // Nothing to place until the start event has taken the offsets.
    if (zurasucon <= 0) return;
    zurasucon = 2;
    auto* w = eng::get<obj_writer>(int(writer));
    auto* face = eng::get<obj_face>(int(myface));
    const double camx = camerax(), camy = cameray();
    if (w) {
        // Set afresh from the stored offset every frame, so the 58 * f indent added below for a
        // portrait does not pile up.
        w->writingx = remwriterx + camx;
        w->writingy = remwritery + camy;
    }
    if (face && global.fc != 0) {
        face->x = remfacex + camx;
        face->y = remfacey + camy;
        if (w) w->writingx += 58 * f;
    }
}

void obj_dialoguer::draw() {
    if (active != 1) return;
    scr_dbox(*this);
    // Tested after drawing, so the box is still painted in the frame in which it closes. This also
    // closes a box whose writer a choice box removed without finding a next entry.
    if (!eng::get<obj_writer>(int(writer))) instance_destroy();
}

void obj_dialoguer::end_step() {
    // A world that does not draw this frame still closes the box once its text is done.
    if (active == 1 && !eng::world().draw_enabled && !eng::get<obj_writer>(int(writer)))
        instance_destroy();
}

void obj_dialoguer::destroy() {
    // Control goes back to the player only if free is 1; otherwise global.interact stays as it is.
    if (free == 1) global.interact = interact::free;
    if (auto* face = eng::get<obj_face>(int(myface))) face->instance_destroy();
}

eng::Instance* d_make() { return eng::instance_create<obj_dialoguer>(0, 0); }

// Fills the globals before creating the box. A text of "x" keeps the present global.msg[0], a face
// of 0 means no portrait, and a typer of 0 becomes 5.
void scr_writetext(double msc, const std::string& text, double face, double typer) {
    global.fc = 0;
    global.msc = msc;
    if (text != "x") global.msg[0] = text;
    if (face != 0) global.fc = face;
    global.typer = typer != 0 ? typer : 5;
    eng::instance_create<obj_dialoguer>(0, 0);
}

void scr_facechoice(obj_dialoguer& self) {
    // The box's own position serves only when there is no writer. A dark world writer at (58, 340)
    // gives a portrait at (74, 350).
    double wx = self.x, wy = self.y;
    if (auto* w = eng::get<obj_writer>(int(self.writer))) {
        wx = w->x;
        wy = w->y;
    }
    auto* face = eng::world().create<obj_face>(wx + 8 * self.f, wy + 5 * self.f);
    // Between the box at -100 and its writer at -110.
    face->depth = self.depth - 5;
    self.myface = face->id;
}

// The text area inside the frame, relative to the view, so callers add the camera themselves. The
// far edges lie one past the inside: the light box's black area ends at 301 and 77, and this gives
// 302 and 78 for a top box.
void dbox_inside(const obj_dialoguer& self, double& x1, double& y1, double& x2, double& y2) {
    if (global.darkzone != 1) {
        x1 = 19, x2 = 302;
        y1 = 8 + 155 * self.side, y2 = y1 + 70;
        return;
    }
    x1 = 32, x2 = 609;
    y1 = self.side == 0 ? 10 : 320;
    y2 = y1 + 151;
}

void scr_dbox(obj_dialoguer& self) {
    const double cx = camerax(), cy = cameray();
    if (global.darkzone != 1) {
        eng::layout_note_box("dialogue box", cx + 16, cy + 5 + 155 * self.side, cx + 16 + 288,
                             cy + 5 + 155 * self.side + 75, 3);
        // The white rectangle goes first; the black one, set in by 3 on each side, leaves it
        // showing as the border.
        eng::draw_set_colour(eng::c_white);
        eng::draw_rectangle(cx + 16, cy + 5 + 155 * self.side, cx + 16 + 288,
                            cy + 5 + 155 * self.side + 75, false);
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(cx + 19, cy + 8 + 155 * self.side, cx + 19 + 282,
                            cy + 8 + 155 * self.side + 69, false);
        return;
    }
    // The black fill starts 14 pixels inside the frame's outer edge, and the frame drawn
    // afterwards covers the fill's rim.
    eng::draw_set_colour(eng::c_black);
    if (self.side == 0) {
        eng::draw_rectangle(cx + 38, cy + 16, cx + 602, cy + 154, false);
        scr_darkbox(self.cur_jewel, cx + 24, cy + 2, cx + 616, cy + 168);
    } else {
        eng::draw_rectangle(cx + 38, cy + 326, cx + 602, cy + 464, false);
        scr_darkbox(self.cur_jewel, cx + 24, cy + 312, cx + 616, cy + 478);
    }
}

eng::LayoutRect textbox_art(int sprite) {
    // A missing sprite or one without frames gives an empty rectangle, and only the first frame is
    // measured.
    const eng::Sprite* s = eng::sprite_get(sprite);
    if (!s || s->frames.empty()) return {};
    return eng::layout_frame_ink_of(s->frames[0]);
}

void scr_darkbox(double& cur_jewel, double x1, double y1, double x2, double y2) {
    cur_jewel += 1;
    // What is left between two 32-pixel corners, with x2 and y2 counted as part of the box. From
    // 24 to 616 w is 529, so the band runs from 56 up to 585, where the right corner begins. A box
    // too small for a band gets 0 and the band is skipped.
    const double w = std::max(0.0, x2 - x1 - 63);
    const double h = std::max(0.0, y2 - y1 - 63);
    const int top = txt::sprite("spr_textbox_top");
    const int left = txt::sprite("spr_textbox_left");
    const int corner = txt::sprite("spr_textbox_topleft");
    if (eng::layout_recording()) {
        // The inside is what the bands' art leaves: the menus set text as close as 9 pixels to
        // the outer edge, so the art keeps to the outer 8 pixels of its 32-pixel bands.
        const eng::Sprite* ts = eng::sprite_info(top);
        // The top band is stretched to a height of 32, so its art scales by 32 / height: a sprite
        // 16 high gives 2, the scale the other bands use.
        const double band_y = textbox_art(top).y2 * (ts && ts->height > 0 ? 32.0 / ts->height : 2);
        const double band_x = textbox_art(left).x2 * 2;
        eng::layout_note_box("dark box", x1, y1, x2, y2, band_x, band_y, band_x, band_y);
        // Bands of opaque art over a black inside hide what the box is drawn over.
        bool opaque = true;
        // One missing sprite or one pixel below full alpha, in any frame of the three, is enough
        // to leave the box unmarked.
        for (int sp : {top, left, corner}) {
            const eng::Sprite* s = eng::sprite_get(sp);
            if (!s) {
                opaque = false;
                continue;
            }
            for (const eng::Image& im : s->frames)
                for (uint32_t p : im.px) opaque = opaque && (p >> 24) == 0xFF;
        }
        if (opaque) eng::layout_box_is_opaque();
    }
    // The edge sprites are 1 pixel along the edge, so scaling by w stretches them to w.
    if (w > 0) {
        eng::draw_sprite_stretched(top, 0, x1 + 32, y1, w, 32);
        eng::draw_sprite_ext(top, 0, x1 + 32, y2 + 1, w, -2, 0, eng::c_white, 1);
    }
    if (h > 0) {
        eng::draw_sprite_ext(left, 0, x2 + 1, y1 + 32, -2, h, 0, eng::c_white, 1);
        eng::draw_sprite_ext(left, 0, x1, y1 + 32, 2, h, 0, eng::c_white, 1);
    }
    // cur_jewel rises by 1 per call, so the corners change frame every ten draws: 25 gives frame
    // 2. The simplifyvfx flag holds them on frame 0.
    const double fr = global.flag[velflags::simplifyvfx] == 1 ? 0 : std::floor(cur_jewel / 10);
    eng::draw_sprite_ext(corner, fr, x1, y1, 2, 2, 0, eng::c_white, 1);
    // A negative scale mirrors the corner and draws it back from its position, hence the + 1 that
    // makes it end on x2.
    eng::draw_sprite_ext(corner, fr, x2 + 1, y1, -2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(corner, fr, x1, y2 + 1, 2, -2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(corner, fr, x2 + 1, y2 + 1, -2, -2, 0, eng::c_white, 1);
}

void scr_darkbox_black(double& cur_jewel, double x1, double y1, double x2, double y2) {
    eng::draw_set_colour(eng::c_black);
    // An inset of 20 keeps the fill within the outer edge yet under the 32-pixel bands, which are
    // drawn over its rim.
    eng::draw_rectangle(x1 + 20, y1 + 20, x2 - 20, y2 - 20, false);
    scr_darkbox(cur_jewel, x1, y1, x2, y2);
}
