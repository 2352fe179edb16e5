#pragma once
// Statics of the graphics system that no class of it reaches through an accessor of
// its own: the two allocator sets, the bit count and the presentation's traits record.
// The statics source builds them in order at start-up (see OdGsStatics.cpp); nothing
// else of the program uses them.

#include "runtime/OdMtAllocatorSet.h"

class OdGiSubEntityTraitsData;

// Set A: two enhanced allocators (count 2, mask 3).
OdMtAllocatorSet& odgsAllocatorSetA();
// Set B: one enhanced allocator (count 1, mask 1).
OdMtAllocatorSet& odgsAllocatorSetB();
// 15: the right shifts that bring the lowest set bit of 0xF8000 to bit 1, plus one.
OdUInt32 odgsBitCount();
// The presentation's traits record: colour and secondary colour true-colour black
// (method 194), flag bit 0 set, every other field the record's default.
const OdGiSubEntityTraitsData& odgsPresentationTraits();
