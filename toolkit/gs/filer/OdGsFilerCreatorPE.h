#pragma once
// OdGsFilerCreatorPE: the protocol extension that makes graphics-cache filers for
// a database. OdGsFilerCreatorPEImpl is its one static singleton; the graphics
// module attaches it where databases find it.

#include "gs/filer/OdGsFiler.h"

class OdGsFilerCreatorPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGsFilerCreatorPE)

    // A filer over pStream in the mode given, linked to pDb (null: none); null
    // when the stream's header does not check in read mode.
    virtual OdGsFilerPtr createFiler(OdStreamBuf* pStream, bool bWrite, const OdRxObject* pDb) const = 0;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGsFilerCreatorPE> OdGsFilerCreatorPEPtr;

class OdGsFilerCreatorPEImpl : public OdGsFilerCreatorPE {
public:
    OdGsFilerPtr createFiler(OdStreamBuf* pStream, bool bWrite, const OdRxObject* pDb) const override;
    // The singleton (counting does nothing), a static of the graphics system.
    static OdGsFilerCreatorPE* instance();
};

// A new filer: database and version set first, then the stream (which writes or
// checks the header); null when setStream answers false. In read mode the
// stream's version replaces the one given.
OdGsFilerPtr createFilerObject(OdStreamBuf* pStream, bool bWrite, const OdRxObject* pDb, OdUInt32 version);
