/*
 * Finds the size of an end mark by two lookups: the width code picks a row, the end-mark code
 * picks a size array, and the row indexes that array. Width 11, for example, is row 9, where code
 * 3 gives 49.
 */
#include "shapes/EndMarkTable.h"

namespace {

constexpr int kRows = 13;
// Row i of each size array belongs to key i here, so a new width needs an entry at the same place
// in every array.
constexpr int kWidthKeys[kRows] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16};

constexpr int kShortArrow[kRows] = {5, 6, 7, 9, 11, 13, 15, 17, 19, 24, 26, 27, 34};
constexpr int kLongArrow[kRows] = {9, 10, 13, 18, 22, 27, 31, 36, 40, 49, 53, 58, 71};
constexpr int kSmallDot[kRows] = {2, 2, 2, 3, 4, 4, 5, 5, 6, 7, 8, 8, 10};
constexpr int kLargeDot[kRows] = {4, 4, 5, 6, 8, 9, 10, 11, 12, 15, 16, 17, 21};
// Not monotonic; used as it stands.
constexpr int kShortSlash[kRows] = {3, 3, 3, 3, 4, 4, 7, 5, 9, 11, 6, 13, 8};
constexpr int kLongSlash[kRows] = {9, 9, 9, 10, 11, 12, 13, 14, 16, 18, 19, 20, 25};

const int* LengthsOf(int code) {
    switch (code) {
    case 1: case 2: return kShortArrow;
    case 3: case 4: case 5: case 6: case 14: case 15: return kLongArrow;
    case 7: case 8: return kSmallDot;
    case 9: case 10: return kLargeDot;
    case 11: return kShortSlash;
    case 12: case 13: return kLongSlash;
    default: return nullptr;
    }
}

}  // namespace

int GetEndMarkIndex(int /*code*/, int widthCode) {
    for (int row = 0; row < kRows; ++row) {
        if (kWidthKeys[row] == widthCode) return row;
    }
    return 0;
}

int GetEndMarkLength(int code, int row) {
    const int* lengths = LengthsOf(code);
    if (lengths == nullptr || row < 0 || row >= kRows) return 0;
    return lengths[row];
}
