// The MText's background: the box corners of the text placed by its attachment, the
// closed boxes of the background mask and frame (one per column for columned text), and
// their drawing as fills and frames.
//
// A border factor that is not a finite number gives no box at all, so that no corner is
// ever NaN or infinite; column counts stored with the text are held to the layout's limit.

#include "db/objects/OdDbMText.h"

#include "ge/OdGeMatrix3d.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiGeometry.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxSystemServices.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds both the column count used for placement and the last index of the box loop. That loop
// includes its last index, so it makes at most 65536 boxes.
constexpr OdInt32 kMaxBoxColumnIndex = 65535;
// The border factors that ask for a box extended to the left or upwards.
constexpr double kBoxLeftShort = -1.1;
constexpr double kBoxLeftLong = -1.25;
constexpr double kBoxUpShort = -2.2;
constexpr double kBoxUpLong = -2.5;
constexpr OdUInt8 kBackgroundFill = 0x01;
constexpr OdUInt8 kBackgroundUsesDrawingColor = 0x02;
constexpr OdUInt8 kBackgroundFrame = 0x10;
constexpr OdUInt32 kFillDrawFlags = 0x100010;
constexpr OdUInt32 kBackgroundColorDrawFlags = 0x2110090;
constexpr OdInt32 kExtentsRegeneration = 7;

bool nearFactor(double s, double value)
{
    return isTextZero(s - value);
}

// Whether the context is a graphics context bound to a database: the class of that name is
// registered by the presentation layer; while it is not, no context is one.
bool isContextForDatabase(const OdGiContext* pContext)
{
    if (!pContext)
        return false;
    const OdRxDictionaryPtr pClasses = odrxClassDictionary();
    const OdRxObjectPtr pClass = pClasses ? pClasses->getAt(u"OdGiContextForDbDatabase") : OdRxObjectPtr();
    // A missing entry gives a null pointer, the cast of which is null too, so an unregistered
    // class ends in false.
    const OdRxClass* pDesc = dynamic_cast<const OdRxClass*>(pClass.get());
    return pDesc && pContext->queryExtension(pDesc);
}

}  // namespace

// Appends the corners in the order upper left, upper right, lower left, lower right, which is not
// the order of an outline. Attachments 1 to 9 run along rows of three from the top left, and other
// values count as 1. Attachment 5 is column 1, row 1, so a 10 by 4 box at the origin runs from x =
// -5 to 5 and from y = 2 down to -2.
void OdDbMTextImpl::getBoxCorners(double width, double height, const MTextLayoutData& data,
    OdGePoint3dArray& points) const
{
    const OdGePoint3d& at = data.m_location;
    const OdUInt8 attachment = data.m_attachment >= 1 && data.m_attachment <= 9 ? data.m_attachment : 1;
    const int column = (attachment - 1) % 3;
    const int row = (attachment - 1) / 3;
    const double xmin = column == 0 ? at.x : column == 1 ? at.x - width / 2.0 : at.x - width;
    const double ymax = row == 0 ? at.y : row == 1 ? at.y + height / 2.0 : at.y + height;
    points.append(OdGePoint3d(xmin, ymax, at.z));
    points.append(OdGePoint3d(xmin + width, ymax, at.z));
    points.append(OdGePoint3d(xmin, ymax - height, at.z));
    points.append(OdGePoint3d(xmin + width, ymax - height, at.z));
}

