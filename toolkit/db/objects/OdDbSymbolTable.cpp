/*
 * Implements symbol tables, which keep their records twice: in an array in the order they were
 * added, and in a map by name with letter case ignored. Adding a record fills both; name lookups
 * use the map, while iterators and index-based access use the array. An erased record keeps its
 * place in the array, so positions do not shift, and lookups hide it unless asked. The rest
 * registers the table and record classes, parents first, and gives a new database its ten tables
 * with their default records.
 */
#include "db/objects/OdDbSymbolTable.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbTableIdAccessors.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLinetypeTableRecord.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/OdDbUCSTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdOs.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbSymbolTableRecord, OdDbObject)
OD_RX_DEFINE_CLASS(OdDbSymbolTable, OdDbObject)

namespace {

// A cursor over the records array. The walk is finished when the index lies outside the array at
// either end: -1 after a backward walk, the length after a forward one.
class OdDbSymbolTableIteratorImpl : public OdDbSymbolTableIterator {
public:
    OdDbSymbolTableIteratorImpl(const OdDbSymbolTable* pTable, const OdDbSymbolTableImpl* pImpl)
        : m_pTable(pTable), m_pImpl(pImpl)
    {
    }

    void start(bool atBeginning, bool skipErased) override
    {
        const OdInt64 n = length();
        // With no records the index becomes 0 or -1, and done() holds for both.
        m_nIndex = atBeginning ? 0 : n - 1;
        if (skipErased)
            skip(atBeginning ? 1 : -1);
    }
    // The length is read anew on each call, so a record added during a forward walk is still
    // reached.
    bool done() const override { return m_nIndex < 0 || m_nIndex >= length(); }
    void step(bool forward, bool skipErased) override
    {
        // A finished iterator stays where it is: stepping back from past the end does not return
        // to the last record, only start() does.
        if (done())
            return;
        const int delta = forward ? 1 : -1;
        m_nIndex += delta;
        if (skipErased)
            skip(delta);
    }
    OdDbObjectId getRecordId() const override
    {
        // This must precede the cast below, which would turn an index of -1 into 0xFFFFFFFF.
        if (done())
            throw OdError_InvalidIndex();
        return m_pImpl->m_records[OdUInt32(m_nIndex)];
    }
    // The iterator does not remember skipErased, so a caller that walks erased records has to ask
    // for them again through openErased.
    OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode, bool openErased) const override
    {
        return OdDbSymbolTableRecordPtr(getRecordId().safeOpenObject(mode, openErased));
    }

private:
    OdInt64 length() const { return OdInt64(m_pImpl->m_records.size()); }
    // Moves on in the direction of travel until it meets a live record or leaves the array. With
    // records A, B (erased), C, a forward step from 0 lands on 1 and this moves it to 2.
    void skip(int delta)
    {
        // done() is tested first, so the array is not read outside its bounds.
        while (!done() && m_pImpl->m_records[OdUInt32(m_nIndex)].isErased())
            m_nIndex += delta;
    }

    OdSmartPtr<OdDbSymbolTable> m_pTable;  // keeps the walked table alive
    // A plain pointer into the table's implementation; it relies on m_pTable holding the table.
    const OdDbSymbolTableImpl* m_pImpl;
    // Signed and wider than the array's size, so that a backward walk can end at -1.
    OdInt64 m_nIndex = 0;
};

}  // namespace

// ---- OdDbSymbolTableRecord ----

OdDbSymbolTableRecord::OdDbSymbolTableRecord(OdDbSymbolTableRecordImpl* pImpl)
    : OdDbObject(pImpl ? pImpl : new OdDbSymbolTableRecordImpl)
{
}

OdString OdDbSymbolTableRecord::getName() const
{
    assertReadEnabled();
    return recordImpl()->m_name;
}

// Once the record has an owner, only the letter case of its name may change, because the table's
// map would still hold the old key. "Walls" may become "WALLS" but not "Doors".
void OdDbSymbolTableRecord::setName(const OdString& name)
{
    assertWriteEnabled();
    if (!ownerId().isNull() && name.iCompare(recordImpl()->m_name) != 0)
        throw OdError(eInvalidInput);
    recordImpl()->m_name = name;
}

OdUInt8 OdDbSymbolTableRecord::flags() const
{
    assertReadEnabled();
    return recordImpl()->m_flags;
}

// Replaces the whole byte; to change one bit, start from flags() so that the others survive.
void OdDbSymbolTableRecord::setFlags(OdUInt8 flags)
{
    assertWriteEnabled();
    recordImpl()->m_flags = flags;
}

