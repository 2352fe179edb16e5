#pragma once
// OdGsClipBoundaryRecord: a 3D clip boundary as a view and the update-state stack keep
// it: a 2D boundary in the plane given by the normal and point, the two transforms the
// vectorizer pushes it with, front and back limits along the normal, and the object
// the boundary came from (owned: deleted with the record; copies clone it).

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/clip/OdGiAbstractClipBoundary.h"
#include "runtime/OdArray.h"

#include <memory>

class OdGsClipBoundaryRecord {
public:
    OdGsClipBoundaryRecord() = default;
    // The points are shared with the source; the boundary object is not copied.
    OdGsClipBoundaryRecord(const OdGsClipBoundaryRecord& other)
        : normal(other.normal), point(other.point), points(other.points), xToClipSpace(other.xToClipSpace),
          xInverseBlockRefXForm(other.xInverseBlockRefXForm), frontClipZ(other.frontClipZ),
          backClipZ(other.backClipZ), bClippingFront(other.bClippingFront), bDrawBoundary(other.bDrawBoundary),
          bClippingBack(other.bClippingBack)
    {
    }
    OdGsClipBoundaryRecord& operator=(const OdGsClipBoundaryRecord&) = delete;

    OdGeVector3d normal;
    OdGePoint3d point;
    OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>> points;
    OdGeMatrix3d xToClipSpace;
    OdGeMatrix3d xInverseBlockRefXForm;
    double frontClipZ = 0.0;
    double backClipZ = 0.0;
    bool bClippingFront = false;
    bool bDrawBoundary = false;
    bool bClippingBack = false;
    std::unique_ptr<OdGiAbstractClipBoundary> pBoundary;
};
