// The database's look-ups of special records, named dictionaries and table
// records. They live with the tables and dictionaries they search rather than in
// the database's core file.

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbDefaultStyles.h"
#include "db/objects/OdDbDefaultedDictionary.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdError.h"

#include <cmath>

namespace {

// Decides whether a cached id must be looked up again. Since null counts as stale, a failed
// look-up is not remembered: the next request searches again and finds a record added in the
// meantime.
bool isStale(const OdDbObjectId& id)
{
    return id.isNull() || id.isErased();
}

// The returned pointer keeps the table open, so a look-up written as one expression releases it at
// the end of the statement.
template <class Table>
OdSmartPtr<Table> openTable(const OdDbObjectId& tableId)
{
    return OdSmartPtr<Table>(tableId.safeOpenObject());
}

// Raises the database's undo suspension for its lifetime.
class UndoSuspension {
public:
    // The raise is unconditional, so suspensions nest: recording resumes only when the outermost
    // one has ended.
    explicit UndoSuspension(OdDbDatabaseImpl* pImpl) : m_pImpl(pImpl) { ++m_pImpl->m_nUndoSuspension; }
    ~UndoSuspension()
    {
        // Lowers the count by one but never below zero, even when others change it meanwhile. If 2
        // is read and another thread lowers it to 1, the exchange fails, reloads n as 1, and the
        // next turn stores 0. A count already at 0 is left alone.
        OdInt32 n = m_pImpl->m_nUndoSuspension.load();
        while (n > 0 && !m_pImpl->m_nUndoSuspension.compare_exchange_weak(n, n - 1)) {
        }
    }
    // A copy would lower the count a second time for a single raise.
    UndoSuspension(const UndoSuspension&) = delete;
    UndoSuspension& operator=(const UndoSuspension&) = delete;

private:
    OdDbDatabaseImpl* m_pImpl;
};

// Indexed by NamedDictionary, as is the cache m_dictionaryIds, so the names must stand in the
// order of the enumerators.
const OdChar* const kDictionaryNames[OdDbDatabaseImpl::kNamedDictionaryCount] = {
    u"ACAD_LAYOUT", u"ACAD_MATERIAL", u"ACAD_VISUALSTYLE", u"ACAD_PLOTSTYLENAME", u"ACAD_SCALELIST"};

OdDbObjectId firstRecordId(const OdDbObjectId& tableId)
{
    OdDbSymbolTablePtr pTable(tableId.safeOpenObject());
    // The flags start the iterator at the beginning and make it skip erased records, so the result
    // is the first live record, or null for a table without one.
    OdDbSymbolTableIteratorPtr pIter = pTable->newIterator(true, true);
    return pIter->done() ? OdDbObjectId() : pIter->getRecordId();
}

}  // namespace

OdDbObjectId OdDbDatabase::getModelSpaceId()
{
    // A reference into the implementation, so the assignment below refreshes the cache itself.
    OdDbObjectId& cached = m_pImpl->m_modelSpaceId;
    if (isStale(cached))
        cached = blockTableModelSpaceId(openTable<OdDbBlockTable>(getBlockTableId()));
    return cached;
}

OdDbObjectId OdDbDatabase::getPaperSpaceId() const
{
    // Not cached, unlike model space: the block table is opened and asked on each call.
    return blockTablePaperSpaceId(openTable<OdDbBlockTable>(getBlockTableId()));
}

OdDbObjectId OdDbDatabase::getLayerZeroId()
{
    OdDbObjectId& cached = m_pImpl->m_layerZeroId;
    if (isStale(cached))
        cached = openTable<OdDbLayerTable>(getLayerTableId())->getAt(u"0");
    return cached;
}

OdDbObjectId OdDbDatabase::getLinetypeByBlockId()
{
    OdDbDatabaseImpl* pImpl = m_pImpl;
    // Only the id asked for decides whether to search, but both are refreshed while the table is
    // open. getLinetypeByLayerId does the same the other way round.
    if (isStale(pImpl->m_linetypeByBlockId)) {
        const OdDbLinetypeTablePtr pTable = openTable<OdDbLinetypeTable>(getLinetypeTableId());
        pImpl->m_linetypeByBlockId = pTable->byBlockId();
        pImpl->m_linetypeByLayerId = pTable->byLayerId();
    }
    return pImpl->m_linetypeByBlockId;
}

