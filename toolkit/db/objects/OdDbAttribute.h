#pragma once
// OdDbAttribute: a text value a block reference carries for one attribute of its
// block, and OdDbSequenceEnd, the marker entity that ends a reference's list of
// attributes. Their own members come with the code that uses them.

#include "db/objects/OdDbEntity.h"

class OdDbAttribute : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbAttribute)

    // A new object; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbAttribute> createObject();
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;

class OdDbSequenceEnd : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbSequenceEnd)

    // A new object; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbSequenceEnd> createObject();
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;
