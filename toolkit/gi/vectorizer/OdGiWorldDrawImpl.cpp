/*
 * Implements a drawing context whose geometry calls do nothing and whose traits calls read and
 * write one record, m_traits. A drawable asks the world draw for its geometry or traits and gets
 * this same object back through another base class. Values go into the record unchecked, while
 * mappers and line-style modifiers are first copied into members that the record then points at.
 * The fill plane and the selection marker are kept beside the record, so traitsData() does not
 * show them.
 */
#include "gi/vectorizer/OdGiWorldDrawImpl.h"

#include "gi/context/DummyContext.h"

// The dummy context is set from the start, so giContext() can be used before any setContext()
// call.
OdGiWorldDrawImpl::OdGiWorldDrawImpl() : m_pContext(DummyContext::instance()) {}

OdRxObjectPtr OdGiWorldDrawImpl::queryExtension(const OdRxClass* pProtocolClass) const
{
    // The traits face is asked first, then the world draw, then the geometry, and the first
    // non-null answer wins. The qualified calls bypass virtual dispatch; an unqualified one would
    // come straight back into this override.
    OdRxObjectPtr pFace = OdGiSubEntityTraits::queryExtension(pProtocolClass);
    if (pFace.isNull())
        pFace = OdGiWorldDraw_::queryExtension(pProtocolClass);
    if (pFace.isNull())
        pFace = OdGiWorldGeometry::queryExtension(pProtocolClass);
    return pFace;
}

// This one override serves all three bases, so asking through the geometry or traits face also
// reports the world draw's class.
OdRxClass* OdGiWorldDrawImpl::rxClass() const
{
    return OdGiWorldDraw_::rxClass();
}

void OdGiWorldDrawImpl::setContext(OdGiContext* pContext)
{
    // Only the pointer is kept, so the caller's context must outlive its use here. Passing null
    // goes back to the dummy context.
    m_pContext = pContext ? pContext : DummyContext::instance();
}

OdInt32 OdGiWorldDrawImpl::regenerationKind() const
{
    return 2;
}

bool OdGiWorldDrawImpl::regenAbort() const
{
    return false;
}

OdGiSubEntityTraits& OdGiWorldDrawImpl::subEntityTraits() const
{
    // The method is const but hands out a face that can be modified, hence the cast. Writing
    // through it is valid as long as the object itself was not defined const.
    return const_cast<OdGiWorldDrawImpl&>(*this);
}

OdGiContext* OdGiWorldDrawImpl::giContext() const
{
    return m_pContext;
}

OdGiWorldGeometry& OdGiWorldDrawImpl::geometry() const
{
    return const_cast<OdGiWorldDrawImpl&>(*this);
}

// Transforms are dropped here, so pushes and pops need not balance at this level. OdGiTransformed
// overrides these three to keep a real stack.
void OdGiWorldDrawImpl::pushModelTransform(const OdGeMatrix3d&) {}
void OdGiWorldDrawImpl::pushModelTransform(const OdGeVector3d&) {}
void OdGiWorldDrawImpl::popModelTransform() {}
void OdGiWorldDrawImpl::circle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&) {}
void OdGiWorldDrawImpl::circle(const OdGePoint3d&, double, const OdGeVector3d&) {}
void OdGiWorldDrawImpl::circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdInt32) {}
void OdGiWorldDrawImpl::circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double,
                                    OdInt32)
{
}
void OdGiWorldDrawImpl::polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdInt32) {}
void OdGiWorldDrawImpl::polygon(OdInt32, const OdGePoint3d*) {}
void OdGiWorldDrawImpl::mesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
                             const OdGiVertexData*)
{
}
void OdGiWorldDrawImpl::shell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*,
                              const OdGiFaceData*, const OdGiVertexData*)
{
}
void OdGiWorldDrawImpl::text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32,
                             bool, const OdGiTextStyleData*)
{
}
void OdGiWorldDrawImpl::text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
                             const OdString&)
{
}
void OdGiWorldDrawImpl::xline(const OdGePoint3d&, const OdGePoint3d&) {}
void OdGiWorldDrawImpl::ray(const OdGePoint3d&, const OdGePoint3d&) {}
void OdGiWorldDrawImpl::ellipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdInt32) {}
void OdGiWorldDrawImpl::draw(const OdGiDrawable*) {}
void OdGiWorldDrawImpl::pushClipBoundary(OdGiClipBoundaryData*) {}
void OdGiWorldDrawImpl::popClipBoundary() {}
void OdGiWorldDrawImpl::setExtents(const OdGePoint3d*) {}

