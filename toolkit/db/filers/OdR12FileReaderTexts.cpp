// The readers of the text, attribute, block marker, insert and sequence end
// records.

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/filers/OdR12FileReader.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockBegin.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbMInsertBlock.h"
#include "runtime/OdError.h"

#include <cmath>

// Reads up to nine optional fields whose bits follow one another from baseBit, in the same order
// as on file. Texts pass 0x01 and attributes 0x02, so the width factor is bit 0x02 for a text and
// 0x04 for an attribute. Apart from the alignment point, a field whose bit is clear is not read
// and keeps the object's value.
void OdR12FileReader::readTextOptions(OdDbDwgFiler* pFiler, OdDbText* pText, OdUInt16 baseBit)
{
    const OdUInt32 opts = m_header.options;
    const OdUInt32 b = baseBit;
    const int ver = version();
    OdDbTextImpl* pImpl = pText->textImpl();
    if (opts & b)
        pImpl->m_dRotation = pFiler->readDouble();
    if (opts & (b << 1))
        pImpl->m_dWidthFactor = pFiler->readDouble();
    if (opts & (b << 2))
        pImpl->m_dOblique = pFiler->readDouble();
    if (opts & (b << 3)) {
        OdDbObjectId styleId;
        lookupRecordId(kTextStyleTable, pFiler->readUInt8(), styleId);
        pText->setTextStyle(styleId);
    }
    if (opts & (b << 4)) {
        // Only the mirror bits come from the file.
        const OdUInt8 stored = pFiler->readUInt8();
        // With flags 0x01 and a stored 0xFF the result is 0x07.
        pImpl->m_nGenerationFlags = OdUInt8((pImpl->m_nGenerationFlags & ~0x06) | (stored & 0x06));
    }
    if (opts & (b << 5))
        pImpl->m_nHorizontalMode = pFiler->readUInt8();
    // Set before the test so that a text without the field has the origin, with z 0 and not the
    // elevation.
    pImpl->m_alignmentPoint = OdGePoint3d::kOrigin;
    if (opts & (b << 6)) {
        const OdGePoint2d point = pFiler->readPoint2d();
        // The file gives only x and y; the height comes from the common part's elevation.
        pImpl->m_alignmentPoint = OdGePoint3d(point.x, point.y, m_header.elevation);
    }
    // The bit alone is not enough: in a version below 12 it does not bring an extrusion, and
    // reading one would take the bytes of what follows. The vertical mode below is tied to version
    // 14 in the same way.
    if (ver >= 12 && (opts & (b << 7)))
        pImpl->m_normal = readExtrusion(pFiler, pText);
    if (ver >= 14 && (opts & (b << 8)))
        pImpl->m_nVerticalMode = pFiler->readUInt8();
    // A filer without a controller has its post-load switch off.
    const OdDbFilerController* pController = pFiler->controller();
    // Comes last so that the adjustment sees the text with all its optional fields in place.
    if (pController && pController->postLoadSwitch())
        pText->adjustAfterLoad();
}

// Follows the pattern of the readers here: the result is emptied first and set only at the end, so
// a read that throws leaves it null and not half filled. The common part has to come before the
// rest because it supplies the elevation, thickness and options used below.
void OdR12FileReader::readText(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbTextPtr pText = OdDbText::createObject();
    readEntityCommon(pFiler, pText);
    OdDbTextImpl* pImpl = pText->textImpl();
    pImpl->m_position.x = pFiler->readDouble();
    pImpl->m_position.y = pFiler->readDouble();
    pImpl->m_position.z = m_header.elevation;
    pImpl->m_dHeight = pFiler->readDouble();
    pImpl->m_text = pFiler->readString();
    pText->setThickness(m_header.thickness);
    readTextOptions(pFiler, pText, 0x01);
    pResult = pText.get();
}

namespace {

// The fields attribute definitions and attributes share before their text options.
void readR12AttributeFields(OdDbDwgFiler* pFiler, OdR12EntityHeader& header, OdDbText* pText,
                            OdDbAttributeImpl* pImpl, bool definition)
{
    pImpl->m_position.x = pFiler->readDouble();
    pImpl->m_position.y = pFiler->readDouble();
    pImpl->m_position.z = header.elevation;
    pImpl->m_dHeight = pFiler->readDouble();
    pImpl->m_text = pFiler->readString();
    // The prompt stands between the text and the tag and only in definitions. Asking for it in an
    // attribute would take the tag as the prompt and shift the rest.
    if (definition)
        pImpl->m_prompt = pFiler->readString();
    pImpl->m_tag = pFiler->readString();
    // The low four bits come from the file and the high four stay: flags 0x30 with a stored 0xF5
    // give 0x35.
    pImpl->m_flags = OdUInt8((pImpl->m_flags & 0xF0) | (pFiler->readUInt8() & 0x0F));
    // This field takes option bit 0x01, which is why the callers start the text options at 0x02.
    if (header.options & 0x01)
        pImpl->m_nFieldLength = pFiler->readUInt8();
    pText->setThickness(header.thickness);
}

}  // namespace