void OdDbSymbolTableRecord::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbSymbolTableRecord", OdDbObject::desc());
}

void OdDbSymbolTableRecord::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

// ---- OdDbSymbolTable ----

bool OdDbSymbolNameLess::operator()(const OdString& a, const OdString& b) const
{
    // Names that differ only in letter case are neither less nor greater, so the map treats them
    // as one key.
    return lessnocase(a, b);
}

OdDbSymbolTable::OdDbSymbolTable() : OdDbObject(new OdDbSymbolTableImpl) {}

// The map holds one id per name, the latest added. An erased record whose name has been taken
// again is therefore not found here even with getErased, only through the array.
OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErased) const
{
    assertReadEnabled();
    const auto it = tableImpl()->m_byName.find(name);
    if (it == tableImpl()->m_byName.end() || (!getErased && it->second.isErased()))
        return OdDbObjectId();
    return it->second;
}

// An unknown name gives a null pointer, not an error, so callers must test the result. getErased
// governs both the lookup and the opening.
OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const
{
    const OdDbObjectId id = getAt(name, getErased);
    if (id.isNull())
        return OdDbSymbolTableRecordPtr();
    return OdDbSymbolTableRecordPtr(id.openObject(mode, getErased));
}

// An erased record does not count, which leaves its name free for add().
bool OdDbSymbolTable::has(const OdString& name) const
{
    return !getAt(name).isNull();
}

