// Test support: the bytes that the program's own C++ allocations hold. The test programs replace
// the global operator new and delete to keep the count; the process heap as a whole also holds
// what the system's libraries allocate for themselves (font and glyph caches under Wine), which
// grows and shrinks with their own history and so cannot tell a leak.
#pragma once

#include <cstddef>

size_t LiveNewBytes();
// The blocks they hold, so that a refused file can be shown to leave nothing behind.
long LiveNewBlocks();
