#pragma once

// The program is linked so that every call of the C runtime's malloc, calloc, realloc and free passes through a
// counter: the WavPack library allocates with those, out of sight of the checked heap.

/// The blocks that those functions have handed out and not had back, over the whole program. The checked heap takes
/// its own blocks from them too, and holds a number of freed ones back.
long LiveCBlocks();
