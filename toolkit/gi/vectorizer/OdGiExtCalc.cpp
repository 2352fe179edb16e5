#include "gi/vectorizer/OdGiExtCalc.h"

#include "gi/context/OdGiContext.h"
#include "gi/vectorizer/OdGiPrimitiveExtents.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdString.h"

#include <cmath>

namespace {

// Thicknesses not above this are none.
constexpr double kZero = 1e-10;
// Text style flags that mirror the text in x and in y.
constexpr OdUInt16 kMirrorX = 0x80;
constexpr OdUInt16 kMirrorY = 0x02;

}  // namespace

bool OdGiExtCalc::getExtents(OdGeExtents3d& extents) const
{
    if (!m_extents.isValidExtents())
        return false;
    extents = m_extents;
    return true;
}

void OdGiExtCalc::resetExtents()
{
    m_extents = OdGeExtents3d();
}

OdInt32 OdGiExtCalc::regenerationKind() const
{
    return 7;
}

bool OdGiExtCalc::regenAbort() const
{
    return m_stopDrawable;
}

void OdGiExtCalc::getModelTransform(OdGeMatrix3d& xfm) const
{
    xfm = m_modelTransforms.modelToWorld();
}

void OdGiExtCalc::getModelTransformInverse(OdGeMatrix3d& xfm) const
{
    xfm = m_modelTransforms.worldToModel();
}

void OdGiExtCalc::pushModelTransform(const OdGeMatrix3d& xfm)
{
    m_modelTransforms.push(xfm);
}

void OdGiExtCalc::pushModelTransform(const OdGeVector3d& normal)
{
    m_modelTransforms.push(OdGeMatrix3d::planeToWorld(normal));
}

void OdGiExtCalc::popModelTransform()
{
    m_modelTransforms.pop();
}

void OdGiExtCalc::polypoint(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* pColors,
                            const OdGeVector3d* pNormals, const OdInt32* pMarkers)
{
    OdGiWorldGeometry::polypoint(count, points, pColors, pNormals, pMarkers);
}

void OdGiExtCalc::pointRow(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step)
{
    OdGiWorldGeometry::pointRow(count, start, step);
}

void OdGiExtCalc::addPoint(const OdGePoint3d& point)
{
    m_extents.addPoint(m_modelTransforms.modelToWorld() * point);
}

void OdGiExtCalc::addModelBox(const OdGeExtents3d& box)
{
    if (!box.isValidExtents())
        return;
    OdGeExtents3d world = box;
    m_extents.addExt(world.transformBy(m_modelTransforms.modelToWorld()));
}

void OdGiExtCalc::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    if (!regenAbort())
        addModelBox(odGiCircleExtents(first, second, third, m_traits.thickness));
}

void OdGiExtCalc::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    if (!regenAbort())
        addModelBox(odGiCircleExtents(center, radius, normal, m_traits.thickness));
}

void OdGiExtCalc::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                              OdInt32 arcType)
{
    if (!regenAbort())
        addModelBox(odGiArcExtents(start, point, end, arcType, m_traits.thickness));
}

void OdGiExtCalc::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                              const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType)
{
    if (!regenAbort())
        addModelBox(odGiArcExtents(center, radius, normal, startVector, sweepAngle, arcType, m_traits.thickness));
}

void OdGiExtCalc::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdInt32 arcType)
{
    if (!regenAbort())
        addModelBox(odGiEllipArcExtents(arc, arcType, m_traits.thickness));
}

void OdGiExtCalc::polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal, OdInt32)
{
    if (regenAbort() || count <= 0 || !points)
        return;
    const bool extruded = pNormal && std::fabs(m_traits.thickness) > kZero;
    const OdGeVector3d extrusion = extruded ? *pNormal * m_traits.thickness : OdGeVector3d();
    for (OdInt32 i = 0; i < count; ++i) {
        addPoint(points[i]);
        if (extruded)
            addPoint(points[i] + extrusion);
    }
}

void OdGiExtCalc::polygon(OdInt32 count, const OdGePoint3d* points)
{
    if (regenAbort() || !points)
        return;
    for (OdInt32 i = 0; i < count; ++i)
        addPoint(points[i]);
}

void OdGiExtCalc::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData*,
                       const OdGiFaceData*, const OdGiVertexData*)
{
    if (regenAbort() || rows <= 0 || columns <= 0 || !vertices)
        return;
    const OdInt64 count = OdInt64(rows) * columns;
    for (OdInt64 i = 0; i < count; ++i)
        addPoint(vertices[i]);
}

void OdGiExtCalc::shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                        const OdInt32* faceList, const OdGiEdgeData*, const OdGiFaceData*, const OdGiVertexData*)
{
    if (regenAbort())
        return;
    odGiForEachShellVertex(vertexCount, vertices, faceListSize, faceList,
                           [this](const OdGePoint3d& vertex) { addPoint(vertex); });
}

void OdGiExtCalc::drawText(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& u,
                           const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                           const OdGiTextStyleData& style)
{
    // The extrusion runs along the normal, as long as the thickness.
    const double thickness = m_traits.thickness;
    const bool extruded = std::fabs(thickness) > kZero;
    const OdGeVector3d extrusion = extruded ? normal * (thickness / normal.length()) : OdGeVector3d();
    giContext()->drawText(*this, position, u, v, msg, length, raw, &style, extruded ? &extrusion : nullptr);
}

void OdGiExtCalc::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                       const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle)
{
    if (regenAbort() || !pStyle || !msg)
        return;
    OdGeVector3d u;
    OdGeVector3d v;
    textVectors(normal, direction, pStyle->textSize(), pStyle->xScale(), pStyle->obliquingAngle(),
                (pStyle->flags() & kMirrorX) != 0, (pStyle->flags() & kMirrorY) != 0, u, v);
    drawText(position, normal, u, v, msg, length, raw, *pStyle);
}

void OdGiExtCalc::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                       double height, double widthFactor, double obliquingAngle, const OdString& msg)
{
    if (regenAbort())
        return;
    OdGiTextStyleData style;
    giContext()->getDefaultTextStyle(style);
    OdGeVector3d u;
    OdGeVector3d v;
    textVectors(normal, direction, height, widthFactor, obliquingAngle, (style.flags() & kMirrorX) != 0,
                (style.flags() & kMirrorY) != 0, u, v);
    drawText(position, normal, u, v, msg.c_str(), -1, true, style);
}

void OdGiExtCalc::draw(const OdGiDrawable* pDrawable)
{
    if (!pDrawable)
        return;
    m_stopDrawable = false;
    pDrawable->applyTraits(this);
    pDrawable->drawWorld(this);
    m_stopDrawable = false;
}

void OdGiExtCalc::setExtents(const OdGePoint3d* newExtents)
{
    if (regenAbort() || !newExtents)
        return;
    polyline(2, newExtents, nullptr, -1);
    m_stopDrawable = true;
}
