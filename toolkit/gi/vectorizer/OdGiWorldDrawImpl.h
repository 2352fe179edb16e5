#pragma once
// OdGiWorldDrawImpl: a world-draw context that is its own geometry and its own
// sub-entity traits, as three faces of one object (each an OdRxObject part, torn
// down in the reverse of this order): OdGiWorldDraw_ (the world draw),
// OdGiWorldGeometry and OdGiSubEntityTraits.
//
// The traits setters store into a plain traits record, without tracking changes.
// Drawing does nothing here: derived classes take the geometry they want. The
// graphics context is not owned; a null one is replaced by DummyContext. Reference
// counting is left to the concrete class (OdStaticRxObject or OdRxObjectImpl).

#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiGeometry.h"

// The world draw as this implementation presents it.
class OdGiWorldDraw_ : public OdGiWorldDraw {};

class OdGiWorldDrawImpl : public OdGiWorldDraw_, public OdGiWorldGeometry, public OdGiSubEntityTraits {
public:
    OdGiWorldDrawImpl();
    OdGiWorldDrawImpl(const OdGiWorldDrawImpl&) = delete;
    OdGiWorldDrawImpl& operator=(const OdGiWorldDrawImpl&) = delete;

    // Answers for the three faces' classes with the face itself; else null.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    // The world draw's class: the class has none of its own (null while the
    // interface is not registered).
    OdRxClass* rxClass() const override;

    void setContext(OdGiContext* pContext);
    const OdGiSubEntityTraitsData& traitsData() const { return m_traits; }

    // World draw: kind 2, never aborted.
    OdInt32 regenerationKind() const override;
    bool regenAbort() const override;
    OdGiSubEntityTraits& subEntityTraits() const override;
    OdGiContext* giContext() const override;
    OdGiWorldGeometry& geometry() const override;

    // Geometry: nothing is drawn.
    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
    void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                     OdInt32 arcType) override;
    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType) override;
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                  OdInt32 baseMarker) override;
    void polygon(OdInt32 count, const OdGePoint3d* points) override;
    void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* pEdgeData,
              const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
               const OdGiVertexData* pVertexData) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              double height, double widthFactor, double obliquingAngle, const OdString& msg) override;
    void xline(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void ray(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdInt32 arcType) override;
    void draw(const OdGiDrawable* pDrawable) override;
    void pushClipBoundary(OdGiClipBoundaryData* pBoundary) override;
    void popClipBoundary() override;
    void setExtents(const OdGePoint3d* newExtents) override;

    // Sub-entity traits: stored as given (a mapper and line-style modifiers are
    // copied into the object, which the record then points at).
    void setColor(OdUInt16 color) override;
    void setTrueColor(const OdCmEntityColor& color) override;
    void setLayer(OdDbStub* layerId) override;
    void setLineType(OdDbStub* lineTypeId) override;
    void setSelectionMarker(OdInt32 marker) override;
    void setFillType(OdInt32 fillType) override;
    void setFillPlane(const OdGeVector3d* pNormal) override;
    void setLineWeight(OdInt32 lineWeight) override;
    void setLineTypeScale(double lineTypeScale) override;
    void setThickness(double thickness) override;
    void setPlotStyleName(OdInt32 plotStyleNameType, OdDbStub* plotStyleNameId) override;
    void setMaterial(OdDbStub* materialId) override;
    void setMapper(const OdGiMapper* pMapper) override;
    void setVisualStyle(OdDbStub* visualStyleId) override;
    void setTransparency(OdUInt32 transparency) override;
    void setDrawFlags(OdUInt32 drawFlags) override;
    void setSelectionGeom(bool bSelectionFlag) override;
    void setShadowFlags(OdUInt32 shadowFlags) override;
    void setSectionable(bool bSectionableFlag) override;
    void setSelectionFlags(OdUInt8 selectionFlags) override;
    OdUInt16 color() const override;
    OdCmEntityColor trueColor() const override;
    OdDbStub* layer() const override;
    OdDbStub* lineType() const override;
    OdInt32 fillType() const override;
    bool fillPlane(OdGeVector3d& normal) override;
    OdInt32 lineWeight() const override;
    double lineTypeScale() const override;
    double thickness() const override;
    OdInt32 plotStyleNameType() const override;
    OdDbStub* plotStyleNameId() const override;
    OdDbStub* material() const override;
    const OdGiMapper* mapper() const override;
    OdDbStub* visualStyle() const override;
    OdUInt32 transparency() const override;
    OdUInt32 drawFlags() const override;
    bool selectionGeom() const override;
    OdUInt32 shadowFlags() const override;
    bool sectionable() const override;
    OdUInt8 selectionFlags() const override;
    void setSecondaryTrueColor(const OdCmEntityColor& color) override;
    OdCmEntityColor secondaryTrueColor() const override;
    void setLineStyleModifiers(const OdGiLineStyleModifiersData* pModifiers) override;
    const OdGiLineStyleModifiersData* lineStyleModifiers() const override;
    // The marker last set.
    OdInt32 selectionMarker() const { return m_selectionMarker; }

protected:
    OdGiSubEntityTraitsData m_traits;

private:
    OdGiContext* m_pContext;
    OdInt32 m_selectionMarker = 0;
    OdGiMapper m_mapper;
    OdGiLineStyleModifiersData m_lineStyleModifiers;
    OdGeVector3d m_fillPlane;
    bool m_bHasFillPlane = false;
};
