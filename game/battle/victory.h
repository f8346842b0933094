// Growth after a battle that cost a recruit, and losing every hero.
#pragma once

void scr_levelup();
void scr_gameover();
