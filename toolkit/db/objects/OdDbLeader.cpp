/*
 * Moves the end of a leader to fit the annotation it belongs to, and reads the leader's dimension
 * variables. reattachToAnnotation picks a routine by annotation kind; the routine computes a new
 * last vertex, for text and tolerance frames from the side on which the leader arrives, and passes
 * it to moveLastVertex, which also renews the last-segment flag. The routines write to the record
 * they are given, which currentDataRecord can choose, while the annotation sizes and the flag are
 * kept once in the implementation object. Registration and creation of the leader and its context
 * data complete the code.
 */
#include "db/objects/OdDbLeader.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbContextDataExt.h"
#include "db/objects/OdDbDimension.h"
#include "db/objects/OdDbFcf.h"
#include "db/objects/OdDbMText.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

OD_RX_DEFINE_CLASS(OdDbLeader, OdDbEntity)
OD_RX_DEFINE_CLASS(OdDbLeaderObjectContextData, OdDbObjectContextData)

namespace {

// Returned for fewer than two vertices, since the side of arrival is measured from the vertex
// before the last.
constexpr OdResult kLeaderTooShort = OdResult(147);
constexpr double kLeaderPi = 3.14159265358979323846;

// False for NaN as well as for infinities.
bool leaderFinite(const OdGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The variable of the code as the leader sees it, or the fallback.
template <class T>
T leaderVariable(const OdDbLeader* pLeader, int code, T fallback)
{
    const OdResBufPtr pRb = OdDbDimension::dimensionVariable(pLeader->dimensionStyle(), code, pLeader);
    if (!pRb)
        return fallback;
    // A buffer of another type counts as no value and gives the fallback; other errors go on to
    // the caller.
    try {
        // T decides how the buffer is read. Any type but double goes through getInt16, so a
        // further type needs its own branch.
        if constexpr (std::is_same_v<T, double>)
            return pRb->getDouble();
        else
            return pRb->getInt16();
    } catch (const OdError& e) {
        if (e.code() != eInvalidVariantType && e.code() != eWrongValueType)
            throw;
    }
    return fallback;
}

}  // namespace

// ---- OdDbLeaderImpl: vertex operations

void OdDbLeaderImpl::removeLastVertex(OdDbLeaderDataRecord& record)
{
    // The test keeps size() - 1 from wrapping round on an empty array.
    if (!record.vertices.isEmpty())
        record.vertices.removeAt(record.vertices.size() - 1);
}

OdGePoint3d OdDbLeaderImpl::vertexAt(const OdDbLeaderDataRecord& record, OdInt32 index)
{
    if (index < 0 || unsigned(index) >= record.vertices.size())
        throw OdError_InvalidIndex();
    return record.vertices[unsigned(index)];
}

// The flag is 1 when the last segment stands more than 15 and less than 165 degrees from the x
// direction. With x direction (1,0,0), a segment from (0,0,0) to (10,10,0) is measured backwards
// as 135 degrees and gives 1; one along x measures 180 and gives 0. Kinds above kTolerance, a
// non-zero second byte or fewer than two vertices give 0.
void OdDbLeaderImpl::updateLastSegmentFlag(const OdDbLeaderDataRecord& record)
{
    m_lastSegmentFlag = 0;
    const unsigned n = record.vertices.size();
    if (m_annotationKind > kTolerance || m_secondByte != 0 || n < 2)
        return;
    const double angle = (record.vertices[n - 2] - record.vertices[n - 1]).angleTo(record.xDirection);
    if (angle > kLeaderPi / 12.0 && angle < 11.0 * kLeaderPi / 12.0)
        m_lastSegmentFlag = 1;
}

// Without a datum for the current scale, or with one marked default, the leader's own record is
// used. The result is a reference, so writing through it changes the record itself.
OdDbLeaderDataRecord& OdDbLeaderImpl::currentDataRecord(const OdDbLeader* pLeader)
{
    const OdDbObjectContextDataPtr pDatum = currentScaleContextData(pLeader);
    if (!pDatum.isNull()) {
        const OdDbLeaderObjectContextDataPtr pLeaderDatum = OdDbLeaderObjectContextData::cast(pDatum.get());
        if (!pLeaderDatum->isDefault())
            return pLeaderDatum->record();
    }
    return pLeader->leaderImpl()->m_record;
}

// ---- OdDbLeaderImpl: re-attachment

bool OdDbLeaderImpl::inLeaderPlane(const OdDbLeaderDataRecord& record, const OdGeVector3d& normal,
                                   const OdGePoint3d& location) const
{
    for (unsigned i = 0; i < record.vertices.size(); ++i) {
        if (!leaderFinite(record.vertices[i]))
            return false;
    }
    if (!leaderFinite(location) || !normal.isParallelTo(m_normal))
        return false;
    // Unit length makes the dot product a true distance, which can be held against the point
    // tolerance.
    const OdGeVector3d unitNormal = m_normal.normal();
    const double distance = (location - m_origin).dotProduct(unitNormal);
    return std::fabs(distance) <= OdGeContext::gTol.equalPoint();
}

// Signed distance of the location from the vertex before the last, along the x direction. It needs
// two vertices and an xDirection already set to the annotation's. With that vertex at (10,0,0), x
// direction (1,0,0) and normal (0,0,1), a location of (14,3,0) gives 4 and (7,3,0) gives -3.
double OdDbLeaderImpl::distanceAlong(const OdDbLeaderDataRecord& record, const OdGePoint3d& location) const
{
    const OdGePoint3d& v = record.vertices[record.vertices.size() - 2];
    OdGeMatrix3d frame;
    frame.setCoordSystem(v, record.xDirection, m_normal.crossProduct(record.xDirection), m_normal);
    frame.invert();
    OdGePoint3d local = location;
    local.transformBy(frame);
    return local.x;
}

// An empty record just gains the point. The flag comes last because it depends on the new vertex.
void OdDbLeaderImpl::moveLastVertex(OdDbLeaderDataRecord& record, const OdGePoint3d& point)
{
    removeLastVertex(record);
    record.vertices.append(point);
    updateLastSegmentFlag(record);
}

OdResult OdDbLeaderImpl::reattachToAnnotation(OdDbLeaderDataRecord& record, const OdDbObject* pAnnotation,
                                              const OdDbLeader* pLeader)
{
    switch (m_annotationKind) {
    case kMText:
        return reattachToMText(record, pAnnotation, pLeader);
    case kTolerance:
        return reattachToTolerance(record, pAnnotation);
    case kBlockReference:
        return reattachToBlock(record, pAnnotation);
    default:
        // There is nothing to follow, so the vertices stay and just the flag is renewed.
        updateLastSegmentFlag(record);
        return eOk;
    }
}

OdResult OdDbLeaderImpl::reattachToMText(OdDbLeaderDataRecord& record, const OdDbObject* pAnnotation,
                                         const OdDbLeader* pLeader)
{
    const OdDbMTextPtr pText = OdDbMText::query(pAnnotation);
    if (pText.isNull() || !inLeaderPlane(record, pText->normal(), pText->location()))
        return eNotApplicable;
    double scale = pLeader->dimscale();
    // A scale of about 0 would wipe out the gap, so it counts as 1.
    if (std::fabs(scale) <= kOdGeDefaultTol)
        scale = 1.0;
    const double gap = std::fabs(pLeader->dimgap()) * scale;
    if (record.vertices.size() < 2)
        return kLeaderTooShort;
    // Set before distanceAlong is called, which measures along it.
    record.xDirection = pText->direction();
    double e = distanceAlong(record, pText->location());

    double width = std::max(pText->actualWidth(), pText->columnsWidth());
    // Size A is the height here, and the shift for dimtad below relies on that.
    m_annotationSizeA = pText->actualHeight();
    m_annotationSizeB = pText->actualWidth();
    if (m_annotationSizeA == 0.0 && m_annotationSizeB == 0.0)
        return eNotApplicable;

    // Each row of attachments: left, centre, right.
    OdDbMText* pWritable = const_cast<OdDbMText*>(pText.get());
    const OdUInt8 attachment = pText->attachment();
    // The first attachment of the row, by integer division: 5 gives (5 - 1) / 3 * 3 + 1 = 4, and 9
    // gives 7. Adding 2 gives the last one of the row.
    const OdUInt8 rowLeft = OdUInt8(attachment >= 1 && attachment <= 9 ? (attachment - 1) / 3 * 3 + 1 : 0);
    switch (attachment) {
    case 1: case 4: case 7:
        // Moves e to the middle of the text, so that its sign tells on which side of the previous
        // vertex the text lies. Width 10 and e = -12 give -7: if the hook was not reversed,
        // attachment 1 becomes 3 and the hook is reversed.
        e += width / 2.0;
        if (e >= 0.0) {
            width = 0.0;
            record.hookReversed = 0;
        } else if (record.hookReversed != 1) {
            pWritable->setAttachmentMovingLocation(OdUInt8(rowLeft + 2));
            record.hookReversed = 1;
        }
        break;
    case 3: case 6: case 9:
        // The location is on the right edge, so a leader from the left needs the full width. With
        // the previous vertex at 10, the location at 30, width 10, gap 1, no offset and the hook
        // not reversed before, e is 20 - 5 = 15 and the point lands at 30 - 11 = 19, one gap
        // before the left edge.
        e -= width / 2.0;
        if (e > 0.0) {
            if (record.hookReversed == 1)
                pWritable->setAttachmentMovingLocation(rowLeft);
            record.hookReversed = 0;
        } else {
            record.hookReversed = 1;
            width = 0.0;
        }
        break;
    case 2: case 5: case 8:
        // The location is already the middle: e stays as it is, and half the width reaches an
        // edge.
        width /= 2.0;
        if (e > 0.0) {
            if (record.hookReversed == 1)
                pWritable->setAttachmentMovingLocation(rowLeft);
            record.hookReversed = 0;
        } else if (record.hookReversed != 1) {
            pWritable->setAttachmentMovingLocation(OdUInt8(rowLeft + 2));
            record.hookReversed = 1;
        }
        break;
    default:
        break;
    }

    const OdGeVector3d direction = pText->direction();
    // The location is read after the switch, which may have changed the attachment.
    OdGePoint3d point = pText->location() + record.annotationOffset;
    const double hook = record.hookReversed == 1 ? gap : width + gap;
    if (e >= 0.0)
        point -= direction * hook;
    else
        point += direction * hook;

    if (pLeader->dimtad() != 0) {
        double shift = m_annotationSizeA;
        if (attachment >= 4 && attachment <= 6)
            shift /= 2.0;
        else if (attachment >= 7 && attachment <= 9)
            shift = 0.0;
        // Despite its name this points to the lower side of the text: x direction (1,0,0) and
        // normal (0,0,1) give (0,-1,0). With height 4 and gap 1 the point moves down by 5 for a
        // top attachment, 3 for a middle one and 1 for a bottom one.
        const OdGeVector3d up = record.xDirection.crossProduct(m_normal).normal();
        point += up * (shift + gap);
    }
    moveLastVertex(record, point);
    return eOk;
}

OdResult OdDbLeaderImpl::reattachToTolerance(OdDbLeaderDataRecord& record, const OdDbObject* pAnnotation)
{
    if (record.vertices.size() < 2)
        return kLeaderTooShort;
    const OdDbFcfPtr pFrame = OdDbFcf::query(pAnnotation);
    if (pFrame.isNull() || !inLeaderPlane(record, pFrame->normal(), pFrame->location()))
        return eNotApplicable;
    record.xDirection = pFrame->direction();
    double e = distanceAlong(record, pFrame->location());

    OdArray<OdGePoint3d> box;
    pFrame->getBoundingPoints(box);
    const double width = box[1].distanceTo(box[0]);
    // Moves e to the middle of the frame. Width 8 and e = -10 give -6, so the hook is reversed and
    // the point goes 8 along the frame to its far end; e = -3 gives 1 and the point stays at the
    // location.
    e += width / 2.0;
    m_annotationSizeA = width;
    m_annotationSizeB = box[3].distanceTo(box[0]);

    OdGePoint3d point = pFrame->location() + record.annotationOffset;
    record.hookReversed = e <= 0.0 ? 1 : 0;
    if (record.hookReversed == 1)
        point += pFrame->direction() * width;
    moveLastVertex(record, point);
    return eOk;
}

// Neither the leader's plane nor the vertex count is tested here, and xDirection keeps its value.
// The point is the block's position plus both offsets of the record.
OdResult OdDbLeaderImpl::reattachToBlock(OdDbLeaderDataRecord& record, const OdDbObject* pAnnotation)
{
    const OdDbBlockReferencePtr pBlock = OdDbBlockReference::query(pAnnotation);
    if (pBlock.isNull())
        return eNotApplicable;
    m_annotationSizeA = 0.0;
    m_annotationSizeB = 0.0;
    moveLastVertex(record, pBlock->position() + record.annotationOffset + record.blockOffset);
    return eOk;
}

// ---- OdDbLeader

OdDbLeader::OdDbLeader() : OdDbEntity(new OdDbLeaderImpl) {}

OdSmartPtr<OdDbLeader> OdDbLeader::createObject()
{
    return odDbCreateObject<OdDbLeader>();
}

OdDbObjectId OdDbLeader::dimensionStyle() const
{
    assertReadEnabled();
    return leaderImpl()->m_dimStyleId;
}

void OdDbLeader::setDimensionStyle(const OdDbObjectId& styleId)
{
    assertWriteEnabled();
    leaderImpl()->m_dimStyleId = styleId;
}

OdUInt8 OdDbLeader::annotationKind() const
{
    assertReadEnabled();
    return leaderImpl()->m_annotationKind;
}

// Stores the kind and nothing else; the last vertex and the flag follow when the leader is next
// attached again.
void OdDbLeader::setAnnotationKind(OdUInt8 kind)
{
    assertWriteEnabled();
    leaderImpl()->m_annotationKind = kind;
}

// Gives the value left by the last updateLastSegmentFlag and computes nothing itself.
bool OdDbLeader::lastSegmentFlag() const
{
    assertReadEnabled();
    return leaderImpl()->m_lastSegmentFlag != 0;
}

double OdDbLeader::dimgap() const
{
    return leaderVariable(this, 147, 0.09);
}

double OdDbLeader::dimscale() const
{
    return leaderVariable(this, 40, 1.0);
}

OdInt16 OdDbLeader::dimtad() const
{
    // The cast makes T an OdInt16; a plain 0 would make it an int.
    return leaderVariable(this, 77, OdInt16(0));
}

void OdDbLeader::rxInit()
{
    // The base's description places the class in the hierarchy, and the function passed last makes
    // its instances.
    odDbRegisterClass(g_pDesc, u"OdDbLeader", OdDbEntity::desc(), &odDbNewInstance<OdDbLeader>);
}

void OdDbLeader::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

// ---- OdDbLeaderObjectContextData

OdDbLeaderObjectContextData::OdDbLeaderObjectContextData()
    : OdDbObjectContextData(new OdDbLeaderObjectContextDataImpl)
{
}

OdSmartPtr<OdDbLeaderObjectContextData> OdDbLeaderObjectContextData::createObject()
{
    return odDbCreateObject<OdDbLeaderObjectContextData>();
}

void OdDbLeaderObjectContextData::rxInit()
{
    // The parent is the general context data class, from which currentDataRecord casts down to
    // this one.
    odDbRegisterClass(g_pDesc, u"OdDbLeaderObjectContextData", OdDbObjectContextData::desc(),
                      &odDbNewInstance<OdDbLeaderObjectContextData>);
}

void OdDbLeaderObjectContextData::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
