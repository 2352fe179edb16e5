/*
 * Passes a placed raster image to the viewport geometry when the drawable is drawn in a viewport.
 * The world pass draws nothing and answers false; drawViewportImpl() then does the work through
 * the public viewportDraw(), which callers can also use directly to learn the result.
 */
#include "db/filers/ViewportDrawDrawable.h"

#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiGeometry.h"

ViewportDrawDrawable::ViewportDrawDrawable(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                           const OdGiRasterImagePtr& pImage)
    : m_origin(origin), m_u(u), m_v(v), m_pImage(pImage)
{
}

bool ViewportDrawDrawable::viewportDraw(OdGiViewportDraw* pViewportDraw) const
{
    // A null draw, a draw without geometry and a null image all end in false before anything is
    // dereferenced.
    OdGiViewportGeometry* pGeometry = pViewportDraw ? pViewportDraw->viewportGeometry() : nullptr;
    if (!pGeometry || !m_pImage)
        return false;
    return pGeometry->rasterImage(m_origin, m_u, m_v, m_pImage.get(), nullptr, 0, m_pImage->transparencyKind() > 0);
}

OdUInt32 ViewportDrawDrawable::applyTraitsImpl(OdGiDrawableTraits*) const
{
    return 1;
}

bool ViewportDrawDrawable::drawWorldImpl(OdGiWorldDraw*) const
{
    return false;
}

void ViewportDrawDrawable::drawViewportImpl(OdGiViewportDraw* pViewportDraw) const
{
    viewportDraw(pViewportDraw);
}
