// How much a tea heals, in the field and in battle alike.
#pragma once

// HP a tea heals: `tea` is whose tea it is, `drinker` who drinks it (character ids).
double scr_teaamount(double tea, double drinker);
