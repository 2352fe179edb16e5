/*
 * Defines the module interface's class description members, with OdRxObject as parent.
 */
#include "runtime/OdRxModule.h"

#include "runtime/OdRxClass.h"

OD_RX_DEFINE_CLASS(OdRxModule, OdRxObject)
