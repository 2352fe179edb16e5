/*
 * Turns R12 entities into the bytes of their own fields and fills in the header values that go
 * with them. writeEntity picks a member writer by class name, and that writer streams the fields
 * while it records type, options, flags, elevation and thickness in m_header, so the header is
 * complete only after the writer returns. Optional fields follow in ascending order of their
 * option bits, which makes the write order part of the format. References to blocks and text
 * styles go out as positions in m_records, so those records must be appended before an entity
 * naming them is written. An insert with attributes leaves complexPending set until
 * writeSequenceEnd clears it.
 */
#include "db/filers/OdR12FileWriter.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/filers/OdR12Dispatch.h"
#include "db/filers/OdR12FileReader.h"
#include "db/iterators/OdDbObjectIterator.h"
#include "db/objects/OdDbArc.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbFace.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbMInsertBlock.h"
#include "db/objects/OdDbPoint.h"
#include "db/objects/OdDbShape.h"
#include "db/objects/OdDbSolid.h"
#include "ge/OdGeMatrix3d.h"
#include "runtime/OdError.h"

#include <cmath>

namespace {

// Shared by the conversion to plane coordinates and by the writers that decide whether a normal
// needs writing, so both treat the same normals as the default.
bool isZAxis(const OdGeVector3d& normal)
{
    return normal == OdGeVector3d::kZAxis;
}

// A world point in the plane of the normal; nothing for +Z or a direction
// without length.
OdGePoint3d r12WorldToPlane(const OdGeVector3d& normal, const OdGePoint3d& point)
{
    // The plane matrix is built from a unit vector, so the normal is normalised first. A point (1,
    // 2, 5) under the normal (0, 0, -1) comes out with z = -5, its distance along that normal, and
    // callers store this z as the elevation.
    OdGeVector3d unit;
    if (isZAxis(normal) || !r12UnitDirection(normal, unit))
        return point;
    OdGePoint3d result = point;
    result.transformBy(OdGeMatrix3d::worldToPlane(unit));
    return result;
}

}  // namespace

// The order of these calls fixes the numbers entities use later: recordIndex finds a record by its
// place in this list, so appending in another order than the records are written would make
// references point to the wrong record.
void OdR12FileWriter::appendRecord(R12TableKind kind, const OdDbObjectId& id)
{
    m_records.append(kind, id, *this);
}

// A null id gives 0 instead of an error. A caller that must tell "no record" from a position tests
// the id itself first, as writeDimensionHead does for its block.
OdUInt16 OdR12FileWriter::recordIndex(R12TableKind kind, const OdDbObjectId& id) const
{
    if (id.isNull())
        return 0;
    return m_records.indexOf16(kind, id);
}

// Looks the class up in the dispatch table and calls the entry's member function on this writer.
// Only type and options are reset here. Flags are only added to by the writers, and elevation and
// thickness keep their old values where a writer does not assign them, so the caller must prepare
// these before each entity.
bool OdR12FileWriter::writeEntity(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const R12EntityWriterEntry* pEntry = findR12EntityWriter(r12FileClassName(pEntity->rxClass()->name()));
    // This exit comes before the header is touched, so a class without a writer leaves the
    // previous type and options in place.
    if (!pEntry || !pEntry->writer)
        return false;
    m_header.type = pEntry->type;
    m_header.options = 0;
    (this->*(pEntry->writer))(pFiler, pEntity);
    return true;
}

// Lets a dispatch entry name a writer that has no fields to add: writeEntity still sets the type
// and returns true, unlike for an entry whose writer is null.
void OdR12FileWriter::writeNothing(OdDbDwgFiler*, OdDbEntity*) {}

void OdR12FileWriter::writeLine(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbLinePtr pLine = OdDbLine::cast(pEntity);
    const OdGePoint3d start = pLine->startPoint();
    const OdGePoint3d end = pLine->endPoint();
    // Both ends must have z = 0 for the short form. From (1, 2, 0) to (4, 6, 0) takes four doubles
    // and sets the flag; if either z differs from 0, six doubles are written and the flag is not
    // set. The flag and the number of doubles must agree, or the fields after them are read from
    // the wrong place.
    const bool flat = start.z == 0.0 && end.z == 0.0;
    if (flat)
        m_header.flags |= OdR12EntityHeader::kHasElevation;
    pFiler->writeDouble(start.x);
    pFiler->writeDouble(start.y);
    if (!flat)
        pFiler->writeDouble(start.z);
    pFiler->writeDouble(end.x);
    pFiler->writeDouble(end.y);
    if (!flat)
        pFiler->writeDouble(end.z);
    const OdGeVector3d normal = pLine->normal();
    if (!isZAxis(normal)) {
        m_header.options |= 0x01;
        pFiler->writeVector3d(normal);
    }
    // Thickness is carried by the header, so no option bit or stream field belongs to it here.
    m_header.thickness = pLine->thickness();
}

