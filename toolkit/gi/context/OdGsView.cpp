/*
 * Defines the class slot OdGsView declares, with OdRxObject as parent.
 */
#include "gi/context/OdGsView.h"

OD_GI_DEFINE_SLOT(OdGsView, OdRxObject)
