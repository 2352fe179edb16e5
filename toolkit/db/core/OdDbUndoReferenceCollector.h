#pragma once
// Collects the stubs an object refers to while it is filed for undo. References of
// type 1 only mark their stub (0x40); ownership references (types 2 and 3) of live
// objects are listed once each (the stub is marked 0x20). Ids of other databases,
// null ids and other types are ignored.

#include "db/core/OdDbFiler.h"

#include <utility>
#include <vector>

class OdDbUndoReferenceCollector : public OdDbFilerController {
public:
    explicit OdDbUndoReferenceCollector(OdDbDatabase* pDb) : m_pDb(pDb) {}

    bool reportReference(const OdDbObjectId& id, OdDb::ReferenceType refType) override;

    // While off, ownership references are marked but not listed.
    void setCollecting(bool bOn) { m_bCollecting = bOn; }
    const std::vector<std::pair<OdDbStub*, OdDb::ReferenceType>>& collected() const { return m_collected; }

private:
    OdDbDatabase* m_pDb;
    bool m_bCollecting = true;
    std::vector<std::pair<OdDbStub*, OdDb::ReferenceType>> m_collected;
};