// Unlike a line, a point writes its z in every case, so neither the elevation nor the flat flag is
// touched.
void OdR12FileWriter::writePoint(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbPointPtr pPoint = OdDbPoint::cast(pEntity);
    const OdGePoint3d position = pPoint->position();
    pFiler->writeDouble(position.x);
    pFiler->writeDouble(position.y);
    pFiler->writeDouble(position.z);
    const OdGeVector3d normal = pPoint->normal();
    if (!isZAxis(normal)) {
        m_header.options |= 0x01;
        pFiler->writeVector3d(normal);
    }
    if (pPoint->ecsRotation() != 0.0) {
        m_header.options |= 0x02;
        pFiler->writeDouble(pPoint->ecsRotation());
    }
    m_header.thickness = pPoint->thickness();
}

namespace {

// The circle's and the arc's shared fields (the arc's angles after the radius).
void writeR12CircleFields(OdR12FileWriter& writer, OdDbDwgFiler* pFiler, const OdDbCircleImpl* pImpl, bool arc)
{
    OdR12EntityHeader& header = writer.header();
    // The centre is held in world coordinates but stored relative to the plane of the normal: x
    // and y go to the stream and the remaining z becomes the elevation.
    const OdGePoint3d centre = r12WorldToPlane(pImpl->m_normal, pImpl->m_centre);
    pFiler->writeDouble(centre.x);
    pFiler->writeDouble(centre.y);
    header.elevation = centre.z;
    pFiler->writeDouble(pImpl->m_dRadius);
    // The angles have no option bit. Their presence follows from the record type alone, so they
    // must sit directly after the radius and before the optional normal.
    if (arc) {
        pFiler->writeDouble(pImpl->m_dStartAngle);
        pFiler->writeDouble(pImpl->m_dEndAngle);
    }
    if (!isZAxis(pImpl->m_normal)) {
        header.options |= 0x01;
        pFiler->writeVector3d(pImpl->m_normal);
    }
    // The reader gives circles and arcs the header's thickness: it goes with them.
    header.thickness = pImpl->m_dThickness;
}

}  // namespace

void OdR12FileWriter::writeCircle(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbCirclePtr pCircle = OdDbCircle::cast(pEntity);
    // The shared helper reads the implementation's members directly, past the accessors, so the
    // check for read access is made here first.
    pCircle->assertReadEnabled();
    writeR12CircleFields(*this, pFiler, pCircle->circleImpl(), false);
}

void OdR12FileWriter::writeArc(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbArcPtr pArc = OdDbArc::cast(pEntity);
    pArc->assertReadEnabled();
    // The arc goes through the circle helper because its angles are members of the same
    // implementation type; the last argument adds them to the record.
    writeR12CircleFields(*this, pFiler, pArc->arcImpl(), true);
}

void OdR12FileWriter::writeTraceOrSolid(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbSolidPtr pSolid = OdDbSolid::cast(pEntity);
    // The corners are kept in the plane of the normal already.
    for (OdUInt16 i = 0; i < 4; ++i) {
        const OdGePoint3d corner = pSolid->getPointAt(i);
        pFiler->writeDouble(corner.x);
        pFiler->writeDouble(corner.y);
        // The corners lie in one plane across the normal and so share a z. One elevation serves
        // for all four, taken from the last corner.
        if (i == 3)
            m_header.elevation = corner.z;
    }
    const OdGeVector3d normal = pSolid->normal();
    if (!isZAxis(normal)) {
        m_header.options |= 0x01;
        pFiler->writeVector3d(normal);
    }
    m_header.thickness = pSolid->thickness();
}

