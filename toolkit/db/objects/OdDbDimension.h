#pragma once
// OdDbDimension: the base of the dimension entities. A dimension takes each of
// its dimension variables from an override in its "ACAD" extended data when it
// has one, else from its dimension style. The overrides are a list opened by a
// control string "{" (1002) and closed by "}": pairs of the variable's group
// code (1070) and its value. The list is walked item by item; an item that is
// not a group code, or a code without a value after it, ends the walk.

#include "db/core/OdResBuf.h"
#include "db/objects/OdDbEntity.h"
#include "ge/OdGePoint2d.h"

// What every dimension keeps, whatever its kind: its style and block, the
// definition point, the text and where it stands, the three doubles the kinds
// give meanings to (common angle A, common value B, common angle C), the normal
// (taken as given) and three flags.
struct OdDbDimensionCommonData {
    OdDbObjectId m_dimStyleId;
    OdDbObjectId m_blockId;
    OdGePoint3d m_definitionPoint;
    OdGePoint3d m_textPosition;
    OdGePoint2d m_cloneInsertionPoint;
    OdString m_text;
    double m_dAngleA = 0.0;
    double m_dValueB = 0.0;
    double m_dAngleC = 0.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    bool m_bSingleUseBlock = false;  // the block serves this dimension only
    bool m_bOrdinateAlongX = false;
    bool m_bUserText = false;        // the text was placed by the user
};

class OdDbDimensionImpl : public OdDbEntityImpl {
public:
    OdDbDimensionCommonData m_common;
};

class OdDbDimension : public OdDbEntity {
    OD_RX_DECLARE_CLASS(OdDbDimension)

    OdDbObjectId dimensionStyle() const;
    void setDimensionStyle(const OdDbObjectId& styleId);
    OdDbObjectId dimBlockId() const;
    void setDimBlockId(const OdDbObjectId& blockId);
    OdGePoint3d textPosition() const;
    void setTextPosition(const OdGePoint3d& position);
    OdString dimensionText() const;
    void setDimensionText(const OdString& text);
    OdGeVector3d normal() const;
    void setNormal(const OdGeVector3d& normal);

    OdDbDimensionImpl* dimensionImpl() const { return static_cast<OdDbDimensionImpl*>(impl()); }

    // The effective value of the variable of the group code, in the form
    // overrides are stored in: the dimension's override, else the value of the
    // style (the database's current style when the id does not open as one; a
    // current style of another class throws OdError_NotThatKindOfClass). Null
    // when neither gives one. pObject (a dimension, or another object that takes
    // dimension variables, such as a leader) may be null.
    static OdResBufPtr dimensionVariable(const OdDbObjectId& styleId, int code, const OdDbObject* pObject);

    // Typed variables. Without a value (or with one of the wrong type) they give
    // the default of the database's units, imperial without a database, and the
    // host is told (message 312 with the dimension's id) when there is one.
    static double dimgap(const OdDbObjectId& styleId, const OdDbDimension* pDimension);    // 147: 0.09, 0.625 metric
    static double dimscale(const OdDbObjectId& styleId, const OdDbDimension* pDimension);  // 40: 1
    static OdInt16 dimtad(const OdDbObjectId& styleId, const OdDbDimension* pDimension);   // 77: 0, 1 metric

    static void rxInit();
    static void rxUninit();

protected:
    // Takes ownership of the implementation (a default one for null).
    explicit OdDbDimension(OdDbDimensionImpl* pImpl = nullptr);
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
