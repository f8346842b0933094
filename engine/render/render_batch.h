// Drawing in row bands on a pool of threads, and putting the renderer back as it started.
#pragma once

namespace eng {

// Between render_batch_begin and render_batch_end, sprites, surfaces and text are queued and
// drawn by a pool of threads (made once, as many as the machine's cores up to 8; none on one
// core), each taking a band of rows while the queue is still being filled: the pixels are
// exactly those one thread draws. Anything that reads pixels or draws another way (shapes,
// clears, palette swaps), and any change to a sprite's pictures, draws the queue first. Each
// stretch of queued draws between two such breaks is a run: a run wakes the pool at once when
// the same run of the last batch was heavy (four screens of pixels or more), otherwise only once
// it grows that heavy itself. The world's draw phase is one batch.
void render_batch_begin();
void render_batch_end();
// Threads a batch may use (0: as the runs' work decides, up to all of the pool; 1: the calling
// thread only; more: that many for every run worth a tenth of a screen).
void render_set_threads(int n);
// Rows of the application surface from `row` down will be painted over opaquely before the
// frame reads them (a room's floor over its backdrop): until it is called with -1, draws into
// the surface may leave them as they are.
void render_hide_rows_from(int row);
// While on, the screen and the application surface take no pixels (a headless frame nobody will
// look at): every draw onto them is made, texts are measured and recorded, and surfaces are
// drawn as ever, only the pixels of those two pictures are left as they were.
void render_set_screen_unseen(bool on);
int render_thread_pool_size();
// The most threads the current or last batch has drawn with (1: the calling thread alone).
int render_batch_threads();

// Frees every surface and run-time font, empties the target stack, clears the screen and
// application surface, resets the draw state and transform. For tests.
void render_reset();

}  // namespace eng
