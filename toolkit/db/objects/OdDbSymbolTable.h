#pragma once
// Symbol tables: database objects that hold named records (blocks, layers,
// linetypes, text styles, views, viewports, coordinate systems, registered
// applications, dimension styles). A record has a name, a flag byte and a
// dependency mark; its table finds it by name with letter case ignored (the
// dictionaries' key order) and walks its records in the order they were added.

#include "db/core/OdDbObject.h"
#include "runtime/OdString.h"

#include <map>

class OdDbSymbolTableRecordImpl : public OdDbObjectImpl {
public:
    OdString m_name;
    OdUInt8 m_flags = 0;
    // The external-reference block the record comes from; null for its own.
    OdDbObjectId m_xrefBlockId;
};

class OdDbBlockTableRecord;
class OdDbLayerTableRecord;
class OdDbLinetypeTableRecord;
class OdDbTextStyleTableRecord;
class OdDbDimStyleTableRecord;

class OdDbSymbolTableRecord : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbSymbolTableRecord)

    enum Flags : OdUInt8 {
        kFlagBit0 = 0x01,
        kDependent = 0x10,      // comes from another drawing
        kResolved = 0x20        // the dependency is resolved
    };

    OdString getName() const;
    // Renaming a record already in a table is refused (code 5): the table
    // finds it by the name it was added under.
    void setName(const OdString& name);
    OdUInt8 flags() const;
    void setFlags(OdUInt8 flags);
    bool flagBit0() const { return (flags() & kFlagBit0) != 0; }
    bool isDependent() const { return (flags() & kDependent) != 0; }
    bool isResolved() const { return (flags() & kResolved) != 0; }

    static void rxInit();
    static void rxUninit();

protected:
    // Takes ownership of the implementation (a default one for null).
    explicit OdDbSymbolTableRecord(OdDbSymbolTableRecordImpl* pImpl = nullptr);

private:
    OdDbSymbolTableRecordImpl* recordImpl() const { return static_cast<OdDbSymbolTableRecordImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;

class OdDbSymbolTableIterator;
typedef OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIteratorPtr;

struct OdDbSymbolNameLess {
    bool operator()(const OdString& a, const OdString& b) const;
};

class OdDbSymbolTableImpl : public OdDbObjectImpl {
public:
    // The record at a position of the records array; OdError_InvalidIndex past
    // either end.
    virtual OdDbObjectId recordIdAt(OdInt32 index) const;
    // The position of a record as a 16-bit number; 0xFFFF when the table does not
    // hold it (or holds it beyond 0xFFFE).
    virtual OdUInt16 recordIndex16(const OdDbObjectId& id) const;

    OdDbObjectIdArray m_records;  // in the order they were added
    std::map<OdString, OdDbObjectId, OdDbSymbolNameLess> m_byName;
};

class OdDbSymbolTable : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbSymbolTable)

    // The record of the name, or the null id; an erased record only with getErased.
    OdDbObjectId getAt(const OdString& name, bool getErased = false) const;
    OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode, bool getErased = false) const;
    bool has(const OdString& name) const;
    // Adds a record (made resident in the table's database when it is not) and
    // gives its id. Null throws 24; a record of another table's class, an empty
    // name or the name of a live record throw 5; a table outside a database
    // with a non-resident record throws 138. An erased record of the same name
    // gives way to the new one.
    OdDbObjectId add(OdDbSymbolTableRecord* pRecord);
    // Walks the records in the order they were added, from the first or the last.
    OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
    // Index-based formats number the records in the order they were added, erased
    // ones included (read guard): the record at a number (OdError_InvalidIndex
    // past the end) and the 16-bit number of a record (0xFFFF when absent).
    OdDbObjectId recordIdAt(OdInt32 index) const;
    OdUInt16 recordIndex16(const OdDbObjectId& id) const;

    // The class of the records this table holds.
    virtual OdRxClass* recordClass() const = 0;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbSymbolTable();