// All checks come before the record changes hands, so a refused record leaves the array and the
// map as they were.
OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* pRecord)
{
    if (!pRecord)
        throw OdError(eNullObjectPointer);
    assertWriteEnabled();
    OdRxClass* pWanted = recordClass();
    const OdRxClass* pClass = pRecord->rxClass();
    // A class derived from the table's record class passes too. A null recordClass() would switch
    // the check off.
    if (pWanted && !(pClass && pClass->isDerivedFrom(pWanted)))
        throw OdError(eInvalidInput);
    const OdString name = pRecord->getName();
    if (name.isEmpty() || has(name))
        throw OdError(eInvalidInput);
    OdDbSymbolTableImpl* pImpl = tableImpl();
    // Done before the array and the map are touched: if it throws, neither holds an id for the
    // record.
    const OdDbObjectId id = odDbTakeOwnership(pImpl, pRecord);
    pImpl->m_records.append(id);
    // Where an erased record had this name, the map entry now leads to the new record, while the
    // erased one keeps its position in m_records.
    pImpl->m_byName[name] = id;
    return id;
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const
{
    assertReadEnabled();
    // kOdRxObjAttach makes the smart pointer take over the reference the new object starts with;
    // adding a second one would leak the iterator.
    OdDbSymbolTableIteratorPtr pIter(new OdRxObjectImpl<OdDbSymbolTableIteratorImpl>(this, tableImpl()),
                                     kOdRxObjAttach);
    // Needed even for a walk from the beginning, since the first record may be erased and has to
    // be skipped.
    pIter->start(atBeginning, skipErased);
    return pIter;
}

OdDbObjectId OdDbSymbolTableImpl::recordIdAt(OdInt32 index) const
{
    // The sign is tested first, so the cast to unsigned cannot change the value compared.
    if (index < 0 || OdUInt32(index) >= m_records.size())
        throw OdError_InvalidIndex();
    return m_records[OdUInt32(index)];
}

OdUInt16 OdDbSymbolTableImpl::recordIndex16(const OdDbObjectId& id) const
{
    // At most 0xFFFF entries are searched, so the highest position returned is 0xFFFE and 0xFFFF
    // can only mean not found. A record at position 70000 gives 0xFFFF as well. The search is
    // linear, which matters to callers that number many records.
    const OdUInt32 n = m_records.size() < 0xFFFFu ? m_records.size() : 0xFFFFu;
    for (OdUInt32 i = 0; i < n; ++i) {
        if (m_records[i] == id)
            return OdUInt16(i);
    }
    return 0xFFFF;
}

OdDbObjectId OdDbSymbolTable::recordIdAt(OdInt32 index) const
{
    // The read guard is applied here; the implementation's method of the same name has none.
    assertReadEnabled();
    return tableImpl()->recordIdAt(index);
}

OdUInt16 OdDbSymbolTable::recordIndex16(const OdDbObjectId& id) const
{
    assertReadEnabled();
    return tableImpl()->recordIndex16(id);
}

namespace {

// Wraps createObject() in a function that returns the general object pointer, so that classes of
// different types can be registered with the same kind of function.
template <class T>
OdRxObjectPtr pseudoConstructor()
{
    return OdRxObjectPtr(T::createObject());
}

// RecordBase is the parent class given for the record; its own registration comes earlier, in
// rxInit().
template <class Table, class Record, class RecordBase = OdDbSymbolTableRecord>
void registerPair(const OdChar* tableName, const OdChar* recordName)
{
    odDbRegisterClass(Record::g_pDesc, recordName, RecordBase::desc(), &pseudoConstructor<Record>);
    odDbRegisterClass(Table::g_pDesc, tableName, OdDbSymbolTable::desc(), &pseudoConstructor<Table>);
}

// Undoes registerPair() in the opposite order, the table before its record.
template <class Table, class Record>
void unregisterPair()
{
    odDbUnregisterClass(Table::g_pDesc);
    odDbUnregisterClass(Record::g_pDesc);
}

}  // namespace

// Registers the base classes and the ten tables with their records.
void OdDbSymbolTable::rxInit()
{
    // The three base classes come first, because the registrations that follow name them as
    // parents.
    OdDbSymbolTableRecord::rxInit();
    odDbRegisterClass(g_pDesc, u"OdDbSymbolTable", OdDbObject::desc());
    odDbRegisterClass(OdDbAbstractViewTableRecord::g_pDesc, u"OdDbAbstractViewTableRecord",
                      OdDbSymbolTableRecord::desc());
    registerPair<OdDbBlockTable, OdDbBlockTableRecord>(u"OdDbBlockTable", u"OdDbBlockTableRecord");
    registerPair<OdDbLayerTable, OdDbLayerTableRecord>(u"OdDbLayerTable", u"OdDbLayerTableRecord");
    registerPair<OdDbLinetypeTable, OdDbLinetypeTableRecord>(u"OdDbLinetypeTable", u"OdDbLinetypeTableRecord");
    registerPair<OdDbTextStyleTable, OdDbTextStyleTableRecord>(u"OdDbTextStyleTable", u"OdDbTextStyleTableRecord");
    // View and viewport records descend from the abstract view record, hence the third argument;
    // the other pairs use the default parent.
    registerPair<OdDbViewTable, OdDbViewTableRecord, OdDbAbstractViewTableRecord>(u"OdDbViewTable", u"OdDbViewTableRecord");
    registerPair<OdDbViewportTable, OdDbViewportTableRecord, OdDbAbstractViewTableRecord>(u"OdDbViewportTable", u"OdDbViewportTableRecord");
    registerPair<OdDbUCSTable, OdDbUCSTableRecord>(u"OdDbUCSTable", u"OdDbUCSTableRecord");
    registerPair<OdDbRegAppTable, OdDbRegAppTableRecord>(u"OdDbRegAppTable", u"OdDbRegAppTableRecord");
    registerPair<OdDbDimStyleTable, OdDbDimStyleTableRecord>(u"OdDbDimStyleTable", u"OdDbDimStyleTableRecord");
    registerPair<OdDbVXTable, OdDbVXTableRecord>(u"OdDbVXTable", u"OdDbVXTableRecord");
}

// The exact reverse of rxInit(), so each class is removed while its parent is still registered. A
// pair added there needs its counterpart here, at the mirrored place.
void OdDbSymbolTable::rxUninit()
{
    unregisterPair<OdDbVXTable, OdDbVXTableRecord>();
    unregisterPair<OdDbDimStyleTable, OdDbDimStyleTableRecord>();
    unregisterPair<OdDbRegAppTable, OdDbRegAppTableRecord>();
    unregisterPair<OdDbUCSTable, OdDbUCSTableRecord>();
    unregisterPair<OdDbViewportTable, OdDbViewportTableRecord>();
    unregisterPair<OdDbViewTable, OdDbViewTableRecord>();
    unregisterPair<OdDbTextStyleTable, OdDbTextStyleTableRecord>();
    unregisterPair<OdDbLinetypeTable, OdDbLinetypeTableRecord>();
    unregisterPair<OdDbLayerTable, OdDbLayerTableRecord>();
    unregisterPair<OdDbBlockTable, OdDbBlockTableRecord>();
    odDbUnregisterClass(OdDbAbstractViewTableRecord::g_pDesc);
    odDbUnregisterClass(g_pDesc);
    OdDbSymbolTableRecord::rxUninit();
}

// ---- the ten tables ----

#define OD_DB_DEFINE_SYMBOL_RECORD(Record, RecordBase)                                   \
    OD_RX_DEFINE_CLASS(Record, RecordBase)                                               \
    OdSmartPtr<Record> Record::createObject()                                            \
    {                                                                                    \
        return OdSmartPtr<Record>(new OdRxObjectImpl<Record>(), kOdRxObjAttach);         \
    }
// Besides the factory, this defines recordClass(), the class that add() checks new records
// against.
#define OD_DB_DEFINE_SYMBOL_TABLE(Table, Record)                                         \
    OD_RX_DEFINE_CLASS(Table, OdDbSymbolTable)                                           \
    OdSmartPtr<Table> Table::createObject()                                              \
    {                                                                                    \
        return OdSmartPtr<Table>(new OdRxObjectImpl<Table>(), kOdRxObjAttach);           \
    }                                                                                    \
    OdRxClass* Table::recordClass() const                                                \
    {                                                                                    \
        return Record::desc();                                                           \
    }

// The VX record has a constructor of its own, below, because vxImpl() casts the implementation to
// OdDbVXTableRecordImpl. The base class's default implementation lacks those fields and would make
// that cast invalid.
OD_DB_DEFINE_SYMBOL_RECORD(OdDbRegAppTableRecord, OdDbSymbolTableRecord)
OD_DB_DEFINE_SYMBOL_RECORD(OdDbVXTableRecord, OdDbSymbolTableRecord)
OdDbVXTableRecord::OdDbVXTableRecord() : OdDbSymbolTableRecord(new OdDbVXTableRecordImpl) {}

// Each line ties a table to the record class it accepts. A further table also needs its pair in
// rxInit() and rxUninit(), and a row in odDbCreateDatabaseTables() if new databases are to have
// it.
OD_DB_DEFINE_SYMBOL_TABLE(OdDbBlockTable, OdDbBlockTableRecord)
OD_DB_DEFINE_SYMBOL_TABLE(OdDbLayerTable, OdDbLayerTableRecord)
OD_DB_DEFINE_SYMBOL_TABLE(OdDbLinetypeTable, OdDbLinetypeTableRecord)
OD_DB_DEFINE_SYMBOL_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord)
OD_DB_DEFINE_SYMBOL_TABLE(OdDbViewTable, OdDbViewTableRecord)
OD_DB_DEFINE_SYMBOL_TABLE(OdDbViewportTable, OdDbViewportTableRecord)
OD_DB_DEFINE_SYMBOL_TABLE(OdDbUCSTable, OdDbUCSTableRecord)
OD_DB_DEFINE_SYMBOL_TABLE(OdDbRegAppTable, OdDbRegAppTableRecord)
OD_DB_DEFINE_SYMBOL_TABLE(OdDbDimStyleTable, OdDbDimStyleTableRecord)
OD_DB_DEFINE_SYMBOL_TABLE(OdDbVXTable, OdDbVXTableRecord)

