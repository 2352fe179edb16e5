/*
 * Stores polylines and trait changes as a byte stream and plays them back into a conveyor
 * geometry. Each record starts with a 32-bit op code and carries no length, so a reader must take
 * exactly the fields the writer put, in the same order and widths. The writers also collect in
 * changedTraits which kinds of trait the stream touches. A replay uses that set to save the
 * context's traits first and put them back at the end, so that the symbol's colours and weights do
 * not leak into what is drawn next.
 */
#include "gi/linetype/OdGiDgSymContainer.h"

#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/linetype/OdGiDgPlineProc.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>

static_assert(sizeof(OdGeMatrix3d) == 128, "a matrix is written as its 16 doubles");

namespace {

// Copies the value's bytes as they lie in memory, so the argument's type sets the size of the
// field. That is why callers cast constants to a fixed width first.
template <class T>
void symPut(OdBlob& blob, const T& value)
{
    blob.putBytes(&value, sizeof(T));
}

// T must be the type the field was written with; another size would shift every later read.
template <class T>
T symGet(OdBlob& blob)
{
    T value;
    blob.getBytes(&value, sizeof(T));
    return value;
}

// A point-like segment stores its vertex as both start and end, and a line keeps a bulge of 0. Any
// other type keeps zero points, but its widths are still stored, so every segment fills one record
// of the same size.
DgPlineSegment symSegment(const OdGiPolyline& polyline, OdUInt32 i)
{
    DgPlineSegment s;
    s.type = polyline.segmentType(i);
    if (s.type == OdGiPolyline::kCoincident || s.type == OdGiPolyline::kPoint) {
        OdGePoint2d p;
        polyline.vertex2d(i, p);
        s.startX = s.endX = p.x;
        s.startY = s.endY = p.y;
    }
    else if (s.type == OdGiPolyline::kLine || s.type == OdGiPolyline::kArc) {
        OdGeLineSeg2d line;
        polyline.lineSegment2d(i, line);
        s.startX = line.startPoint().x;
        s.startY = line.startPoint().y;
        s.endX = line.endPoint().x;
        s.endY = line.endPoint().y;
        if (s.type == OdGiPolyline::kArc)
            s.bulge = polyline.segmentBulge(i);
    }
    polyline.segmentWidths(i, s.startWidth, s.endWidth);
    return s;
}

// The traits a replay changes, saved before it and put back on every exit.
class SymTraitsSaver {
public:
    // The values are read up front whatever the kinds are; the kinds only decide what the
    // destructor writes back.
    SymTraitsSaver(OdGiConveyorContext* pContext, OdUInt32 kinds) : m_pContext(pContext), m_kinds(kinds)
    {
        if (!m_pContext)
            return;
        OdGiSubEntityTraits& traits = m_pContext->subEntityTraits();
        m_color = traits.trueColor();
        m_fillType = traits.fillType();
        m_lineWeight = traits.lineWeight();
        m_drawFlags = traits.drawFlags();
        m_secondary = traits.secondaryTrueColor();
    }
    // Runs also when a broken stream makes the replay throw, so the context gets its traits back
    // either way. With no kinds to restore, the context is not notified.
    ~SymTraitsSaver()
    {
        if (!m_pContext || !m_kinds)
            return;
        OdGiSubEntityTraits& traits = m_pContext->subEntityTraits();
        if (m_kinds & OdGiDgSymContainer::kTraitColor)
            traits.setTrueColor(m_color);
        if (m_kinds & OdGiDgSymContainer::kTraitFillType)
            traits.setFillType(m_fillType);
        if (m_kinds & OdGiDgSymContainer::kTraitLineWeight)
            traits.setLineWeight(m_lineWeight);
        if (m_kinds & OdGiDgSymContainer::kTraitDrawFlags)
            traits.setDrawFlags(m_drawFlags);
        if (m_kinds & OdGiDgSymContainer::kTraitSecondaryColor)
            traits.setSecondaryTrueColor(m_secondary);
        // Notified once, after all the traits are back, so that the context sees the restored set
        // and not a mix.
        m_pContext->onTraitsModified();
    }
    SymTraitsSaver(const SymTraitsSaver&) = delete;
    SymTraitsSaver& operator=(const SymTraitsSaver&) = delete;

private:
    OdGiConveyorContext* m_pContext;
    OdUInt32 m_kinds;
    OdCmEntityColor m_color;
    OdInt32 m_fillType = 0;
    OdInt32 m_lineWeight = 0;
    OdUInt32 m_drawFlags = 0;
    OdCmEntityColor m_secondary;
};

// Reads one trait record (its op code read already) and applies what the
// switches allow.
void symApplyTrait(OdBlob& source, OdGiConveyorContext* pContext, bool applyColours, bool applyLineWeight)
{
    // The fields are read even when there is no context or a switch is off, because the next
    // record can only be found by reading past this one.
    const OdUInt32 kind = symGet<OdUInt32>(source);
    OdGiSubEntityTraits* pTraits = pContext ? &pContext->subEntityTraits() : nullptr;
    const auto told = [&] {
        if (pContext)
            pContext->onTraitsModified();
    };
    switch (kind) {
    case OdGiDgSymContainer::kTraitColor: {
        // The form decides how much follows: 2 bytes for an index, 4 for a true colour. An unknown
        // form leaves that size open, so it ends the replay with an error.
        const OdUInt16 form = symGet<OdUInt16>(source);
        if (form == OdGiDgSymContainer::kColorIndex) {
            const OdUInt16 index = symGet<OdUInt16>(source);
            if (applyColours && pTraits) {
                pTraits->setColor(index);
                told();
            }
        }
        else if (form == OdGiDgSymContainer::kColorTrue) {
            const OdUInt32 raw = symGet<OdUInt32>(source);
            if (applyColours && pTraits) {
                OdCmEntityColor color;
                color.setColor(raw);
                pTraits->setTrueColor(color);
                told();
            }
        }
        else {
            throw OdError(eInvalidInput);
        }
        return;
    }
    case OdGiDgSymContainer::kTraitFillType: {
        const OdUInt32 value = symGet<OdUInt32>(source);
        if (pTraits)
            pTraits->setFillType(OdInt32(value));
        told();
        return;
    }
    case OdGiDgSymContainer::kTraitLineWeight: {
        const OdUInt32 value = symGet<OdUInt32>(source);
        if (applyLineWeight && pTraits) {
            pTraits->setLineWeight(OdInt32(value));
            told();
        }
        return;
    }
    case OdGiDgSymContainer::kTraitDrawFlags: {
        OdUInt32 value = symGet<OdUInt32>(source);
        // With colours off, the bit 0x8000 is dropped and the other flags still apply: 0x8005 is
        // set as 0x0005.
        if (!applyColours)
            value &= ~OdUInt32(0x8000);
        if (pTraits)
            pTraits->setDrawFlags(value);
        told();
        return;
    }
    case OdGiDgSymContainer::kTraitSecondaryColor: {
        const OdUInt32 raw = symGet<OdUInt32>(source);
        if (applyColours && pTraits) {
            OdCmEntityColor color;
            color.setColor(raw);
            pTraits->setSecondaryTrueColor(color);
        }
        told();
        return;
    }
    default:
        // Its size is unknown: the stream cannot go on.
        throw OdError(eInvalidInput);
    }
}

}  // namespace

