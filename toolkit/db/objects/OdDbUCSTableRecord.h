#pragma once
// OdDbUCSTableRecord: a named user coordinate system: its origin, its x and y
// axes, and a list of origins of its orthographic systems (top, front, ...), one
// per orthographic kind. Getters begin with the read guard, setters with the
// write guard.

#include "db/objects/OdDbSymbolTable.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"

#include <vector>

class OdDbUCSTableRecordImpl : public OdDbSymbolTableRecordImpl {
public:
    struct OrthoOrigin {
        OdInt16 kind;
        OdGePoint3d origin;
    };

    OdGePoint3d m_origin;
    OdGeVector3d m_xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d m_yAxis = OdGeVector3d::kYAxis;
    std::vector<OrthoOrigin> m_orthoOrigins;  // in the order they were set
};

class OdDbUCSTableRecord : public OdDbSymbolTableRecord {
    OD_RX_DECLARE_CLASS(OdDbUCSTableRecord)

    static OdSmartPtr<OdDbUCSTableRecord> createObject();

    OdGePoint3d origin() const;
    void setOrigin(const OdGePoint3d& origin);
    OdGeVector3d xAxis() const;
    void setXAxis(const OdGeVector3d& xAxis);
    OdGeVector3d yAxis() const;
    void setYAxis(const OdGeVector3d& yAxis);
    // The origin listed for the orthographic kind; the record's origin when the
    // kind is not listed.
    OdGePoint3d originForOrthoKind(OdInt16 kind) const;
    // Lists the origin of an orthographic kind, replacing the one listed for it.
    void setOriginForOrthoKind(OdInt16 kind, const OdGePoint3d& origin);

protected:
    OdDbUCSTableRecord();

private:
    OdDbUCSTableRecordImpl* ucsImpl() const { return static_cast<OdDbUCSTableRecordImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbUCSTableRecord> OdDbUCSTableRecordPtr;
