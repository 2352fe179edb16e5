// The writers of R12 symbol-table records. Each table's writer first looks up
// every index it writes, then writes the common part and its own fields; the
// records a file does not carry (layout blocks, "ByLayer" and "ByBlock") are
// refused before anything is written.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/filers/OdR12Dispatch.h"
#include "db/filers/OdR12FileWriter.h"
#include "db/filers/OdR12TableRecordLayouts.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLinetypeTableRecord.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/OdDbUCSTableRecord.h"
#include "runtime/OdError.h"

namespace {

// The cast is unchecked, so the record's impl must really derive from the symbol-table record
// impl.
const OdDbSymbolTableRecordImpl* recordImplOf(const OdDbSymbolTableRecord* pRecord)
{
    return static_cast<const OdDbSymbolTableRecordImpl*>(pRecord->impl());
}

}  // namespace

// Picks the table's own writer from an array of member pointers indexed by kind. False means that
// the record was refused and no bytes were written, so a caller must not count it as present in
// the table.
bool OdR12FileWriter::writeRecord(OdDbDwgFiler* pFiler, R12TableKind kind, OdDbSymbolTableRecord* pRecord)
{
    // Keeps the array index in range and also shuts out the common part, which is no table of its
    // own and is written by the table writers themselves.
    if (kind <= kCommonRecordPart || kind >= kR12TableKindCount)
        throw OdError_InvalidIndex();
    const R12RecordWriter own = r12RecordWriters[kind];
    return (this->*own)(pFiler, pRecord);
}

// Starts every table record with a flags byte, a name of exactly 32 bytes and a 16-bit block
// index, 35 bytes in all. The index is looked up before the first write, so an exception there
// leaves no partial record behind; -1 stands for a record with no xref block.
bool OdR12FileWriter::writeRecordCommon(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbSymbolTableRecordImpl* pImpl = recordImplOf(pRecord);
    const OdInt16 blockIndex =
        pImpl->m_xrefBlockId.isNull() ? OdInt16(-1) : OdInt16(recordIndex(kBlockTable, pImpl->m_xrefBlockId));
    pFiler->writeUInt8(pImpl->m_flags);
    writeFixedLengthString(pFiler, pImpl->m_name, 32, objectDescription(pRecord));
    pFiler->writeInt16(blockIndex);
    return true;
}

// Model space and paper space are refused here. Without a database the check cannot be made, and
// the record is written like any other.
bool OdR12FileWriter::writeBlockRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    OdDbDatabase* pDb = database();
    if (pDb && isLayoutBlock(pDb, recordImplOf(pRecord)->m_id))
        return false;
    writeRecordCommon(pFiler, pRecord);
    // The position is taken after the common part and before the four bytes, so it names exactly
    // where the placeholder starts. Writing anything between these two lines would make the stored
    // position wrong.
    m_blockOffsetFixups.push_back(OdUInt32(pFiler->tell()));
    pFiler->writeInt32(0x40000000);
    return true;
}

bool OdR12FileWriter::writeLinetypeRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    OdDbDatabase* pDb = database();
    const OdDbObjectId id = recordImplOf(pRecord)->m_id;
    // The null test keeps a record without an id from matching a database whose ByLayer or ByBlock
    // id is null too.
    if (pDb && !id.isNull() && (id == pDb->getLinetypeByLayerId() || id == pDb->getLinetypeByBlockId()))
        return false;
    OdDbLinetypeTableRecordImpl* pImpl = OdDbLinetypeTableRecord::cast(pRecord)->linetypeImpl();
    writeRecordCommon(pFiler, pRecord);
    writeFixedLengthString(pFiler, pImpl->m_description, 48, objectDescription(pRecord));
    pFiler->writeUInt8(pImpl->m_alignment);
    const OdUInt32 count = pImpl->m_pattern.dashes.size();
    // Both the count byte and the loop below use the capped number, so the doubles that follow
    // always agree with the count, even when the pattern holds more dashes than the format allows.
    const OdUInt32 dashes = count < kR12MaxDashes ? count : kR12MaxDashes;
    pFiler->writeUInt8(OdUInt8(dashes));
    pFiler->writeDouble(linetypePatternLength(pImpl->m_pattern));
    for (OdUInt32 i = 0; i < dashes; ++i)
        pFiler->writeDouble(pImpl->m_pattern.dashes[i].length);
    return true;
}

