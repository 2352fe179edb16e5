#include "runtime/OdGiDrawableTraits.h"

OD_GI_DEFINE_SLOT(OdGiDrawableTraits, OdRxObject)
OD_GI_DEFINE_SLOT(OdGiSubEntityTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiLayerTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiLinetypeTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiMaterialTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiTextStyleTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiViewportTraits, OdGiSubEntityTraits)

OdCmEntityColor odGiDefaultColorQuery()
{
    OdCmEntityColor color;
    color.setRGB(0, 0, 0);
    return color;
}

OdRxObject* odGiDefaultObjectQuery(OdRxObject*& pResult)
{
    pResult = nullptr;
    return pResult;
}
