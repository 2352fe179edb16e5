/*
 * Finds the outline recorded for a character code and replays it as polylines, arcs and circles
 * into a draw object or a conveyor geometry. Measuring and both ways of drawing go through glyph,
 * which chooses a shape and variant under the font's lock and either returns a cached record or
 * has interpret run the byte program. The scale pair travels by reference through that path, so a
 * change made by one character reaches the next, in the sequence handle or, without one, in the
 * font itself. Shapes, bytes and lead-byte ranges have to be loaded before the first lookup.
 */
#include "gi/context/ShapeFont.h"

#include "ge/OdGeTol.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"
#include "gi/context/ShapeInterpreter.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "runtime/OdError.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiGeometry.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>

namespace {

constexpr OdUInt16 kQuestionMark = 63;
// Index of the last record slot. It labels runs at a non-unit scale, which interpret never marks
// valid, so nothing is stored under it.
constexpr int kScaledVariant = 4;
constexpr OdInt32 kExtentsRegeneration = 7;

// Decoration lines, as multiples of the font's decoration height: x starts 0.15 before the
// character and ends 0.15 before its advance.
constexpr double kDecorationShift = 0.15;
// With a decoration height of 10 the three lines lie at y = -2, 12 and 5.
constexpr double kUnderlineHeight = -0.2;
constexpr double kOverlineHeight = 1.2;
constexpr double kStrikeThroughHeight = 0.5;

// A NaN scale fails both comparisons and so counts as not unit, which keeps its glyph out of the
// cache.
bool isUnitScale(double x, double y)
{
    return std::fabs(x - 1.0) <= kOdGeDefaultTol && std::fabs(y - 1.0) <= kOdGeDefaultTol;
}

OdGePoint3d point3d(const OdGePoint2d& p)
{
    return OdGePoint3d(p.x, p.y, 0.0);
}

// The decoration lines the state asks for, each as a two-point line at its height.
template <class DrawLine>
void drawShapeDecorations(const OdGiTextRenderState& state, double height, double advanceX, DrawLine drawLine)
{
    // With height 10 and advance 6 the line runs from x = -1.5 to 4.5, so the lines of
    // neighbouring characters join up.
    const double x1 = -kDecorationShift * height;
    const double x2 = advanceX - kDecorationShift * height;
    const struct {
        OdUInt16 flag;
        double y;
    } lines[] = {{OdGiTextRenderState::kUnderline, kUnderlineHeight},
                 {OdGiTextRenderState::kOverline, kOverlineHeight},
                 {OdGiTextRenderState::kStrikeThrough, kStrikeThroughHeight}};
    for (const auto& line : lines) {
        if (state.flags & line.flag) {
            const OdGePoint3d points[2] = {OdGePoint3d(x1, line.y * height, 0.0),
                                           OdGePoint3d(x2, line.y * height, 0.0)};
            drawLine(points);
        }
    }
}

}  // namespace

ShapeFont::ShapeFont() = default;
ShapeFont::~ShapeFont() = default;

ShapeFontPtr ShapeFont::createObject()
{
    return OdRxObjectImpl<ShapeFont>::createObject();
}

SequenceHandlePtr ShapeFont::createSequenceHandle() const
{
    return OdRxObjectImpl<SequenceHandle>::createObject();
}

// Answers for the code itself, without the fallback to "?" that glyph applies.
bool ShapeFont::hasCharacter(OdUInt16 code) const
{
    return findShape(code) != m_shapes.end();
}

bool ShapeFont::isLeadByte(OdUInt16 code) const
{
    // The array holds low and high bounds in turn and both bounds belong to the range. The whole
    // code is compared, not its high byte.
    for (OdUInt32 i = 0; i + 1 < m_leadBytes.size(); i += 2) {
        if (m_leadBytes[i] <= code && code <= m_leadBytes[i + 1])
            return true;
    }
    return false;
}

void ShapeFont::setProgramBytes(const OdUInt8* pBytes, OdUInt32 count)
{
    std::lock_guard<OdMutex> guard(m_lock);
    m_bytes.assign(pBytes, pBytes + count);
    // The shape offsets stay as they are, so they must suit the new bytes. The outlines came from
    // the old bytes and have to be run again.
    for (auto& shape : m_shapes) {
        for (ShapeGlyph& record : shape.second.records)
            record.valid = false;
    }
}

void ShapeFont::setShape(OdUInt16 code, OdUInt32 offset)
{
    std::lock_guard<OdMutex> guard(m_lock);
    ShapeEntry& entry = m_shapes[code];
    // The old records were drawn by the program at the old offset. A pointer that glyph gave out
    // earlier into this entry sees its contents reset.
    entry = ShapeEntry();
    entry.offset = offset;
}

void ShapeFont::setScaleBases(OdUInt8 xBase, OdUInt8 yBase)
{
    m_xScaleBase = xBase;
    m_yScaleBase = yBase;
}

