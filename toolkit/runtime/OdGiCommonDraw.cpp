/*
 * Defines the drawing contexts' class slots and a default deviation that ignores both arguments.
 */
#include "runtime/OdGiCommonDraw.h"

OD_GI_DEFINE_SLOT(OdGiCommonDraw, OdRxObject)
OD_GI_DEFINE_SLOT(OdGiWorldDraw, OdGiCommonDraw)
OD_GI_DEFINE_SLOT(OdGiViewportDraw, OdGiCommonDraw)
OD_GI_DEFINE_SLOT(OdGiViewport, OdRxObject)

double OdGiCommonDraw::deviation(OdUInt32, const OdGePoint3d&) const
{
    return 0.0;
}
