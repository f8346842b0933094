/*
 * Runs a puzzle in which coloured pieces are moved and turned until together they fill a
 * silhouette. Each button creates one piece and steers it while active, and every turn or move
 * raises goalCheck on the board. The board judges while drawing: it paints the pieces inside the
 * silhouette on a hidden surface and compares the pixels with a stored picture of the goal. A
 * match fades the pieces, releases the active button and moves the room's scene on. Buttons take
 * their colour and shape from the number of pieces already made, so the order in which they are
 * created matters.
 */
#include "game/puzzles/shapes/shapepuzzle.h"

#include <cmath>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/io/buffer.h"
#include "engine/render/draw.h"
#include "engine/render/surface.h"
#include "engine/render/surface_read.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/mansion/darkbulb.h"
#include "game/story/scene_frame.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/prompts.h"
#include "game/text/speaker.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(obj_shapepuzzle) {}
VEL_REGISTER(obj_shapepuzzlebutton) {}
VEL_REGISTER(obj_shapepuzzlepiece) {}

namespace {

// Limits for the centre of a piece, not its corners, so a piece may stick out past them.
constexpr double band_left = 0, band_right = 640, band_top = 200, band_bottom = 480;

obj_shapepuzzle* board() { return eng::find<obj_shapepuzzle>(); }

// Pieces share the board's sprite: frame 0 is the faint backdrop, 1 the silhouette to fill, and
// the pieces start at 2.
int board_sprite(const obj_shapepuzzle* b) {
    return b && b->sprite_index >= 0 ? int(b->sprite_index) : spr("spr_darkbulb_puzzle0");
}

// The frame a piece shows; the fifth piece is the one room 3's box rule knows.
int piece_frame(const eng::Instance& p) { return int(std::floor(p.image_index + 0.5)); }

int count_pieces() { return eng::count<obj_shapepuzzlepiece>(); }

}  // namespace

eng::Color shapepuzzle_colour(int n) {
    switch (n) {
        case 1: return eng::make_color_rgb(255, 160, 64);
        case 2: return eng::make_color_rgb(0, 128, 0);
        case 3: return eng::make_color_rgb(128, 0, 128);
        case 4: return eng::make_color_rgb(255, 255, 0);
        case 5: return eng::make_color_rgb(0, 255, 255);
        default: return eng::c_white;
    }
}

int shapepuzzle_direction_frame(int h, int v) {
    // Counter-clockwise with y down; halves go to the even quarter.
    double d = eng::point_direction(0, 0, h, v);
    // A half rounds to the even number: up and right is 45, or 0.5, and gives frame 1 like plain
    // right, while up and left is 1.5 and gives 3 like plain left. Down and right is 3.5, which
    // rounds to 4 and would give 5, hence the cap.
    int q = int(std::nearbyint(d / 90.0));
    return std::min(1 + q, 4);
}

// ---- The board ----

obj_shapepuzzle::obj_shapepuzzle() { depth = 999990; }

// Any room other than those two counts as the first.
int obj_shapepuzzle::room_number() {
    if (in_room("room_dw_mansion_darkbulb_2")) return 2;
    if (in_room("room_dw_mansion_darkbulb_3")) return 3;
    return 1;
}

void obj_shapepuzzle::create() {
    if (sprite_index < 0) sprite_index = spr("spr_darkbulb_puzzle0");
    image_speed = 0;
    image_index = 0;
    puzzleSize = 60 * image_xscale;
    // Indexed by room number, which starts at 1, so the first entry is never read. Once the plot
    // has reached the room's number, the board opens solved and at full glow.
    static const double solved_at[4] = {0, 105, 110, 115};
    if (global.plot >= solved_at[room_number()]) {
        goalHit = true;
        finalGlow = 0.7;
    }
}

// The board owns its surface; setting -1 afterwards keeps a second call from freeing it twice.
void obj_shapepuzzle::cleanup() {
    if (puzzleSurfState >= 0) eng::surface_free(puzzleSurfState);
    puzzleSurfState = -1;
}

