/*
 * Keeps a polyline as a list of 2D points with side lists of bulges, identifiers and widths, and
 * reads and writes it through DWG filers. A side list may be shorter than the points; vertices
 * past its end take a default, which the getters supply and addVertexAt relies on. Reading and
 * writing share one flag word that tells which optional parts are present, and both must handle
 * the parts in the same order. Reading fills a separate record and copies it into the polyline
 * only after all of it has been accepted.
 */
#include "db/objects/OdDbPolyline.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/filers/OdDwgByteFiler.h"
#include "db/filers/OdDwgStream.h"
#include "db/objects/OdGiPolylineImplForDbPolyline.h"
#include "ge/OdGeTol.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiGeometry.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

OD_RX_DEFINE_CLASS(OdDbPolyline, OdDbEntity)

namespace {

// On reading, a bulge of this magnitude or more becomes 0, a straight segment. addVertexAt does
// not apply the limit.
constexpr double kBulgeLimit = 1e16;

// The bits are written to the filer as they stand, so changing a value changes the stored form.
enum Flags : OdUInt16 {
    kHasNormal = 0x01, kHasThickness = 0x02, kHasConstantWidth = 0x04, kHasElevation = 0x08,
    kHasBulges = 0x10, kHasWidths = 0x20, kPlinegen = 0x100, kClosed = 0x200, kHasIdentifiers = 0x400
};

// Bits (or bytes x 8) left to read, and the least each element takes, for the
// filers that know their end; other filers hold data this process wrote.
struct ReadBudget {
    // While this is negative, check() refuses only negative counts.
    OdInt64 bitsLeft = -1;  // -1: unknown
    bool bitForms = false;

    // The space left is measured once, here. Each later check compares one count by itself with
    // this figure.
    explicit ReadBudget(OdDbDwgFiler* pFiler)
    {
        if (auto* pStream = dynamic_cast<OdDwgStream*>(pFiler)) {
            bitsLeft = pStream->bitLength() - OdInt64(pStream->tell());
            bitForms = true;
        } else if (auto* pBytes = dynamic_cast<OdDwgByteFiler*>(pFiler)) {
            bitsLeft = 8 * pBytes->bytesLeft();
        }
    }
    // A count the data left cannot hold at minBits (bit forms) or minBytes (whole
    // bytes) each is bad data.
    void check(OdInt32 count, int minBits, int minBytes) const
    {
        if (count < 0)
            throw OdError_DwgObjectImproperlyRead();
        // The product is taken in 64 bits so that a huge count cannot wrap. With 100 bits left, 25
        // vertices of 4 bits pass and 26 need 104 and fail. With 100 whole bytes left, which is
        // 800 bits, 6 vertices of 16 bytes pass and 7 need 896 and fail.
        if (bitsLeft >= 0 && OdInt64(count) * (bitForms ? minBits : 8 * minBytes) > bitsLeft)
            throw OdError_DwgObjectImproperlyRead();
    }
};

}  // namespace

OdDbPolyline::OdDbPolyline() : OdDbEntity(new OdDbPolylineImpl) {}

OdSmartPtr<OdDbPolyline> OdDbPolyline::createObject()
{
    return odDbCreateObject<OdDbPolyline>();
}

OdUInt32 OdDbPolyline::numVerts() const
{
    assertReadEnabled();
    return plineImpl()->m_points.size();
}

void OdDbPolyline::addVertexAt(OdUInt32 index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth, OdInt32 vertexIdentifier)
{
    // An index equal to the number of points is allowed and appends. A bad index throws before the
    // write guard is reached.
    if (index > plineImpl()->m_points.size())
        throw OdError_InvalidIndex();
    assertWriteEnabled();
    OdDbPolylineImpl* pImpl = plineImpl();
    pImpl->m_points.insertAt(index, point);

    // A list that already reaches this index must take an entry, even a zero one, or the later
    // bulges would slide onto the wrong vertices. A shorter list is extended only for a bulge that
    // matters. With no bulges yet, 0.5 inserted at index 2 pads to {0, 0} and gives {0, 0, 0.5}.
    if (pImpl->m_bulges.size() >= index + 1 || std::fabs(bulge) > kOdGeDefaultTol) {
        if (pImpl->m_bulges.size() < index)
            pImpl->m_bulges.resize(index, 0.0);
        pImpl->m_bulges.insertAt(index, bulge);
    }
    // The same rule as for bulges, with 0 as the default identifier.
    if (pImpl->m_identifiers.size() >= index + 1 || vertexIdentifier != 0) {
        if (pImpl->m_identifiers.size() < index)
            pImpl->m_identifiers.resize(index, 0);
        pImpl->m_identifiers.insertAt(index, vertexIdentifier);
    }
    // The same rule again, but the padding is the constant width, so earlier vertices keep the
    // width they had. When the list does not reach the index and neither width is positive,
    // nothing is stored and the vertex takes the constant width. Negative widths are stored as 0.
    if (pImpl->m_widths.size() >= index + 1 || startWidth > 0.0 || endWidth > 0.0) {
        if (pImpl->m_widths.size() < index)
            pImpl->m_widths.resize(index, OdGePoint2d(pImpl->m_dConstantWidth, pImpl->m_dConstantWidth));
        pImpl->m_widths.insertAt(index, OdGePoint2d(std::max(startWidth, 0.0), std::max(endWidth, 0.0)));
    }
}