// Gives five points per box, the last repeating the first; drawBackground steps through them in
// fives and relies on this. Text without columns gives one box, columned text one for each column
// index.
void OdDbMTextImpl::getBoundaryPoints(const MTextBackground& background, const MTextLayoutData& data,
    const MTextColumnSettings& columns, OdGePoint3dArray& points) const
{
    points.clear();
    double s = background.m_borderScale;
    if (!std::isfinite(s))
        return;
    OdGeMatrix3d plane;
    const bool transformed = mtextPlaneMatrix(data, plane);
    const double H = data.m_textHeight;
    // Corners are worked out along the text's own axes, and the plane matrix is applied last, once
    // margins and extensions are in.
    auto finish = [&](OdGePoint3d p) { return transformed ? plane * p : p; };

    if (columns.m_columnType == 0) {
        bool extendLeft = false;
        bool extendUp = false;
        if (s < 0.0) {
            // A negative factor carries both a direction and a margin: -1.1 extends left with a
            // factor of 1.1, and -2.5 extends up with 1.25. Other negative values extend nowhere
            // and count as 1.25.
            extendLeft = nearFactor(s, kBoxLeftShort) || nearFactor(s, kBoxLeftLong);
            extendUp = nearFactor(s, kBoxUpShort) || nearFactor(s, kBoxUpLong);
            s = nearFactor(s, kBoxLeftShort) || nearFactor(s, kBoxUpShort) ? 1.1 : 1.25;
        }
        // The margin is the part of the factor above 1, in text heights: a factor of 1.5 at height
        // 2 adds 1 on every side. A factor between 0 and 1 makes it negative and draws the box in.
        const double m = (s - 1.0) * H;
        double width = std::max(data.m_actualWidth, data.m_definedWidth);
        double height = std::max(data.m_definedHeight, data.m_actualHeight);
        // In vertical layout the defined sizes change places, while the actual width and height
        // keep theirs.
        if (data.m_laidOutVertically) {
            width = std::max(data.m_actualWidth, data.m_definedHeight);
            height = std::max(data.m_definedWidth, data.m_actualHeight);
        }
        OdGePoint3dArray c;
        getBoxCorners(width, height, data, c);
        OdGePoint3d upperLeft(c[0].x - m, c[0].y + m, c[0].z);
        OdGePoint3d upperRight(c[1].x + m, c[1].y + m, c[1].z);
        OdGePoint3d lowerLeft(c[2].x - m, c[2].y - m, c[2].z);
        OdGePoint3d lowerRight(c[3].x + m, c[3].y - m, c[3].z);
        // Extensions come on top of the margin and move both corners of a side, so the box stays a
        // rectangle.
        if (extendLeft) {
            upperLeft.x -= 1.8 * H;
            lowerLeft.x -= 1.8 * H;
        }
        if (extendUp) {
            upperLeft.y += 0.8 * H;
            upperRight.y += 0.8 * H;
        }
        for (const OdGePoint3d& p : {upperLeft, upperRight, lowerRight, lowerLeft, upperLeft})
            points.append(finish(p));
        return;
    }

    const double gutter = std::isfinite(columns.m_gutter) ? columns.m_gutter : 0.0;
    double cw = std::isfinite(columns.m_columnWidth) ? columns.m_columnWidth : 0.0;
    // With no usable column width stored, the width of the laid-out text stands in.
    if (cw == 0.0)
        cw = data.m_actualWidth;
    const OdInt32 n = std::clamp<OdInt32>(columns.m_columnCount, 1, kMaxBoxColumnIndex);
    // The width of all columns with the gutters between them: three columns of 10 with a gutter of
    // 2 make 34. Centred text then starts 17 to the left of its location and right-attached text
    // 34.
    const double total = (n - 1) * gutter + n * cw;
    const OdUInt8 attachment = data.m_attachment >= 1 && data.m_attachment <= 9 ? data.m_attachment : 1;
    const int column = (attachment - 1) % 3;
    const int row = (attachment - 1) / 3;
    double x = data.m_location.x - (column == 1 ? total / 2.0 : column == 2 ? total : 0.0);
    const double m = (s - 1.0) * H;
    double b0 = std::max(data.m_actualHeight, data.m_definedHeight);
    const bool manual = columns.m_columnType == 2 && !columns.m_autoHeight;
    // Taken from the layout, unlike the count used for placement above, and used as an inclusive
    // index: 0 still gives one box, 2 gives three.
    const OdInt32 last = std::clamp<OdInt32>(data.m_columnCount, 0, kMaxBoxColumnIndex);
    for (OdInt32 i = 0; i <= last; ++i) {
        const OdUInt32 u = OdUInt32(i);
        double b = b0;
        if (manual) {
            // Also stored in b0, so a later column without a height of its own takes over the last
            // one given.
            if (u < columns.m_manualHeights.size()) {
                b = b0 = columns.m_manualHeights[u];
            }
            // A last column of practically no height, at most a hundredth of the text height, uses
            // the separately stored height instead.
            if (i == last && std::fabs(b) <= 0.01 * H)
                b = b0 = columns.m_lastColumnHeight;
        }
        // Text taller than its column stretches this box only; b0 is untouched, so the next column
        // does not inherit it.
        if (u < columns.m_manualHeights.size() && u < columns.m_columnHeights.size())
            b = std::max(b, columns.m_columnHeights[u]);
        double width = cw;
        double bx = x;
        // A column wider than the nominal width grows away from its attachment: 14 against 10
        // moves the left edge by 2 when centred, by 4 when right-attached and not at all when
        // left-attached. The start of the next column still follows the nominal width.
        if (u < columns.m_columnWidths.size() && columns.m_columnWidths[u] > cw) {
            const double growth = columns.m_columnWidths[u] - cw;
            width = columns.m_columnWidths[u];
            bx -= column == 1 ? growth / 2.0 : column == 2 ? growth : 0.0;
        }
        // Placed for each column by its own height, so unequal columns line up by their tops,
        // middles or bottoms according to the attachment row.
        const double top = data.m_location.y + (row == 1 ? b / 2.0 : row == 2 ? b : 0.0);
        const double z = data.m_location.z;
        const OdGePoint3d first = finish(OdGePoint3d(bx - m, top + m, z));
        points.append(first);
        points.append(finish(OdGePoint3d(bx - m, top - b - m, z)));
        points.append(finish(OdGePoint3d(bx + width + m, top - b - m, z)));
        points.append(finish(OdGePoint3d(bx + width + m, top + m, z)));
        points.append(first);
        x += cw + gutter;
    }
}

