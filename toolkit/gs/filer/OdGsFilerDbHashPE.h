#pragma once
// OdGsFilerDbHashPE: the protocol extension a database class may carry to give a
// hash of the database's contents, which a cache is stored with and checked
// against on load. The toolkit registers the class and supplies no implementation.

#include "db/core/OdResBuf.h"
#include "runtime/OdRxObject.h"

class OdGsFilerDbHashPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGsFilerDbHashPE)

    // Fills hash with the hash of pDb (any length the implementation chooses).
    virtual void hash(OdBinaryData& hash, const OdRxObject* pDb) const = 0;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGsFilerDbHashPE> OdGsFilerDbHashPEPtr;