bool OdDbPolyline::hasVertexWidths() const
{
    assertReadEnabled();
    return !plineImpl()->m_widths.isEmpty();
}

bool OdDbPolyline::isPlinegen() const
{
    assertReadEnabled();
    return plineImpl()->m_bPlinegen != 0;
}

void OdDbPolyline::worldDraw(OdGiWorldDraw* pWorldDraw) const
{
    assertReadEnabled();
    if (!pWorldDraw || numVerts() == 0)
        return;
    // The view lives on the stack and refers to this polyline, so it is valid only during the
    // pline() call.
    OdStaticRxObject<OdGiPolylineImplForDbPolyline> view(*this);
    pWorldDraw->geometry().pline(view);
}

OdGePoint2d OdDbPolyline::getPointAt(OdUInt32 index) const
{
    assertReadEnabled();
    if (index >= plineImpl()->m_points.size())
        throw OdError_InvalidIndex();
    return plineImpl()->m_points[index];
}

double OdDbPolyline::getBulgeAt(OdUInt32 index) const
{
    assertReadEnabled();
    const OdDbPolylineImpl* pImpl = plineImpl();
    // The index is checked against the points, not the bulges, because the bulge list may be
    // shorter and its missing tail means 0.
    if (index >= pImpl->m_points.size())
        throw OdError_InvalidIndex();
    return index < pImpl->m_bulges.size() ? pImpl->m_bulges[index] : 0.0;
}

void OdDbPolyline::getWidthsAt(OdUInt32 index, double& startWidth, double& endWidth) const
{
    assertReadEnabled();
    const OdDbPolylineImpl* pImpl = plineImpl();
    if (index >= pImpl->m_points.size())
        throw OdError_InvalidIndex();
    // A vertex's own entry wins over the constant width, which is why setConstantWidth() empties
    // the list.
    if (index < pImpl->m_widths.size()) {
        startWidth = pImpl->m_widths[index].x;
        endWidth = pImpl->m_widths[index].y;
    } else {
        startWidth = endWidth = pImpl->m_dConstantWidth;
    }
}

bool OdDbPolyline::isClosed() const
{
    assertReadEnabled();
    return plineImpl()->m_bClosed != 0;
}

void OdDbPolyline::setClosed(bool closed)
{
    assertWriteEnabled();
    plineImpl()->m_bClosed = closed ? 1 : 0;
}

double OdDbPolyline::getConstantWidth() const
{
    assertReadEnabled();
    return plineImpl()->m_dConstantWidth;
}

void OdDbPolyline::setConstantWidth(double width)
{
    // Written as a negated comparison so that NaN is refused too. Infinity passes the first test
    // and is caught by the second.
    if (!(width >= 0.0) || !std::isfinite(width))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    plineImpl()->m_dConstantWidth = width;
    // Entries left here would hide the new constant width from getWidthsAt().
    plineImpl()->m_widths.clear();
}

double OdDbPolyline::elevation() const
{
    assertReadEnabled();
    return plineImpl()->m_dElevation;
}

double OdDbPolyline::thickness() const
{
    assertReadEnabled();
    return plineImpl()->m_dThickness;
}

void OdDbPolyline::setThickness(double thickness)
{
    assertWriteEnabled();
    plineImpl()->m_dThickness = thickness;
}

OdGeVector3d OdDbPolyline::normal() const
{
    assertReadEnabled();
    return plineImpl()->m_normal;
}

