#pragma once
// The record lists of the R12 transfer: for each symbol table, the ids of its
// records in file order, by which R12 records name each other; the reader also
// marks which records were used. The reader and writer contexts each hold one
// set of lists.

#include "db/core/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdR12FileContext;

// The numbering of the R12 symbol tables (0 is the part common to all records).
enum R12TableKind {
    kCommonRecordPart = 0,
    kBlockTable = 1,
    kLinetypeTable = 2,
    kLayerTable = 3,
    kTextStyleTable = 4,
    kViewTable = 5,
    kUcsTable = 6,
    kViewportTable = 7,
    kRegAppTable = 8,
    kDimStyleTable = 9,
    kVxTable = 10,
    kR12TableKindCount = 11
};

struct OdR12RecordList {
    OdDbObjectIdArray m_ids;  // in file order
    OdArray<OdUInt8> m_used;  // the reader's marks, one per id
};

class OdR12RecordLists {
public:
    // The kind's list; a kind outside the numbering throws OdError_InvalidIndex.
    OdR12RecordList& list(R12TableKind kind);
    const OdR12RecordList& list(R12TableKind kind) const;
    // Appends a record to the kind's list in file order, unused; a layer also goes to the
    // context's layer table and an application's name to its name table, which extended data
    // reads and writes through.
    void append(R12TableKind kind, const OdDbObjectId& id, OdR12FileContext& context);

    // The reader's look-up: the id at the index (marked used), or the null id for
    // an index outside the list (nothing marked). True when the id is not null.
    // A marks array shorter than the ids throws OdError_InvalidIndex.
    bool lookupRecordId(R12TableKind kind, OdInt32 index, OdDbObjectId& id);
    // The writer's look-ups: the first position of the id, -1 for the null id or
    // an absent one; indexOf16 throws OdError_InvalidIndex where the position
    // does not fit 16 bits (an absent id included).
    OdInt32 indexOf(R12TableKind kind, const OdDbObjectId& id) const;
    OdUInt16 indexOf16(R12TableKind kind, const OdDbObjectId& id) const;

private:
    OdR12RecordList m_lists[kR12TableKindCount];
};

// Writes the text's narrow bytes into a field of length bytes: zero bytes pad a
// shorter text; a longer one is cut before the first character that does not fit
// whole (a double-byte character is never split), padded, and reported as
// warning 154 with the name to the host of the filer's database.
void writeFixedLengthString(OdDbDwgFiler* pFiler, const OdString& text, OdUInt32 length, const OdString& name);

// Whether the record is the model-space or the paper-space block of the database.
bool isLayoutBlock(OdDbDatabase* pDb, const OdDbObjectId& recordId);
