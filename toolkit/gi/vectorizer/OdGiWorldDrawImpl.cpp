#include "gi/vectorizer/OdGiWorldDrawImpl.h"

#include "gi/context/DummyContext.h"

OdGiWorldDrawImpl::OdGiWorldDrawImpl() : m_pContext(DummyContext::instance()) {}

OdRxObjectPtr OdGiWorldDrawImpl::queryExtension(const OdRxClass* pProtocolClass) const
{
    OdRxObjectPtr pFace = OdGiSubEntityTraits::queryExtension(pProtocolClass);
    if (pFace.isNull())
        pFace = OdGiWorldDraw_::queryExtension(pProtocolClass);
    if (pFace.isNull())
        pFace = OdGiWorldGeometry::queryExtension(pProtocolClass);
    return pFace;
}

OdRxClass* OdGiWorldDrawImpl::rxClass() const
{
    return OdRxObject::desc();
}

void OdGiWorldDrawImpl::setContext(OdGiContext* pContext)
{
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
    m_traits.color.setColorIndex(OdInt16(color));
}

void OdGiWorldDrawImpl::setTrueColor(const OdCmEntityColor& color)
{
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
    m_traits.plotStyleNameType = plotStyleNameType;
    m_traits.plotStyleNameId = plotStyleNameId;
}

void OdGiWorldDrawImpl::setMaterial(OdDbStub* materialId)
{
    m_traits.material = materialId;
}

void OdGiWorldDrawImpl::setMapper(const OdGiMapperData* pMapper)
{
    // The caller's mapper lives only for the call.
    if (pMapper) {
        m_mapper = *pMapper;
        m_traits.mapper = &m_mapper;
    } else {
        m_traits.mapper = nullptr;
    }
}

void OdGiWorldDrawImpl::setTransparency(OdUInt32 transparency)
{
    m_traits.transparency = transparency;
}

OdInt32 OdGiWorldDrawImpl::fillType() const
{
    return m_traits.fillType;
}
