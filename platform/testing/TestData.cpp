#include "platform/testing/TestData.h"

#include <malloc.h>

#include <fstream>
#include <iterator>
#include <string>

Bytes ReadTestData(const char* folder, const char* name) {
    // A winelib program reads Unix paths through the C library.
    std::ifstream file(std::string(KESTRANE_SOURCE_DIR) + "/" + folder + "/testdata/" + name, std::ios::binary);
    if (!file) return {};
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

size_t HeapBytesInUse() { return mallinfo2().uordblks; }
