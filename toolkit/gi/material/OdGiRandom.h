#pragma once
// The pseudo-random source of procedural textures: one generator per thread,
// state = state * 214013 + 2531011 (modulo 2^32), each draw answering bits 16
// to 30 of the new state (0 to 32767). Seeding sets the state; every user on a
// thread shares the sequence, so seeding changes what the others draw next.
// Kept here rather than the C library's, whose recurrence differs and whose
// state the whole process shares.

#include "runtime/OdaCommon.h"

void odGiRandomSeed(OdUInt32 seed);
int odGiRandomDraw();
