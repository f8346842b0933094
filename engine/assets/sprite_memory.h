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

struct Sprite;
// Metadata as sprite_info, for what reads a sprite every frame (boxes, animation, sizes): its
// pictures are not made for it, but if made they count as asked for, so a room that keeps the
// instance keeps them rather than letting them go and making them again.
const Sprite* sprite_info_in_use(int index);

}  // namespace eng