void OdGiWorldDrawImpl::setColor(OdUInt16 color)
{
    // The cast reinterprets indices above 32767 as negative: 65535 is passed on as -1. color()
    // casts the other way.
    m_traits.color.setColorIndex(OdInt16(color));
}

void OdGiWorldDrawImpl::setTrueColor(const OdCmEntityColor& color)
{
    // Replaces the whole colour in the field that setColor() also writes, so the later of the two
    // calls decides what both color() and trueColor() report.
    m_traits.color = color;
}

void OdGiWorldDrawImpl::setLayer(OdDbStub* layerId)
{
    m_traits.layer = layerId;
}

void OdGiWorldDrawImpl::setLineType(OdDbStub* lineTypeId)
{
    m_traits.lineType = lineTypeId;
}

void OdGiWorldDrawImpl::setSelectionMarker(OdInt32 marker)
{
    m_selectionMarker = marker;
}

void OdGiWorldDrawImpl::setFillType(OdInt32 fillType)
{
    m_traits.fillType = fillType;
}

void OdGiWorldDrawImpl::setLineWeight(OdInt32 lineWeight)
{
    // Stored without a range check, as are the line type scale and the thickness, so zero and
    // negative values reach the record unchanged.
    m_traits.lineWeight = lineWeight;
}

void OdGiWorldDrawImpl::setLineTypeScale(double lineTypeScale)
{
    m_traits.lineTypeScale = lineTypeScale;
}

void OdGiWorldDrawImpl::setThickness(double thickness)
{
    m_traits.thickness = thickness;
}

void OdGiWorldDrawImpl::setPlotStyleName(OdInt32 plotStyleNameType, OdDbStub* plotStyleNameId)
{
    // Type and id are stored as a pair with no check that they agree, so an id is kept whatever
    // the type says.
    m_traits.plotStyleNameType = plotStyleNameType;
    m_traits.plotStyleNameId = plotStyleNameId;
}

void OdGiWorldDrawImpl::setMaterial(OdDbStub* materialId)
{
    m_traits.material = materialId;
}

void OdGiWorldDrawImpl::setMapper(const OdGiMapper* pMapper)
{
    // The caller's mapper lives only for the call.
    if (pMapper) {
        m_mapper = *pMapper;
        // The record borrows the member instead of allocating through its own setMapper(). A plain
        // copy of the record therefore points into this object: it sees the next mapper set here
        // and must not outlive the object.
        m_traits.mapper = &m_mapper;
    } else {
        // Only the pointer is cleared. m_mapper keeps its old contents, so the pointer alone tells
        // whether a mapper is set.
        m_traits.mapper = nullptr;
    }
}

void OdGiWorldDrawImpl::setTransparency(OdUInt32 transparency)
{
    m_traits.transparency = transparency;
}

void OdGiWorldDrawImpl::setFillPlane(const OdGeVector3d* pNormal)
{
    // The flag decides whether a plane is set; after a null the old normal stays in m_fillPlane
    // but is no longer reported.
    m_bHasFillPlane = pNormal != nullptr;
    if (pNormal)
        m_fillPlane = *pNormal;
}

void OdGiWorldDrawImpl::setVisualStyle(OdDbStub* visualStyleId)
{
    m_traits.visualStyle = visualStyleId;
}

void OdGiWorldDrawImpl::setDrawFlags(OdUInt32 drawFlags)
{
    m_traits.drawFlags = drawFlags;
}

void OdGiWorldDrawImpl::setSelectionGeom(bool bSelectionFlag)
{
    // This switch shares selectionBits with the sectionable switch and the selection flags, so it
    // goes through a setter that changes just its own bit.
    m_traits.setSelectionGeomBit(bSelectionFlag);
}

void OdGiWorldDrawImpl::setShadowFlags(OdUInt32 shadowFlags)
{
    m_traits.shadowFlags = shadowFlags;
}

void OdGiWorldDrawImpl::setSectionable(bool bSectionableFlag)
{
    m_traits.setSectionableBit(bSectionableFlag);
}

