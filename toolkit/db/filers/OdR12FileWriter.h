#pragma once
// OdR12FileWriter: the context in which R12 entity records are written. It holds
// the entity header and, for each table kind, the ids of the records in the order
// they were written, by which records name each other. Every writer starts from
// options 0 (the caller's) and sets bit n exactly when it writes optional field
// n; it may also set the flags bits 0x04 and 0x80, the elevation, the thickness
// and the pending sequence end, which the caller writes with the header.
//
// A writer looks up every index it writes before writing anything: a referenced
// record missing from its list (or past position 0xffff) raises
// OdError_InvalidIndex with nothing of the record written.

#include "db/filers/OdR12EntityHeader.h"
#include "db/filers/OdR12RecordLists.h"
#include "db/iterators/OdR12FileContext.h"
#include "ge/OdGePoint3d.h"

#include <vector>

class OdDbBlockReference;
class OdDbDimension;
class OdDbSymbolTableRecord;
class OdDbDwgFiler;
class OdDbEntity;
class OdDbText;

class OdR12FileWriter : public OdR12FileContext {
public:
    explicit OdR12FileWriter(OdDbDatabase* pDb) : OdR12FileContext(pDb) {}

    OdR12EntityHeader& header() { return m_header; }
    OdR12RecordLists& records() { return m_records; }
    // Appends a record to the kind's list in written order (layers and
    // applications also to the tables extended data writes).
    void appendRecord(R12TableKind kind, const OdDbObjectId& id);
    // The id's position in the kind's list; -1 for the null id or one not there.
    OdInt32 indexOf(R12TableKind kind, const OdDbObjectId& id) const { return m_records.indexOf(kind, id); }

    // Writes the entity's own fields with the writer of its class, after setting
    // the header's type and clearing its options; false (nothing written) for a
    // class without one.
    bool writeEntity(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);

    void writeNothing(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeLine(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writePoint(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeCircle(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeArc(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeTraceOrSolid(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeFace(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeShape(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeText(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeAttributeDefinition(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeAttribute(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeBlockBegin(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeBlockReference(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeMInsertBlock(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeSequenceEnd(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void write2dPolyline(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void write3dPolyline(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writePolygonMesh(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writePolyFaceMesh(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void write2dVertex(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeMeshOrPolylineVertex(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeFaceRecord(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeLinearDimension(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeAngularDimension(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeRadialDimension(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    void writeOrdinateDimension(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    // The viewport's fields, then its VX record's address placeholder patched
    // with the header's entity address.
    void writeViewport(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    // Puts the address into the VX record written for the viewport, when one was.
    void patchVxAddress(OdDbDwgFiler* pFiler, const OdDbObjectId& viewportId, OdInt32 address);

    // Symbol-table records; false for a record that is not written (nothing of it
    // is). Each table's writer writes the common part first.
    bool writeRecordCommon(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeBlockRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeLinetypeRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeLayerRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeTextStyleRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeViewRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeUcsRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeViewportRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeRegAppRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeDimStyleRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    bool writeVxRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    // The record of the kind with its table's routine.
    bool writeRecord(OdDbDwgFiler* pFiler, R12TableKind kind, OdDbSymbolTableRecord* pRecord);

    // Where the block records' offset placeholders were written, in order.
    const std::vector<OdUInt32>& blockOffsetFixups() const { return m_blockOffsetFixups; }
    // The viewport entities whose VX records wait for their address, and where.
    struct VxFixup {
        OdDbObjectId viewportId;
        OdUInt32 position;
    };
    const std::vector<VxFixup>& vxFixups() const { return m_vxFixups; }
    OdInt16 activeViewportNumber() const { return m_nActiveViewport; }
    OdInt16 viewportCounter() const { return m_nViewportCounter; }

    // The text style's byte: its list position, 0 above 255 (OdError_InvalidIndex
    // for a style missing from the list). A text without style takes the
    // database's first text style.
    OdUInt8 textStyleByte(const OdDbObjectId& styleId) const;
    // The text options from baseBit up, with the style byte looked up before.
    void writeTextOptions(OdDbDwgFiler* pFiler, OdDbText* pText, OdUInt16 baseBit, OdUInt8 styleByte);
    // The block index, position and scale, rotation and attributes; the block
    // index looked up before.
    void writeInsertCommon(OdDbDwgFiler* pFiler, OdDbBlockReference* pInsert, OdInt16 blockIndex);

private:
    // The position of a referenced record that fits 16 bits (0 for the null id);
    // OdError_InvalidIndex otherwise.
    OdUInt16 recordIndex(R12TableKind kind, const OdDbObjectId& id) const;
    void writeInsertNormal(OdDbDwgFiler* pFiler, OdDbBlockReference* pInsert);
    // An optional field written only when it is not its default; its bit is set.
    void writeOptionalInt16(OdDbDwgFiler* pFiler, OdInt16 value, OdUInt16 bit);
    void writeOptionalDouble(OdDbDwgFiler* pFiler, double value, OdUInt16 bit, double defaultValue = 0.0);
    void writeOptionalPoint(OdDbDwgFiler* pFiler, const OdGePoint3d& point, OdUInt16 bit);
    void writePolylineFlags(OdDbDwgFiler* pFiler, OdUInt8 flags);
    // The parts every dimension record starts and ends with; the style and block
    // indices are looked up before anything is written.
    void writeDimensionHead(OdDbDwgFiler* pFiler, OdDbDimension* pDimension, OdUInt8 type);
    void writeDimensionTail(OdDbDwgFiler* pFiler, OdDbDimension* pDimension);

    OdR12EntityHeader m_header;
    OdR12RecordLists m_records;
    std::vector<OdUInt32> m_blockOffsetFixups;
    std::vector<VxFixup> m_vxFixups;
    OdInt16 m_nActiveViewport = 0;
    OdInt16 m_nViewportCounter = 1;
};