// Covers every byte of the surface, so one differing pixel gives a different digest.
std::string obj_shapepuzzle::digest_of_surface() {
    std::vector<uint8_t> px = eng::surface_copy_to_rgba(puzzleSurfState);
    return eng::md5_hex(std::string_view(reinterpret_cast<const char*>(px.data()), px.size()));
}

// Paints the silhouette alone, in white and at the surface's origin, and keeps it as pixels and as
// a digest. pieces_match_goal() paints with the same offset and scale, or the two could never be
// equal.
void obj_shapepuzzle::prepare_goal() {
    int side = int(puzzleSize);
    if (!eng::surface_exists(puzzleSurfState)) puzzleSurfState = eng::surface_create(side, side);
    eng::surface_set_target(puzzleSurfState);
    eng::draw_clear_alpha(eng::c_black, 0);
    eng::draw_sprite_ext(sprite_index, 1, 0, 0, image_xscale, image_yscale, image_angle, eng::c_white, 1);
    eng::surface_reset_target();
    bufferGoal = digest_of_surface();
    eng::surface_copy_to_rgba_into(puzzleSurfState, goalPixels_);
    // Marks which goal the stored pixels belong to. If bufferGoal is later given another value the
    // two differ, and the comparison falls back on digests.
    goalPixelsDigest_ = bufferGoal;
    // The surface no longer holds the pieces, so the remembered verdict must not be used again.
    lastDrawn.clear();
    eng::surface_set_target(puzzleSurfState);
    eng::draw_clear_alpha(eng::c_black, 0);
    eng::surface_reset_target();
    setupComplete = true;
}

// True when every piece lies on the board's square. Most pieces are tested by their origin alone;
// the one on frame 6 is tested by the box it fills.
bool obj_shapepuzzle::pieces_inside() {
    bool ok = true;
    double l = x, t = y, r = x + puzzleSize, b = y + puzzleSize;
    eng::with<obj_shapepuzzlepiece>([&](obj_shapepuzzlepiece& p) {
        double px = p.x, py = p.y;
        if (piece_frame(p) == 6) {
            // Turning counts down from 0, so an angle of -90 is brought to 270 before the
            // comparisons.
            double a = std::fmod(double(p.image_angle), 360.0);
            if (a < 0) a += 360;
            // The unturned box runs from 0 to 108 across and 20 to 106 down from the origin. The
            // branches below are that box turned about the origin: at 270 it lies 106 to 20 to the
            // left and 0 to 108 down.
            double x1 = px, x2 = px + 108, y1 = py + 20, y2 = py + 106;
            if (a == 270) x1 = px - 106, x2 = px - 20, y1 = py, y2 = py + 108;
            else if (a == 180) x1 = px - 108, x2 = px, y1 = py - 106, y2 = py - 20;
            else if (a == 90) x1 = px + 20, x2 = px + 106, y1 = py - 108, y2 = py;
            if (x1 < l || x2 > r || y1 < t || y2 > b) ok = false;
        } else if (px < l || px > r || py < t || py > b) {
            ok = false;
        }
    });
    return ok;
}

// Lists everything the painting in pieces_match_goal() depends on, with positions relative to the
// board. Whatever is added to that painting must be added here too, or a change would go unnoticed
// and the old verdict returned. The tint is left out because the pieces are painted white there.
void obj_shapepuzzle::describe_drawing(std::vector<double>& out) const {
    out.clear();
    if (out.capacity() < 128) out.reserve(128);  // the silhouette and a dozen pieces
    out.insert(out.end(), {double(eng::sprite_generation()), double(sprite_index), image_xscale, image_yscale,
                           image_angle, puzzleSize});
    eng::with<obj_shapepuzzlepiece>([&](obj_shapepuzzlepiece& p) {
        out.insert(out.end(), {double(p.sprite_index), p.image_index, p.x - x, p.y - y, p.image_xscale,
                               p.image_yscale, p.image_angle});
    });
}

