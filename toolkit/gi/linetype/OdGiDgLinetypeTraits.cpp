/*
 * Enters the abstract traits class in the class registry and takes it out again, passing null
 * where a constructor would go.
 */
#include "gi/linetype/OdGiDgLinetypeTraits.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiDgLinetypeTraits, OdGiDrawableTraits)

void OdGiDgLinetypeTraits::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiDgLinetypeTraits", OdGiDrawableTraits::desc(), nullptr);
}

void OdGiDgLinetypeTraits::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
