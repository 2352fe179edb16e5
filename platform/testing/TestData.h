// Test data files kept in the testdata/ folder beside the tests that read them (damaged inputs
// kept as regression fixtures), found through the source tree's absolute path from any working
// directory.
#pragma once

#include "platform/testing/ArchiveTesting.h"

// The bytes of folder/testdata/name (folder such as "view"); empty when the file cannot be read.
Bytes ReadTestData(const char* folder, const char* name);

// Bytes the C++ heap holds for live allocations: a read that leaks leaves it higher (measure
// around a second read, once the first has made what the process keeps).
size_t HeapBytesInUse();
