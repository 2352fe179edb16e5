#pragma once
// OdDbDimension: the base of the dimension entities. A dimension takes each of
// its dimension variables from an override in its "ACAD" extended data when it
// has one, else from its dimension style. The overrides are a list opened by a
// control string "{" (1002) and closed by "}": pairs of the variable's group
// code (1070) and its value. The list is walked item by item; an item that is
// not a group code, or a code without a value after it, ends the walk.

#include "db/core/OdResBuf.h"
#include "db/objects/OdDbEntity.h"

class OdDbDimension : public OdDbEntity {
    OD_RX_DECLARE_CLASS(OdDbDimension)

    // The effective value of the variable of the group code, in the form
    // overrides are stored in: the dimension's override, else the value of the
    // style (the database's current style when the id does not open as one; a
    // current style of another class throws OdError_NotThatKindOfClass). Null
    // when neither gives one. pDimension may be null.
    static OdResBufPtr dimensionVariable(const OdDbObjectId& styleId, int code, const OdDbDimension* pDimension);

    // Typed variables. Without a value (or with one of the wrong type) they give
    // the default of the database's units, imperial without a database, and the
    // host is told (message 312 with the dimension's id) when there is one.
    static double dimgap(const OdDbObjectId& styleId, const OdDbDimension* pDimension);    // 147: 0.09, 0.625 metric
    static double dimscale(const OdDbObjectId& styleId, const OdDbDimension* pDimension);  // 40: 1
    static OdInt16 dimtad(const OdDbObjectId& styleId, const OdDbDimension* pDimension);   // 77: 0, 1 metric

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
