/*
 * Supplies the class slots of the traits interfaces, two fallback query answers and the default
 * bodies of the material traits. Those defaults keep no state: setters drop their arguments,
 * getters with out arguments write nothing, and the others answer zero or false. A derived class
 * that wants a property to survive must therefore override both its setter and its getter.
 */
#include "runtime/OdGiDrawableTraits.h"

// The second name on each line is the direct C++ base from the header, so the viewport traits name
// the sub-entity traits. Keep the two in step when a base changes.
OD_GI_DEFINE_SLOT(OdGiDrawableTraits, OdRxObject)
OD_GI_DEFINE_SLOT(OdGiSubEntityTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiLayerTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiLinetypeTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiMaterialTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiTextStyleTraits, OdGiDrawableTraits)
OD_GI_DEFINE_SLOT(OdGiViewportTraits, OdGiSubEntityTraits)

OdCmEntityColor odGiDefaultColorQuery()
{
    OdCmEntityColor color;
    color.setRGB(0, 0, 0);
    return color;
}

OdRxObject* odGiDefaultObjectQuery(OdRxObject*& pResult)
{
    // Overwrites the caller's raw pointer without releasing anything, so it must not be the last
    // hold on an object.
    pResult = nullptr;
    return pResult;
}

// Out arguments stay as the caller left them, so they need initialising before the call: a value
// of 0.5 passed to color3 is still 0.5 afterwards.
void OdGiMaterialTraits::color1(OdGiMaterialColorRecord&) const {}
void OdGiMaterialTraits::color2(OdGiMaterialColorRecord&, OdGiMaterialMapRecord&) const {}
void OdGiMaterialTraits::color3(OdGiMaterialColorRecord&, OdGiMaterialMapRecord&, double&) const {}
void OdGiMaterialTraits::map4(OdGiMaterialMapRecord&) const {}
void OdGiMaterialTraits::map5(double&, OdGiMaterialMapRecord&) const {}
void OdGiMaterialTraits::map6(OdGiMaterialMapRecord&) const {}
void OdGiMaterialTraits::map7(double&, OdGiMaterialMapRecord&) const {}
double OdGiMaterialTraits::real1() const { return 0.0; }
double OdGiMaterialTraits::real2() const { return 0.0; }
double OdGiMaterialTraits::real3() const { return 0.0; }
OdInt32 OdGiMaterialTraits::integer1() const { return 0; }
OdInt32 OdGiMaterialTraits::integer2() const { return 0; }
OdInt32 OdGiMaterialTraits::integer3() const { return 0; }
void OdGiMaterialTraits::setColor1(const OdGiMaterialColorRecord&) {}
void OdGiMaterialTraits::setColor2(const OdGiMaterialColorRecord&, const OdGiMaterialMapRecord&) {}
void OdGiMaterialTraits::setColor3(const OdGiMaterialColorRecord&, const OdGiMaterialMapRecord&, double) {}
void OdGiMaterialTraits::setMap4(const OdGiMaterialMapRecord&) {}
void OdGiMaterialTraits::setMap5(double, const OdGiMaterialMapRecord&) {}
void OdGiMaterialTraits::setMap6(const OdGiMaterialMapRecord&) {}
void OdGiMaterialTraits::setMap7(double, const OdGiMaterialMapRecord&) {}
void OdGiMaterialTraits::setReal1(double) {}
void OdGiMaterialTraits::setReal2(double) {}
void OdGiMaterialTraits::setReal3(double) {}
void OdGiMaterialTraits::setInteger1(OdInt32) {}
void OdGiMaterialTraits::setInteger2(OdInt32) {}
void OdGiMaterialTraits::setInteger3(OdInt32) {}
// Nothing is stored, so real4 still answers 0.0 after setReal4(2.5).
void OdGiMaterialTraits::setReal4(double) {}
double OdGiMaterialTraits::real4() const { return 0.0; }
void OdGiMaterialTraits::setReal5(double) {}
double OdGiMaterialTraits::real5() const { return 0.0; }
void OdGiMaterialTraits::setReal6(double) {}
double OdGiMaterialTraits::real6() const { return 0.0; }
void OdGiMaterialTraits::setReal7(double) {}
double OdGiMaterialTraits::real7() const { return 0.0; }
// The setter takes an integer but the getter answers a bool, so an override has to decide how the
// number maps to true or false.
void OdGiMaterialTraits::setSwitchValue(OdInt32) {}
bool OdGiMaterialTraits::switchValue() const { return false; }
void OdGiMaterialTraits::setInteger4(OdInt32) {}
OdInt32 OdGiMaterialTraits::integer4() const { return 0; }
void OdGiMaterialTraits::setReal8(double) {}
double OdGiMaterialTraits::real8() const { return 0.0; }
void OdGiMaterialTraits::setMap8(const OdGiMaterialMapRecord&, OdInt32, double) {}
// Leaves all three arguments untouched, including integer5 and real9, which have no getter of
// their own.
void OdGiMaterialTraits::map8(OdGiMaterialMapRecord&, OdInt32&, double&) const {}
void OdGiMaterialTraits::setInteger6(OdInt32) {}
OdInt32 OdGiMaterialTraits::integer6() const { return 0; }
void OdGiMaterialTraits::setInteger7(OdInt32) {}
OdInt32 OdGiMaterialTraits::integer7() const { return 0; }
