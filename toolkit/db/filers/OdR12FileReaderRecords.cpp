// The readers of R12 symbol-table records: the part every record starts with,
// then the part of its table. Fixed-width texts stop at their field's end;
// counts are stored, never used to size more than the record holds (a line
// type has room for twelve dashes); offsets and addresses are numbers to
// match, never dereferenced.

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/filers/OdR12Dispatch.h"
#include "db/filers/OdR12FileReader.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLinetypeTableRecord.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/OdDbUCSTableRecord.h"
#include "db/objects/StandardArrowheadBuilder.h"
#include "db/filers/OdR12TableRecordLayouts.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"
#include "runtime/OdUntrustedFormat.h"

#include <cmath>

namespace {

// Message numbers for a rejected viewport rectangle. The first text is filled with the four corner
// values; the other two go to the audit entry beside it, unformatted.
constexpr OdUInt32 kMessageBadCorners = 587;
constexpr OdUInt32 kMessageCornersValid = 589;
constexpr OdUInt32 kMessageCornersReset = 588;

// Whether a record's name marks it as coming from another drawing: a vertical
// bar after its first character.
bool hasDependencyBar(const OdString& name)
{
    // Starting at 1 means a leading bar does not count: "A|B" is dependent, "|B" is not, and an
    // empty name never enters the loop.
    for (int i = 1; i < name.getLength(); ++i) {
        if (name[i] == u'|')
            return true;
    }
    return false;
}

// Accepts corners given as fractions from 0 to 1 with the lower left strictly below and left of
// the upper right. (0, 0) to (1, 1) passes; two corners sharing an x fail, because the area would
// have no width.
bool cornersValid(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
    for (double v : {lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y}) {
        // The range test is negated as a whole so that a NaN, for which both comparisons are
        // false, is rejected too. Testing v < 0.0 || v > 1.0 instead would let it through.
        if (!(v >= 0.0 && v <= 1.0))
            return false;
    }
    return lowerLeft.x < upperRight.x && lowerLeft.y < upperRight.y;
}

}  // namespace

// Runs two readers from the dispatch table on the same filer, one after the other. The order
// matters twice: the table's own part starts where the common part stopped, and readers such as
// the layer's use the name and flags the common part has already stored.
void OdR12FileReader::readRecord(OdDbDwgFiler* pFiler, R12TableKind kind, OdDbSymbolTableRecord* pRecord)
{
    // Checked before the array is indexed. The common part is refused as a kind of its own, since
    // it is run for each record anyway.
    if (kind <= kCommonRecordPart || kind >= kR12TableKindCount)
        throw OdError_InvalidIndex();
    const R12RecordReader common = r12RecordReaders[kCommonRecordPart];
    const R12RecordReader own = r12RecordReaders[kind];
    (this->*common)(pFiler, pRecord);
    (this->*own)(pFiler, pRecord);
}

void OdR12FileReader::readRecordCommon(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    pRecord->setFlags(pFiler->readUInt8());
    // Bit 0x20 is dropped whatever the file says and the other bits stay: a stored 0x71 becomes
    // 0x51.
    pRecord->setFlags(OdUInt8(pRecord->flags() & ~0x20));
    const OdString name = OdString(readFixedString(pFiler, 32));
    OdDbSymbolTableRecordImpl* pImpl = static_cast<OdDbSymbolTableRecordImpl*>(pRecord->impl());
    pImpl->m_name = name;
    if (version() < 14)
        return;
    // From version 14 the index is in every record, so it has to be consumed even when the name
    // makes it useless; otherwise the table's own part would start two bytes early.
    const OdInt16 blockIndex = pFiler->readInt16();
    if (blockIndex < 0 || !hasDependencyBar(name))
        return;
    OdDbObjectId blockId;
    lookupRecordId(kBlockTable, blockIndex, blockId);
    pImpl->m_xrefBlockId = blockId;
    // The looked-up id is stored even when null, but bit 0x10 is added only for a block that was
    // found.
    if (!blockId.isNull())
        pRecord->setFlags(OdUInt8(pRecord->flags() | 0x10));
}

void OdR12FileReader::readBlockRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord*)
{
    // Keeps the low 30 bits, so 0x40000100 is stored as 0x100. The cast to unsigned comes first so
    // the mask works on the plain bit pattern of a negative number. Offsets are appended in the
    // order the records are read, which ties each entry to its record by position.
    m_blockOffsets.push_back(OdUInt32(pFiler->readInt32()) & 0x3FFFFFFFu);
}

