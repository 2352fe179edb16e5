/*
 * Supplies the runtime class definition of OdGiContext, with OdRxObject as parent.
 */
#include "gi/context/OdGiContext.h"

OD_RX_DEFINE_CLASS(OdGiContext, OdRxObject)
