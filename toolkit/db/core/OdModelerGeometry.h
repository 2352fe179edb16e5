#pragma once
// The solid modeler's bodies and region maker, as the database and the section
// geometry builder call them. The modeler is not part of the system: its module
// registers implementations (the services "OdModelerGeometryCreator" and
// "OdModelerTools", OdModelerGeometryHook.h); without it nothing here is made.
//
// Pieces a body operation yields are counted entities (OdRxObjectPtr), which the
// callers keep in their result groups.

#include "ge/OdGeExtents3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"

class OdDbEntity;
class OdModelerGeometry;
typedef OdSmartPtr<OdModelerGeometry> OdModelerGeometryPtr;
typedef OdArray<OdRxObjectPtr> OdModelerPieces;

// What a body fills when it completes a section for one entity: the four
// result groups (the caller's), a working array of pieces, and the switches
// the section settings give.
struct OdModelerSectionContext {
    OdModelerPieces* groups[4] = {nullptr, nullptr, nullptr, nullptr};
    OdModelerPieces working;
    const OdRxObject* pSection = nullptr;
    OdRxObjectPtr pSettings;
    OdInt32 settingsType = 1;
    bool bType2Switch = true;      // type 2, geometry key 4
    bool bKey8Switch = false;      // type 1, geometry key 8
    bool bType4Switch = true;      // type 4, geometry key 1
    OdInt32 key2Value = 0;         // type 1, geometry key 2
    OdUInt8 busy = 0;              // set while the modeler distributes results
};

class OdModelerGeometry : public OdRxObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdModelerGeometry)

    // The two combinations of bodies the section geometry builder asks for.
    enum Combination { kCombineFirst = 1, kCombineSecond = 2 };

    // The body's faces, each as a body of its own.
    virtual OdResult faceBodies(OdArray<OdModelerGeometryPtr>& faces) const = 0;
    // This body combined with pOther: the pieces are appended.
    virtual OdResult combine(int code, const OdModelerGeometry* pOther, OdModelerPieces& pieces) const = 0;
    // This body split by pCutter (made into modeler geometry) into two pieces,
    // either of which may be null.
    virtual OdResult split(const OdModelerGeometry* pCutter, OdRxObjectPtr& pFirst, OdRxObjectPtr& pSecond,
                           bool flag) const = 0;
    // Completes the context's groups for the entity; pFlag may be null.
    virtual OdResult completeSection(OdModelerSectionContext& context, const OdDbEntity* pEntity,
                                     OdUInt8* pFlag) const = 0;
    // The body's box; false when it has none.
    virtual bool getExtents(OdGeExtents3d& extents) const = 0;
    // The body (a region) swept along path; null when the modeler fails.
    virtual OdModelerGeometryPtr extrude(const OdGeVector3d& path) const = 0;
    // The region's normal.
    virtual OdGeVector3d normal() const = 0;
    // Takes over a copy of pBody's shape.
    virtual void setBody(const OdModelerGeometry* pBody) = 0;

    static void rxInit();
    static void rxUninit();
};

// The object the "OdModelerGeometryCreator" service makes: regions from curves.
class OdModelerGeometryCreator : public OdRxObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdModelerGeometryCreator)

    // One region body per closed loop of the curves (counted entities).
    virtual OdResult createRegions(const OdModelerPieces& curves, OdArray<OdModelerGeometryPtr>& regions) = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdModelerGeometryCreator> OdModelerGeometryCreatorPtr;

// Entities whose shape is a modeler body.
class OdDbModelerBodyCarrier {
public:
    virtual ~OdDbModelerBodyCarrier() = default;
    virtual OdModelerGeometryPtr modelerBody() const = 0;
};
