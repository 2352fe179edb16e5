#pragma once
// OdDbBlockBegin and OdDbBlockEnd: the marker entities that open and close a
// block definition's list of entities. A block record makes them when they are
// first asked for (OdDbBlockTableRecord::openBlockBegin and openBlockEnd); they
// carry nothing of their own.

#include "db/objects/OdDbEntity.h"

class OdDbBlockBegin : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbBlockBegin)

    // A new marker; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbBlockBegin> createObject();
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbBlockBegin> OdDbBlockBeginPtr;

class OdDbBlockEnd : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbBlockEnd)

    // A new marker; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbBlockEnd> createObject();
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbBlockEnd> OdDbBlockEndPtr;