void OdDbMTextImpl::drawBackground(OdGiWorldDraw* pDraw, OdGiContext* pContext, const MTextBackground& background,
    const MTextLayoutData& data, const MTextColumnSettings& columns) const
{
    const bool fill = (background.m_flags & kBackgroundFill) != 0;
    const bool frame = (background.m_flags & kBackgroundFrame) != 0;
    if (!fill && !frame)
        return;
    OdGiSubEntityTraits& traits = pDraw->subEntityTraits();
    // Read before the loop changes the colour, as frames are drawn in the colour in force on
    // entry.
    const OdCmEntityColor kept = traits.trueColor();
    OdCmEntityColor fillColor = background.m_fillColor.entityColor();
    const OdUInt32 oldFlags = traits.drawFlags();
    bool flagsChanged = false;
    // In an extents regeneration the fill type and draw flags stay untouched, but the boxes are
    // still drawn below.
    if (pDraw->regenerationKind() != kExtentsRegeneration) {
        OdUInt32 wanted = kFillDrawFlags;
        if (background.m_flags & kBackgroundUsesDrawingColor) {
            // For any other context the stored fill colour and the ordinary fill flags remain in
            // use.
            if (isContextForDatabase(pContext)) {
                const OdUInt32 rgb = pContext->backgroundColor();
                // Red is in the lowest byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
                fillColor.setRGB(OdUInt8(rgb), OdUInt8(rgb >> 8), OdUInt8(rgb >> 16));
                wanted = kBackgroundColorDrawFlags;
            }
        }
        traits.setFillType(1);
        // Written only when a wanted bit is missing; the old flags are then put back at the end.
        if ((oldFlags & wanted) != wanted) {
            traits.setDrawFlags(oldFlags | wanted);
            flagsChanged = true;
        }
    }
    OdGePoint3dArray points;
    getBoundaryPoints(background, data, columns, points);
    // An empty list, as a border factor that is not finite leaves it, draws nothing.
    for (OdUInt32 i = 0; i + 5 <= points.size(); i += 5) {
        const OdGePoint3d* box = points.getPtr() + i;
        if (fill) {
            traits.setTrueColor(fillColor);
            // The polygon takes the four distinct corners, while the frame needs the fifth point
            // to close its line. The fill goes first so that it does not cover the frame of the
            // same box.
            pDraw->geometry().polygon(4, box);
        }
        if (frame) {
            traits.setTrueColor(kept);
            pDraw->geometry().polyline(5, box, nullptr, -1);
        }
    }
    if (flagsChanged)
        traits.setDrawFlags(oldFlags);
}