// Paints and reads back the surface only when something has changed since the last time, because
// the answer may be asked for on every frame.
bool obj_shapepuzzle::pieces_match_goal() {
    static thread_local std::vector<double> now;
    describe_drawing(now);
    // An empty lastDrawn means there is no verdict to reuse; a lost surface also forces a new
    // painting.
    if (eng::surface_exists(puzzleSurfState) && !lastDrawn.empty() && now == lastDrawn) return lastMatch;
    // Swapping keeps both buffers alive, so the lists settle into memory they already have.
    lastDrawn.swap(now);
    if (!eng::surface_exists(puzzleSurfState))
        puzzleSurfState = eng::surface_create(int(puzzleSize), int(puzzleSize));
    eng::surface_set_target(puzzleSurfState);
    eng::draw_clear_alpha(eng::c_black, 0);
    // Only the silhouette's coverage is kept; the pieces then paint inside it alone.
    eng::set_colour_write(false, false, false, true);
    eng::draw_sprite_ext(sprite_index, 1, 0, 0, image_xscale, image_yscale, image_angle, eng::c_white, 1);
    eng::set_colour_write(true, true, true, true);
    // The silhouette's alpha decides what a piece may paint: all of it inside, nothing outside.
    // Parts that stick out therefore don't spoil a match, and a spot no piece covers stays black.
    eng::set_blend_ext(eng::bm_dest_alpha, eng::bm_inv_dest_alpha);
    // Drops a piece's empty pixels. Under this blend they would otherwise overwrite what an
    // earlier piece had painted.
    eng::set_alpha_test(true, 0);
    eng::with<obj_shapepuzzlepiece>([&](obj_shapepuzzlepiece& p) {
        eng::draw_sprite_ext(p.sprite_index, p.image_index, p.x - x, p.y - y, p.image_xscale,
                             p.image_yscale, p.image_angle, eng::c_white, 1);
    });
    // The alpha test, blend mode and target are shared drawing state and must be put back before
    // anything else is drawn.
    eng::set_alpha_test(false);
    eng::set_blend_mode(eng::bm_normal);
    eng::surface_reset_target();
    if (!goalPixels_.empty() && goalPixelsDigest_ == bufferGoal) {
        // Compares pixels directly and so needs no digest for each new painting.
        eng::surface_copy_to_rgba_into(puzzleSurfState, drawnPixels_);
        lastMatch = drawnPixels_ == goalPixels_;
    } else {  // a goal set from outside: only its digest is known
        lastMatch = digest_of_surface() == bufferGoal;
    }
    return lastMatch;
}

// Called from judge(), which returns early once goalHit is set, so the sound and the scene change
// happen once.
void obj_shapepuzzle::solved() {
    snd_play(45);
    goalHit = true;
    goalCheck = false;
    // Lets the pieces fade; without it they would vanish at their next step, because goalHit is
    // already set.
    eng::with<obj_shapepuzzlepiece>([](obj_shapepuzzlepiece& p) { p.slowOff = true; });
    switch (room_number()) {
        case 1: eng::with<obj_ch2_scene19a>([](obj_ch2_scene19a& s) { s.con = 20; }); break;
        case 2: eng::with<obj_ch2_scene19b>([](obj_ch2_scene19b& s) { s.con = 20; }); break;
        default: eng::with<obj_ch2_scene19c>([](obj_ch2_scene19c& s) { s.con = 20; }); break;
    }
}

// The goal is prepared on the first call. After a mismatch goalCheck stays set and the question is
// asked again each frame, which is cheap while nothing moves.
void obj_shapepuzzle::judge() {
    if (goalHit) return;
    if (!setupComplete) prepare_goal();
    // The painting ignores what lies outside the silhouette, so this room needs its own test. A
    // failure clears goalCheck until the next turn or move sets it again.
    if (room_number() == 3 && insideOnly && setupComplete && goalCheck && !pieces_inside())
        goalCheck = false;
    if (setupComplete && goalCheck) {
        if (pieces_match_goal()) solved();
    }
}

void obj_shapepuzzle::draw() {
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, 0.25);
    // Comes before the glow, so that the solved look begins in the same frame as the match.
    judge();
    if (goalHit) {
        // Closes a fifth of the gap to 0.7 each frame: 0.2 becomes 0.3, then 0.38. It would never
        // quite arrive, so it snaps once past 0.69.
        finalGlow += (0.7 - finalGlow) * 0.2;
        if (finalGlow > 0.69) finalGlow = 0.7;
        eng::set_blend_mode(eng::bm_add);
        eng::draw_sprite_ext(sprite_index, 1, x, y, image_xscale, image_yscale, image_angle, eng::c_white, finalGlow);
        eng::set_blend_mode(eng::bm_normal);
    }
    draw_prompts();
}