private:
    OdDbSymbolTableImpl* tableImpl() const { return static_cast<OdDbSymbolTableImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;

class OdDbSymbolTableIterator : public OdRxObject {
public:
    virtual void start(bool atBeginning = true, bool skipErased = true) = 0;
    virtual bool done() const = 0;
    virtual void step(bool forward = true, bool skipErased = true) = 0;
    // 28 (OdError_InvalidIndex) when done.
    virtual OdDbObjectId getRecordId() const = 0;
    virtual OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const = 0;
};

class OdDbAbstractViewTableRecord;
class OdDbViewTableRecord;
class OdDbViewportTableRecord;

// The ten tables and their records, each with its class description and
// pseudo-constructor; their own members come with the code that uses them. The
// records that have members (blocks, layers, linetypes, text styles, dimension
// styles, coordinate systems, views and viewports) have headers of their own; the linetype and
// viewport tables, which know their special records, are declared below.
#define OD_DB_DECLARE_SYMBOL_RECORD(Record, RecordBase)                                  \
    class Record : public RecordBase {                                                   \
        OD_RX_DECLARE_CLASS(Record)                                                      \
        static OdSmartPtr<Record> createObject();                                        \
    };                                                                                   \
    typedef OdSmartPtr<Record> Record##Ptr;
#define OD_DB_DECLARE_SYMBOL_TABLE(Table)                                                \
    class Table : public OdDbSymbolTable {                                               \
        OD_RX_DECLARE_CLASS(Table)                                                       \
        static OdSmartPtr<Table> createObject();                                         \
        OdRxClass* recordClass() const override;                                         \
    };                                                                                   \
    typedef OdSmartPtr<Table> Table##Ptr;

OD_DB_DECLARE_SYMBOL_RECORD(OdDbRegAppTableRecord, OdDbSymbolTableRecord)

OD_DB_DECLARE_SYMBOL_TABLE(OdDbBlockTable)
OD_DB_DECLARE_SYMBOL_TABLE(OdDbLayerTable)
OD_DB_DECLARE_SYMBOL_TABLE(OdDbTextStyleTable)
OD_DB_DECLARE_SYMBOL_TABLE(OdDbViewTable)
OD_DB_DECLARE_SYMBOL_TABLE(OdDbUCSTable)
OD_DB_DECLARE_SYMBOL_TABLE(OdDbRegAppTable)
OD_DB_DECLARE_SYMBOL_TABLE(OdDbDimStyleTable)
OD_DB_DECLARE_SYMBOL_TABLE(OdDbVXTable)

#undef OD_DB_DECLARE_SYMBOL_RECORD

// A VX record links a viewport entity to a viewport record: the viewport, the
// VX record it is linked to, and the viewport's file address (a number to match,
// never dereferenced). Bit 0x01 of its flag byte is the viewport's on state.
class OdDbVXTableRecordImpl : public OdDbSymbolTableRecordImpl {
public:
    OdDbObjectId m_viewportId;
    OdDbObjectId m_linkedVxId;
    OdInt32 m_nAddress = -1;
};

class OdDbVXTableRecord : public OdDbSymbolTableRecord {
    OD_RX_DECLARE_CLASS(OdDbVXTableRecord)
    static OdSmartPtr<OdDbVXTableRecord> createObject();

    OdDbVXTableRecordImpl* vxImpl() const { return static_cast<OdDbVXTableRecordImpl*>(impl()); }

protected:
    OdDbVXTableRecord();
};
typedef OdSmartPtr<OdDbVXTableRecord> OdDbVXTableRecordPtr;
#undef OD_DB_DECLARE_SYMBOL_TABLE

class OdDbLinetypeTable : public OdDbSymbolTable {
    OD_RX_DECLARE_CLASS(OdDbLinetypeTable)
    static OdSmartPtr<OdDbLinetypeTable> createObject();
    OdRxClass* recordClass() const override;

    // The special records "ByBlock" and "ByLayer" (read guard); the null id when
    // the table lacks one.
    OdDbObjectId byBlockId() const;
    OdDbObjectId byLayerId() const;
};
typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;

class OdDbViewportTable : public OdDbSymbolTable {
    OD_RX_DECLARE_CLASS(OdDbViewportTable)
    static OdSmartPtr<OdDbViewportTable> createObject();
    OdRxClass* recordClass() const override;

    // The first live record named "*Active", letter case ignored (read guard);
    // the null id when there is none.
    OdDbObjectId activeViewportId() const;
};
typedef OdSmartPtr<OdDbViewportTable> OdDbViewportTablePtr;

class OdDbDatabase;

// Makes a new database's ten symbol tables and its named-objects dictionary,
// owned by the dictionary, and keeps their ids in the database, with the default
// records: the blocks "*Model_Space" and "*Paper_Space", the layer "0" and the
// linetypes "ByBlock", "ByLayer" and "Continuous". A database that already has
// its tables keeps them.
void odDbCreateDatabaseTables(OdDbDatabase* pDb);

// The special records of the block table (read guard): the model-space and
// paper-space blocks; the null id when the table lacks one.
OdDbObjectId blockTableModelSpaceId(const OdDbBlockTable* pTable);
OdDbObjectId blockTablePaperSpaceId(const OdDbBlockTable* pTable);

// The id of the registered application of the name, or the null id. pDb must be
// a database (OdError_NotThatKindOfClass otherwise).
OdDbObjectId findRegAppId(const OdString& name, OdRxObject* pDb);
