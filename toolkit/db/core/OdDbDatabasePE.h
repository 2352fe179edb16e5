#pragma once
// OdDbDatabasePE: the drawing database's implementation of OdDbBaseDatabasePE,
// through which other layers ask a drawing database for its services without
// knowing the database class. Every operation takes the database as a toolkit
// object and casts it first (OdError_NotThatKindOfClass for an object of
// another class). It has no state.

#include "db/core/OdDbHostAppServices.h"
#include "gi/context/OdDbBaseDatabasePE.h"
#include "runtime/OdString.h"

class OdGiContext;
class OdGiTextStyleData;

class OdDbDatabasePE : public OdDbBaseDatabasePE {
    OD_RX_DECLARE_CLASS(OdDbDatabasePE)

    // The database's host-application services.
    OdDbHostAppServices* appServices(OdRxObject* pDb) const override;
    // The database's own text: the file it was read from.
    OdString databaseText(OdRxObject* pDb) const override;
    // A text iterator over length units of text (-1: up to a zero unit) with the style's
    // fonts, in the style's code page or, when it names none, the database's.
    OdBaseTextIteratorPtr createTextIterator(OdRxObject* pDb, const OdChar* text, int length, bool raw,
                                             const OdGiTextStyleData& style) const override;
    // The code page of the database's narrow text.
    OdCodePageId codePage(OdRxObject* pDb) const override;
    // A graphics context bound to the database (pDb may be null), made by the factory that
    // the presentation layer sets when it registers; OdError code 255 while none is set.
    OdSmartPtr<OdGiContext> createGiContext(OdRxObject* pDb) const override;
    // The id of a handle the database holds, or null (no stub is made).
    OdDbStub* getObjectId(OdRxObject* pDb, OdUInt64 handle) const override;
    // Adds pReactor, or a new OdDbGsXrefUnloadReactor telling pCallback when
    // pReactor is null, to the database's reactors; the reactor, with a reference.
    OdRxObjectPtr addXrefUnloadReactor(OdRxObject* pDb, OdRxObject* pReactor,
                                       OdDbGsXrefUnloadCallback* pCallback) const override;
    // Takes the reactor off the database's list.
    void removeReactor(OdRxObject* pDb, OdRxObject* pReactor) const override;

    // The factory behind createGiContext (null: none); gives the one set before.
    typedef OdSmartPtr<OdGiContext> (*GiContextFactory)(OdRxObject* pDb);
    static GiContextFactory setGiContextFactory(GiContextFactory factory);

    // Registers OdDbBaseDatabasePE first when nothing has, and makes an instance every
    // database's extension for it (when the database class is registered); rxUninit takes
    // that extension away again.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbDatabasePE> OdDbDatabasePEPtr;