const std::string& obj_shapepuzzle::Prompt::show() {
    // Converts the text again only when it has changed, as it does when the language or a key name
    // changes. The returned reference points into this prompt and holds until its next conversion.
    if (shown.empty() || given != made_from) {
        made_from = given;
        string_hash_to_newline_ex_into(shown, given);
    }
    return shown;
}

void obj_shapepuzzle::draw_prompts() {
    // With no button in use and the prompts fully gone, there is nothing to animate or draw.
    if (!inUse && instructionLerp <= 0) return;
    // Solving removes the prompts at once, while letting go of a button slides them out over ten
    // frames.
    if (goalHit) instructionLerp = 0;
    else if (inUse) instructionLerp = std::min(1.0, instructionLerp + 0.1);
    else instructionLerp = std::max(0.0, instructionLerp - 0.1);
    if (instructionLerp <= 0) return;
    // At 0 the prompts stand 80 pixels outside the view and at 1 they stand 20 inside its edge, on
    // both sides.
    double e = scr_ease_out(instructionLerp, 3);
    double vx = camerax(), vy = cameray();
    eng::draw_set_font(scr_trel_get_font("mainbig"));
    auto* gc = eng::find<obj_gamecontroller>();
    if (global.is_console || (gc && gc->gamepad_active == 1)) {
        // With a pad, its own buttons: the four directions side by side over "Move", and
        // confirm over cancel beside "Rotate" and "Quit".
        const double lx = vx - 80 + 100 * e, rx = vx + 720 - 100 * e, y = vy + 400;
        for (int k = 0; k < 4; ++k) {
            static constexpr int order[4] = {3, 0, 2, 1};  // left, down, up, right
            eng::draw_sprite_ext(int(scr_getbuttonsprite(global.input_g[size_t(order[k])], false)), 0,
                                 lx + 26 * k, y, 2, 2, 0, eng::c_white, 1);
        }
        // The leading # becomes a line break, which puts the word on the second row, under the
        // direction icons.
        stringsetloc_into(promptLeft_.given, "#Move", "obj_shapepuzzle_slash_Draw_0_gml_pad_move");
        stringsetloc_into(promptRight_.given, "Rotate#Quit", "obj_shapepuzzle_slash_Draw_0_gml_pad_rotate");
        const std::string& right = promptRight_.show();
        // Measured back from the right edge, so the text ends at rx whatever the language, with 35
        // pixels before it for the icons.
        const double gx = rx - 35 - eng::string_width(right);
        eng::draw_sprite_ext(int(scr_getbuttonsprite(global.input_g[4], false)), 0, gx, y, 2, 2, 0, eng::c_white, 1);
        eng::draw_sprite_ext(int(scr_getbuttonsprite(global.input_g[5], false)), 0, gx, y + 30, 2, 2, 0, eng::c_white, 1);
        eng::draw_set_halign(eng::fa_left);
        scr_trel_draw_text_outline(lx, y, promptLeft_.show());
        scr_trel_draw_text_outline(gx + 35, y, right);
        return;
    }
    stringsetloc_into(promptLeft_.given, "[Arrows]#Move", "obj_shapepuzzle_slash_Draw_0_gml_1_0");
    stringsetsubloc_into(promptRight_.given, "~1 Rotate#~2 Quit", scr_get_input_name(4), scr_get_input_name(5),
                         "obj_shapepuzzle_slash_Draw_0_gml_2_0");
    eng::draw_set_halign(eng::fa_left);
    scr_trel_draw_text_outline(vx - 80 + 100 * e, vy + 400, promptLeft_.show());
    eng::draw_set_halign(eng::fa_right);
    scr_trel_draw_text_outline(vx + 720 - 100 * e, vy + 400, promptRight_.show());
    // Alignment is shared by all text drawing, so it is set back to left.
    eng::draw_set_halign(eng::fa_left);
}

// ---- The button ----

