#pragma once
// Traits a drawable fills for the vectorizer: the drawable traits and
// the entity, layer, linetype, material, text-style and viewport traits built on
// them. Their operations come with the vectorizers; here each keeps its class
// accessors (see OdGiInterfaceClass.h).

#include "runtime/OdCmEntityColor.h"
#include "runtime/OdGiInterfaceClass.h"

class OdGiDrawableTraits : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiDrawableTraits)
    OD_GI_DECLARE_DESC()
};

class OdGiSubEntityTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiSubEntityTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiLayerTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiLayerTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiLinetypeTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiLinetypeTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiMaterialTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiMaterialTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiTextStyleTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiTextStyleTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiViewportTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiViewportTraits)
    OD_GI_DECLARE_DESC()
};

// Default bodies of the traits' queries. The colour query answers true-colour
// black (method 0xC2, RGB 0); the object query stores null in pResult and
// answers it.
OdCmEntityColor odGiDefaultColorQuery();
OdRxObject* odGiDefaultObjectQuery(OdRxObject*& pResult);
