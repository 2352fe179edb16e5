#pragma once
// OdGsNestedMetafile: the counted token a view creates when it records or loads nested
// geometry for a drawable. It carries no data of its own; it is made by its class
// ("OdGsNestedMetafile") and cast to.

#include "runtime/OdRxObject.h"

class OdGsNestedMetafile : public OdRxObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdGsNestedMetafile)

public:
    // A new token through the class: OdError 255 while the class is not registered,
    // OdError_NotThatKindOfClass when the class makes something else.
    static OdSmartPtr<OdGsNestedMetafile> createObject();
    // OdError 313 when registered; unregistering an unregistered class: 255.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGsNestedMetafile> OdGsNestedMetafilePtr;
