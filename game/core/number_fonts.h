// The sprite fonts of the battle numbers and the HP figures, made from the sprite catalogue.
#pragma once

// Sets global.damagefont, global.damagefontgold and global.hpfont.
void scr_number_fonts();