void ShapeFont::setDefaultScale(double x, double y)
{
    // Runs without a handle read and overwrite this pair under the same lock.
    std::lock_guard<OdMutex> guard(m_lock);
    m_defaultScaleX = x;
    m_defaultScaleY = y;
}

void ShapeFont::addLeadByteRange(OdUInt16 low, OdUInt16 high)
{
    m_leadBytes.append(low);
    m_leadBytes.append(high);
}

ShapeFont::ShapeTable::const_iterator ShapeFont::findShape(OdUInt16 code) const
{
    // Map iterators survive later insertions, so the result can still be used after the lock is
    // released.
    std::lock_guard<OdMutex> guard(m_lock);
    return m_shapes.find(code);
}

const ShapeGlyph* ShapeFont::cachedRecord(OdUInt16 code, int variant) const
{
    std::lock_guard<OdMutex> guard(m_lock);
    const ShapeTable::const_iterator it = m_shapes.find(code);
    if (it == m_shapes.end() || variant < 0 || variant >= kVariants)
        return nullptr;
    // The record is given whether or not it was ever filled, so the caller has to look at its
    // valid flag.
    return &it->second.records[variant];
}

const ShapeGlyph* ShapeFont::glyph(OdUInt16 code, const OdGiTextRenderState& state, bool extentsPass,
                                   SequenceHandle* pHandle, ShapeGlyph& own, OdInt32* pResult)
{
    // Set before the early returns, so a missing glyph also reports kShapeOk here; the null return
    // is what tells it apart.
    if (pResult)
        *pResult = kShapeOk;
    std::lock_guard<OdMutex> guard(m_lock);
    // References, because interpret writes back the pair a program ends with. Without a handle
    // that changes the font's default for later calls.
    double& scaleX = pHandle ? pHandle->scaleX : m_defaultScaleX;
    double& scaleY = pHandle ? pHandle->scaleY : m_defaultScaleY;
    if (code == 0) {
        scaleX = 1.0;
        scaleY = 1.0;
        return nullptr;
    }
    ShapeTable::iterator it = m_shapes.find(code);
    if (it == m_shapes.end())
        it = m_shapes.find(kQuestionMark);
    if (it == m_shapes.end())
        return nullptr;

    // Gives 0 plain, 1 pen-up box, 2 vertical and 3 vertical with pen-up box.
    int variant = (state.flags & OdGiTextRenderState::kVertical) ? 2 : 0;
    if (state.flags & OdGiTextRenderState::kPenUpBox)
        ++variant;
    // Bound before variant may become the scaled one, so it refers to one of the slots 0 to 3.
    ShapeGlyph& shared = it->second.records[variant];
    bool always = false;
    if (!isUnitScale(scaleX, scaleY)) {
        variant = kScaledVariant;
        always = true;
    } else if ((state.flags & OdGiTextRenderState::kPenUpBox) && !extentsPass) {
        // Slots 1 and 3 are therefore filled by extents passes alone, measureCharacter included.
        always = true;
    }
    // A valid shared record is never written again, so callers read it after the lock is
    // released. Every other run goes into a record of the call's own (the handle's, or the
    // caller's), and only a run that came out valid is copied into the shared one.
    if (!always && shared.valid)
        return &shared;
    // The next run through the same handle overwrites this record, so a caller must finish with it
    // first.
    ShapeGlyph* pRecord = pHandle ? &pHandle->glyph : &own;
    // it->first is "?" after the fallback, so that program is run and cached under its own entry.
    const OdInt32 result = interpret(it->first, *pRecord, variant, state, scaleX, scaleY);
    if (pResult)
        *pResult = result;
    if (!always && pRecord->valid)
        shared = *pRecord;
    // Also returned after a failed run, with whatever was drawn before the program stopped.
    return pRecord;
}

OdInt32 ShapeFont::interpret(OdUInt16 code, ShapeGlyph& record, int variant, const OdGiTextRenderState& state,
                             double& scaleX, double& scaleY)
{
    // Done before the run, because a program may throw midway and a handle's record still holds
    // the previous character.
    record.valid = false;
    record.clearOutline();
    const bool penUpBox = (state.flags & OdGiTextRenderState::kPenUpBox) != 0;
    ShapeInterpreter interpreter(*this, scaleX, scaleY, state, record, !penUpBox, penUpBox);
    const OdInt32 result = interpreter.run(code);
    if (result == kShapeOk) {
        if (!interpreter.drewSomething()) {
            record.boxMin = OdGePoint2d(0.0, 0.0);
            // A space that only moves the pen 6 to the right gets the box (0, 0) to (6, 0) with
            // the flag, and an empty one without it.
            record.boxMax = penUpBox ? interpreter.position() : OdGePoint2d(0.0, 0.0);
        } else {
            record.boxMin = interpreter.boxMin();
            record.boxMax = interpreter.boxMax();
        }
        record.advance = interpreter.position();
        // Reusing a record skips the run, and with it any scale change meant for the next
        // character, so such a program must be run each time.
        record.valid = variant != kScaledVariant && isUnitScale(interpreter.scaleX(), interpreter.scaleY());
    }
    // A program that ends with a changed scale passes it on to the next character.
    scaleX = interpreter.scaleX();
    scaleY = interpreter.scaleY();
    return result;
}

