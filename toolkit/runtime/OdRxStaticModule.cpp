/*
 * Defines the class support that OdRxStaticModule declares, naming OdRxModule as parent.
 */
#include "runtime/OdRxStaticModule.h"

#include "runtime/OdRxClass.h"

OD_RX_DEFINE_CLASS(OdRxStaticModule, OdRxModule)