// The linetype index is settled before the common part is written, since finding it can throw.
bool OdR12FileWriter::writeLayerRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::cast(pRecord);
    const OdDbObjectId linetypeId = pLayer->layerImpl()->m_linetypeId;
    OdDbDatabase* pDb = database();
    // 32767 stands for ByLayer and is also what a null linetype gets; 32766 stands for ByBlock.
    // Both need special numbers because the linetype writer refuses those two records, so they
    // have no index in the table.
    OdInt16 linetype = 32767;
    if (!linetypeId.isNull() && !(pDb && linetypeId == pDb->getLinetypeByLayerId())) {
        if (pDb && linetypeId == pDb->getLinetypeByBlockId()) {
            linetype = 32766;
        } else {
            // A linetype missing from the list falls back to Continuous. If that is missing too,
            // the index stays -1, which as an unsigned number is 0xFFFFFFFF and fails the range
            // test below.
            OdInt32 index = indexOf(kLinetypeTable, linetypeId);
            if (index < 0)
                index = pDb ? indexOf(kLinetypeTable, pDb->getLinetypeContinuousId()) : -1;
            if (OdUInt32(index) > 0xFFFFu)
                throw OdError_InvalidIndex();
            linetype = OdInt16(index);
        }
    }
    writeRecordCommon(pFiler, pRecord);
    pFiler->writeInt16(pLayer->colorIndexForFile(true));
    pFiler->writeInt16(linetype);
    pFiler->writeInt16(0);
    return true;
}

bool OdR12FileWriter::writeTextStyleRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbTextStyleTableRecordPtr pStyle = OdDbTextStyleTableRecord::cast(pRecord);
    const OdDbTextStyleTableRecordImpl* pImpl = static_cast<const OdDbTextStyleTableRecordImpl*>(pStyle->impl());
    const OdGiTextStyleData& data = pImpl->m_data;
    writeRecordCommon(pFiler, pRecord);
    pFiler->writeDouble(data.textSize());
    pFiler->writeDouble(data.xScale());
    pFiler->writeDouble(data.obliquingAngle());
    // The style's flags are mapped one by one, because their bits differ from the file's: vertical
    // gives 0x02 and kStyleFlag0x02 gives 0x04, so a style with both writes 0x06.
    OdUInt8 generation = 0;
    if (data.isFlagSet(OdGiTextStyleData::kVertical))
        generation |= 0x02;
    if (data.isFlagSet(OdGiTextStyleData::kStyleFlag0x02))
        generation |= 0x04;
    pFiler->writeUInt8(generation);
    pFiler->writeDouble(pImpl->m_dPriorSize);
    writeFixedLengthString(pFiler, data.fontFileName(), 64, objectDescription(pRecord));
    if (!data.isFlagSet(OdGiTextStyleData::kStyleFlag0x01))
        writeFixedLengthString(pFiler, data.bigFontFileName(), 64, objectDescription(pRecord));
    return true;
}

// The fields carry no tags or option bits, so a reader can tell them apart only by position and
// size; their order and widths must not change.
bool OdR12FileWriter::writeViewRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbAbstractViewTableRecordImpl* pImpl = OdDbViewTableRecord::cast(pRecord)->viewImpl();
    writeRecordCommon(pFiler, pRecord);
    pFiler->writeDouble(pImpl->m_height);
    pFiler->writePoint2d(pImpl->m_centerPoint);
    pFiler->writeDouble(pImpl->m_width);
    pFiler->writeVector3d(pImpl->m_viewDirection);
    pFiler->writeInt16(0);
    pFiler->writePoint3d(pImpl->m_target);
    pFiler->writeDouble(pImpl->m_lensLength);
    pFiler->writeDouble(pImpl->m_frontClipDistance);
    pFiler->writeDouble(pImpl->m_backClipDistance);
    pFiler->writeDouble(pImpl->m_viewTwist);
    pFiler->writeInt16(pImpl->m_renderMode);
    return true;
}

bool OdR12FileWriter::writeUcsRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbUCSTableRecordPtr pUcs = OdDbUCSTableRecord::cast(pRecord);
    const OdDbUCSTableRecordImpl* pImpl = static_cast<const OdDbUCSTableRecordImpl*>(pUcs->impl());
    writeRecordCommon(pFiler, pRecord);
    pFiler->writePoint3d(pImpl->m_origin);
    pFiler->writeVector3d(pImpl->m_xAxis);
    pFiler->writeVector3d(pImpl->m_yAxis);
    return true;
}

