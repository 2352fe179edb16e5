#pragma once
// OdDbMInsertBlock: a block reference repeated over a rectangular array of
// columns and rows at the given spacings (in the reference's rotated plane).
// Counts are only stored: nothing is sized by them. Getters begin with the read
// guard, setters with the write guard.

#include "db/objects/OdDbBlockReference.h"

class OdDbMInsertBlockImpl : public OdDbBlockReferenceImpl {
public:
    using OdDbBlockReferenceImpl::OdDbBlockReferenceImpl;

    OdUInt16 m_nColumns = 1;
    OdUInt16 m_nRows = 1;
    double m_dColumnSpacing = 0.0;
    double m_dRowSpacing = 0.0;
};

class OdDbMInsertBlock : public OdDbBlockReference {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbMInsertBlock)

    // A new multiple insert; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbMInsertBlock> createObject();

    OdUInt16 columns() const;
    void setColumns(OdUInt16 columns);
    OdUInt16 rows() const;
    void setRows(OdUInt16 rows);
    double columnSpacing() const;
    void setColumnSpacing(double spacing);
    double rowSpacing() const;
    void setRowSpacing(double spacing);

    static void rxInit();
    static void rxUninit();

    OdDbMInsertBlockImpl* mInsertImpl() const { return static_cast<OdDbMInsertBlockImpl*>(impl()); }

protected:
    OdDbMInsertBlock();
};
typedef OdSmartPtr<OdDbMInsertBlock> OdDbMInsertBlockPtr;