void OdGiDgSymContainer::writeColorIndex(OdUInt16 colorIndex)
{
    symPut(*this, OdInt32(kOpTraits));
    symPut(*this, OdUInt32(kTraitColor));
    symPut(*this, OdUInt16(kColorIndex));
    symPut(*this, colorIndex);
    // Kinds are only ever added here. One missing from the set would be changed by a replay and
    // not put back.
    changedTraits |= kTraitColor;
}

void OdGiDgSymContainer::writeTrueColor(OdUInt32 rawColor)
{
    symPut(*this, OdInt32(kOpTraits));
    symPut(*this, OdUInt32(kTraitColor));
    symPut(*this, OdUInt16(kColorTrue));
    symPut(*this, rawColor);
    changedTraits |= kTraitColor;
}

// Suits the kinds whose payload is a single 32-bit value. A colour record has a 16-bit form ahead
// of its value and must go through the two methods above, or the reader would take part of the
// value for the form.
void OdGiDgSymContainer::writeTrait(OdUInt32 kind, OdUInt32 value)
{
    symPut(*this, OdInt32(kOpTraits));
    symPut(*this, kind);
    symPut(*this, value);
    changedTraits |= kind;
}

// The polyline is flattened into records, so nothing of the source object is needed at replay.
// Exactly n segment records follow the count n, which is what the reader relies on.
void OdGiDgSymContainer::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                                   OdUInt32 numSegs)
{
    const OdUInt32 n = polyline.vertexCount();
    const bool closed = polyline.closed();
    symPut(*this, OdInt32(kOpPline));
    symPut(*this, OdUInt8(closed ? 1 : 0));
    symPut(*this, polyline.planeNormal());
    symPut(*this, polyline.thickness());
    symPut(*this, polyline.constantWidth());
    symPut(*this, OdUInt8(polyline.continuousPattern() ? 1 : 0));
    symPut(*this, polyline.elevation());
    symPut(*this, n);
    // An open polyline of no vertex has no closing record either.
    const OdUInt32 last = closed ? n : (n > 0 ? n - 1 : 0);
    for (OdUInt32 i = 0; i < last; ++i)
        symPut(*this, symSegment(polyline, i));
    // An open polyline has one segment fewer than vertices, and this extra record makes up the
    // count. With 4 vertices, 3 segments are written and then one from the last vertex back to the
    // first, left at type 0 with no bulge or widths.
    if (!closed && n > 0) {
        DgPlineSegment closing;
        OdGePoint2d p;
        polyline.vertex2d(n - 1, p);
        closing.startX = p.x;
        closing.startY = p.y;
        polyline.vertex2d(0, p);
        closing.endX = p.x;
        closing.endY = p.y;
        symPut(*this, closing);
    }
    // The matrix takes its 128 bytes only when this flag is 1.
    symPut(*this, OdUInt8(pXfm ? 1 : 0));
    if (pXfm)
        symPut(*this, *pXfm);
    symPut(*this, fromIndex);
    symPut(*this, numSegs);
}