// As in the view record, position alone identifies a field, but the order differs: here the
// corners come first, and the front clip distance is separated from the back one.
bool OdR12FileWriter::writeViewportRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbViewportTableRecordImpl* pImpl = OdDbViewportTableRecord::cast(pRecord)->viewportRecordImpl();
    writeRecordCommon(pFiler, pRecord);
    pFiler->writePoint2d(pImpl->m_lowerLeft);
    pFiler->writePoint2d(pImpl->m_upperRight);
    pFiler->writePoint3d(pImpl->m_target);
    pFiler->writeVector3d(pImpl->m_viewDirection);
    pFiler->writeDouble(pImpl->m_frontClipDistance);
    pFiler->writeDouble(pImpl->m_height);
    pFiler->writePoint2d(pImpl->m_centerPoint);
    pFiler->writeDouble(pImpl->m_height / pImpl->m_width);
    pFiler->writeDouble(pImpl->m_lensLength);
    pFiler->writeDouble(pImpl->m_backClipDistance);
    pFiler->writeDouble(pImpl->m_viewTwist);
    // The exclusive or turns bit 0x10 over and keeps the others: mode 0x01 is written as 0x11, and
    // 0x11 as 0x01.
    pFiler->writeInt16(OdInt16(pImpl->m_viewMode ^ 0x10));
    pFiler->writeInt16(pImpl->m_circleZoomPercent);
    pFiler->writeInt16(pImpl->m_bFastZoom ? 1 : 0);
    // Two switches share one number: 1 for the icon being on, 2 for its being at the origin, 3 for
    // both and 0 for neither.
    pFiler->writeInt16(OdInt16((pImpl->m_bUcsIconAtOrigin ? 2 : 0) + (pImpl->m_bUcsIconOn ? 1 : 0)));
    pFiler->writeInt16(pImpl->m_bSnapOn ? 1 : 0);
    pFiler->writeInt16(pImpl->m_bGridOn ? 1 : 0);
    pFiler->writeInt16(pImpl->m_bIsometricSnap ? 1 : 0);
    pFiler->writeInt16(pImpl->m_snapIsoPlane);
    pFiler->writeDouble(pImpl->m_snapRotation);
    pFiler->writePoint2d(pImpl->m_snapBase);
    pFiler->writePoint2d(pImpl->m_snapSpacing);
    pFiler->writePoint2d(pImpl->m_gridSpacing);
    return true;
}

bool OdR12FileWriter::writeRegAppRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    return writeRecordCommon(pFiler, pRecord);
}

// The code arrays decide both which variables are written and in what order, so changing an array
// changes the record's layout. Numbers, bytes, texts, block names, colours and the last doubles
// follow each other without tags.
bool OdR12FileWriter::writeDimStyleRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbDimStyleData& data = OdDbDimStyleTableRecord::cast(pRecord)->dimStyleData();
    OdDbDatabase* pDb = database();
    writeRecordCommon(pFiler, pRecord);
    for (int code : kR12DimStyleDoubles)
        pFiler->writeDouble(data.getDouble(code));
    for (int code : kR12DimStyleBytes)
        pFiler->writeUInt8(OdUInt8(data.getInt16(code)));
    for (int code : kR12DimStyleTexts)
        writeFixedLengthString(pFiler, data.getString(code), kR12DimStyleTextWidth, objectDescription(pRecord));
    for (int code : kR12DimStyleBlocks) {
        const OdDbObjectId blockId = data.getObjectId(code);
        // Blocks are stored by name rather than by index. A null id, or a filer without a
        // database, gives an empty name, which still fills its whole field with zeros.
        const OdString name = pDb && !blockId.isNull() ? pDb->recordName(blockId) : OdString();
        writeFixedLengthString(pFiler, name, kR12DimStyleBlockWidth, objectDescription(pRecord));
    }
    for (int code : kR12DimStyleColors)
        pFiler->writeInt16(data.getColorIndex(code));
    for (int code : kR12DimStyleTailDoubles)
        pFiler->writeDouble(data.getDouble(code));
    return true;
}

// The linked index is found first because a failed lookup throws, and nothing may have been
// written by then.
bool OdR12FileWriter::writeVxRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord)
{
    const OdDbVXTableRecordImpl* pImpl = OdDbVXTableRecord::cast(pRecord)->vxImpl();
    OdInt16 linked = 0;
    // Only a record with both a viewport and a link needs the index; in the other cases it stays
    // 0.
    if (!pImpl->m_viewportId.isNull() && !pImpl->m_linkedVxId.isNull()) {
        OdDbDatabase* pDb = database();
        const OdDbSymbolTablePtr pTable =
            OdDbSymbolTable::cast(pDb ? pDb->getVXTableId().openObject(OdDb::kForRead) : OdDbObjectPtr());
        // A table that cannot be had counts as a missing record: both give 0xFFFF and end in the
        // exception.
        const OdUInt16 index = pTable.isNull() ? OdUInt16(0xFFFF) : pTable->recordIndex16(pImpl->m_linkedVxId);
        if (index == 0xFFFF)
            throw OdError_InvalidKey();
        linked = OdInt16(index);
    }
    writeRecordCommon(pFiler, pRecord);
    // Without a viewport there is no address to supply later, so -1 is final and no fixup is
    // recorded.
    if (pImpl->m_viewportId.isNull()) {
        pFiler->writeInt32(-1);
        pFiler->writeInt16(0);
        return true;
    }
    // Remembers the viewport and the place of its address before the zero is written, so that the
    // position points at the four bytes to fill in.
    m_vxFixups.push_back(VxFixup{pImpl->m_viewportId, OdUInt32(pFiler->tell())});
    pFiler->writeInt32(0);
    pFiler->writeInt16(linked);
    return true;
}
