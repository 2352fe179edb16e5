#pragma once
// The texture projections of a mapper, one fixed table entry per projection:
// whether the walk needs normals, whether it takes face normals only, whether a
// face is walked on its own with its u seam corrected, and the function that
// turns a point (and its normal, or null) into (u, v). Codes not listed map as
// box.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdaCommon.h"

struct OdGiMapperProjection {
    bool needsNormals;
    bool faceNormalsOnly;
    bool seamCorrected;
    OdGePoint2d (*project)(const OdGePoint3d& point, const OdGeVector3d* pNormal);
};

const OdGiMapperProjection& odGiMapperProjection(OdInt32 projectionCode);