// The pattern length stands between the dash count and the dashes in the record, so the array is
// sized first and filled only after the length has been read.
void OdR12FileReader::readLinetypeRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    OdDbLinetypeTableRecordImpl* pImpl = OdDbLinetypeTableRecord::cast(pRecord)->linetypeImpl();
    pImpl->m_description = OdString(readFixedString(pFiler, 48));
    pImpl->m_alignment = pFiler->readUInt8();
    OdLinetypePattern& pattern = pImpl->m_pattern;
    const OdUInt8 count = pFiler->readUInt8();
    OdUInt32 dashes = 0;
    if (count > 0) {
        // With room for twelve, a stored 200 gives 12 dashes and a stored 3 gives 3. The loop at
        // the end uses this limited number, never the raw count.
        dashes = count < kR12MaxDashes ? count : kR12MaxDashes;
        pattern.dashes.resize(dashes);
        pattern.flags &= ~OdUInt32(OdLinetypePattern::kLengthValid);
    }
    pattern.patternLength = pFiler->readDouble();
    // The length decides the flag's final state, whatever the dash count did to it above. A length
    // within tolerance of zero, of either sign, or a NaN leaves the flag cleared.
    if (std::fabs(pattern.patternLength) > kOdGeDefaultTol)
        pattern.flags |= OdLinetypePattern::kLengthValid;
    else
        pattern.flags &= ~OdUInt32(OdLinetypePattern::kLengthValid);
    // A count of 0 reads no dashes and leaves the array as it was.
    for (OdUInt32 i = 0; i < dashes; ++i)
        pattern.dashes[i].length = pFiler->readDouble();
}

// Relies on the common part having run: the flags choose how the color is treated and the name
// decides whether the linetype index is followed.
void OdR12FileReader::readLayerRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::cast(pRecord);
    OdDbLayerTableRecordImpl* pImpl = pLayer->layerImpl();
    // Held as int, not 16 bits, so that negating the lowest stored value, -32768, gives 32768
    // without overflow.
    int color = pFiler->readInt16();
    // The sign carries the off state and the magnitude the color: -3 is a layer that is off with
    // color 3.
    if (color < 0) {
        pImpl->m_bOff = 1;
        color = -color;
    }
    // Flag 0x80 forces color 7 and skips validation; otherwise the validator gets the audit, if
    // there is one, along with the layer and the number.
    if (pRecord->flags() & 0x80)
        color = 7;
    else
        color = validateLayerColor(pLayer, color, odR12FilerAuditInfo(pFiler), database());
    pImpl->m_color.setColorIndex(OdInt16(color));

    const OdInt16 linetype = pFiler->readInt16();
    OdDbDatabase* pDb = database();
    // A negative index, or a dependent layer in a database that does not keep dependent records,
    // leaves the layer's linetype as it was.
    if (linetype >= 0 && (!hasDependencyBar(pImpl->m_name) || (pDb && pDb->dependentRecordsKept()))) {
        OdDbObjectId linetypeId;
        // 32766 and 32767 stand for ByBlock and ByLayer and are never looked up as table
        // positions. Without a database they give a null id, which the check below then ignores.
        if (linetype == 32766)
            linetypeId = pDb ? pDb->getLinetypeByBlockId() : OdDbObjectId();
        else if (linetype == 32767)
            linetypeId = pDb ? pDb->getLinetypeByLayerId() : OdDbObjectId();
        else
            lookupRecordId(kLinetypeTable, linetype, linetypeId);
        if (!linetypeId.isNull())
            pImpl->m_linetypeId = linetypeId;
    }
    // Read only to move past it; the value is not kept.
    if (version() >= 14)
        pFiler->readInt16();
}

void OdR12FileReader::readTextStyleRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbTextStyleTableRecordPtr pStyle = OdDbTextStyleTableRecord::cast(pRecord);
    OdDbTextStyleTableRecordImpl* pImpl = static_cast<OdDbTextStyleTableRecordImpl*>(pStyle->impl());
    OdGiTextStyleData& data = pImpl->m_data;
    data.setTextSize(pFiler->readDouble());
    data.setXScale(pFiler->readDouble());
    data.setObliquingAngle(pFiler->readDouble());
    const OdUInt8 generation = pFiler->readUInt8();
    // The file's bits do not match the style's by value: stored 0x02 means vertical and stored
    // 0x04 drives the style flag 0x02. A stored 0x06 turns on both.
    data.setVertical((generation & 0x02) != 0);
    data.setStyleFlag0x02((generation & 0x04) != 0);
    pImpl->m_dPriorSize = pFiler->readDouble();
    data.setFontName(OdString(readFixedString(pFiler, 64)));
    if (!data.isFlagSet(OdGiTextStyleData::kStyleFlag0x01))
        data.setBigFontName(OdString(readFixedString(pFiler, 64)));
    ++pImpl->m_changeCounter;
}

