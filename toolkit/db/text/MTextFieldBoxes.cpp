// The highlight boxes of field text: around each field fragment's visible characters, from
// the font's depth below the baseline to its height above it, in the fragment's slant and
// in the MText's plane.

#include "db/objects/OdDbMText.h"

#include "ge/OdGeMatrix3d.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdFontServices.h"
#include "runtime/OdGiCommonDraw.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr OdUInt32 kFieldBoxRawText = 4;
constexpr double kFieldBoxTwoPi = 6.283185307179586;
// Slants this close to upright or beyond are not drawn slanted.
constexpr double kSteepestSlant = 1.4835298641951802;
const OdChar kReferenceText[] = u"Ay/";

OdString withoutTrailingBlanks(const OdString& text)
{
    int n = text.getLength();
    while (n > 0 && text.c_str()[n - 1] == u' ')
        --n;
    return text.left(n);
}

// The bottom and top of the box: the reference text's ink for a font loaded from a file,
// else the font's own depth and height scaled to the text height.
void verticalExtent(const OdGiContext& context, const TextFragment& fragment, double& bottom, double& top)
{
    const OdGiTextStyleData& style = fragment.style();
    const TextFont* pFont = style.font().get();
    if (pFont && !pFont->isFileFont()) {
        const double h = style.textSize();
        const double size = pFont->height();
        // A font that gives no reference size measures as a file font does.
        if (std::isfinite(size) && size != 0.0) {
            bottom = -h * pFont->below() / size;
            top = h * pFont->above() / size + bottom;
            return;
        }
    }
    OdGePoint3d min;
    OdGePoint3d max;
    context.textExtentsBox(&style, kReferenceText, 3, kFieldBoxRawText, min, max, nullptr);
    bottom = min.y;
    top = max.y;
}

}  // namespace

void OdDbMTextImpl::buildFieldBoxes(OdGiCommonDraw* pDraw, TextFragmentArray& cache) const
{
    OdGiContext* pContext = pDraw ? pDraw->giContext() : nullptr;
    if (!pContext || !pContext->database())
        return;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdGeVector3d normal;
    computeLayoutAxes(&m_layout, xAxis, yAxis, normal);
    for (OdUInt32 i = 0; i < cache.size(); ++i) {
        const TextFragment& fragment = cache[i];
        if (fragment.m_tab || fragment.m_text.isEmpty() || !fragment.m_fieldText)
            continue;
        const OdString visible = withoutTrailingBlanks(fragment.m_text);
        OdGePoint3d min;
        OdGePoint3d max;
        OdGePoint3d end;
        pContext->textExtentsBox(&fragment.style(), visible.c_str(), visible.getLength(), kFieldBoxRawText, min, max, &end);
        const double left = std::min(min.x, 0.0);
        const double right = end.x;
        double bottom = 0.0;
        double top = 0.0;
        verticalExtent(*pContext, fragment, bottom, top);

        OdGePoint3dArray box;
        box.append(OdGePoint3d(left, bottom, 0.0));
        box.append(OdGePoint3d(left, top, 0.0));
        box.append(OdGePoint3d(right, top, 0.0));
        box.append(OdGePoint3d(right, bottom, 0.0));

        const double angle = fragment.style().obliquingAngle();
        OdGeMatrix3d toPlane;
        toPlane.setCoordSystem(fragment.geometry().m_position, xAxis, yAxis, normal);
        if (angle != 0.0 && (kFieldBoxTwoPi - angle < kSteepestSlant || angle < kSteepestSlant)) {
            OdGeMatrix3d slant;
            slant(0, 1) = std::tan(angle);
            toPlane.rightMultiplyBy(slant);
        }
        for (OdUInt32 k = 0; k < box.size(); ++k)
            box[k].transformBy(toPlane);
        cache[i].editGeometry().m_fieldBox = box;
    }
}
