#pragma once
// The seven dimension kinds on OdDbDimension, each with the points of its own
// that files carry: rotated and aligned (two extension-line points, the oblique
// angle of the extension lines, and for the rotated one the dimension line's
// rotation), the two angular kinds (three defining points, and for the two-line
// one the arc point), diametric and radial (chord point and leader length) and
// ordinate (defining point and leader end). Kinds that share points share one
// implementation. The file readers and writers use the implementations directly.

#include "db/objects/OdDbDimension.h"

class OdDbLinearDimensionImpl : public OdDbDimensionImpl {
public:
    OdGePoint3d m_xLine1Point;
    OdGePoint3d m_xLine2Point;
    double m_dOblique = 0.0;
    double m_dRotation = 0.0;  // rotated dimensions only
};

class OdDbAngularDimensionImpl : public OdDbDimensionImpl {
public:
    OdGePoint3d m_points[3];
    OdGePoint3d m_arcPoint;  // two-line angular dimensions only
};

class OdDbRadialDimensionImpl : public OdDbDimensionImpl {
public:
    OdGePoint3d m_chordPoint;
    double m_dLeaderLength = 0.0;
};

class OdDbOrdinateDimensionImpl : public OdDbDimensionImpl {
public:
    OdGePoint3d m_definingPoint;
    OdGePoint3d m_leaderEndPoint;
};

#define OD_DB_DECLARE_DIMENSION_KIND(Kind, Impl, accessor)                               \
    class Kind : public OdDbDimension {                                                  \
        OD_RX_DECLARE_CHECKED_CLASS(Kind)                                                \
        static OdSmartPtr<Kind> createObject();                                          \
        static void rxInit();                                                            \
        static void rxUninit();                                                          \
        Impl* accessor() const { return static_cast<Impl*>(impl()); }                    \
                                                                                         \
    protected:                                                                           \
        Kind();                                                                          \
    };                                                                                   \
    typedef OdSmartPtr<Kind> Kind##Ptr;

OD_DB_DECLARE_DIMENSION_KIND(OdDbRotatedDimension, OdDbLinearDimensionImpl, linearImpl)
OD_DB_DECLARE_DIMENSION_KIND(OdDbAlignedDimension, OdDbLinearDimensionImpl, linearImpl)
OD_DB_DECLARE_DIMENSION_KIND(OdDb2LineAngularDimension, OdDbAngularDimensionImpl, angularImpl)
OD_DB_DECLARE_DIMENSION_KIND(OdDb3PointAngularDimension, OdDbAngularDimensionImpl, angularImpl)
OD_DB_DECLARE_DIMENSION_KIND(OdDbDiametricDimension, OdDbRadialDimensionImpl, radialImpl)
OD_DB_DECLARE_DIMENSION_KIND(OdDbRadialDimension, OdDbRadialDimensionImpl, radialImpl)
OD_DB_DECLARE_DIMENSION_KIND(OdDbOrdinateDimension, OdDbOrdinateDimensionImpl, ordinateImpl)

#undef OD_DB_DECLARE_DIMENSION_KIND

// Registers and unregisters the seven kinds (after and before OdDbDimension).
void odDbInitDimensionKinds();
void odDbUninitDimensionKinds();
