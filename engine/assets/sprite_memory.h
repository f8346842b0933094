// How much the sprite pictures hold, and letting go of those play no longer asks for.
#pragma once
#include <cstddef>

namespace eng {

// Frees the pictures (frames, masks, bands) of catalogued sprites nobody asked for since the
// last call, and starts a new stretch. Called on each room change, it keeps the pictures of the
// room just left and of the one entered, so memory follows the rooms at hand rather than every
// room seen; called again every so often in a long stay, it follows the scenes at hand too.
// Sprites added or written to at run time keep theirs. Returns how many let go.
int sprite_release_unused();
// Bytes held by the pictures of every sprite now.
size_t sprite_picture_bytes();

}  // namespace eng