void ShapeFont::measureCharacter(OdUInt16 code, OdGePoint2d& boxMin, OdGePoint2d& boxMax,
                                 const OdGiTextRenderState& state)
{
    ShapeGlyph own;
    // Passing true for the extents pass lets a pen-up-box result be cached.
    const ShapeGlyph* pGlyph = glyph(code, state, true, nullptr, own);
    boxMin = pGlyph ? pGlyph->boxMin : OdGePoint2d(0.0, 0.0);
    boxMax = pGlyph ? pGlyph->boxMax : OdGePoint2d(0.0, 0.0);
}

OdInt32 ShapeFont::drawGlyph(OdUInt16 code, OdGeVector2d& advance, OdGiWorldDraw& draw,
                             const OdGiTextRenderState& state, SequenceHandle* pHandle)
{
    const bool extentsPass = draw.regenerationKind() == kExtentsRegeneration;
    ShapeGlyph own;
    const ShapeGlyph* pGlyph = glyph(code, state, extentsPass, pHandle, own);
    // Code 0 arrives here too: it resets the scale pair and returns kGlyphMissing.
    if (!pGlyph) {
        advance = OdGeVector2d(0.0, 0.0);
        return kGlyphMissing;
    }
    advance = OdGeVector2d(pGlyph->advance.x, pGlyph->advance.y);
    OdGiWorldGeometry& geometry = draw.geometry();
    const OdGeVector3d normal(0.0, 0.0, 1.0);
    if (!extentsPass) {
        const ShapePointArray& points = pGlyph->strokes.points();
        // The points of all polylines lie end to end: counts of 3 and 2 start at points 0 and 3.
        OdUInt32 first = 0;
        for (OdInt32 count : pGlyph->strokes.counts()) {
            geometry.polyline(count, points.getPtr() + first, &normal, -1);
            first += OdUInt32(count);
        }
        for (const ShapeArc& arc : pGlyph->arcs)
            geometry.circularArc(point3d(arc.start), point3d(arc.middle), point3d(arc.end), 0);
        for (const ShapeCircle& circle : pGlyph->circles)
            geometry.circle(point3d(circle.center), circle.radius, normal);
    } else if (!pGlyph->boxMax.isEqualTo(OdGePoint2d(0.0, 0.0), OdGeTol(0.0))) {
        // Two opposite corners are enough to grow the extents by the whole box.
        const OdGePoint3d diagonal[2] = {point3d(pGlyph->boxMin), point3d(pGlyph->boxMax)};
        geometry.polyline(2, diagonal, &normal, -1);
    }
    drawShapeDecorations(state, m_decorationHeight, advance.x,
                         [&](const OdGePoint3d* points) { geometry.polyline(2, points, &normal, -1); });
    // Applied after the decoration lines, which are measured with the untracked advance; y is left
    // alone.
    advance.x *= state.tracking;
    return kShapeOk;
}

OdInt32 ShapeFont::drawGlyph(OdUInt16 code, OdGeVector2d& advance, OdGiConveyorGeometry& geometry,
                             const OdGiTextRenderState& state, SequenceHandle* pHandle)
{
    ShapeGlyph own;
    // A conveyor has no extents pass here, so pen-up-box characters are interpreted on every call.
    const ShapeGlyph* pGlyph = glyph(code, state, false, pHandle, own);
    if (!pGlyph) {
        advance = OdGeVector2d(0.0, 0.0);
        return kGlyphMissing;
    }
    advance = OdGeVector2d(pGlyph->advance.x, pGlyph->advance.y);
    const OdGeVector3d normal(0.0, 0.0, 1.0);
    const ShapePointArray& points = pGlyph->strokes.points();
    OdUInt32 first = 0;
    for (OdInt32 count : pGlyph->strokes.counts()) {
        geometry.polylineProc(count, points.getPtr() + first, &normal, nullptr, -1);
        first += OdUInt32(count);
    }
    for (const ShapeArc& arc : pGlyph->arcs)
        geometry.circularArcProc(point3d(arc.start), point3d(arc.middle), point3d(arc.end), 0, nullptr);
    for (const ShapeCircle& circle : pGlyph->circles)
        geometry.circleProc(point3d(circle.center), circle.radius, normal, nullptr);
    drawShapeDecorations(state, m_decorationHeight, advance.x, [&](const OdGePoint3d* points) {
        geometry.polylineProc(2, points, &normal, nullptr, -1);
    });
    advance.x *= state.tracking;
    return kShapeOk;
}
