/*
 * Registers OdGiPolyline as an abstract class: the null pseudo-constructor means it creates no
 * objects.
 */
#include "gi/conveyor/OdGiPolyline.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiPolyline, OdRxObject)

void OdGiPolyline::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiPolyline", OdRxObject::desc(), nullptr);
}

void OdGiPolyline::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
