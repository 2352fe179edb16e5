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

class OdDbBlockReference;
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

    OdR12EntityHeader m_header;
    OdR12RecordLists m_records;
};
