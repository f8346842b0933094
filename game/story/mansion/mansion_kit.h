// What the mansion's scenes share: the figures companions wait as between scenes, the
// invisible walls that keep an exit shut, and stills made from a sprite.
#pragma once
#include "engine/core/instance.h"

namespace mansion {

// A talkable figure (its lines come from the sign tables by room and look), not animating;
// its depth follows its y when `follow_depth` (the scene calls figure_depth every frame).
double figure(double x, double y, const char* sprite, bool follow_depth);
void figure_depth(double id);
// An invisible dark-world wall (40 x 40 at scale 1).
double wall(double x, double y, double xs, double ys);
// A black cover over the whole screen, in front of the room, at `alpha`.
double black_cover(double alpha);
// A still at dark-world scale with its own depth (`depth` < 0: by its y).
double still(double x, double y, const char* sprite, double depth);

// The second half of a board's scene: Zunka (slot 0, walking animation off) and Ulwick
// (slot 1) step out of their figures, which go; (zx, zy) and (ux, uy) serve when one is gone.
void figures_to_actors(double& zunka_figure, double& ulwick_figure, const char* zunka_sprite,
                       const char* ulwick_sprite, double zx, double zy, double ux, double uy);
// The end of a board's first half: the figures stand visible again and the player is free.
void show_figures(double zunka_figure, double ulwick_figure);

}  // namespace mansion