void OdR12FileReader::readAttributeDefinition(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbAttributeDefinitionPtr pDefinition = OdDbAttributeDefinition::createObject();
    readEntityCommon(pFiler, pDefinition);
    readR12AttributeFields(pFiler, m_header, pDefinition, pDefinition->attributeImpl(), true);
    readTextOptions(pFiler, pDefinition, 0x02);
    pResult = pDefinition.get();
}

void OdR12FileReader::readAttribute(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbAttributePtr pAttribute = OdDbAttribute::createObject();
    readEntityCommon(pFiler, pAttribute);
    readR12AttributeFields(pFiler, m_header, pAttribute, pAttribute->attributeImpl(), false);
    readTextOptions(pFiler, pAttribute, 0x02);
    pResult = pAttribute.get();
}

namespace {

// Makes pMarker the block's begin or end object, owned by the block. A marker the
// block already has is exchanged under its id, so the block keeps one of each.
void attachR12BlockMarker(OdDbDatabase* pDb, const OdDbObjectId& blockId, OdDbEntity* pMarker, bool begin)
{
    // With no database or no block the marker is left unattached; the callers still return it as
    // their result.
    if (!pDb || blockId.isNull())
        return;
    const OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
    if (!pBlock)
        return;
    OdDbBlockTableRecordImpl* pImpl = static_cast<OdDbBlockTableRecordImpl*>(pBlock->impl());
    // A reference to the block's own field, so the assignment below changes the block itself.
    OdDbObjectId& markerId = begin ? pImpl->m_blockBeginId : pImpl->m_blockEndId;
    // An existing id is reused only if it belongs to this database. The new marker is then added
    // under the old handle and the block's field needs no change; an id that is null or from
    // another database is replaced by the new one.
    if (!markerId.isNull() && markerId.database() == pDb)
        pDb->addNewObject(pMarker, blockId, markerId.getHandle());
    else
        markerId = pDb->addNewObject(pMarker, blockId);
}

}  // namespace

// Reads the origin and the optional path, then applies them to the block the marker opens and
// attaches the marker to it.
void OdR12FileReader::readBlockBegin(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbBlockBeginPtr pBegin = OdDbBlockBegin::createObject();
    readEntityCommon(pFiler, pBegin);
    const int ver = version();
    const OdUInt16 opts = m_header.options;
    // Everything is read before the block changes: a cut record leaves it as it was.
    OdGePoint3d origin;
    origin.x = pFiler->readDouble();
    origin.y = pFiler->readDouble();
    origin.z = m_header.elevation;
    // Read past so that the strings after it start at the right place.
    if (ver >= 12 && (opts & 0x01))
        pFiler->readDouble();
    OdString pathName;
    // Remembered apart from the string, so that an empty path in the file replaces the block's
    // path while an absent one leaves it alone.
    const bool hasPath = ver >= 14 && (opts & 0x02);
    if (hasPath)
        pathName = pFiler->readString();
    if (ver >= 14 && (opts & 0x04))
        pFiler->readString();

    const OdDbObjectId blockId = markerBlockId();
    // The block is opened inside the condition so that this pointer is gone before
    // attachR12BlockMarker opens the same block for writing again.
    if (const OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite))) {
        OdDbBlockTableRecordImpl* pImpl = static_cast<OdDbBlockTableRecordImpl*>(pBlock->impl());
        pImpl->m_origin = origin;
        if (hasPath)
            pImpl->m_pathName = pathName;
    }
    attachR12BlockMarker(database(), blockId, pBegin, true);
    pResult = pBegin.get();
}

// An end marker has nothing after the common part; all that remains is to attach it to the same
// block as its begin marker.
void OdR12FileReader::readBlockEnd(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbBlockEndPtr pEnd = OdDbBlockEnd::createObject();
    readEntityCommon(pFiler, pEnd);
    attachR12BlockMarker(database(), markerBlockId(), pEnd, false);
    pResult = pEnd.get();
}

