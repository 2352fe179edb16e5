#pragma once

#include "runtime/OdString.h"

// A double as decimal text, from correctly rounded digits (odDtoa); the point
// is always ".", whatever the locale.
//   'e', 'E'  exponent form: d.ddd with precision decimals, the letter as given,
//             a sign and exactly three exponent digits ("1.5E+100", "1.0e-005");
//   'f'       fixed form with precision decimals; the digits are the shortest
//             that denote the double, padded with zeros ("0.1" at 20 decimals
//             is "0.10000000000000000000");
//   'g', 'G'  general form with precision significant digits; trailingMode 0
//             drops trailing zeros and a bare point, 1 keeps them (the
//             alternate form), 2 drops them but writes ".0" on whole numbers.
// The trailing mode matters only to the general form. Infinite and NaN values
// give "Infinity" and "NaN", after "-" when the sign bit is set. A negative
// precision counts as 0. Other letters give the empty string.
OdString odDoubleToText(double value, OdChar letter, int precision, int trailingMode = 0);
