#include "runtime/OdRxIterator.h"

// Not registered: casts to it are checked by the object's own type.
OD_RX_DEFINE_CLASS(OdRxIterator, OdRxObject)
