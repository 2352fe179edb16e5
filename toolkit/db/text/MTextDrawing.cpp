// The drawing of a laid-out MText's cached fragments: each fragment's text in its colour
// and style, its decoration lines, and the highlight box of field text.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdDbMText.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiGeometry.h"

#include <cmath>

namespace {

// In this kind underlines and overlines are passed on as style flags of the text, apart from those
// on the parts handled separately in drawFragments.
constexpr OdInt32 kDecorationsOwnWayRegeneration = 5;
// In this kind field text gets no highlight box.
constexpr OdInt32 kMeasuringRegeneration = 7;

void drawSegment(OdGiWorldGeometry& geometry, const OdGePoint3d& from, const OdGePoint3d& to)
{
    const OdGePoint3d points[2] = {from, to};
    geometry.polyline(2, points, nullptr, -1);
}

}  // namespace

// A null pData gives the world axes. A transform, where there is one, takes precedence over the
// stored direction and normal.
void computeLayoutAxes(const MTextLayoutData* pData, OdGeVector3d& xAxis, OdGeVector3d& yAxis, OdGeVector3d& normal)
{
    xAxis = OdGeVector3d::kXAxis;
    normal = OdGeVector3d::kZAxis;
    if (pData && pData->m_pTransform) {
        xAxis = *pData->m_pTransform * OdGeVector3d::kXAxis;
        normal = *pData->m_pTransform * OdGeVector3d::kZAxis;
    } else if (pData) {
        xAxis = pData->m_xDirection;
        normal = pData->m_normal;
    }
    // Normal cross x gives the upward direction of the text: z cross x is y.
    yAxis = normal.crossProduct(xAxis);
    const double length = yAxis.length();
    // Under a transform that doubles all lengths, x and the normal are 2 long and their product is
    // 4, which is brought back to 1. A zero length, from an x direction parallel to the normal, is
    // left as it is, since dividing by it would give infinite or NaN values.
    if (std::isfinite(length) && length > kOdGeDefaultTol && std::fabs(length - 1.0) > kOdGeDefaultTol)
        yAxis *= 1.0 / length;
}

// Draws the fragments in cache order and changes the traits as it goes. An empty cache returns
// before any trait is touched.
void OdDbMTextImpl::drawFragments(OdGiWorldDraw* pDraw, OdGiContext* pContext, const MTextLayoutData& data,
    const TextFragmentArray& cache) const
{
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdGeVector3d normal;
    computeLayoutAxes(&data, xAxis, yAxis, normal);
    if (cache.isEmpty())
        return;
    // The context's database comes first, the text's own is the fallback. With neither, the
    // linetype stays as the caller set it and nothing is highlighted.
    OdDbDatabase* pDb = pContext && pContext->database() ? pContext->database() : m_pDatabase;
    OdGiSubEntityTraits& traits = pDraw->subEntityTraits();
    OdGiWorldGeometry& geometry = pDraw->geometry();
    // Read before the continuous linetype is set, so that it can be put back after the loop.
    OdDbStub* previousLinetype = traits.lineType();
    if (pDb)
        traits.setLineType(pDb->getLinetypeContinuousId());
    const OdInt32 regeneration = pDraw->regenerationKind();
    OdDbHostAppServices* pServices = pDb ? pDb->appServices() : nullptr;
    const bool highlight =
        regeneration != kMeasuringRegeneration && pServices && pServices->fieldHighlighting();

    for (const TextFragment& fragment : cache) {
        // Asked before each fragment. It leaves the loop but not the function, so the linetype is
        // still restored.
        if (pDraw->regenAbort())
            break;
        const TextFragmentGeometry& g = fragment.geometry();
        // Tabs and empty fragments have no text to draw, but outside kind 5 their decoration lines
        // are still drawn, as for an underlined tab.
        const bool drawsText = !fragment.m_tab && !fragment.m_text.isEmpty();
        if (drawsText) {
            // The box goes first so that the text lies on top of it. It is drawn just when the
            // layout has stored exactly four corners.
            if (fragment.m_fieldText && highlight && g.m_fieldBox.size() == 4) {
                const OdInt32 previousFill = traits.fillType();
                OdCmEntityColor grey;
                grey.setRGB(192, 192, 192);
                traits.setTrueColor(grey);
                traits.setFillType(1);
                geometry.polygon(4, g.m_fieldBox.getPtr());
                // The fill type is put back by hand; the grey needs no such step, as the
                // fragment's colour is set next.
                traits.setFillType(previousFill);
            }
            traits.setTrueColor(fragment.m_color);
            if (regeneration == kDecorationsOwnWayRegeneration) {
                // A copy, so that the flags set for this drawing don't end up in the cached
                // fragment.
                OdGiTextStyleData style = fragment.style();
                // An upper part's underline and a lower part's overline are left out of the style,
                // because they are drawn as segments below. Setting the flag as well would draw
                // the line twice.
                style.setStyleFlag0x08(g.m_underlineLine && !fragment.m_upperPart);
                style.setStyleFlag0x10(g.m_overlineLine && !fragment.m_lowerPart);
                geometry.text(g.m_position, normal, xAxis, fragment.m_text.c_str(), fragment.m_text.getLength(), true,
                              &style);
            } else {
                geometry.text(g.m_position, normal, xAxis, fragment.m_text.c_str(), fragment.m_text.getLength(), true,
                              &fragment.style());
            }
        }
        if (regeneration == kDecorationsOwnWayRegeneration) {
            if (!drawsText)
                continue;
            // The counterpart of the two flags above: just the lines held back from the style are
            // drawn here.
            if (fragment.m_upperPart && g.m_underlineLine)
                drawSegment(geometry, g.m_underlineStart, g.m_underlineEnd);
            else if (fragment.m_lowerPart && g.m_overlineLine)
                drawSegment(geometry, g.m_overlineStart, g.m_overlineEnd);
            continue;
        }
        if (g.m_underlineLine)
            drawSegment(geometry, g.m_underlineStart, g.m_underlineEnd);
        if (g.m_overlineLine)
            drawSegment(geometry, g.m_overlineStart, g.m_overlineEnd);
        if (g.m_strikeLine)
            drawSegment(geometry, g.m_strikeStart, g.m_strikeEnd);
    }
    // The same condition as for the change, so a linetype that was never replaced isn't set again.
    if (pDb)
        traits.setLineType(previousLinetype);
}