void OdR12FileWriter::writeFace(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbFacePtr pFace = OdDbFace::cast(pEntity);
    OdGePoint3d corners[4];
    bool flat = true;
    for (OdUInt16 i = 0; i < 4; ++i) {
        corners[i] = pFace->getVertexAt(i);
        // One corner off z = 0 is enough to force the long form. A flat face takes eight doubles,
        // any other face twelve, which is why all corners are collected before the first is
        // written.
        flat = flat && corners[i].z == 0.0;
    }
    if (flat)
        m_header.flags |= OdR12EntityHeader::kHasElevation;
    for (const OdGePoint3d& corner : corners) {
        pFiler->writeDouble(corner.x);
        pFiler->writeDouble(corner.y);
        if (!flat)
            pFiler->writeDouble(corner.z);
    }
    // Zero means no hidden edges and is left out. Otherwise the byte is widened to the 16 bits the
    // field occupies.
    if (const OdUInt8 edges = pFace->invisibleEdges()) {
        m_header.options |= 0x01;
        pFiler->writeInt16(OdInt16(edges));
    }
}

OdUInt8 OdR12FileWriter::textStyleByte(const OdDbObjectId& styleId) const
{
    const OdUInt16 index = recordIndex(kTextStyleTable, styleId);
    // A plain cast would turn 257 into 1 and name another style, so positions that do not fit a
    // byte become 0.
    return index > 255 ? 0 : OdUInt8(index);
}

void OdR12FileWriter::writeShape(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbShapePtr pShape = OdDbShape::cast(pEntity);
    // Looked up first although it is written after the rotation: a style that is not in the list
    // then fails while the stream is still untouched.
    const OdUInt8 styleByte = textStyleByte(pShape->styleId());
    const OdGePoint3d position = pShape->position();
    pFiler->writeDouble(position.x);
    pFiler->writeDouble(position.y);
    pFiler->writeDouble(pShape->size());
    m_header.elevation = position.z;
    pFiler->writeUInt8(OdUInt8(pShape->shapeNumber()));
    if (pShape->rotation() != 0.0) {
        m_header.options |= 0x01;
        pFiler->writeDouble(pShape->rotation());
    }
    // Written for every shape and without an option bit, so the bits go from 0x01 for the rotation
    // to 0x04 for the width factor.
    pFiler->writeUInt8(styleByte);
    if (pShape->widthFactor() != 1.0) {
        m_header.options |= 0x04;
        pFiler->writeDouble(pShape->widthFactor());
    }
    if (pShape->oblique() != 0.0) {
        m_header.options |= 0x08;
        pFiler->writeDouble(pShape->oblique());
    }
    const OdGeVector3d normal = pShape->normal();
    if (!isZAxis(normal)) {
        m_header.options |= 0x10;
        pFiler->writeVector3d(normal);
    }
    m_header.thickness = pShape->thickness();
}

namespace {

// Falls back to the database's first text style when the text names none. Without a database the
// null id is returned, and recordIndex turns that into 0.
OdDbObjectId r12TextStyleOf(OdDbDatabase* pDb, const OdDbText* pText)
{
    const OdDbObjectId styleId = pText->textStyle();
    if (!styleId.isNull() || !pDb)
        return styleId;
    return pDb->firstTextStyleId();
}

}  // namespace