obj_shapepuzzlebutton::obj_shapepuzzlebutton() { depth = 999990; }

double obj_shapepuzzlebutton::side() const {
    auto* p = eng::get<obj_shapepuzzlepiece>(int(myPiece));
    return p ? p->sprite_width() : 120;
}

// A piece turns about its origin, one corner of its square, so its centre lies half a diagonal
// away at 45 degrees. With side 120 and angle 0 that is 60 right and 60 down; at -90 it is 60 left
// and 60 down. Without a piece, the button's own place stands in.
void obj_shapepuzzlebutton::piece_centre(double& cx, double& cy) const {
    auto* p = eng::get<obj_shapepuzzlepiece>(int(myPiece));
    if (!p) {
        cx = x, cy = y;
        return;
    }
    double half_diag = side() * std::sqrt(2.0) / 2;
    cx = p->x + eng::lengthdir_x(half_diag, p->image_angle - 45);
    cy = p->y + eng::lengthdir_y(half_diag, p->image_angle - 45);
}

void obj_shapepuzzlebutton::create() {
    if (sprite_index < 0) sprite_index = spr("spr_darkbulb_button");
    image_speed = 0;
    if (puzzle_icon < 0) puzzle_icon = spr("spr_darkbulb_icon_generic");
    obj_shapepuzzle* b = board();
    auto* p = eng::instance_create<obj_shapepuzzlepiece>(x + eng::choose(0, -20, 20), y + 170);
    myPiece = p->id;
    // Counted after the new piece exists, so the first button gets 1 and its piece frame 2; the
    // fifth gets frame 6 and the taunt.
    int n = count_pieces();
    icon_color = shapepuzzle_colour(n);
    bird = n == 5 ? 1 : 0;
    p->depth = 999900;
    // The sprite and scale must be in place before the turns below, since turn() shifts the piece
    // by its width.
    p->sprite_index = board_sprite(b);
    p->image_index = 1 + n;
    p->image_speed = 0;
    p->image_blend = shapepuzzle_colour(n);
    p->image_xscale = 2;
    p->image_yscale = 2;
    p->image_alpha = 0.75;
    int room = obj_shapepuzzle::room_number();
    if (room == 2 && piece_frame(*p) == 5) troublePiece = true;
    // Outside room 3 a piece always starts turned away from angle 0. The trouble piece gets
    // exactly one turn, which puts it in the second of its two positions.
    int turns = room == 3 ? eng::irandom(3) : troublePiece ? 1 : eng::irandom_range(1, 3);
    for (int i = 0; i < turns; ++i) turn(false);
    // In a room already solved, the button shows the last frame of its closing animation and its
    // piece stays hidden.
    if (b && b->goalHit) {
        image_index = 8;
        p->visible = false;
    }
}

// Turns a quarter clockwise and moves the origin by one side, so the piece appears to turn about
// its centre. With side 120 and origin (100, 100), the angle goes to -90 and the origin to (220,
// 100); the centre stays at (160, 160).
void obj_shapepuzzlebutton::turn(bool with_sound) {
    auto* p = eng::get<obj_shapepuzzlepiece>(int(myPiece));
    if (!p) return;
    if (with_sound) snd_play_pitch(173, 1.5);
    double s = side();
    // This piece flips between 0 and -90 and never reaches the other two angles. Going back undoes
    // the shift of the first turn: 220 less 120 is 100 again.
    if (troublePiece && p->image_angle <= -90) {
        p->image_angle = 0;
        p->x = p->x - s;
    } else {
        p->image_angle = p->image_angle - 90;
        p->x = p->x + eng::lengthdir_x(s, p->image_angle + 90);
        p->y = p->y + eng::lengthdir_y(s, p->image_angle + 90);
    }
    // Any turn, even those made in create(), asks the board for a new verdict.
    if (obj_shapepuzzle* b = board()) b->goalCheck = true;
}

void obj_shapepuzzlebutton::user_event(int n) {
    if (n != 0) return;
    obj_shapepuzzle* b = board();
    // A solved board can't be taken up again, and a button already in use ignores further presses.
    if (!b || b->goalHit || active) return;
    snd_play(65);
    global.interact = interact::scene;
    global.facing = 2;
    active = true;
    if (auto* p = eng::get<obj_shapepuzzlepiece>(int(myPiece))) p->active = true;
    b->inUse = true;
    // step() reads no keys until this has counted past 2, so the press that takes the button
    // doesn't also turn the piece.
    mybuffer = 0;
}

