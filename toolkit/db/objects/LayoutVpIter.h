#pragma once
// LayoutVpIter: an iterator over one of a layout's two viewport id lists
// (OdDbLayoutViewports.h). It keeps the layout alive and walks the list by
// position; a position outside the list is done, and objectId and entity throw
// OdError_InvalidIndex there. Stepping backwards from the first position is done.

#include "db/iterators/OdDbObjectIterator.h"
#include "db/objects/OdDbLayout.h"

class LayoutVpIter : public OdDbObjectIterator {
public:
    // An iterator over ids (one of pLayout's lists) standing on the first (or
    // last) id, stepped on past an erased one when skipErased.
    static OdDbObjectIteratorPtr createAt(const OdDbLayout* pLayout, const OdDbObjectIdArray* pIds,
                                          bool atBeginning, bool skipErased);

    // Position 0 either way; an erased first id is stepped over in the direction
    // (backwards this ends the walk).
    void start(bool atBeginning = true, bool skipErased = true) override;
    bool done() const override;
    OdDbObjectId objectId() const override;
    // The viewport at the position opened (null when it does not open); an
    // object that is not an entity throws OdError_NotThatKindOfClass.
    OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErasedEntity = false) override;
    void step(bool forward = true, bool skipErased = true) override;
    bool seek(const OdDbEntity* pEntity) override;
    bool seek(const OdDbObjectId& id) override;

protected:
    LayoutVpIter(const OdDbLayout* pLayout, const OdDbObjectIdArray* pIds) : m_pLayout(pLayout), m_pIds(pIds) {}

private:
    bool inRange() const { return m_index >= 0 && OdUInt32(m_index) < m_pIds->size(); }

    OdSmartPtr<OdDbLayout> m_pLayout;
    const OdDbObjectIdArray* m_pIds;
    OdInt32 m_index = 0;
};
