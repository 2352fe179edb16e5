/*
 * Turns each reported reference into flags on its stub; the flag for ownership also keeps a stub
 * from being listed twice.
 */
#include "db/core/OdDbUndoReferenceCollector.h"

#include "db/core/OdDbStub.h"

bool OdDbUndoReferenceCollector::reportReference(const OdDbObjectId& id, OdDb::ReferenceType refType)
{
    if (id.isNull() || id.database() != m_pDb)
        return false;
    OdDbStub* pStub = id.stub();
    switch (refType) {
    case OdDb::kHardPointerRef:
        pStub->setFlags(OdDbStub::kReferencedHard);
        break;
    case OdDb::kSoftOwnershipRef:
    case OdDb::kHardOwnershipRef:
        if (id.isErased() || pStub->flagsSet(OdDbStub::kUndoCollected))
            break;
        if (m_bCollecting)
            m_collected.emplace_back(pStub, refType);
        // Set even while collecting is off, so a stub marked then is not listed by a later report
        // either.
        pStub->setFlags(OdDbStub::kUndoCollected);
        break;
    default:
        break;
    }
    return true;
}