OdResult OdDbPolyline::dwgInFields(OdDbDwgFiler* pFiler)
{
    // Everything is read into a record of its own first, so that bad data leaves
    // the polyline as it was.
    OdDbPolylineImpl read;
    const OdUInt16 flags = OdUInt16(pFiler->readInt16());
    read.m_bClosed = (flags & kClosed) ? 1 : 0;
    read.m_bPlinegen = (flags & kPlinegen) ? 1 : 0;
    // A value whose bit is clear is not in the data, and the record keeps its default. The
    // defaults therefore have to match what dwgOutFields leaves out: zero for these three and (0,
    // 0, 1) for the normal.
    if (flags & kHasConstantWidth)
        read.m_dConstantWidth = pFiler->readDouble();
    if (flags & kHasElevation)
        read.m_dElevation = pFiler->readDouble();
    if (flags & kHasThickness)
        read.m_dThickness = pFiler->readDouble();
    if (flags & kHasNormal) {
        OdGeVector3d normal;
        readNormalVector(pFiler, normal);
        read.m_normal = OdDbDatabase::normalizedExtrusion(normal, pFiler->database(), nullptr,
                                                          impl()->m_id);
    }

    const int version = pFiler->dwgVersion();
    // Built after the optional values are read, so that the space they took is no longer counted.
    const ReadBudget budget(pFiler);
    const OdInt32 nVerts = pFiler->readInt32();
    // A vertex takes at least two bit-double codes (4 bits) or two raw doubles.
    budget.check(nVerts, 4, 16);
    // The counts stand together ahead of all the lists, so they can be checked before any memory
    // is sized from them.
    const OdInt32 nBulges = (flags & kHasBulges) ? pFiler->readInt32() : 0;
    // Up to version 27 the identifier bit is ignored and no count is read, matching the writer.
    const OdInt32 nIdentifiers = (version > 27 && (flags & kHasIdentifiers)) ? pFiler->readInt32() : 0;
    const OdInt32 nWidths = (flags & kHasWidths) ? pFiler->readInt32() : 0;
    for (OdInt32 count : {nBulges, nIdentifiers, nWidths}) {
        // A side list may be shorter than the points but not longer, since each entry belongs to a
        // vertex.
        if (count < 0 || count > nVerts)
            throw OdError_DwgObjectImproperlyRead();
    }
    budget.check(nBulges, 2, 8);
    budget.check(nIdentifiers, 2, 4);
    budget.check(nWidths, 4, 16);

    read.m_points.resize(OdUInt32(nVerts));
    auto* pStream = dynamic_cast<OdDwgStream*>(pFiler);
    // In this form the first point is raw and each later coordinate is read against the same
    // coordinate of the point before. For (10, 0) then (10, 5), x has 10 as its default and y has
    // 0. The first point is read without a loop, hence the test for at least one vertex.
    if (version >= 22 && pStream && nVerts > 0) {
        OdGePoint2d previous;
        previous.x = pStream->readRawDouble();
        previous.y = pStream->readRawDouble();
        read.m_points[0] = previous;
        for (OdInt32 i = 1; i < nVerts; ++i) {
            previous.x = pStream->readBitDoubleWithDefault(previous.x);
            previous.y = pStream->readBitDoubleWithDefault(previous.y);
            read.m_points[OdUInt32(i)] = previous;
        }
    } else {
        for (OdInt32 i = 0; i < nVerts; ++i)
            read.m_points[OdUInt32(i)] = pFiler->readPoint2d();
    }
    read.m_bulges.resize(OdUInt32(nBulges));
    for (OdInt32 i = 0; i < nBulges; ++i) {
        const double bulge = pFiler->readDouble();
        read.m_bulges[OdUInt32(i)] = std::fabs(bulge) >= kBulgeLimit ? 0.0 : bulge;
    }
    read.m_identifiers.resize(OdUInt32(nIdentifiers));
    for (OdInt32 i = 0; i < nIdentifiers; ++i)
        read.m_identifiers[OdUInt32(i)] = pFiler->readInt32();
    read.m_widths.resize(OdUInt32(nWidths));
    for (OdInt32 i = 0; i < nWidths; ++i) {
        // Read in a statement of its own because C++ does not fix the order in which arguments are
        // evaluated; two reads in one call could swap start and end.
        const double start = pFiler->readDouble();
        read.m_widths[OdUInt32(i)] = OdGePoint2d(start, pFiler->readDouble());
    }
    // A file's polyline always has two vertices at least.
    if (pFiler->filerType() == OdDb::kFileFiler && read.m_points.size() < 2) {
        if (read.m_points.isEmpty())
            read.m_points.append(OdGePoint2d());
        read.m_points.insertAt(1, read.m_points[0]);
    }

    // This is the first change to the polyline itself. If the guard throws, nothing has been
    // stored yet.
    setThickness(read.m_dThickness);  // the write guard
    OdDbPolylineImpl* pImpl = plineImpl();
    pImpl->m_normal = read.m_normal;
    pImpl->m_points = read.m_points;
    pImpl->m_bulges = read.m_bulges;
    pImpl->m_identifiers = read.m_identifiers;
    pImpl->m_widths = read.m_widths;
    pImpl->m_dElevation = read.m_dElevation;
    pImpl->m_dConstantWidth = read.m_dConstantWidth;
    pImpl->m_bClosed = read.m_bClosed;
    pImpl->m_bPlinegen = read.m_bPlinegen;
    return eOk;
}