void OdR12FileReader::readViewRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    OdDbAbstractViewTableRecordImpl* pImpl = OdDbViewTableRecord::cast(pRecord)->viewImpl();
    pImpl->m_height = pFiler->readDouble();
    pImpl->m_centerPoint = pFiler->readPoint2d();
    pImpl->m_width = pFiler->readDouble();
    pImpl->m_viewDirection = pFiler->readVector3d();
    // Older records end after the direction, so the fields below keep the values the new record
    // already had.
    if (version() < 12)
        return;
    // Bit 0x10 is stored inverted and is flipped here: a stored 0x00 becomes 0x10 and 0x11 becomes
    // 0x01. Only the low eight bits are kept.
    pImpl->m_viewMode = OdUInt8(pFiler->readInt16() ^ 0x10);
    pImpl->m_target = pFiler->readPoint3d();
    pImpl->m_lensLength = pFiler->readDouble();
    pImpl->m_frontClipDistance = pFiler->readDouble();
    pImpl->m_backClipDistance = pFiler->readDouble();
    pImpl->m_viewTwist = pFiler->readDouble();
    const OdInt16 renderMode = pFiler->readInt16();
    // Modes run from 0 to 6; a stored 9 or -1 becomes 0 rather than being cut to a byte.
    pImpl->m_renderMode = renderMode < 0 || renderMode > 6 ? 0 : OdUInt8(renderMode);
}

void OdR12FileReader::readUcsRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbUCSTableRecordPtr pUcs = OdDbUCSTableRecord::cast(pRecord);
    OdDbUCSTableRecordImpl* pImpl = static_cast<OdDbUCSTableRecordImpl*>(pUcs->impl());
    pImpl->m_origin = pFiler->readPoint3d();
    pImpl->m_xAxis = pFiler->readVector3d();
    pImpl->m_yAxis = pFiler->readVector3d();
}

// Reads the whole record before judging the corners, so the early return leaves a complete record,
// and a bad rectangle costs only the rectangle. The fields carry no tags, so the order of the
// reads is the layout itself.
void OdR12FileReader::readViewportRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbViewportTableRecordPtr pViewport = OdDbViewportTableRecord::cast(pRecord);
    OdDbViewportTableRecordImpl* pImpl = pViewport->viewportRecordImpl();
    pImpl->m_nReserved = 0;
    pImpl->m_lowerLeft = pFiler->readPoint2d();
    pImpl->m_upperRight = pFiler->readPoint2d();
    pImpl->m_target = pFiler->readPoint3d();
    pImpl->m_viewDirection = pFiler->readVector3d();
    pImpl->m_frontClipDistance = pFiler->readDouble();
    pImpl->m_height = pFiler->readDouble();
    pImpl->m_centerPoint = pFiler->readPoint2d();
    const double ratio = pFiler->readDouble();
    // A ratio too close to zero to divide by makes the view as wide as it is high.
    pImpl->m_width = std::fabs(ratio) > kOdGeDefaultTol ? pImpl->m_height / ratio : pImpl->m_height;
    pImpl->m_lensLength = pFiler->readDouble();
    pImpl->m_backClipDistance = pFiler->readDouble();
    pImpl->m_viewTwist = pFiler->readDouble();
    pImpl->m_viewMode = OdUInt8(pFiler->readInt16() ^ 0x10);
    pImpl->m_circleZoomPercent = pFiler->readInt16();
    pImpl->m_bFastZoom = pFiler->readInt16() != 0;
    // One word holds two switches: 3 turns on both, 1 shows the icon without placing it at the
    // origin.
    const OdInt16 icon = pFiler->readInt16();
    pImpl->m_bUcsIconOn = (icon & 0x01) != 0;
    pImpl->m_bUcsIconAtOrigin = (icon & 0x02) != 0;
    pImpl->m_bSnapOn = pFiler->readInt16() != 0;
    pImpl->m_bGridOn = pFiler->readInt16() != 0;
    pImpl->m_bIsometricSnap = pFiler->readInt16() != 0;
    pImpl->m_snapIsoPlane = pFiler->readInt16();
    pImpl->m_snapRotation = pFiler->readDouble();
    pImpl->m_snapBase = pFiler->readPoint2d();
    pImpl->m_snapSpacing = pFiler->readPoint2d();
    pImpl->m_gridSpacing = pFiler->readPoint2d();
    if (cornersValid(pImpl->m_lowerLeft, pImpl->m_upperRight))
        return;

    OdDbDatabase* pDb = database();
    // The host supplies the message texts. Without one they stay empty, but the audit is still
    // told and the corners are still reset.
    OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
    OdString bad;
    if (pHost)
        bad = odFormatUntrusted(pHost->formatMessage(kMessageBadCorners),
                                {pImpl->m_lowerLeft.x, pImpl->m_lowerLeft.y, pImpl->m_upperRight.x, pImpl->m_upperRight.y});
    // An audit gets the error counted as found and fixed; without one the host only gets a
    // warning. Both must come before the reset below, because the report quotes the corners as
    // read.
    if (OdDbAuditInfo* pAudit = odR12FilerAuditInfo(pFiler)) {
        pAudit->errorsFound(1);
        pAudit->errorsFixed(1);
        pAudit->printError(objectDescription(pRecord), bad,
                           pHost ? pHost->formatMessage(kMessageCornersValid) : OdString(),
                           pHost ? pHost->formatMessage(kMessageCornersReset) : OdString());
    } else if (pHost) {
        pHost->warning(objectDescription(pRecord) + u": " + bad);
    }
    // The full unit square, which cornersValid accepts.
    pImpl->m_lowerLeft = OdGePoint2d(0.0, 0.0);
    pImpl->m_upperRight = OdGePoint2d(1.0, 1.0);
}

