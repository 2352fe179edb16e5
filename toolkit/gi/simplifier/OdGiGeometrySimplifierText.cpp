// Text and shapes (drawn by the graphics context back into the simplifier, or as
// a box in quick-text mode), glyph outlines flattened into one shell, and the
// frames of raster images.

#include "ge/OdGeExtents3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "ge/clip/OdGeLoopAdapters.h"
#include "ge/clip/SbcLoopTriangulation.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiConveyorWorldGeometry.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/simplifier/OdGiLineWeightFillSaver.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiRasterImage.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>
#include <vector>

namespace {

// Text style flag: the style draws through the file-font path.
constexpr OdUInt16 kTextStyleFileFont = 0x20;
// A glyph's curve is stepped at least this share of its size, and at least the finest step:
// sampling bounds that keep the count of steps finite, not tolerances.
constexpr double kFinestStepShare = 1e-5;
// This floor takes over from the share once the size worked out in bezierSegmentCount falls below
// 5e-5, since 5e-5 * 1e-5 = 5e-10.
constexpr double kFinestStep = 5e-10;
// Font flag: the font's outlines keep their own fill.
constexpr OdUInt16 kFontKeepsFill = 0x200;
constexpr OdUInt32 kTextFillByTraits = 0x100000;

// Compares axis by axis, so two points can count as equal while their true distance is slightly
// above the tolerance. A NaN coordinate makes them unequal.
bool outlinePointsEqual(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return std::fabs(a.x - b.x) <= kOdGeDefaultTol && std::fabs(a.y - b.y) <= kOdGeDefaultTol &&
           std::fabs(a.z - b.z) <= kOdGeDefaultTol;
}

bool isBezierPoint(OdUInt8 type)
{
    // Bit 4 must be set and bit 2 clear: types 4 and 5 pass, type 6 does not. Bit 1 plays no part
    // here; bezierPolyDrawProc tests it separately to close a figure.
    return (type & 4) && !(type & 2);
}

// Sets the traits' fill type for a scope, with a notice after the change and after
// the undo.
class TextFillTypeSwap {
public:
    // Either pointer may be null. Without a context the fill type is swapped silently; without
    // traits nothing is swapped, and bNoticeAlways still yields a notice at the end of the scope.
    TextFillTypeSwap(OdGiConveyorContext* pContext, OdGiSubEntityTraits* pTraits, OdInt32 fillType,
                     bool bNoticeAlways = false)
        : m_pContext(pContext), m_pTraits(pTraits), m_bNoticeAlways(bNoticeAlways)
    {
        // When the wanted type is already set, m_bChanged stays false, so the destructor neither
        // writes the traits nor gives a notice unless bNoticeAlways asks for one.
        if (!pTraits || pTraits->fillType() == fillType)
            return;
        m_saved = pTraits->fillType();
        pTraits->setFillType(fillType);
        m_bChanged = true;
        if (pContext)
            pContext->onTraitsModified();
    }
    ~TextFillTypeSwap()
    {
        // The fill type goes back before the notice, so that whoever is notified reads the
        // restored value.
        if (m_bChanged)
            m_pTraits->setFillType(m_saved);
        if (!m_bChanged && !m_bNoticeAlways)
            return;
        // An exception leaving a destructor would end the program, so the notice may fail quietly.
        try {
            if (m_pContext)
                m_pContext->onTraitsModified();
        }
        catch (...) {
            // Already unwinding or leaving: the fill type itself is back.
        }
    }
    // A copy would restore the fill type and give the notice a second time.
    TextFillTypeSwap(const TextFillTypeSwap&) = delete;
    TextFillTypeSwap& operator=(const TextFillTypeSwap&) = delete;

private:
    OdGiConveyorContext* m_pContext;
    OdGiSubEntityTraits* m_pTraits;
    bool m_bNoticeAlways;
    // Holds a real fill type only while m_bChanged is true.
    OdInt32 m_saved = 0;
    bool m_bChanged = false;
};

} // namespace