OdDbObjectId OdDbDatabase::getLinetypeByLayerId()
{
    OdDbDatabaseImpl* pImpl = m_pImpl;
    if (isStale(pImpl->m_linetypeByLayerId)) {
        const OdDbLinetypeTablePtr pTable = openTable<OdDbLinetypeTable>(getLinetypeTableId());
        pImpl->m_linetypeByLayerId = pTable->byLayerId();
        pImpl->m_linetypeByBlockId = pTable->byBlockId();
    }
    return pImpl->m_linetypeByLayerId;
}

OdDbObjectId OdDbDatabase::getLinetypeContinuousId()
{
    OdDbDatabaseImpl* pImpl = m_pImpl;
    if (isStale(pImpl->m_linetypeContinuousId)) {
        const OdDbLinetypeTablePtr pTable = openTable<OdDbLinetypeTable>(getLinetypeTableId());
        // This may come back null when the table has no such linetype; the two ids below are
        // refreshed all the same.
        pImpl->m_linetypeContinuousId = pTable->getAt(u"Continuous");
        pImpl->m_linetypeByBlockId = pTable->byBlockId();
        pImpl->m_linetypeByLayerId = pTable->byLayerId();
    }
    return pImpl->m_linetypeContinuousId;
}

namespace {

// The cached id of a dictionary of the named-objects dictionary, looked up again
// when stale; with bCreate a missing one is made under undo suspension: empty
// when bMakeable says an empty one is its default, else by pMake when given.
OdDbObjectId namedDictionaryId(OdDbDatabase* pDb, OdDbDatabaseImpl::NamedDictionary which, bool bCreate,
                               bool bMakeable, OdDbObjectId (*pMake)(OdDbDatabase*) = nullptr)
{
    OdDbDatabaseImpl* pImpl = pDb->impl();
    OdDbObjectId& cached = pImpl->m_dictionaryIds[which];
    const OdChar* name = kDictionaryNames[which];
    // A missing entry leaves the cache null, which is what a caller that does not want creation
    // gets back.
    if (isStale(cached))
        cached = OdDbDictionaryPtr(pDb->getNamedObjectsDictionaryId().safeOpenObject())->getAt(name);
    if (!bCreate || !cached.isNull())
        return cached;
    // Thrown before undo is suspended or anything is changed. The scale list passes bCreate as
    // false and so does not come here.
    if (!bMakeable && !pMake)
        throw OdError(eNotImplementedYet);  // the default contents are not made here
    // Lives until the function returns, so the count is lowered on both creation paths and also
    // when a maker throws.
    UndoSuspension suspended(pImpl);
    if (pMake) {
        cached = pMake(pDb);
        return cached;
    }
    OdDbDictionaryPtr pNamed(pDb->getNamedObjectsDictionaryId().safeOpenObject());
    // The dictionary was opened without write access, and setAt needs it; the upgrade happens only
    // once something is really to be added.
    pNamed->upgradeOpenSelf();
    OdDbDictionaryPtr pDict = OdDbDictionary::createObject();
    cached = pNamed->setAt(name, pDict);
    return cached;
}

}  // namespace

OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool createIfNotFound)
{
    return namedDictionaryId(this, OdDbDatabaseImpl::kLayoutDictionary, createIfNotFound, true);
}

namespace {

OdDbObjectId makeDefaultMaterials(OdDbDatabase* pDb)
{
    createDefaultMaterials(pDb);
    // The id is read from the cache slot, so this counts on createDefaultMaterials having filled
    // it. namedDictionaryId then stores the same value back.
    return pDb->impl()->m_dictionaryIds[OdDbDatabaseImpl::kMaterialDictionary];
}

OdDbObjectId makeDefaultVisualStyles(OdDbDatabase* pDb)
{
    createDefaultVisualStyles(pDb);
    return pDb->impl()->m_dictionaryIds[OdDbDatabaseImpl::kVisualStyleDictionary];
}

}  // namespace

