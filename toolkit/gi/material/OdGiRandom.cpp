/*
 * Draws pseudo-random integers from a per-thread state; a thread that has not seeded starts at 1
 * and first draws 41.
 */
#include "gi/material/OdGiRandom.h"

namespace {

thread_local OdUInt32 t_giRandomState = 1;

}  // namespace

void odGiRandomSeed(OdUInt32 seed)
{
    t_giRandomState = seed;
}

int odGiRandomDraw()
{
    t_giRandomState = t_giRandomState * 214013u + 2531011u;
    return int((t_giRandomState >> 16) & 0x7FFFu);
}