// Replaces the measured box by one spanning the whole line, from the start of the text to its end
// position and from the font's lowest to its highest extent. Only x and y change. A null style or
// a style with the file-font flag leaves the box as measured.
void OdGiGeometrySimplifier::widenToFullLine(const OdGiTextStyleData* pStyle, const OdGePoint3d& endPos,
                                             OdGePoint3d& lo, OdGePoint3d& hi)
{
    if (!pStyle || (pStyle->flags() & kTextStyleFileFont))
        return;
    // Without a usable font the box reaches from the baseline up to the text size.
    double bottom = 0.0;
    double top = pStyle->textSize();
    const TextFont* pFont = pStyle->font().get();
    // The height is a divisor, so it has to be positive. With text size 5, font height 10, below 2
    // and above 8, the scale is 0.5 and the box runs from -1 to 4.
    if (pFont && pFont->height() > 0.0) {
        const double scale = pStyle->textSize() / pFont->height();
        bottom = -pFont->below() * scale;
        top = pFont->above() * scale;
    }
    lo.x = 0.0;
    hi.x = endPos.x;
    lo.y = bottom;
    hi.y = top;
}

// Returns false, with the box left as measured, when its two corners coincide; otherwise the box
// is widened by widenToFullLine and the result is true.
bool OdGiGeometrySimplifier::measureTextBox(const OdGiContext& giContext, const OdGiTextStyleData* pStyle,
                                            const OdChar* msg, OdInt32 length, bool raw, OdGePoint3d& lo,
                                            OdGePoint3d& hi)
{
    OdGePoint3d endPos;
    giContext.textExtentsBox(pStyle, msg, length, raw ? 4 : 0, lo, hi, &endPos);
    if (lo.isEqualTo(hi))
        return false;
    widenToFullLine(pStyle, endPos, lo, hi);
    return true;
}

// Draws the box that stands in for a text. A box handed in is taken as it is, without widening;
// otherwise the text is measured, which needs a drawing context that has a context to ask.
void OdGiGeometrySimplifier::drawTextBox(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                         const OdChar* msg, OdInt32 length, bool raw,
                                         const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                         const OdGeExtents3d* pTextBox)
{
    OdGePoint3d lo, hi;
    if (pTextBox) {
        lo = pTextBox->minPoint();
        hi = pTextBox->maxPoint();
    }
    else {
        const OdGiContext* pGiContext = m_pDrawContext ? m_pDrawContext->giContext() : nullptr;
        if (!pGiContext)
            return;
        measureTextBox(*pGiContext, pTextStyle, msg, length, raw, lo, hi);
    }
    const bool bFileFont = pTextStyle && (pTextStyle->flags() & kTextStyleFileFont);
    // The box is in text coordinates, so u and v carry its scale and rotation into the world, and
    // its z is ignored. A box from (0, -1) to (10, 4) starts at position - v and has sides of 10u
    // and 5v.
    const OdGePoint3d a = position + u * lo.x + v * lo.y;
    const OdGeVector3d uSide = u * (hi.x - lo.x);
    const OdGeVector3d vSide = v * (hi.y - lo.y);
    const OdGePoint3d corners[4] = {a, a + vSide, a + uSide + vSide, a + uSide};
    // Has to live until polygonProc returns, because the polygon is drawn with the fill type the
    // traits hold at that moment.
    TextFillTypeSwap outline(m_pDrawContext, m_pTraits, 2);
    polygonProc(4, corners, nullptr, bFileFont ? pExtrusion : nullptr);
}

