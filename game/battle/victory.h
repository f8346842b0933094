// Growth after a battle that cost a recruit, and losing every hero.
#pragma once

void scr_levelup();
void scr_gameover();
// A picture of the screen at the view's size, as a sprite index (-1 when none can be made).
double battle_take_screenshot();
