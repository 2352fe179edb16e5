/*
 * Turns a code into one virtual call on the caller's target; an unknown code throws before the
 * target is touched.
 */
#include "db/core/OdDbSixWayDispatch.h"

#include "runtime/OdError.h"

void odDbDispatchSixWay(OdDbSixWayTarget* pTarget, int code)
{
    switch (code) {
    case 1: pTarget->operation1(); return;
    case 2: pTarget->operation2(); return;
    case 3: pTarget->operation5(); return;
    case 4: pTarget->operation6(); return;
    case 5: pTarget->operation3(); return;
    case 6: pTarget->operation4(); return;
    default: throw OdError(eInvalidInput);
    }
}
