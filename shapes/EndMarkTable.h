// The built-in end-mark sizes: one row per pen width key for each of the 15 end-mark codes
// (the nibbles of a pen's end byte). Sizes are in points.
#pragma once

// The row of the width keys 1-9, 11, 12, 13 and 16 that equals the width code; any other code
// (0, 10, 14, 15, 17 and more, the fractional codes) uses the first row.
int GetEndMarkIndex(int code, int widthCode);

// The mark's length L for a row (an arrow's length, a dot's radius, a stroke's half size);
// 0 for a code outside 1-15 or a row outside the table.
int GetEndMarkLength(int code, int row);
