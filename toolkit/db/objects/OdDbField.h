#pragma once
// OdDbField: a computed text that other objects embed, kept in their field
// dictionaries. Its own members come with the code that evaluates fields.

#include "db/core/OdDbObject.h"

class OdDbField : public OdDbObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbField)

    // OdError code 255 when the class is not registered.
    static OdSmartPtr<OdDbField> createObject();

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbField> OdDbFieldPtr;
