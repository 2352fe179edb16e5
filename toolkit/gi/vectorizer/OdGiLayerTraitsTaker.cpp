/*
 * Sorts the calls a layer makes while it draws itself into two paths. Colour, lineweight, plot
 * style, material and transparency are written to m_taker, while questions about the view, the
 * transforms and the remaining traits are passed to the vectorizer through owner(). The forwarded
 * calls need setOwner() to have been called on the taker first; the storing ones work without it.
 * Nothing is cached here, so an answer reflects the taker or the vectorizer as it stands at the
 * moment of the call.
 */
#include "gi/vectorizer/OdGiLayerTraitsTaker.h"

#include "gi/vectorizer/OdGiBaseVectorizer.h"

OdGiBaseVectorizer& OdGiLayerTraitsTakerFaces::owner() const
{
    // Dereferenced without a test: the pointer is null until setOwner() is called, so a forwarding
    // method must not be reached before that.
    return *m_taker.owner();
}

OdRxObjectPtr OdGiLayerTraitsTakerFaces::queryExtension(const OdRxClass* pProtocolClass) const
{
    // The world-draw side is asked first and so wins for a class that both bases can answer. The
    // viewport-draw side is tried when that gives null, and the result stays null if neither knows
    // the class.
    OdRxObjectPtr pFace = OdGiWorldDrawImpl::queryExtension(pProtocolClass);
    if (pFace.isNull())
        pFace = OdGiViewportDraw::queryExtension(pProtocolClass);
    return pFace;
}

OdRxClass* OdGiLayerTraitsTakerFaces::rxClass() const
{
    // One class has to stand for both bases; the viewport-draw side is still found through
    // queryExtension().
    return OdGiWorldDrawImpl::rxClass();
}

OdInt32 OdGiLayerTraitsTakerFaces::regenerationKind() const
{
    return owner().regenerationKind();
}

bool OdGiLayerTraitsTakerFaces::regenAbort() const
{
    return owner().regenAbort();
}

OdGiSubEntityTraits& OdGiLayerTraitsTakerFaces::subEntityTraits() const
{
    // Not forwarded to the vectorizer, unlike its neighbours: a colour set through the returned
    // traits must land in m_taker.
    return OdGiWorldDrawImpl::subEntityTraits();
}

OdGiContext* OdGiLayerTraitsTakerFaces::giContext() const
{
    return owner().giContext();
}

OdUInt32 OdGiLayerTraitsTakerFaces::numericSetting() const
{
    return owner().numericSetting();
}

const OdGiViewport* OdGiLayerTraitsTakerFaces::viewport() const
{
    return owner().viewport();
}

OdGiViewportGeometry* OdGiLayerTraitsTakerFaces::viewportGeometry() const
{
    // Points to a member, so the caller does not own it and it lasts as long as this object.
    return &m_viewportGeometry;
}

void OdGiLayerTraitsTakerViewportGeometry::getModelTransform(OdGeMatrix3d& xfm) const
{
    // m_worldGeometry is the faces object that holds this one, so the call goes on to the
    // vectorizer. With a translation by (5, 6, 0) pushed there, xfm receives that translation.
    m_worldGeometry.getModelTransform(xfm);
}

void OdGiLayerTraitsTakerViewportGeometry::getModelTransformInverse(OdGeMatrix3d& xfm) const
{
    m_worldGeometry.getModelTransformInverse(xfm);
}

void OdGiLayerTraitsTakerFaces::getModelTransform(OdGeMatrix3d& xfm) const
{
    owner().getModelTransform(xfm);
}

void OdGiLayerTraitsTakerFaces::getModelTransformInverse(OdGeMatrix3d& xfm) const
{
    owner().getModelTransformInverse(xfm);
}

void OdGiLayerTraitsTakerFaces::setColor(OdUInt16 color)
{
    m_taker.setColor(color);
}

void OdGiLayerTraitsTakerFaces::setTrueColor(const OdCmEntityColor& color)
{
    m_taker.setTrueColor(color);
}

void OdGiLayerTraitsTakerFaces::setLineWeight(OdInt32 lineWeight)
{
    m_taker.setLineWeight(lineWeight);
}

void OdGiLayerTraitsTakerFaces::setPlotStyleName(OdInt32 plotStyleNameType, OdDbStub* plotStyleNameId)
{
    // The taker keeps the kind unsigned; plotStyleNameType() casts it back, so the layer reads the
    // number it gave.
    m_taker.setPlotStyleName(OdUInt32(plotStyleNameType), plotStyleNameId);
}

void OdGiLayerTraitsTakerFaces::setMaterial(OdDbStub* materialId)
{
    m_taker.setMaterial(materialId);
}

void OdGiLayerTraitsTakerFaces::setTransparency(OdUInt32 transparency)
{
    m_taker.setTransparency(transparency);
}

OdUInt16 OdGiLayerTraitsTakerFaces::color() const
{
    // Works for a true colour as well: with RGB 255, 0, 0 held, the index answered is 1.
    return OdUInt16(m_taker.color.colorIndex());
}

OdCmEntityColor OdGiLayerTraitsTakerFaces::trueColor() const
{
    return m_taker.color;
}

OdInt32 OdGiLayerTraitsTakerFaces::lineWeight() const
{
    return m_taker.lineWeight;
}

OdInt32 OdGiLayerTraitsTakerFaces::plotStyleNameType() const
{
    return OdInt32(m_taker.plotStyleNameType);
}

OdDbStub* OdGiLayerTraitsTakerFaces::plotStyleNameId() const
{
    return m_taker.plotStyleNameId;
}

OdUInt32 OdGiLayerTraitsTakerFaces::transparency() const
{
    return m_taker.transparency;
}

OdDbStub* OdGiLayerTraitsTakerFaces::layer() const
{
    return owner().layer();
}

OdInt32 OdGiLayerTraitsTakerFaces::fillType() const
{
    return owner().fillType();
}

double OdGiLayerTraitsTakerFaces::lineTypeScale() const
{
    return owner().lineTypeScale();
}

double OdGiLayerTraitsTakerFaces::thickness() const
{
    return owner().thickness();
}

OdDbStub* OdGiLayerTraitsTakerFaces::material() const
{
    // Answers the vectorizer's material, not the one setMaterial() stored; that one is read from
    // the taker's traitsData().
    return owner().material();
}

const OdGiMapper* OdGiLayerTraitsTakerFaces::mapper() const
{
    return owner().mapper();
}

OdDbStub* OdGiLayerTraitsTakerFaces::visualStyle() const
{
    return owner().visualStyle();
}

bool OdGiLayerTraitsTakerFaces::selectionGeom() const
{
    return owner().selectionGeom();
}

OdUInt32 OdGiLayerTraitsTakerFaces::shadowFlags() const
{
    return owner().shadowFlags();
}

bool OdGiLayerTraitsTakerFaces::sectionable() const
{
    return owner().sectionable();
}

OdUInt8 OdGiLayerTraitsTakerFaces::selectionFlags() const
{
    return owner().selectionFlags();
}

OdCmEntityColor OdGiLayerTraitsTakerFaces::secondaryTrueColor() const
{
    return owner().secondaryTrueColor();
}

const OdGiLineStyleModifiersData* OdGiLayerTraitsTakerFaces::lineStyleModifiers() const
{
    return owner().lineStyleModifiers();
}
