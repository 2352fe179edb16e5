#pragma once
// OdDbDatabasePE: the protocol extension through which other layers ask a
// drawing database for its services without knowing the database class. Every
// operation takes the database as a toolkit object and casts it first
// (OdError_NotThatKindOfClass for an object of another class). It has no state.

#include "runtime/OdRxObject.h"
#include "gi/context/OdBaseTextIterator.h"
#include "runtime/OdString.h"

class OdGiContext;
class OdGiTextStyleData;

class OdDbHostAppServices;

class OdDbDatabasePE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbDatabasePE)

    // The database's host-application services.
    virtual OdDbHostAppServices* appServices(OdRxObject* pDb) const;
    // The database's own text: the file it was read from.
    virtual OdString databaseText(OdRxObject* pDb) const;
    // A text iterator over length units of text (-1: up to a zero unit) with the style's
    // fonts, in the style's code page or, when it names none, the database's.
    virtual OdBaseTextIteratorPtr createTextIterator(OdRxObject* pDb, const OdChar* text, int length, bool raw,
        const OdGiTextStyleData& style) const;
    // The code page of the database's narrow text.
    virtual OdCodePageId codePage(OdRxObject* pDb) const;
    // A graphics context bound to the database (pDb may be null), made by the factory that
    // the presentation layer sets when it registers; OdError code 255 while none is set.
    virtual OdSmartPtr<OdGiContext> createGiContext(OdRxObject* pDb) const;

    // The factory behind createGiContext (null: none); gives the one set before.
    typedef OdSmartPtr<OdGiContext> (*GiContextFactory)(OdRxObject* pDb);
    static GiContextFactory setGiContextFactory(GiContextFactory factory);

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbDatabasePE> OdDbDatabasePEPtr;