// These records hold nothing beyond the common part, so the filer is unused and is there for the
// shared reader signature. Bits 0x10 and 0x20 are cleared, including a 0x10 the common part may
// just have added: 0x51 becomes 0x41.
void OdR12FileReader::readRegAppRecord(OdDbDwgFiler*, OdDbSymbolTableRecord* pRecord)
{
    pRecord->setFlags(OdUInt8(pRecord->flags() & ~0x30));
}

// Walks lists of variable codes, group by group. The order of the codes in each list is the order
// of the values in the record, so moving one entry shifts the values of those after it.
void OdR12FileReader::readDimStyleRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbDimStyleTableRecordPtr pStyle = OdDbDimStyleTableRecord::cast(pRecord);
    OdDbDimStyleData& data = pStyle->dimStyleDataForWrite();
    OdDbDatabase* pDb = database();
    // The style is not read from the record: the database's first text style is used, or a null id
    // without a database.
    data.setObjectId(kR12DimStyleTextStyleCode, pDb ? pDb->firstTextStyleId() : OdDbObjectId());
    for (int code : kR12DimStyleDoubles)
        data.setDouble(code, pFiler->readDouble());
    for (int code : kR12DimStyleBytes) {
        const OdUInt8 value = pFiler->readUInt8();
        // These variables share a one-byte form on file but not a type in the style, so the kind
        // of each code picks the setter. A stored 2 becomes true for a switch and stays 2 for the
        // other kinds.
        switch (OdDbDimStyleData::kindOf(code)) {
        case OdDbDimStyleData::kOnOff:
            data.setFlag(code, value != 0);
            break;
        case OdDbDimStyleData::kByte:
            data.setByte(code, value);
            break;
        default:
            data.setInt16(code, OdInt16(value));
            break;
        }
    }
    for (int code : kR12DimStyleTexts)
        data.setString(code, OdString(readFixedString(pFiler, kR12DimStyleTextWidth)));
    // Arrowheads are stored as block names, not indexes, and are turned into ids by name.
    for (int code : kR12DimStyleBlocks)
        data.setObjectId(code, getStandardArrowheadBlockId(OdString(readFixedString(pFiler, kR12DimStyleBlockWidth)), pDb));
    for (int code : kR12DimStyleColors) {
        OdCmColor color;
        color.setColorIndex(pFiler->readInt16());
        data.setColor(code, color);
    }
    for (int code : kR12DimStyleTailDoubles)
        data.setDouble(code, pFiler->readDouble());
}

void OdR12FileReader::readVxRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    OdDbVXTableRecordImpl* pImpl = OdDbVXTableRecord::cast(pRecord)->vxImpl();
    OdInt32 address = pFiler->readInt32();
    // A negative address other than -1 is relative: the top bit is dropped and the base added.
    // With a base of 0x200, 0x80000010 becomes 0x210. The sum is made unsigned so that it wraps
    // instead of overflowing a signed number.
    if (address < 0 && address != -1)
        address = OdInt32(OdUInt32(OdUInt32(address) & 0x7FFFFFFFu) + OdUInt32(m_nVxBaseAddress));
    const OdInt16 number = pFiler->readInt16();
    pImpl->m_nAddress = address;
    // Replaces the name from the common part with the decimal number, so 3 gives "3". An address
    // of -1 or a number of 0 leaves the record unnamed.
    if (address != -1 && number != 0)
        pImpl->m_name.format(u"%d", int(number));
    else
        pImpl->m_name.empty();
    // The link keeps the address after the base was added, so anything matched against it must be
    // in the same terms.
    m_vxLinks.push_back(VxLink{pImpl->m_id, address});
}
