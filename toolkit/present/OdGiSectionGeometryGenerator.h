#pragma once
// OdGiSectionGeometryGenerator: the geometry a section cuts of one entity,
// made by the solid modeler. The entity's body is cut by a cutting body built
// from the section's outline and height range, and the pieces are sorted into
// the four result groups (the modeler's own business, steered by the section
// settings). The section may keep its cutting body between entities (its
// cutting-body caching flag): a body built for a depth range is reused for
// every entity whose range lies strictly inside it, and rebuilt ten times as
// deep around the middle otherwise.
//
// Result codes: 0 done (also for a section given as the entity: it has no
// section geometry), 5 invalid input (too few vertices, no body, no extents, no
// cutting body), 10 no "OdModelerGeometryCreator" service. While
// two or more toolkit threads run, the builders' modeler calls go through the
// "OdModelerTools" service; without it they build nothing.

#include "db/core/OdModelerGeometry.h"
#include "ge/OdGePoint3d.h"

class OdDbEntity;
class OdDbSection;
class OdGiSectionGeometryManager;

class OdGiSectionGeometryGenerator {
public:
    explicit OdGiSectionGeometryGenerator(const OdGiSectionGeometryManager& manager) : m_manager(manager) {}

    // Fills groups[0..3] for the entity; groups[4] stays empty.
    OdResult generateEntitySection(const OdDbSection* pSection, const OdDbEntity* pEntity,
                                   OdModelerPieces groups[5]) const;

    // The entity's modeler body, or null.
    static OdModelerGeometryPtr modelerBodyOf(const OdDbEntity* pEntity);
    // Whether the entity is of the class that a section leaves without geometry
    // (a section itself): generation is then done at once, with empty groups.
    static bool needsNoSectionGeometry(const OdDbEntity* pEntity);
    // The cutting body for the entity's body (both may be null).
    OdModelerGeometryPtr cuttingBodyFor(const OdDbSection* pSection, const OdModelerGeometry* pBody) const;
    // The smallest and largest signed distance of the corners of the body's box
    // to the plane through origin with the unit normal; false without a box.
    static bool extentsDepthRange(const OdGePoint3d& origin, const OdGeVector3d& normal,
                                  const OdModelerGeometry* pBody, double& minimum, double& maximum);
    // The closed outline at bottom, extruded to top along the unit direction.
    static OdModelerGeometryPtr buildClosedCuttingBody(const OdArray<OdGePoint3d>& vertices,
                                                       const OdGeVector3d& direction, double bottom, double top);
    // The open outline, extended beyond the body at both ends, extruded likewise.
    static OdModelerGeometryPtr buildPlaneCuttingBody(const OdArray<OdGePoint3d>& vertices,
                                                      const OdModelerGeometry* pBody, const OdGeVector3d& direction,
                                                      double bottom, double top);
    // Region bodies from the curves: 0, 10 without the creator service, or the
    // creator's own code.
    static OdResult regionsFromCurves(const OdModelerPieces& curves, OdArray<OdModelerGeometryPtr>& regions);

private:
    OdResult modelerStep(OdModelerSectionContext& context, const OdModelerGeometry* pCutter,
                         const OdModelerGeometry* pBody, const OdDbEntity* pEntity, OdUInt8* pFlag, int mode) const;
    OdResult completeByClone(OdModelerSectionContext& context, const OdDbEntity* pEntity, OdUInt8* pFlag) const;

    const OdGiSectionGeometryManager& m_manager;
};