OdDbObjectId OdDbDatabase::getMaterialDictionaryId(bool createIfNotFound)
{
    return namedDictionaryId(this, OdDbDatabaseImpl::kMaterialDictionary, createIfNotFound, false,
                             &makeDefaultMaterials);
}

OdDbObjectId OdDbDatabase::visualStyleDictionaryId(bool createIfNotFound)
{
    return namedDictionaryId(this, OdDbDatabaseImpl::kVisualStyleDictionary, createIfNotFound, false,
                             &makeDefaultVisualStyles);
}

OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId(bool createIfNotFound)
{
    return namedDictionaryId(this, OdDbDatabaseImpl::kPlotStyleNameDictionary, createIfNotFound, false,
                             &odDbCreatePlotStyleNameDictionary);
}

OdDbObjectId OdDbDatabase::getScaleListDictionaryId(bool createIfNotFound)
{
    // Only a look-up, because an existing but empty list has to be filled as well, which
    // namedDictionaryId would return as found. A list with at least one entry is returned
    // untouched.
    const OdDbObjectId id = namedDictionaryId(this, OdDbDatabaseImpl::kScaleListDictionary, false, false);
    if (!createIfNotFound)
        return id;
    // An entry that is not a dictionary is refused before anything is added.
    if (!id.isNull() && OdDbDictionaryPtr(id.safeOpenObject())->numEntries() != 0)
        return id;
    {
        // Built as the database's own data: inside its nesting bracket.
        OdDbNestingCounterScope nesting(this);
        fillDefaultScaleList(this);
    }
    // Searched again, since the first id may have been null before the list was filled.
    return namedDictionaryId(this, OdDbDatabaseImpl::kScaleListDictionary, false, false);
}

OdDbObjectId OdDbDatabase::getSectionManagerId() const
{
    // Null when there is no such entry; this one is neither cached nor created.
    return OdDbDictionaryPtr(getNamedObjectsDictionaryId().safeOpenObject())->getAt(u"ACAD_SECTION_MANAGER");
}

OdDbObjectId OdDbDatabase::firstDimStyleId() const
{
    return firstRecordId(getDimStyleTableId());
}

OdDbObjectId OdDbDatabase::firstTextStyleId() const
{
    return firstRecordId(getTextStyleTableId());
}

OdDbObjectId OdDbDatabase::findLayerId(const OdString& name) const
{
    return OdDbSymbolTablePtr(getLayerTableId().safeOpenObject())->getAt(name);
}

OdString OdDbDatabase::recordName(const OdDbObjectId& id) const
{
    // The flag opens erased records too, so their names can still be read. A null id or an object
    // that is not a table record makes query give null, and the name is then empty.
    const OdDbSymbolTableRecordPtr pRecord = OdDbSymbolTableRecord::query(id.openObject(OdDb::kForRead, true).get());
    return pRecord ? pRecord->getName() : OdString();
}

OdDbObjectId OdDbDatabase::currentDimStyleId() const
{
    const OdDbObjectId& id = m_pImpl->m_currentDimStyleId;
    // The fallback is returned but not stored, so the current style stays stale until it is set,
    // and the first live style is searched for each time.
    return isStale(id) ? firstDimStyleId() : id;
}

OdDbObjectId OdDbDatabase::currentLayerId()
{
    const OdDbObjectId& id = m_pImpl->m_currentLayerId;
    return isStale(id) ? getLayerZeroId() : id;
}

OdDbObjectId OdDbDatabase::currentLinetypeId()
{
    const OdDbObjectId& id = m_pImpl->m_currentLinetypeId;
    return isStale(id) ? getLinetypeByLayerId() : id;
}

void OdDbDatabase::setCurrentLinetypeScale(double scale)
{
    // NaN fails the first test, since no comparison with it holds, and infinity fails the second.
    // The throw comes before the assignment, so the previous scale is kept.
    if (!(scale > 0.0) || !std::isfinite(scale))
        throw OdError(eInvalidInput);
    m_pImpl->m_currentLinetypeScale = scale;
}
