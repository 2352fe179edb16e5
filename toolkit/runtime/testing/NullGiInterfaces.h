/*
 * Supplies the behaviour common to the world and viewport interfaces once, in templates that
 * derive from whichever interface they are given. A world draw owns the geometry object it hands
 * out, while both kinds of draw hand out one traits object shared by the whole program. The
 * setters store nothing and the getters answer fixed values, so sharing that object carries no
 * state from one draw or test to the next. A test that must read back what was set has to override
 * both the setter and the getter.
 */
#pragma once
// Test support: the drawing interfaces with every operation doing nothing, for
// tests that need an object of an interface class and override only what they
// watch. The queries answer kind 2, no abort, and null for the context.

#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiGeometry.h"
#include "runtime/OdRxObjectImpl.h"

// TGeometry is the interface to fill in. Each override must match a virtual of that interface
// exactly, so a signature changed in only one of the two interfaces stops this template from
// compiling for it.
template <class TGeometry>
class NullGiGeometryOf : public TGeometry {
public:
    // Pushes and pops are not counted, so an unbalanced pair goes unnoticed here. A subclass that
    // checks the balance must override both push overloads and the pop.
    void pushModelTransform(const OdGeMatrix3d&) override {}
    void pushModelTransform(const OdGeVector3d&) override {}
    void popModelTransform() override {}
    // A subclass that overrides one overload of a name hides the others for calls made through the
    // subclass type; calls made through the interface still reach them.
    void circle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&) override {}
    void circle(const OdGePoint3d&, double, const OdGeVector3d&) override {}
    void circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdInt32) override {}
    void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdInt32) override
    {
    }
    void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdInt32) override {}
    void polygon(OdInt32, const OdGePoint3d*) override {}
    void mesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
              const OdGiVertexData*) override
    {
    }
    void shell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
               const OdGiVertexData*) override
    {
    }
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
              const OdGiTextStyleData*) override
    {
    }
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
              const OdString&) override
    {
    }
    void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
    void ray(const OdGePoint3d&, const OdGePoint3d&) override {}
    void ellipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdInt32) override {}
    // The drawable is not asked to draw itself, so nested content causes no further calls on this
    // geometry.
    void draw(const OdGiDrawable*) override {}
    void pushClipBoundary(OdGiClipBoundaryData*) override {}
    void popClipBoundary() override {}
};

// setExtents is the one override that world geometry adds to the shared set. Viewport geometry
// adds none, so a plain alias serves for it.
class NullGiWorldGeometry : public NullGiGeometryOf<OdGiWorldGeometry> {
public:
    void setExtents(const OdGePoint3d*) override {}
};

using NullGiViewportGeometry = NullGiGeometryOf<OdGiViewportGeometry>;

// Values do not survive a set: after setColor(5), color() still answers 0.
class NullGiSubEntityTraits : public OdGiSubEntityTraits {
public:
    void setColor(OdUInt16) override {}
    void setTrueColor(const OdCmEntityColor&) override {}
    void setLayer(OdDbStub*) override {}
    void setLineType(OdDbStub*) override {}
    void setSelectionMarker(OdInt32) override {}
    void setFillType(OdInt32) override {}
    void setFillPlane(const OdGeVector3d*) override {}
    void setLineWeight(OdInt32) override {}
    void setLineTypeScale(double) override {}
    void setThickness(double) override {}
    void setPlotStyleName(OdInt32, OdDbStub*) override {}
    void setMaterial(OdDbStub*) override {}
    void setMapper(const OdGiMapper*) override {}
    void setVisualStyle(OdDbStub*) override {}
    void setTransparency(OdUInt32) override {}
    void setDrawFlags(OdUInt32) override {}
    void setSelectionGeom(bool) override {}
    void setShadowFlags(OdUInt32) override {}
    void setSectionable(bool) override {}
    void setSelectionFlags(OdUInt8) override {}
    OdUInt16 color() const override { return 0; }
    OdCmEntityColor trueColor() const override { return OdCmEntityColor(); }
    OdDbStub* layer() const override { return nullptr; }
    OdDbStub* lineType() const override { return nullptr; }
    OdInt32 fillType() const override { return 0; }
    // The caller's vector is left as it was passed in; the false result is the only sign that no
    // plane was written.
    bool fillPlane(OdGeVector3d&) override { return false; }
    OdInt32 lineWeight() const override { return 0; }
    // One rather than zero, so that a caller multiplying lengths by the scale leaves them
    // unchanged.
    double lineTypeScale() const override { return 1.0; }
    double thickness() const override { return 0.0; }
    OdInt32 plotStyleNameType() const override { return 0; }
    OdDbStub* plotStyleNameId() const override { return nullptr; }
    OdDbStub* material() const override { return nullptr; }
    const OdGiMapper* mapper() const override { return nullptr; }
    OdDbStub* visualStyle() const override { return nullptr; }
    OdUInt32 transparency() const override { return 0; }
    OdUInt32 drawFlags() const override { return 0; }
    bool selectionGeom() const override { return false; }
    OdUInt32 shadowFlags() const override { return 0; }
    bool sectionable() const override { return false; }
    OdUInt8 selectionFlags() const override { return 0; }
    void setSecondaryTrueColor(const OdCmEntityColor&) override {}
    OdCmEntityColor secondaryTrueColor() const override { return OdCmEntityColor(); }
    void setLineStyleModifiers(const OdGiLineStyleModifiersData*) override {}
    const OdGiLineStyleModifiersData* lineStyleModifiers() const override { return nullptr; }
};

// The traits answered by a null draw: one shared null traits object.
inline OdGiSubEntityTraits& nullGiSubEntityTraits()
{
    // Built on the first call and kept until the program ends. A static inside an inline function
    // is one object for all the sources that include this header.
    static OdStaticRxObject<NullGiSubEntityTraits> traits;
    return traits;
}

class NullGiLinetypeTraits : public OdGiLinetypeTraits {
public:
    double patternLength() override { return 0.0; }
    // The array is not emptied, so entries the caller already had in it remain.
    void dashes(OdArray<OdGiLinetypeDash>&) override {}
    double scale() const override { return 1.0; }
    void setDashes(const OdArray<OdGiLinetypeDash>&) override {}
    void setScale(double) override {}
    void setPatternLength(double) override {}
};

class NullGiTextStyleTraits : public OdGiTextStyleTraits {
public:
    // Leaves the record as the caller filled it, so a test sees its own earlier values rather than
    // defaults.
    void textStyle(OdGiTextStyleData&) const override {}
    void setTextStyle(const OdGiTextStyleData&) override {}
};

// geometry() is not answered here because its return type goes with the interface; NullGiWorldDraw
// adds the one for the world.
template <class TDraw>
class NullGiDrawOf : public TDraw {
public:
    OdInt32 regenerationKind() const override { return 2; }
    bool regenAbort() const override { return false; }
    // The reference does not depend on this draw and stays valid after the draw is destroyed.
    OdGiSubEntityTraits& subEntityTraits() const override { return nullGiSubEntityTraits(); }
    OdGiContext* giContext() const override { return nullptr; }
};

class NullGiWorldDraw : public NullGiDrawOf<OdGiWorldDraw> {
public:
    OdGiWorldGeometry& geometry() const override { return m_geometry; }

private:
    // Mutable because geometry() is const but hands out a non-const reference. The reference is
    // valid only as long as this draw.
    mutable OdStaticRxObject<NullGiWorldGeometry> m_geometry;
};

using NullGiViewportDraw = NullGiDrawOf<OdGiViewportDraw>;

