/*
 * Defines the seven concrete dimension kinds from one macro and registers them as a group. A kind
 * adds no behaviour of its own here: its constructor picks the implementation that holds its
 * points, and the rest comes from OdDbDimension.
 */
#include "db/objects/OdDbDimensionKinds.h"

#include "db/core/OdDbClassRegistration.h"

// Impl must be the type named for the same kind in the header's declaring macro, since the
// accessor there casts to it unchecked. The kind's name is turned into the registered class name,
// so renaming a kind also changes the name it is registered under.
#define OD_DB_DEFINE_DIMENSION_KIND(Kind, Impl)                                          \
    OD_RX_DEFINE_CLASS(Kind, OdDbDimension)                                              \
    Kind::Kind() : OdDbDimension(new Impl) {}                                            \
    OdSmartPtr<Kind> Kind::createObject() { return odDbCreateObject<Kind>(); }           \
    void Kind::rxInit()                                                                  \
    {                                                                                    \
        odDbRegisterClass(g_pDesc, u"" #Kind, OdDbDimension::desc(), &odDbNewInstance<Kind>); \
    }                                                                                    \
    void Kind::rxUninit() { odDbUnregisterClass(g_pDesc); }

OD_DB_DEFINE_DIMENSION_KIND(OdDbRotatedDimension, OdDbLinearDimensionImpl)
OD_DB_DEFINE_DIMENSION_KIND(OdDbAlignedDimension, OdDbLinearDimensionImpl)
OD_DB_DEFINE_DIMENSION_KIND(OdDb2LineAngularDimension, OdDbAngularDimensionImpl)
OD_DB_DEFINE_DIMENSION_KIND(OdDb3PointAngularDimension, OdDbAngularDimensionImpl)
OD_DB_DEFINE_DIMENSION_KIND(OdDbDiametricDimension, OdDbRadialDimensionImpl)
OD_DB_DEFINE_DIMENSION_KIND(OdDbRadialDimension, OdDbRadialDimensionImpl)
OD_DB_DEFINE_DIMENSION_KIND(OdDbOrdinateDimension, OdDbOrdinateDimensionImpl)

#undef OD_DB_DEFINE_DIMENSION_KIND

void odDbInitDimensionKinds()
{
    // OdDbDimension must be registered by now, as its descriptor is passed as the parent.
    OdDbRotatedDimension::rxInit();
    OdDbAlignedDimension::rxInit();
    OdDb2LineAngularDimension::rxInit();
    OdDb3PointAngularDimension::rxInit();
    OdDbDiametricDimension::rxInit();
    OdDbRadialDimension::rxInit();
    OdDbOrdinateDimension::rxInit();
}

void odDbUninitDimensionKinds()
{
    // The order is the reverse of the registration.
    OdDbOrdinateDimension::rxUninit();
    OdDbRadialDimension::rxUninit();
    OdDbDiametricDimension::rxUninit();
    OdDb3PointAngularDimension::rxUninit();
    OdDb2LineAngularDimension::rxUninit();
    OdDbAlignedDimension::rxUninit();
    OdDbRotatedDimension::rxUninit();
}