void obj_shapepuzzlebutton::let_go(obj_shapepuzzle* b) {
    snd_play(52);
    if (b) b->inUse = false;
    active = false;
    image_index = 0;
    // After a win control stays with the scene that solved() has moved on; otherwise the player is
    // free again.
    global.interact = b && b->goalHit ? interact::scene : interact::free;
    global.facing = 0;
    if (auto* p = eng::get<obj_shapepuzzlepiece>(int(myPiece))) p->active = false;
}

// bird is 1 when the piece can set off the taunt, 2 while it is inside the box tested in step(),
// -1 while the lines are shown and 0 when there is no taunt left. The timer is not reset when the
// piece leaves the box, so short visits add up to the 15 frames.
void obj_shapepuzzlebutton::taunt_step() {
    if (bird != 2 || !active) return;
    birdTimer += 1;
    if (birdTimer < 15) return;
    image_index = 0;
    bird = -1;
    // Stops the piece while the text is up. The board's inUse and global.interact are left as they
    // are, since the button resumes afterwards.
    active = false;
    global.facing = 0;
    scr_speaker("ulwick");
    msgsetloc(0, "\\E2* Hey!^1 Keep that blue thing away from me!/",
              "obj_shapepuzzlebutton_slash_Step_0_gml_1_0");
    msgnextloc("\\E5* You're waving it around just to taunt me,^1 aren't you?/",
               "obj_shapepuzzlebutton_slash_Step_0_gml_1_1");
    msgnextloc("\\E0* Very mature.^1 Very,^1 very mature./%", "obj_shapepuzzlebutton_slash_Step_0_gml_1_2");
    open_box(1);
}

void obj_shapepuzzlebutton::step() {
    obj_shapepuzzle* b = board();
    if (bird == -1) {
        // Once the box has closed, the button takes over where it stopped; bird at 0 means the
        // taunt plays only once.
        if (no_box()) {
            active = true;
            global.facing = 2;
            bird = 0;
        }
        return;
    }
    if (active) {
        if (mybuffer < 10) mybuffer += 1;
        if (mybuffer > 2) {
            // A win takes the same way out as cancel, so the button is released whichever of the
            // two happened.
            if (button2_p() || (b && b->goalHit)) {
                let_go(b);
                return;
            }
            if (button1_p()) turn(true);
            int h = int(right_h()) - int(left_h());
            int v = int(down_h()) - int(up_h());
            double cx, cy;
            piece_centre(cx, cy);
            // Each axis is tested by itself for where the centre would go, so a diagonal push
            // against an edge still slides along it.
            if (cx + moveAmount * h < band_left || cx + moveAmount * h > band_right) h = 0;
            if (cy + moveAmount * v < band_top || cy + moveAmount * v > band_bottom) v = 0;
            if (h == 0 && v == 0) {
                // With no delay left over, the next press moves the piece at once; holding then
                // repeats every holdDelayMax frames.
                holdDelay = 0;
                image_index = 0;
            } else {
                image_index = shapepuzzle_direction_frame(h, v);
                holdDelay -= 1;
                if (holdDelay <= 0) {
                    snd_play_pitch(260, 1.5);
                    holdDelay = holdDelayMax;
                    if (auto* p = eng::get<obj_shapepuzzlepiece>(int(myPiece))) {
                        p->x = p->x + moveAmount * h;
                        p->y = p->y + moveAmount * v;
                    }
                    if (bird == 1 || bird == 2) {
                        // Worked out again, because the centre above was taken before this move.
                        piece_centre(cx, cy);
                        bird = (cx >= 530 && cx <= 610 && cy >= 255 && cy <= 315) ? 2 : 1;
                    }
                    if (b) b->goalCheck = true;
                }
            }
        }
        taunt_step();
    } else if (b && b->goalHit) {
        // Jumps to frame 5 and then adds half a frame each step, reaching the last one, 8, after
        // six more steps.
        if (image_index < 5) image_index = 5;
        else image_index = std::min(8.0, image_index + 0.5);
    }
    // A headless run that draws nothing still judges the board in the frame of the move.
    if (b && drawing_off()) b->judge();
}