// Shares one field sequence between texts and attributes by shifting its bits. With baseBit 0x01
// the rotation is 0x01 and the style 0x08; with 0x02 they are 0x02 and 0x10, leaving 0x01 free for
// the attribute's field length. The highest bit is baseBit << 8, so 0x200 for attributes.
void OdR12FileWriter::writeTextOptions(OdDbDwgFiler* pFiler, OdDbText* pText, OdUInt16 baseBit, OdUInt8 styleByte)
{
    const OdUInt32 b = baseBit;
    // Starts from the bits already set, because the attribute writer may have recorded its field
    // length before this call.
    OdUInt32 opts = m_header.options;
    if (pText->rotation() != 0.0) {
        opts |= b;
        pFiler->writeDouble(pText->rotation());
    }
    if (pText->widthFactor() != 1.0) {
        opts |= b << 1;
        pFiler->writeDouble(pText->widthFactor());
    }
    if (pText->oblique() != 0.0) {
        opts |= b << 2;
        pFiler->writeDouble(pText->oblique());
    }
    // The style byte is written even when it is 0, so its bit is set for every text.
    opts |= b << 3;
    pFiler->writeUInt8(styleByte);
    // Only bits 0x02 and 0x04 of the generation flags are kept; a value with neither writes no
    // field.
    if (const OdUInt8 mirror = OdUInt8(pText->generationFlags() & 0x06)) {
        opts |= b << 4;
        pFiler->writeUInt8(mirror);
    }
    if (const OdUInt8 mode = pText->horizontalMode()) {
        opts |= b << 5;
        pFiler->writeUInt8(mode);
    }
    const OdGePoint3d alignment = pText->alignmentPoint();
    // Only x and y are tested and written; the text's z is already in the header as the elevation.
    if (alignment.x != 0.0 || alignment.y != 0.0) {
        opts |= b << 6;
        pFiler->writePoint2d(OdGePoint2d(alignment.x, alignment.y));
    }
    const OdGeVector3d normal = pText->normal();
    if (!isZAxis(normal)) {
        opts |= b << 7;
        pFiler->writeVector3d(normal);
    }
    if (const OdUInt8 mode = pText->verticalMode()) {
        opts |= b << 8;
        pFiler->writeUInt8(mode);
    }
    m_header.options = OdUInt16(opts);
}

void OdR12FileWriter::writeText(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbTextPtr pText = OdDbText::cast(pEntity);
    const OdUInt8 styleByte = textStyleByte(r12TextStyleOf(database(), pText));
    const OdGePoint3d position = pText->position();
    pFiler->writeDouble(position.x);
    pFiler->writeDouble(position.y);
    m_header.elevation = position.z;
    pFiler->writeDouble(pText->height());
    pFiler->writeString(pText->textString());
    m_header.thickness = pText->thickness();
    writeTextOptions(pFiler, pText, 0x01, styleByte);
}

namespace {

void writeR12AttributeFields(OdR12FileWriter& writer, OdDbDwgFiler* pFiler, OdDbText* pText,
                             const OdDbAttributeImpl* pImpl, bool definition)
{
    OdR12EntityHeader& header = writer.header();
    const OdGePoint3d position = pText->position();
    pFiler->writeDouble(position.x);
    pFiler->writeDouble(position.y);
    header.elevation = position.z;
    pFiler->writeDouble(pText->height());
    pFiler->writeString(pText->textString());
    // The prompt stands between the value and the tag and has no option bit, so the record type
    // alone tells whether it is there.
    if (definition)
        pFiler->writeString(pImpl->m_prompt);
    pFiler->writeString(pImpl->m_tag);
    // Only the low four flag bits go to the file: 0x18 is written as 0x08.
    pFiler->writeUInt8(OdUInt8(pImpl->m_flags & 0x0F));
    if (pImpl->m_nFieldLength != 0) {
        header.options |= 0x01;
        pFiler->writeUInt8(OdUInt8(pImpl->m_nFieldLength));
    }
    header.thickness = pText->thickness();
}

}  // namespace

void OdR12FileWriter::writeAttributeDefinition(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbAttributeDefinitionPtr pDefinition = OdDbAttributeDefinition::cast(pEntity);
    const OdUInt8 styleByte = textStyleByte(r12TextStyleOf(database(), pDefinition));
    writeR12AttributeFields(*this, pFiler, pDefinition, pDefinition->attributeImpl(), true);
    // Must follow the attribute fields, since the text options continue the same record from bit
    // 0x02 on.
    writeTextOptions(pFiler, pDefinition, 0x02, styleByte);
}

void OdR12FileWriter::writeAttribute(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbAttributePtr pAttribute = OdDbAttribute::cast(pEntity);
    const OdUInt8 styleByte = textStyleByte(r12TextStyleOf(database(), pAttribute));
    writeR12AttributeFields(*this, pFiler, pAttribute, pAttribute->attributeImpl(), false);
    writeTextOptions(pFiler, pAttribute, 0x02, styleByte);
}