// Reads the fields in the order plineProc wrote them; the op code has been read by the caller.
void OdGiDgSymContainer::playPline(OdBlob& source, OdGiConveyorGeometry& destination)
{
    OdStaticRxObject<OdGiDgPlineProc> polyline;
    polyline.isClosed = symGet<OdUInt8>(source) != 0;
    polyline.normal = symGet<OdGeVector3d>(source);
    polyline.thicknessValue = symGet<double>(source);
    polyline.constantWidthValue = symGet<double>(source);
    polyline.continuousPatternValue = symGet<OdUInt8>(source) != 0;
    polyline.elevationValue = symGet<double>(source);
    const OdUInt32 count = symGet<OdUInt32>(source);
    // The min keeps the difference from wrapping round when the position lies past the end;
    // nothing is left then.
    const OdUInt64 left = source.length() - std::min(source.tell(), source.length());
    // Checked before the resize, so that a damaged count cannot ask for a huge array. The product
    // is taken in 64 bits: 0x4000000 records of 64 bytes are 4294967296, which would wrap to 0 in
    // 32 bits. The upper cap is there because getBytes is given a 32-bit size.
    if (OdUInt64(count) * sizeof(DgPlineSegment) > std::min<OdUInt64>(left, 0xFFFFFFFFu))
        throw OdError(eEndOfFile);
    if (count) {
        polyline.segments.resize(count);
        source.getBytes(polyline.segments.asArrayPtr(), OdUInt32(count * sizeof(DgPlineSegment)));
    }
    OdGeMatrix3d matrix;
    const bool hasMatrix = symGet<OdUInt8>(source) != 0;
    if (hasMatrix)
        matrix = symGet<OdGeMatrix3d>(source);
    const OdUInt32 first = symGet<OdUInt32>(source);
    const OdUInt32 segments = symGet<OdUInt32>(source);
    // The polyline and the matrix are locals, so the destination may use them only during this
    // call.
    destination.plineProc(polyline, hasMatrix ? &matrix : nullptr, first, segments);
}

// Starts from the beginning each time, so one stream can be replayed repeatedly with different
// switches.
void OdGiDgSymContainer::replay(OdGiConveyorGeometry& destination, OdGiConveyorContext* pContext,
                                bool applyColours, bool applyLineWeight)
{
    // Fill type and draw flags have no switch and are applied whenever the stream holds them, so
    // they are saved whenever it does. Colours and line weight are saved only if this replay may
    // change them.
    OdUInt32 saved = changedTraits & (kTraitFillType | kTraitDrawFlags);
    if (applyColours)
        saved |= changedTraits & (kTraitColor | kTraitSecondaryColor);
    if (applyLineWeight)
        saved |= changedTraits & kTraitLineWeight;
    // Has to stand before the loop: it must read the traits before the first record changes them.
    const SymTraitsSaver restore(pContext, saved);
    rewind();
    while (tell() < length()) {
        const OdUInt64 start = tell();
        const OdInt32 op = symGet<OdInt32>(*this);
        if (op == kOpPline) {
            playPline(*this, destination);
        }
        else if (op == kOpTraits) {
            symApplyTrait(*this, pContext, applyColours, applyLineWeight);
        }
        else {
            // The op code was only looked at, so the position goes back to the start of the record
            // before playUntil takes it, with a limit just past that start. The loop relies on
            // playUntil moving on; otherwise it would meet the same op code again.
            seek(OdInt64(start), OdDb::kSeekFromStart);
            playUntil(*this, destination, OdUInt32(start + 1));
        }
    }
}