void OdGiWorldDrawImpl::setSelectionFlags(OdUInt8 selectionFlags)
{
    // The old flags are cleared before the new ones are merged in; otherwise 0x05 followed by 0x02
    // would read back as 0x07. The other bits of the word are kept.
    m_traits.selectionBits =
        OdUInt16((m_traits.selectionBits & ~OdGiSubEntityTraitsData::kSelectionFlagsMask) | selectionFlags);
}

OdUInt16 OdGiWorldDrawImpl::color() const
{
    return OdUInt16(m_traits.color.colorIndex());
}

OdCmEntityColor OdGiWorldDrawImpl::trueColor() const
{
    return m_traits.color;
}

OdDbStub* OdGiWorldDrawImpl::layer() const
{
    return m_traits.layer;
}

OdDbStub* OdGiWorldDrawImpl::lineType() const
{
    return m_traits.lineType;
}

OdInt32 OdGiWorldDrawImpl::fillType() const
{
    return m_traits.fillType;
}

bool OdGiWorldDrawImpl::fillPlane(OdGeVector3d& normal)
{
    // Without a plane the caller's normal is left untouched, so the result must be checked before
    // it is used.
    if (m_bHasFillPlane)
        normal = m_fillPlane;
    return m_bHasFillPlane;
}

OdInt32 OdGiWorldDrawImpl::lineWeight() const
{
    return m_traits.lineWeight;
}

double OdGiWorldDrawImpl::lineTypeScale() const
{
    return m_traits.lineTypeScale;
}

double OdGiWorldDrawImpl::thickness() const
{
    return m_traits.thickness;
}

OdInt32 OdGiWorldDrawImpl::plotStyleNameType() const
{
    return m_traits.plotStyleNameType;
}

OdDbStub* OdGiWorldDrawImpl::plotStyleNameId() const
{
    return m_traits.plotStyleNameId;
}

OdDbStub* OdGiWorldDrawImpl::material() const
{
    return m_traits.material;
}

const OdGiMapper* OdGiWorldDrawImpl::mapper() const
{
    // Null means no mapper is set. After setMapper() this points at the object's own copy, whose
    // contents the next non-null setMapper() overwrites.
    return m_traits.mapper;
}

OdDbStub* OdGiWorldDrawImpl::visualStyle() const
{
    return m_traits.visualStyle;
}

OdUInt32 OdGiWorldDrawImpl::transparency() const
{
    return m_traits.transparency;
}

OdUInt32 OdGiWorldDrawImpl::drawFlags() const
{
    return m_traits.drawFlags;
}

bool OdGiWorldDrawImpl::selectionGeom() const
{
    // With the bits at 0x01A5 this is true, at 0x02A5 false, since that word has only the
    // sectionable switch on.
    return (m_traits.selectionBits & OdGiSubEntityTraitsData::kSelectionGeomBit) != 0;
}

OdUInt32 OdGiWorldDrawImpl::shadowFlags() const
{
    return m_traits.shadowFlags;
}

bool OdGiWorldDrawImpl::sectionable() const
{
    return (m_traits.selectionBits & OdGiSubEntityTraitsData::kSectionableBit) != 0;
}

OdUInt8 OdGiWorldDrawImpl::selectionFlags() const
{
    // The mask removes the two switches that share the word before it is narrowed to eight bits.
    return OdUInt8(m_traits.selectionBits & OdGiSubEntityTraitsData::kSelectionFlagsMask);
}

void OdGiWorldDrawImpl::setSecondaryTrueColor(const OdCmEntityColor& color)
{
    // Independent of the main colour: neither setColor() nor setTrueColor() changes it.
    m_traits.secondaryColor = color;
}

OdCmEntityColor OdGiWorldDrawImpl::secondaryTrueColor() const
{
    return m_traits.secondaryColor;
}

void OdGiWorldDrawImpl::setLineStyleModifiers(const OdGiLineStyleModifiersData* pModifiers)
{
    // The caller's block lives only for the call.
    if (pModifiers) {
        m_lineStyleModifiers = *pModifiers;
        // Borrowed in the same way as the mapper, so copies of the record share this member and
        // depend on this object's lifetime.
        m_traits.lineStyleModifiers = &m_lineStyleModifiers;
    } else {
        m_traits.lineStyleModifiers = nullptr;
    }
}

const OdGiLineStyleModifiersData* OdGiWorldDrawImpl::lineStyleModifiers() const
{
    // Null means no modifiers are set, even if the member still holds an earlier block.
    return m_traits.lineStyleModifiers;
}