// ---- database tables ----

namespace {

// Creation and lookup share these names, so the default records are found under the names they
// were made with.
const OdChar kModelSpace[] = u"*Model_Space";
const OdChar kPaperSpace[] = u"*Paper_Space";
const OdChar kByBlock[] = u"ByBlock";
const OdChar kByLayer[] = u"ByLayer";

// The name is set before the record is added, since add() refuses an empty one and the name could
// not be changed afterwards except in letter case.
template <class Record>
void addRecord(OdDbSymbolTable* pTable, const OdChar* name)
{
    OdSmartPtr<Record> pRecord = Record::createObject();
    pRecord->setName(name);
    pTable->add(pRecord);
}

}  // namespace

void odDbCreateDatabaseTables(OdDbDatabase* pDb)
{
    OdDbDatabaseImpl* pImpl = pDb->impl();
    // The dictionary's id serves as the mark that the tables exist, so a second call changes
    // nothing.
    if (!pImpl->m_namedObjectsDictionaryId.isNull())
        return;
    // The dictionary is made first because its id is the owner given to every table below.
    OdDbDictionaryPtr pNamedObjects = OdDbDictionary::createObject();
    pImpl->m_namedObjectsDictionaryId = pDb->addNewObject(pNamedObjects);
    // These three are kept in typed pointers because default records are added to them once they
    // are in the database.
    const OdDbBlockTablePtr pBlocks = OdDbBlockTable::createObject();
    const OdDbLayerTablePtr pLayers = OdDbLayerTable::createObject();
    const OdDbLinetypeTablePtr pLinetypes = OdDbLinetypeTable::createObject();
    // Made in this order (their handles follow it); each id goes to its own member.
    const struct {
        OdDbSymbolTablePtr pTable;
        // A function that gives the address of the table's id member in the database
        // implementation, which lets one loop fill ten different members.
        OdDbTableIdMember idMember;
    } tables[] = {
        {OdDbSymbolTablePtr(pBlocks), &blockTableIdMember},
        {OdDbSymbolTablePtr(pLayers), &layerTableIdMember},
        {OdDbSymbolTablePtr(OdDbTextStyleTable::createObject()), &textStyleTableIdMember},
        {OdDbSymbolTablePtr(pLinetypes), &linetypeTableIdMember},
        {OdDbSymbolTablePtr(OdDbViewTable::createObject()), &viewTableIdMember},
        {OdDbSymbolTablePtr(OdDbUCSTable::createObject()), &ucsTableIdMember},
        {OdDbSymbolTablePtr(OdDbViewportTable::createObject()), &viewportTableIdMember},
        {OdDbSymbolTablePtr(OdDbRegAppTable::createObject()), &regAppTableIdMember},
        {OdDbSymbolTablePtr(OdDbDimStyleTable::createObject()), &dimStyleTableIdMember},
        {OdDbSymbolTablePtr(OdDbVXTable::createObject()), &vxTableIdMember},
    };
    // The tables enter the database before any record is added: add() throws for a new record when
    // its table is outside a database.
    for (const auto& table : tables)
        *table.idMember(pImpl) = pDb->addNewObject(table.pTable, pImpl->m_namedObjectsDictionaryId);
    // The order of these calls fixes the positions in each records array: model space is 0 and
    // paper space 1, and ByBlock, ByLayer and Continuous are 0, 1 and 2.
    addRecord<OdDbBlockTableRecord>(pBlocks, kModelSpace);
    addRecord<OdDbBlockTableRecord>(pBlocks, kPaperSpace);
    addRecord<OdDbLayerTableRecord>(pLayers, u"0");
    addRecord<OdDbLinetypeTableRecord>(pLinetypes, kByBlock);
    addRecord<OdDbLinetypeTableRecord>(pLinetypes, kByLayer);
    addRecord<OdDbLinetypeTableRecord>(pLinetypes, u"Continuous");
}