void OdR12FileWriter::writeBlockBegin(OdDbDwgFiler* pFiler, OdDbEntity*)
{
    // The entity itself is not used: the block comes from the header, so the caller must have set
    // paperSpace and the block ids before this record. If no block can be opened, the origin is
    // zero and no path is written.
    const OdDbObjectId blockId = m_header.paperSpace ? m_header.paperSpaceBlock : m_header.currentBlock;
    const OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead));
    const OdGePoint3d origin = pBlock ? pBlock->origin() : OdGePoint3d();
    pFiler->writeDouble(origin.x);
    pFiler->writeDouble(origin.y);
    m_header.elevation = origin.z;
    const OdString pathName = pBlock ? pBlock->pathName() : OdString();
    if (!pathName.isEmpty()) {
        m_header.options |= 0x02;
        pFiler->writeString(pathName);
    }
}

void OdR12FileWriter::writeInsertCommon(OdDbDwgFiler* pFiler, OdDbBlockReference* pInsert, OdInt16 blockIndex)
{
    // The index keeps its 16 bits when it is passed as signed: position 40000 goes out as -25536.
    pFiler->writeInt16(blockIndex);
    const OdGeVector3d normal = pInsert->normal();
    const OdGePoint3d position = r12WorldToPlane(normal, pInsert->position());
    pFiler->writeDouble(position.x);
    pFiler->writeDouble(position.y);
    m_header.elevation = position.z;
    // Announces the attributes that follow. complexPending outlives this record, as writeEntity
    // does not clear it, and makes the later writeSequenceEnd write its address.
    if (!pInsert->attributeIterator()->done()) {
        m_header.complexPending = true;
        m_header.flags |= OdR12EntityHeader::kAttributesFollow;
    }
    const OdGeScale3d scale = pInsert->scaleFactors();
    if (scale.sx != 1.0) {
        m_header.options |= 0x01;
        pFiler->writeDouble(scale.sx);
    }
    if (scale.sy != 1.0) {
        m_header.options |= 0x02;
        pFiler->writeDouble(scale.sy);
    }
    if (pInsert->rotation() != 0.0) {
        m_header.options |= 0x04;
        pFiler->writeDouble(pInsert->rotation());
    }
    // The z scale comes after the rotation, not beside the other two scales, because its bit 0x08
    // follows 0x04.
    if (scale.sz != 1.0) {
        m_header.options |= 0x08;
        pFiler->writeDouble(scale.sz);
    }
}

// Kept apart from writeInsertCommon because an array insert places its columns, rows and spacings
// between the scales and the normal.
void OdR12FileWriter::writeInsertNormal(OdDbDwgFiler* pFiler, OdDbBlockReference* pInsert)
{
    const OdGeVector3d normal = pInsert->normal();
    if (!isZAxis(normal)) {
        m_header.options |= 0x100;
        pFiler->writeVector3d(normal);
    }
}

void OdR12FileWriter::writeBlockReference(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbBlockReferencePtr pInsert = OdDbBlockReference::cast(pEntity);
    const OdUInt16 blockIndex = recordIndex(kBlockTable, pInsert->blockTableRecord());
    writeInsertCommon(pFiler, pInsert, OdInt16(blockIndex));
    writeInsertNormal(pFiler, pInsert);
}

void OdR12FileWriter::writeMInsertBlock(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbMInsertBlockPtr pInsert = OdDbMInsertBlock::cast(pEntity);
    const OdUInt16 blockIndex = recordIndex(kBlockTable, pInsert->blockTableRecord());
    writeInsertCommon(pFiler, pInsert, OdInt16(blockIndex));
    // Columns and rows are written even when they are 1, so both bits are set without a test; only
    // the spacings are optional.
    m_header.options |= 0x10 | 0x20;
    pFiler->writeInt16(OdInt16(pInsert->columns()));
    pFiler->writeInt16(OdInt16(pInsert->rows()));
    if (pInsert->columnSpacing() != 0.0) {
        m_header.options |= 0x40;
        pFiler->writeDouble(pInsert->columnSpacing());
    }
    if (pInsert->rowSpacing() != 0.0) {
        m_header.options |= 0x80;
        pFiler->writeDouble(pInsert->rowSpacing());
    }
    writeInsertNormal(pFiler, pInsert);
}

void OdR12FileWriter::writeSequenceEnd(OdDbDwgFiler* pFiler, OdDbEntity*)
{
    // With no insert or other complex entity pending there is no address to write, and the record
    // stays without fields.
    if (!m_header.complexPending)
        return;
    pFiler->writeInt32(m_header.entityAddress);
    // Cleared so that the next sequence end does not write an address unless another entity has
    // set it again.
    m_header.complexPending = false;
}
