#pragma once
// The run-time's objects that are built at start-up and undone at exit beside its constant
// ones (the empty string and array blocks) and its first-use ones (the description of
// OdRxObject, the global lock, the thread-counter record, the code-page table): two empty
// strings, a lock that nothing takes, the digit generator's cached powers (OdDtoaBigInt.h) and a
// palette handle that nothing sets. Nothing uses the strings, the lock or the handle; only their
// construction and destruction run. They are built in that order, in the program after the
// statics of the database, the presentation, the geometry and the graphics system (the toolkit's
// link order, cmake/FolderOrder.cmake).

#include "runtime/OdMutex.h"
#include "runtime/OdString.h"

// The two empty strings (an array of two); both share the empty block.
const OdString* odrxStaticEmptyStrings();
// The lock that nothing takes.
OdMutex& odrxStaticUnusedLock();
// The palette handle: never set, so it stays null and nothing deletes it.
void* odrxStaticPaletteHandle();
