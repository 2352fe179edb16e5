#pragma once
// OdDbField: a computed text that other objects embed, kept in their field
// dictionaries. Its own members come with the code that evaluates fields.

#include "db/core/OdDbObject.h"

class OdDbField : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbField)

    static OdSmartPtr<OdDbField> createObject();

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbField> OdDbFieldPtr;