void OdDbPolyline::dwgOutFields(OdDbDwgFiler* pFiler) const
{
    assertReadEnabled();
    const OdDbPolylineImpl* pImpl = plineImpl();
    const int version = pFiler->dwgVersion();
    // Identifiers are left out for versions up to 27. Their flag, count and list all depend on
    // this one value, so they are written together or not at all.
    const bool withIdentifiers = version > 27 && !pImpl->m_identifiers.isEmpty();
    // The flags must agree with what is written below, as the reader has nothing else to go by. A
    // closed polyline with bulges and no other option gives 0x200 | 0x10 = 0x210.
    OdUInt16 flags = 0;
    if (pImpl->m_bClosed)
        flags |= kClosed;
    if (pImpl->m_bPlinegen)
        flags |= kPlinegen;
    if (pImpl->m_dConstantWidth != 0.0)
        flags |= kHasConstantWidth;
    if (pImpl->m_dElevation != 0.0)
        flags |= kHasElevation;
    if (pImpl->m_dThickness != 0.0)
        flags |= kHasThickness;
    // An exact comparison: a normal that differs at all from (0, 0, 1) is written in full.
    if (pImpl->m_normal.x != 0.0 || pImpl->m_normal.y != 0.0 || pImpl->m_normal.z != 1.0)
        flags |= kHasNormal;
    if (!pImpl->m_bulges.isEmpty())
        flags |= kHasBulges;
    if (withIdentifiers)
        flags |= kHasIdentifiers;
    if (!pImpl->m_widths.isEmpty())
        flags |= kHasWidths;

    pFiler->writeInt16(OdInt16(flags));
    // The order here is constant width, elevation, thickness, normal, which is not the order of
    // the bits; dwgInFields reads in the same order.
    if (flags & kHasConstantWidth)
        pFiler->writeDouble(pImpl->m_dConstantWidth);
    if (flags & kHasElevation)
        pFiler->writeDouble(pImpl->m_dElevation);
    if (flags & kHasThickness)
        pFiler->writeDouble(pImpl->m_dThickness);
    if (flags & kHasNormal)
        pFiler->writeVector3d(pImpl->m_normal);
    // The vertex count is written even when it is 0, while the other counts appear only with their
    // flags.
    pFiler->writeInt32(OdInt32(pImpl->m_points.size()));
    if (flags & kHasBulges)
        pFiler->writeInt32(OdInt32(pImpl->m_bulges.size()));
    if (withIdentifiers)
        pFiler->writeInt32(OdInt32(pImpl->m_identifiers.size()));
    if (flags & kHasWidths)
        pFiler->writeInt32(OdInt32(pImpl->m_widths.size()));

    auto* pStream = dynamic_cast<OdDwgStream*>(pFiler);
    // The reader makes the same choice from the version, the filer's type and the vertex count, so
    // the two conditions must change together.
    if (version >= 22 && pStream && !pImpl->m_points.isEmpty()) {
        OdGePoint2d previous = pImpl->m_points[0];
        pStream->writeRawDouble(previous.x);
        pStream->writeRawDouble(previous.y);
        for (OdUInt32 i = 1; i < pImpl->m_points.size(); ++i) {
            const OdGePoint2d& point = pImpl->m_points[i];
            pStream->writeBitDoubleWithDefault(point.x, previous.x);
            pStream->writeBitDoubleWithDefault(point.y, previous.y);
            // Moves on only after both coordinates are written, so x and y are each compared with
            // the point before.
            previous = point;
        }
    } else {
        for (const OdGePoint2d& point : pImpl->m_points)
            pFiler->writePoint2d(point);
    }
    // An empty bulge or width list writes nothing, which agrees with its clear flag. Only the
    // identifiers need a test, since they may be present but unwanted by the version.
    for (double bulge : pImpl->m_bulges)
        pFiler->writeDouble(bulge);
    if (withIdentifiers) {
        for (OdInt32 identifier : pImpl->m_identifiers)
            pFiler->writeInt32(identifier);
    }
    for (const OdGePoint2d& widths : pImpl->m_widths) {
        pFiler->writeDouble(widths.x);
        pFiler->writeDouble(widths.y);
    }
}

void OdDbPolyline::rxInit()
{
    // This must run before createObject(), which relies on the class being registered.
    odDbRegisterClass(g_pDesc, u"OdDbPolyline", OdDbEntity::desc(), &odDbNewInstance<OdDbPolyline>);
}

void OdDbPolyline::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