// Gives the text notice first, whichever route follows. Quick-text mode draws a box; otherwise the
// context draws the text into a geometry object wrapped around this simplifier, so the glyphs come
// back as ordinary primitives. The two drawing routes differ in how they set up the traits
// beforehand.
void OdGiGeometrySimplifier::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                      const OdChar* msg, OdInt32 length, bool raw,
                                      const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    if (m_pDrawContext)
        m_pDrawContext->onTextProcessing(position, u, v);
    const OdGiContext* pGiContext = m_pDrawContext ? m_pDrawContext->giContext() : nullptr;
    // Only render mode 0 gets the box; in other modes the text is drawn in full even when quick
    // text is on.
    if (m_renderMode == 0 && pGiContext && pGiContext->quickTextMode()) {
        drawTextBox(position, u, v, msg, length, raw, pTextStyle, pExtrusion, nullptr);
        return;
    }
    if (!pGiContext)
        return;
    // Lives on the stack and refers to this simplifier, so it is valid only during this call.
    OdStaticRxObject<OdGiConveyorWorldGeometry> into(*this);
    if (pTextStyle && (pTextStyle->flags() & kTextStyleFileFont)) {
        OdGiLineWeightFillSaver saver(m_pDrawContext, m_pTraits, 0, 2);
        const TextFont* pFont = pTextStyle->font().get();
        // The saved line weight is put back only for text without extrusion whose font lacks the
        // keep-fill flag. A missing font counts as lacking it.
        if (m_pTraits && !pExtrusion && (!pFont || !(pFont->flags() & kFontKeepsFill)))
            saver.restore(saver.savedLineWeight(), 2, nullptr);
        pGiContext->drawText(into, position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        return;
    }
    // Adds the bit to those already set and puts the whole former value back on leaving, also when
    // drawText throws, so nested text drawing does not clear the flag too early.
    OdGiValueRestorer<OdUInt32> drawingText(m_simplifierFlags, m_simplifierFlags | kDrawingText);
    // The swap gives the notice after the draw flags are back too.
    TextFillTypeSwap fill(nullptr, m_pTraits, pGiContext->isTextFilled() ? 1 : 2);
    // With null traits the constructor changes nothing; this object exists only for the notice its
    // destructor gives. Locals are destroyed in reverse order, so it must stay declared before the
    // draw flags' guard.
    TextFillTypeSwap notice(m_pDrawContext, nullptr, 0, true);
    OdGiDrawFlagsAdder fillByTraits(m_pTraits, kTextFillByTraits);
    // One notice covers the new fill type and draw flags together, since the swap above was given
    // no context.
    if (m_pDrawContext)
        m_pDrawContext->onTraitsModified();
    pGiContext->drawText(into, position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

// Differs from textProc only in quick-text mode, where boxes measured beforehand can save the
// measuring.
void OdGiGeometrySimplifier::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                        const OdChar* msg, OdInt32 length, bool raw,
                                        const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                        const OdGeExtents3d* pTextBoxes)
{
    const OdGiContext* pGiContext = m_pDrawContext ? m_pDrawContext->giContext() : nullptr;
    if (m_renderMode == 0 && pGiContext && pGiContext->quickTextMode()) {
        // The notice is given inside this branch because drawTextBox does not give it, while
        // textProc gives its own. Moved above the test, it would be sent twice for text drawn in
        // full.
        if (m_pDrawContext)
            m_pDrawContext->onTextProcessing(position, u, v);
        drawTextBox(position, u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
        return;
    }
    textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

// Draws a shape as a single character whose code is the shape number, along the same way back into
// the simplifier as text. Quick-text mode is not consulted here.
void OdGiGeometrySimplifier::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                       OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                                       const OdGeVector3d* pExtrusion)
{
    if (m_pDrawContext)
        m_pDrawContext->onTextProcessing(position, u, v);
    const OdGiContext* pGiContext = m_pDrawContext ? m_pDrawContext->giContext() : nullptr;
    if (!pGiContext)
        return;
    OdGiLineWeightFillSaver saver(m_pDrawContext, m_pTraits, 0, 2);
    // Unlike file-font text, the choice depends on the extrusion alone; the font's flags are not
    // looked at.
    if (m_pTraits && !pExtrusion)
        saver.restore(saver.savedLineWeight(), 2, nullptr);
    OdStaticRxObject<OdGiConveyorWorldGeometry> into(*this);
    // The shape number is reduced to its low 16 bits before it becomes a character code.
    pGiContext->drawCharacter(into, position, u, v, OdChar(OdUInt16(shapeNumber)), pTextStyle, pExtrusion);
}

// Estimates the steps for one cubic curve as 5% of the root of the summed squares of its three
// control legs, divided by the allowed deviation. Three legs of length 10 give 0.05 * 17.32 =
// 0.866, and a deviation of 0.01 then gives 87 steps.
OdInt32 OdGiGeometrySimplifier::bezierSegmentCount(const OdGePoint3d& p0, const OdGePoint3d& p1,
                                                   const OdGePoint3d& p2, const OdGePoint3d& p3, double dev)
{
    // Zero or a negative deviation cannot serve as a step, so a fixed count is used. NaN passes
    // this test and ends at the minimum of 2 below.
    if (dev <= 0.0)
        return 1000;
    const double size = 0.05 * std::sqrt((p1 - p0).lengthSqrd() + (p2 - p1).lengthSqrd() + (p3 - p2).lengthSqrd());
    double step = dev;
    // For a size of 0.866 and a deviation of 1e-9 the step is raised to 8.66e-6, which keeps the
    // count near 100000 instead of 866 million.
    if (step < size * kFinestStepShare)
        step = size * kFinestStepShare;
    if (step < kFinestStep)
        step = kFinestStep;
    // Stays a double until it has been checked, because converting NaN or an infinity to an
    // integer is undefined. Coincident control points give a size of 0 and end at the minimum of
    // 2.
    const double count = std::ceil(size / step);
    // The step is at least 1e-5 of the size, so a finite count stays below 100001.
    if (!std::isfinite(count) || count < 2.0)
        return 2;
    return OdInt32(count);
}

// Flattens every contour into one shared point buffer, builds a new face list over it and sends
// the result out as a single shell. Contours keep their order and sign, so holes stay with their
// face and the caller's face data still lines up. Without point types all contours are taken as
// straight.
void OdGiGeometrySimplifier::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                                OdInt32 faceListSize, const OdInt32* faceList,
                                                const OdUInt8* pointTypes, const OdGiFaceData* pFaceData)
{
    struct Contour {
        // -1 marks a loop that belongs to the face before it, as in the face lists of shells.
        OdInt32 sign;
        OdInt32 first;
        OdInt32 count;
        // Set by a single Bezier point; it sends the whole contour through the curve branch, where
        // repeated neighbouring points are dropped.
        bool bCurve;
    };
    // The face list is checked whole before anything is drawn.
    std::vector<Contour> contours;
    for (OdInt32 pos = 0; pos < faceListSize;) {
        const OdInt32 n = faceList[pos];
        // The smallest integer has no positive counterpart, so negating it on the next line would
        // overflow.
        if (n == std::numeric_limits<OdInt32>::min())
            throw OdError_InvalidIndex();
        const OdInt32 count = n < 0 ? -n : n;
        // Compares with the room left instead of adding to pos, which could overflow. In a list of
        // 4 entries a count of 3 at position 0 just fits, and 4 throws.
        if (count > faceListSize - pos - 1)
            throw OdError_InvalidIndex();
        Contour c{n < 0 ? -1 : 1, pos + 1, count, false};
        for (OdInt32 i = 0; i < count; ++i) {
            const OdInt32 index = faceList[pos + 1 + i];
            if (index < 0 || index >= numVertices)
                throw OdError_InvalidIndex();
            // The point types are read only after the index has passed its range check.
            if (pointTypes && isBezierPoint(pointTypes[index]))
                c.bCurve = true;
        }
        contours.push_back(c);
        pos += count + 1;
    }
    // Comes after the check, so a malformed list throws even when there are no vertices. It also
    // guards the read of vertexList[0] below.
    if (numVertices <= 0 || contours.empty())
        return;
    // One deviation, taken at the first vertex, serves all the contours.
    const double dev = deviation(1, vertexList[0]);
    m_samplePoints.clear();
    std::vector<OdInt32> newFaces;
    for (const Contour& c : contours) {
        const OdInt32 l = OdInt32(m_samplePoints.size());
        auto contourSize = [&]() { return OdInt32(m_samplePoints.size()) - l; };
        // Looks back only within the current contour. Without the size test, a contour starting
        // where the previous one ended would lose its first point.
        auto appendPoint = [&](const OdGePoint3d& p) {
            if (contourSize() > 0 && outlinePointsEqual(m_samplePoints.last(), p))
                return;
            m_samplePoints.append(p);
        };
        if (c.bCurve) {
            OdGePoint3d held[3];
            int heldCount = 0;
            for (OdInt32 i = 0; i < c.count; ++i) {
                const OdInt32 index = faceList[c.first + i];
                const OdGePoint3d& p = vertexList[index];
                const OdUInt8 type = pointTypes[index];
                if (isBezierPoint(type)) {
                    held[heldCount++] = p;
                    if (heldCount == 3) {
                        // The curve starts at the last point put out; a contour that opens with
                        // Bezier points has none, so its first control point stands in. The start
                        // is held by value because appending may move the buffer.
                        const OdGePoint3d p0 = contourSize() > 0 ? m_samplePoints.last() : held[0];
                        const OdInt32 n = bezierSegmentCount(p0, held[0], held[1], held[2], dev);
                        // Only the inner points are computed: n = 4 gives t = 0.25, 0.5 and 0.75.
                        // At t = 0.5 the four weights are 0.125, 0.375, 0.375 and 0.125.
                        for (OdInt32 j = 1; j < n; ++j) {
                            const double t = double(j) / double(n);
                            const double s = 1.0 - t;
                            const double b0 = s * s * s, b1 = 3.0 * s * s * t, b2 = 3.0 * s * t * t, b3 = t * t * t;
                            appendPoint(OdGePoint3d(b0 * p0.x + b1 * held[0].x + b2 * held[1].x + b3 * held[2].x,
                                                    b0 * p0.y + b1 * held[0].y + b2 * held[1].y + b3 * held[2].y,
                                                    b0 * p0.z + b1 * held[0].z + b2 * held[1].z + b3 * held[2].z));
                        }
                        // The end point is taken as given rather than evaluated at t = 1, so the
                        // next segment starts from it without rounding error.
                        appendPoint(held[2]);
                        heldCount = 0;
                    }
                }
                else {
                    appendPoint(p);
                }
                // Bit 1 closes the figure. Loops in a shell close by themselves, so points at the
                // end that repeat the first are removed, several if need be, but the first point
                // stays.
                if (type & 1) {
                    while (contourSize() > 1 &&
                           outlinePointsEqual(m_samplePoints.last(), m_samplePoints[OdUInt32(l)]))
                        m_samplePoints.resize(m_samplePoints.size() - 1);
                }
            }
        }
        else {
            // Straight contours keep repeated neighbours; only one closing point equal to the
            // first is dropped.
            for (OdInt32 i = 0; i < c.count; ++i)
                m_samplePoints.append(vertexList[faceList[c.first + i]]);
            if (contourSize() > 1 && outlinePointsEqual(m_samplePoints.last(), m_samplePoints[OdUInt32(l)]))
                m_samplePoints.resize(m_samplePoints.size() - 1);
        }
        OdInt32 count = contourSize();
        // Three points cannot cross themselves. This contour is still the last in the buffer, so
        // splitting can change its length without disturbing the indices of earlier ones; from
        // here on the returned count is the valid one.
        if (count > 3 && loopSelfCrosses3d(m_samplePoints.getPtr() + l, count))
            count = splitLoopSelfCrossings(m_samplePoints, l, count);
        newFaces.push_back(count * c.sign);
        for (OdInt32 i = 0; i < count; ++i)
            newFaces.push_back(l + i);
    }
    shellProc(OdInt32(m_samplePoints.size()), m_samplePoints.getPtr(), OdInt32(newFaces.size()), newFaces.data(),
              nullptr, pFaceData, nullptr);
}

// Brackets the image between beginRasterImage and endRasterImage and draws its boundary in between
// as a filled shell with temporary traits. The boundary is in pixel coordinates and is mapped to
// the world here.
void OdGiGeometrySimplifier::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                             const OdGeVector3d& v, const OdGiRasterImage* pImage,
                                             const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                                             bool transparency, double brightness, double contrast, double fade)
{
    // Has to come before beginRasterImage, so that a rejected image is never begun without being
    // ended.
    if (!pImage || pImage->rowByteCount() == 0)
        return;
    // One point encloses nothing.
    if (uvBoundary && numBoundPoints == 1)
        return;
    if (!uvBoundary)
        numBoundPoints = 0;
    beginRasterImage(origin, u, v, pImage, transparency, brightness, contrast, fade);
    // Ends the image if anything throws after it was begun. It is declared after beginRasterImage,
    // so a failure in that call does not lead to an end.
    struct EndImage {
        OdGiGeometrySimplifier& simplifier;
        bool bDone = false;
        ~EndImage()
        {
            if (!bDone) {
                try {
                    simplifier.endRasterImage();
                }
                catch (...) {
                    // Already unwinding: the error that is passing matters more.
                }
            }
        }
    } endImage{*this};

    const double height = double(pImage->imageHeight());
    const double width = double(pImage->imageWidth());
    // Pixel (x, y), moved by half a pixel, to the world: rows run down from the top.
    OdGeMatrix3d pixelToWorld;
    // u and v are the steps of one pixel. With a height of 100, pixel (0, 0) lands at origin +
    // 0.5u + 99.5v, just as in toWorld; the matrix form is what the triangulation needs.
    pixelToWorld.setCoordSystem(origin + v * height + (u - v) * 0.5, u, -v, u.crossProduct(v));
    auto toWorld = [&](double x, double y) { return origin + v * height + u * (x + 0.5) - v * (y + 0.5); };

    std::vector<OdGePoint2d> boundary;
    bool bCrossing = false;
    // Two points are opposite corners of a rectangle, and no points mean the whole image. For 640
    // by 480 that is (-0.5, -0.5) to (639.5, 479.5), whose half pixels cancel those in the
    // mapping, so the frame meets the image's outer edges.
    if (numBoundPoints == 2 || numBoundPoints == 0) {
        const OdGePoint2d p = numBoundPoints ? uvBoundary[0] : OdGePoint2d(-0.5, -0.5);
        const OdGePoint2d q = numBoundPoints ? uvBoundary[1] : OdGePoint2d(width - 0.5, height - 0.5);
        boundary = {p, OdGePoint2d(p.x, q.y), q, OdGePoint2d(q.x, p.y)};
    }
    else {
        // Rows run down while v runs up, so the mapping mirrors a loop's turning direction.
        // Reversing a simple boundary makes up for that; a crossing one has no single direction
        // and keeps its order for the triangulation.
        bCrossing = loopSelfCrosses2d(uvBoundary, int(numBoundPoints - 1));
        if (bCrossing)
            boundary.assign(uvBoundary, uvBoundary + numBoundPoints);
        else
            boundary.assign(std::make_reverse_iterator(uvBoundary + numBoundPoints),
                            std::make_reverse_iterator(uvBoundary));
    }

    {
        // Puts the color, draw flags and selection flags back when the block ends, also on an
        // exception, and then gives one notice. The block closes before endRasterImage, which
        // therefore runs after that.
        struct FrameTraits {
            OdGiConveyorContext* pContext;
            OdGiSubEntityTraits* pTraits;
            OdCmEntityColor color;
            OdUInt32 drawFlags = 0;
            OdUInt8 selectionFlags = 0;
            ~FrameTraits()
            {
                if (!pTraits)
                    return;
                pTraits->setTrueColor(color);
                pTraits->setDrawFlags(drawFlags);
                pTraits->setSelectionFlags(selectionFlags);
                try {
                    if (pContext)
                        pContext->onTraitsModified();
                }
                catch (...) {
                    // Already unwinding or leaving: the traits themselves are back.
                }
            }
        } frame{m_pDrawContext, m_pTraits, OdCmEntityColor(), 0, 0};
        if (m_pTraits) {
            frame.color = m_pTraits->trueColor();
            frame.drawFlags = m_pTraits->drawFlags();
            frame.selectionFlags = m_pTraits->selectionFlags();
            OdCmEntityColor white;
            white.setColor(0xC2FFFFFF);
            m_pTraits->setTrueColor(white);
            m_pTraits->setFillType(1);
            // Clears only the secondary-fill bit and leaves the other draw flags as they were.
            if (frame.drawFlags & kDrawSecondaryFill)
                m_pTraits->setDrawFlags(frame.drawFlags & ~OdUInt32(kDrawSecondaryFill));
            if (frame.selectionFlags != 1)
                m_pTraits->setSelectionFlags(1);
            // One notice after all the changes, before any geometry is sent.
            if (m_pDrawContext)
                m_pDrawContext->onTraitsModified();
        }
        const OdGeVector3d normal = u.crossProduct(v);
        // The frame's shell goes out in mode 0 whatever mode is current; the former mode returns
        // at the end of the block.
        OdGiValueRestorer<OdInt32> flatMode(m_renderMode, 0);
        if (bCrossing) {
            OdArray<OdInt32> faces;
            OdArray<OdGePoint3d> vertices;
            const int triangles = sbcLoopToTriangles(boundary.data(), int(boundary.size()), faces, vertices,
                                                     pixelToWorld);
            // If the triangulation yields nothing, no shell is drawn, but the image is still ended
            // below.
            if (triangles > 0) {
                // Face normals are read per face, so each triangle needs its own copy of the
                // common normal.
                std::vector<OdGeVector3d> normals(std::size_t(triangles), normal);
                OdGiFaceData faceData;
                faceData.normals = normals.data();
                shellProc(OdInt32(vertices.size()), vertices.getPtr(), OdInt32(faces.size()), faces.getPtr(),
                          nullptr, &faceData, nullptr);
            }
        }
        else {
            const OdInt32 n = OdInt32(boundary.size());
            std::vector<OdGePoint3d> points;
            std::vector<OdInt32> faceList;
            points.reserve(boundary.size());
            // A single face: for four corners the list reads 4, 0, 1, 2, 3.
            faceList.push_back(n);
            for (OdInt32 i = 0; i < n; ++i) {
                points.push_back(toWorld(boundary[std::size_t(i)].x, boundary[std::size_t(i)].y));
                faceList.push_back(i);
            }
            OdGiFaceData faceData;
            // One face needs one normal, so a pointer to the local is enough; it outlives the
            // call.
            faceData.normals = &normal;
            shellProc(n, points.data(), OdInt32(faceList.size()), faceList.data(), nullptr, &faceData, nullptr);
        }
    }
    // Set before the call, so that if endRasterImage throws, the guard does not call it again. The
    // direct call also lets its error reach the caller, which the guard would swallow.
    endImage.bDone = true;
    endRasterImage();
}