OdDbObjectId blockTableModelSpaceId(const OdDbBlockTable* pTable)
{
    // pTable must not be null. An erased record counts as missing, since getErased is left false.
    return pTable->getAt(kModelSpace);
}

OdDbObjectId blockTablePaperSpaceId(const OdDbBlockTable* pTable)
{
    return pTable->getAt(kPaperSpace);
}

OdDbObjectId OdDbLinetypeTable::byBlockId() const
{
    return getAt(kByBlock);
}

OdDbObjectId OdDbLinetypeTable::byLayerId() const
{
    return getAt(kByLayer);
}

OdDbObjectId findRegAppId(const OdString& name, OdRxObject* pObject)
{
    // The conversion checks the object's class, which is how something other than a database is
    // refused.
    OdSmartPtr<OdDbDatabase> pDb(pObject);
    const OdDbObjectId tableId = pDb->getRegAppTableId();
    // A database that has no such table yet gives the null id, the same answer as for an unknown
    // name.
    if (tableId.isNull())
        return OdDbObjectId();
    OdDbRegAppTablePtr pTable(tableId.safeOpenObject());
    return pTable->getAt(name);
}

// Walks the array instead of asking the map, which holds only one id per name. If several live
// records have this name, the one added first is returned.
OdDbObjectId OdDbViewportTable::activeViewportId() const
{
    static const OdChar kActive[] = u"*Active";
    // The array counts its terminating zero, so 8 elements give a length of 7.
    const int nActive = int(sizeof(kActive) / sizeof(kActive[0])) - 1;
    const OdDbSymbolTableIteratorPtr pIter = newIterator(true, true);
    for (; !pIter->done(); pIter->step(true, true)) {
        const OdDbSymbolTableRecordPtr pRecord = pIter->getRecord();
        const OdString name = pRecord->getName();
        if (odOsCompareNoCase(name.c_str(), name.getLength(), kActive, nActive) == 0)
            return pIter->getRecordId();
    }
    return OdDbObjectId();
}