void OdR12FileReader::readInsertCommon(OdDbDwgFiler* pFiler, OdDbBlockReference* pInsert)
{
    const OdUInt16 opts = m_header.options;
    OdDbObjectId blockId;
    lookupRecordId(kBlockTable, pFiler->readInt16(), blockId);
    pInsert->setBlockTableRecord(blockId);
    OdDbBlockReferenceImpl* pImpl = pInsert->blockRefImpl();
    pImpl->m_position.x = pFiler->readDouble();
    pImpl->m_position.y = pFiler->readDouble();
    pImpl->m_position.z = m_header.elevation;
    if (opts & 0x01)
        pImpl->m_scaleFactors.sx = pFiler->readDouble();
    if (opts & 0x02)
        pImpl->m_scaleFactors.sy = pFiler->readDouble();
    if (opts & 0x04)
        pImpl->m_dRotation = pFiler->readDouble();
    // The z factor comes after the rotation on file, though it belongs with the other two factors.
    // Grouping the three reads would swap the values.
    if (opts & 0x08)
        pImpl->m_scaleFactors.sz = pFiler->readDouble();
    // Runs once all three factors have their final values, read or default.
    pInsert->auditScaleFactors(odR12FilerAuditInfo(pFiler));
}

// Kept apart from readInsertCommon because the normal comes after the array fields, which only
// some inserts have.
void OdR12FileReader::readInsertNormal(OdDbDwgFiler* pFiler, OdDbBlockReference* pInsert)
{
    if (!(version() >= 12 && (m_header.options & 0x100)))
        return;
    OdDbBlockReferenceImpl* pImpl = pInsert->blockRefImpl();
    // Taken as read; a direction with no length turns nothing.
    pImpl->m_normal = pFiler->readVector3d();
    OdGeVector3d unit;
    // The position was read in the plane of the normal and is converted in place, so its z must
    // already hold the elevation. The unit vector serves only this step; the insert keeps the
    // normal unscaled.
    if (r12UnitDirection(pImpl->m_normal, unit))
        OdDbEntity::planePointToWorld(unit, pImpl->m_position);
}

// Whether the insert is an array shows only in the options, which are known after the common part.
// It therefore starts as the array class and is swapped for a plain reference when no array bit is
// set.
void OdR12FileReader::readInsert(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    OdDbObjectPtr pCreated = OdDbMInsertBlock::createObject();
    readEntityCommon(pFiler, static_cast<OdDbEntity*>(pCreated.get()));
    const OdUInt16 opts = m_header.options;
    // 0xF0 joins the four array bits 0x10 to 0x80, so a lone spacing is enough to make an array.
    const bool multiple = (opts & 0xF0) != 0;
    // Swapped before any insert field is read, so those values go into the object that is
    // returned.
    if (!multiple)
        replaceCreatedObject(pCreated, OdDbBlockReference::createObject());
    const OdDbBlockReferencePtr pInsert = OdDbBlockReference::cast(pCreated);
    readInsertCommon(pFiler, pInsert);
    if (multiple) {
        OdDbMInsertBlockImpl* pImpl = OdDbMInsertBlock::cast(pInsert)->mInsertImpl();
        // Counts are only stored; a stored 0 means one.
        if (opts & 0x10) {
            // Taken as unsigned: a stored -1 means 65535 columns, not a negative number.
            pImpl->m_nColumns = OdUInt16(pFiler->readInt16());
            if (pImpl->m_nColumns == 0)
                pImpl->m_nColumns = 1;
        }
        if (opts & 0x20) {
            pImpl->m_nRows = OdUInt16(pFiler->readInt16());
            if (pImpl->m_nRows == 0)
                pImpl->m_nRows = 1;
        }
        if (opts & 0x40)
            pImpl->m_dColumnSpacing = pFiler->readDouble();
        if (opts & 0x80)
            pImpl->m_dRowSpacing = pFiler->readDouble();
    }
    readInsertNormal(pFiler, pInsert);
    // Tells readSequenceEnd that this insert's attributes are to be closed and that its record
    // carries one more value.
    if (m_header.flags & OdR12EntityHeader::kAttributesFollow)
        m_header.complexPending = true;
    pResult = pInsert.get();
}

void OdR12FileReader::readSequenceEnd(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbSequenceEndPtr pEnd = OdDbSequenceEnd::createObject();
    readEntityCommon(pFiler, pEnd);
    // The extra 32-bit value is there only while a complex entity is pending. It is read past, and
    // the mark is cleared so that a later sequence end does not expect it.
    if (m_header.complexPending) {
        pFiler->readInt32();
        m_header.complexPending = false;
    }
    // Done for any sequence end, so entities that follow cannot be taken as part of the finished
    // polyline.
    m_pCurrentPolyline.release();
    pResult = pEnd.get();
}
