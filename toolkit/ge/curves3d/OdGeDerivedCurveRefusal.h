#pragma once

#include "runtime/OdError.h"

// The derived curves refuse most operations outright: OdError code 3 thrown directly, which no
// replaced geometry error handler can intercept.
[[noreturn]] inline void odgeRefuseDerivedCurveOperation()
{
    throw OdError(eNotImplementedYet);
}
