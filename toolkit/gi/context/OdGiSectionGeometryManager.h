#pragma once
// The section geometry manager and its cache map: the interfaces through which
// the graphics system reaches sections. The database presentation implements
// both (the manager exists once, as a static object); this level only declares
// them and registers their classes ("OdGiSectionGeometryManager",
// "OdGiSectionGeometryMap", both abstract).
//
// Ids are stubs (OdDbStub*), null for none. Sections and entities are database
// objects, passed as OdRxObject; the geometry a cut produces is kept in
// OdGiSectionGeometry's four result groups.

#include "runtime/OdArray.h"
#include "runtime/OdMutex.h"
#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdDbStub;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGePoint3d;
class OdGeVector3d;
class OdGiPathNode;
class OdGiSectionGeometryMap;

// The geometry generated for one entity under one section: four groups of
// entities and two values taken from the section settings (50 until set). Its
// lock is for those who share the record between threads; the cache map that
// owns it never takes it, and creates it only when asked (lazily, as every
// toolkit lock).
struct OdGiSectionGeometry {
    OdArray<OdRxObjectPtr> groups[4];
    OdInt32 values[2] = {50, 50};
    OdMutexPtr lock;
};

class OdGiSectionGeometryManager : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiSectionGeometryManager)

    // The section designated for the space, or null; settingsId receives the
    // id of its settings object.
    virtual OdDbStub* designatedSection(OdDbStub* spaceId, OdDbStub*& settingsId) const = 0;
    // A new section through the vertices with the vertical direction; each height
    // is set when given.
    virtual OdRxObjectPtr createSection(OdDbDatabase* pDb, const OdArray<OdGePoint3d>& vertices,
                                        const OdGeVector3d& verticalDirection, const double* pTopHeight,
                                        const double* pBottomHeight) const = 0;
    // False unless the object is a section; else the section's generation flag.
    virtual bool isSectionFlagSet(const OdRxObject* pObject) const = 0;
    // Fills the record with what the section cuts of the entity; true when filled.
    virtual bool generateSectionGeometry(const OdRxObject* pSection, const OdRxObject* pEntity,
                                         const OdGeMatrix3d& transform, OdGiSectionGeometry& record,
                                         bool flag) const = 0;
    // A new cache map (one reference) whose manager is this manager.
    virtual OdSmartPtr<OdGiSectionGeometryMap> createSectionGeometryMap() const = 0;
    // -2 unless the object is a plane section; else where the box lies.
    virtual int classifyExtents(const OdRxObject* pSection, const OdGeExtents3d& extents) const = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiSectionGeometryManager> OdGiSectionGeometryManagerPtr;

// The cache of generated section geometry, per section and per entity path.
class OdGiSectionGeometryMap : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiSectionGeometryMap)

    // The cached record for the entity under the section, generated on first
    // request; null when generation fails or the path is empty. The map owns it.
    virtual OdGiSectionGeometry* sectionGeometry(const OdRxObject* pSection, const OdGiPathNode* pPath,
                                                 const OdRxObject* pEntity, const OdGeMatrix3d& transform) = 0;
    // Frees every cached record.
    virtual void clear() = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiSectionGeometryMap> OdGiSectionGeometryMapPtr;
