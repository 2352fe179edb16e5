#pragma once
// OdDbLayerTableRecord: a named layer: its colour, whether it is off, frozen or
// locked (bits 0x01 and 0x04 of the record's flag byte). Getters begin with the
// read guard, setters with the write guard.

#include "db/core/OdCmColor.h"
#include "db/objects/OdDbSymbolTable.h"

class OdDbLayerTableRecordImpl : public OdDbSymbolTableRecordImpl {
public:
    enum LayerFlags : OdUInt8 {
        kFrozen = 0x01,
        kLocked = 0x04
    };

    OdCmColor m_color;
    OdUInt8 m_bOff = 0;
    OdDbObjectId m_linetypeId;
};

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
    OD_RX_DECLARE_CLASS(OdDbLayerTableRecord)

    static OdSmartPtr<OdDbLayerTableRecord> createObject();

    bool isFrozen() const;
    void setIsFrozen(bool bFrozen);
    bool isLocked() const;
    bool isOff() const;
    void setIsOff(bool bOff);
    OdCmColor color() const;
    void setColor(const OdCmColor& color);
    // The colour index of the layer's colour; files mark an off layer by a
    // negative index, so with negate an off layer gives it negated.
    OdInt16 colorIndexForFile(bool negate) const;
    OdDbObjectId linetypeObjectId() const;
    void setLinetypeObjectId(const OdDbObjectId& linetypeId);

    OdDbLayerTableRecordImpl* layerImpl() const { return static_cast<OdDbLayerTableRecordImpl*>(impl()); }

protected:
    OdDbLayerTableRecord();
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;

class OdDbAuditInfo;

// A layer colour index as read from a file: 1 to 255 stay; any other becomes 7
// and is reported, counted in the audit information when given (with its
// repair), else as a warning to the host of the layer's database (of pDb for a
// layer in none).
OdInt16 validateLayerColor(const OdDbLayerTableRecord* pLayer, int colorIndex, OdDbAuditInfo* pAuditInfo,
                           OdDbDatabase* pDb = nullptr);