// Draws the spotlight for this button's piece, then the button and its icon. The lamp aims at the
// piece's centre, or at the middle of the board once it is solved.
void obj_shapepuzzlebutton::draw() {
    auto* p = eng::get<obj_shapepuzzlepiece>(int(myPiece));
    obj_shapepuzzle* b = board();
    double tx = x, ty = y;
    if (b && b->goalHit) {
        tx = b->x + b->sprite_width() / 2;
        ty = b->y + b->sprite_height() / 2;
    } else if (p) {
        piece_centre(tx, ty);
    }
    // Spreads the lamps wider than the buttons, measured from the middle of the screen: a button
    // at 100 is 200 left of it with its offset, so its lamp hangs 250 left, at 70.
    double lx = 320 + (x + 20 - 320) * 1.25, ly = 26;
    // The lamp sprite hangs straight down at rotation 0; a target directly below has direction
    // 270, and adding 90 makes a full turn.
    double rot = eng::point_direction(lx, ly, tx, ty) + 90;
    int lamp = spr("spr_darkbulb_spotlight");
    // The light pulses in step with an active piece; otherwise it follows the board's glow after a
    // win.
    double glow = p && p->active ? p->glow() : b ? b->finalGlow : 0;
    eng::Color c = eng::Color(icon_color);
    eng::set_blend_mode(eng::bm_add);
    eng::draw_sprite_ext(lamp, 3, lx, ly, 2, 2, rot, c, 1);
    eng::draw_sprite_ext(lamp, 3, lx, ly, 2, 2, rot, eng::c_white, glow);
    eng::set_blend_mode(eng::bm_normal);
    eng::draw_sprite_ext(lamp, 0, lx, ly, 2, 2, rot, eng::c_white, 1);
    eng::set_blend_mode(eng::bm_add);
    eng::draw_sprite_ext(lamp, 1, lx, ly, 2, 2, rot, c, 1);
    eng::draw_sprite_ext(lamp, 1, lx, ly, 2, 2, rot, eng::c_white, glow);
    eng::set_blend_mode(eng::bm_normal);
    eng::draw_sprite_ext(lamp, 2, lx, ly, 2, 2, 0, eng::c_white, 1);
    draw_self();
    eng::draw_sprite_ext(spr("spr_darkbulb_icon_back"), 0, x - 1, y - 45, 2, 2, 0, eng::c_white, 1);
    eng::set_blend_mode(eng::bm_add);
    eng::draw_sprite_ext(int(puzzle_icon), 0, x - 1, y - 45, 2, 2, 0, c, 1);
    // A second additive pass brightens the icon while its button is in use.
    if (active) eng::draw_sprite_ext(int(puzzle_icon), 0, x - 1, y - 45, 2, 2, 0, c, 1);
    eng::set_blend_mode(eng::bm_normal);
}

// ---- The piece ----

obj_shapepuzzlepiece::obj_shapepuzzlepiece() { depth = 999900; }

// Swings between 0 and 0.2 every 30 steps, with its peak at step 15.
double obj_shapepuzzlepiece::glow() const { return 0.1 - 0.1 * std::cos(glowSiner * 2 * M_PI / 30); }

void obj_shapepuzzlepiece::step() {
    glowSiner += 1;
    obj_shapepuzzle* b = board();
    // Tested before goalHit, since both are set after a win: the piece then fades from 0.75 in
    // about 30 steps. A piece on a board that was solved from the start is hidden at once.
    if (slowOff) {
        image_alpha -= 0.025;
        if (image_alpha <= 0) {
            image_alpha = 0;
            visible = false;
        }
    } else if (b && b->goalHit) {
        visible = false;
    }
}

void obj_shapepuzzlepiece::draw() {
    eng::set_blend_mode(eng::bm_add);
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
    // The white pass on top makes the piece being steered pulse.
    if (active) eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, eng::c_white, glow());
    eng::set_blend_mode(eng::bm_normal);
}
