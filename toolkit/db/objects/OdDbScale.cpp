/*
 * Implements scale records and the context records that mirror them, and works out a database's
 * current annotation scale. Values go from record to context through fillFrom; contexts are found
 * by scale name, so a rename has to move them. An empty scale list is filled from the default
 * table together with its contexts, while a list that already has entries is mirrored later by
 * syncScaleContexts. cannoscale runs that sync before it searches by name. The classes must be
 * registered through rxInit before records can be created.
 */
#include "db/objects/OdDbScale.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObjectContextManager.h"
#include "db/core/OdDbUndoFiler.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbVariableEntry.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <cmath>
#include <cstdint>

OD_RX_DEFINE_CLASS(OdDbScale, OdDbObject)
OD_RX_DEFINE_CLASS(OdDbAnnotationScale, OdDbObjectContext)
OD_RX_DEFINE_CLASS(OdDbAnnotationScaleView, OdDbAnnotationScale)

namespace {

// Follows the class pointer in a rename's undo entry; setScaleName writes it and applyPartialUndo
// refuses other codes.
constexpr OdInt16 kUndoRename = 0;

// The key places the record in the dictionary, while the name is what the context collections are
// searched by.
struct DefaultScale {
    const OdChar* key;
    const OdChar* name;
    double paper;
    double drawing;
};

// Keys run ten to a letter, so A, B and C give 30 rows and D0 to D2 make 33. The first row is
// special: it gets the unit flag and becomes current. In the feet-and-inches rows both numbers are
// inches, with 12 for one foot: 1/4" = 1'-0" is 0.25 over 12, about 0.0208.
const DefaultScale kDefaultScales[] = {
    {u"A0", u"1:1", 1, 1},
    {u"A1", u"1:2", 1, 2},
    {u"A2", u"1:4", 1, 4},
    {u"A3", u"1:5", 1, 5},
    {u"A4", u"1:8", 1, 8},
    {u"A5", u"1:10", 1, 10},
    {u"A6", u"1:16", 1, 16},
    {u"A7", u"1:20", 1, 20},
    {u"A8", u"1:30", 1, 30},
    {u"A9", u"1:40", 1, 40},
    {u"B0", u"1:50", 1, 50},
    {u"B1", u"1:100", 1, 100},
    {u"B2", u"2:1", 2, 1},
    {u"B3", u"4:1", 4, 1},
    {u"B4", u"8:1", 8, 1},
    {u"B5", u"10:1", 10, 1},
    {u"B6", u"100:1", 100, 1},
    {u"B7", u"1/128\" = 1'-0\"", 0.0078125, 12},
    {u"B8", u"1/64\" = 1'-0\"", 0.015625, 12},
    {u"B9", u"1/32\" = 1'-0\"", 0.03125, 12},
    {u"C0", u"1/16\" = 1'-0\"", 0.0625, 12},
    {u"C1", u"3/32\" = 1'-0\"", 0.09375, 12},
    {u"C2", u"1/8\" = 1'-0\"", 0.125, 12},
    {u"C3", u"3/16\" = 1'-0\"", 0.1875, 12},
    {u"C4", u"1/4\" = 1'-0\"", 0.25, 12},
    {u"C5", u"3/8\" = 1'-0\"", 0.375, 12},
    {u"C6", u"1/2\" = 1'-0\"", 0.5, 12},
    {u"C7", u"3/4\" = 1'-0\"", 0.75, 12},
    {u"C8", u"1\" = 1'-0\"", 1, 12},
    {u"C9", u"1-1/2\" = 1'-0\"", 1.5, 12},
    {u"D0", u"3\" = 1'-0\"", 3, 12},
    {u"D1", u"6\" = 1'-0\"", 6, 12},
    {u"D2", u"1'-0\" = 1'-0\"", 12, 12},
};

OdDbObjectContextCollectionPtr scaleCollection(OdDbDatabase* pDb, const OdChar* name)
{
    return pDb->objectContextManager()->contextCollection(name);
}

// Makes the record through its class description and then insists on that exact class. The second
// test matters because query also accepts derived classes: a description that made an
// OdDbAnnotationScaleView when asked for an OdDbAnnotationScale would be refused.
template <class Record>
OdSmartPtr<Record> createContextRecord()
{
    if (!Record::desc())
        odDbThrowNotRegistered();
    const OdRxObjectPtr pObject = Record::desc()->create();
    OdSmartPtr<Record> pRecord = Record::query(pObject.get());
    // The description may also have given nothing, in which case the error carries a null class.
    if (!pRecord || pRecord->rxClass() != Record::desc())
        throw OdError_NotThatKindOfClass(pObject ? pObject->rxClass() : nullptr, Record::desc());
    return pRecord;
}

}  // namespace

// ---- OdDbScale ----

OdDbScale::OdDbScale() : OdDbObject(new OdDbScaleImpl) {}

OdSmartPtr<OdDbScale> OdDbScale::createObject()
{
    return odDbCreateObject<OdDbScale>();
}

OdString OdDbScale::scaleName() const
{
    assertReadEnabled();
    return scaleImpl()->m_name;
}

// The old name is needed for the undo entry and for finding the contexts, so the record's own name
// changes last.
void OdDbScale::setScaleName(const OdString& name)
{
    OdDbScaleImpl* pImpl = scaleImpl();
    // An unchanged name returns ahead of the write guard and leaves no undo entry.
    if (name == pImpl->m_name)
        return;
    OdDbDatabase* pDb = pImpl->m_pDatabase;
    // Outside a database there are no collections to update and no undo to record.
    // fillDefaultScaleList uses this path by naming its records before it adds them to the list.
    if (!pDb) {
        assertWriteEnabled();
        pImpl->m_name = name;
        return;
    }
    assertWriteEnabled(false, true);
    // The order is class pointer, code, old name. On undo the class arrives as an argument and
    // applyPartialUndo reads the other two, so both methods must change together. The pointer is
    // written as an integer and has meaning only within the running process.
    if (OdDbUndoFiler* pUndo = undoFiler()) {
        pUndo->writeIntPtr(reinterpret_cast<std::uintptr_t>(OdDbScale::desc()));
        pUndo->writeInt16(kUndoRename);
        pUndo->writeString(pImpl->m_name);
    }
    for (const OdChar* collection : {kAnnotationScalesCollection, kAnnotationScaleViewCollection}) {
        const OdDbObjectContextCollectionPtr pCollection = scaleCollection(pDb, collection);
        const OdRxObjectPtr pContext = pCollection->getContext(pImpl->m_name);
        if (!pContext)
            continue;
        // Collections are keyed by name, so the context is taken out under the old one and entered
        // again under the new. It stays the same object, kept alive in between by pContext, and
        // pointers held elsewhere remain good.
        pCollection->removeContext(pImpl->m_name);
        if (OdDbAnnotationScale* pScale = OdDbAnnotationScale::query(pContext).get())
            pScale->m_name = name;
        pCollection->setContext(name, pContext);
    }
    pImpl->m_name = name;
}

void OdDbScale::applyPartialUndo(OdDbDwgFiler* pFiler, const OdRxClass* pClass)
{
    // Entries of other classes in the hierarchy are left to the base class.
    if (pClass != OdDbScale::desc()) {
        OdDbObject::applyPartialUndo(pFiler, pClass);
        return;
    }
    if (pFiler->readInt16() != kUndoRename)
        throw OdError(eInvalidInput);
    // Going through the setter moves the context records back as well, and records the name being
    // replaced when an undo filer is active.
    setScaleName(pFiler->readString());
}

double OdDbScale::paperUnits() const
{
    assertReadEnabled();
    return scaleImpl()->m_paperUnits;
}

void OdDbScale::setPaperUnits(double units)
{
    assertWriteEnabled();
    scaleImpl()->m_paperUnits = units;
}

double OdDbScale::drawingUnits() const
{
    assertReadEnabled();
    return scaleImpl()->m_drawingUnits;
}

void OdDbScale::setDrawingUnits(double units)
{
    assertWriteEnabled();
    scaleImpl()->m_drawingUnits = units;
}

double OdDbScale::scale() const
{
    assertReadEnabled();
    const OdDbScaleImpl* pImpl = scaleImpl();
    // Compares the magnitude, so tiny negative values count as zero too. Otherwise 1:50 gives 1 /
    // 50 = 0.02.
    if (std::fabs(pImpl->m_drawingUnits) <= kOdGePaperTol)
        return 0.0;
    return pImpl->m_paperUnits / pImpl->m_drawingUnits;
}

bool OdDbScale::isUnitScale() const
{
    assertReadEnabled();
    return scaleImpl()->m_bUnitScale != 0;
}

void OdDbScale::setIsUnitScale(bool bUnit)
{
    assertWriteEnabled();
    scaleImpl()->m_bUnitScale = bUnit ? 1 : 0;
}

bool OdDbScale::secondFlag() const
{
    assertReadEnabled();
    return scaleImpl()->m_bSecondFlag != 0;
}

void OdDbScale::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbScale", OdDbObject::desc(), &odDbNewInstance<OdDbScale>);
    odDbRegisterClass(OdDbAnnotationScale::g_pDesc, u"OdDbAnnotationScale", OdDbObjectContext::desc(),
                      &odDbNewInstance<OdDbAnnotationScale>);
    // The base class's description is an argument here, so OdDbAnnotationScale must be registered
    // first; rxUninit goes the other way.
    odDbRegisterClass(OdDbAnnotationScaleView::g_pDesc, u"OdDbAnnotationScaleView", OdDbAnnotationScale::desc(),
                      &odDbNewInstance<OdDbAnnotationScaleView>);
}

void OdDbScale::rxUninit()
{
    odDbUnregisterClass(OdDbAnnotationScaleView::g_pDesc);
    odDbUnregisterClass(OdDbAnnotationScale::g_pDesc);
    odDbUnregisterClass(g_pDesc);
}

// ---- context records ----

OdSmartPtr<OdDbAnnotationScale> OdDbAnnotationScale::createObject()
{
    return createContextRecord<OdDbAnnotationScale>();
}

OdSmartPtr<OdDbAnnotationScaleView> OdDbAnnotationScaleView::createObject()
{
    return createContextRecord<OdDbAnnotationScaleView>();
}

// Reads through the getters, so the record must be open for reading. Its object id is copied as it
// is now, which is why callers in this code add a record to its list before they fill a context
// from it.
void OdDbAnnotationScale::fillFrom(const OdDbScale* pScale)
{
    m_name = pScale->scaleName();
    m_paperUnits = pScale->paperUnits();
    m_drawingUnits = pScale->drawingUnits();
    m_bUnitScale = pScale->isUnitScale() ? 1 : 0;
    m_bSecondFlag = pScale->secondFlag() ? 1 : 0;
    m_scaleId = pScale->objectId();
}

OdResult OdDbAnnotationScale::getScale(double& scale) const
{
    scale = std::fabs(m_drawingUnits) <= kOdGePaperTol ? 0.0 : m_paperUnits / m_drawingUnits;
    return eOk;
}

void addScaleContext(const OdDbScale* pScale, OdDbObjectContextCollection* pCollection)
{
    const OdString name = pScale->scaleName();
    // A context already entered under this name is kept as it is, so of two records with the same
    // name the first one wins.
    if (pCollection->hasContext(name))
        return;
    // The collection's name decides the kind of record; the view class derives from the plain one,
    // so one pointer type serves both.
    const bool bView = pCollection->name() == OdString(kAnnotationScaleViewCollection);
    const OdDbAnnotationScalePtr pContext = bView ? OdDbAnnotationScalePtr(OdDbAnnotationScaleView::createObject())
                                                  : OdDbAnnotationScale::createObject();
    pContext->fillFrom(pScale);
    pCollection->setContext(name, pContext);
}

// ---- the default list ----

void fillDefaultScaleList(OdDbDatabase* pDb)
{
    const OdDbDictionaryPtr pNamed(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
    const OdDbObjectId listId = pNamed->getAt(u"ACAD_SCALELIST");
    const OdDbObjectContextCollectionPtr pScales = scaleCollection(pDb, kAnnotationScalesCollection);
    const OdDbObjectContextCollectionPtr pViews = scaleCollection(pDb, kAnnotationScaleViewCollection);
    OdDbDictionaryPtr pList;
    // An erased entry counts as missing and is replaced by a new dictionary.
    if (listId.isNull() || listId.isErased()) {
        pList = OdDbDictionary::createObject();
        pNamed->setAt(u"ACAD_SCALELIST", pList);
    } else {
        pList = OdDbDictionaryPtr(listId.safeOpenObject(OdDb::kForWrite));
    }
    // A list with entries is left alone, and its contexts are not made here either.
    if (pList->numEntries() != 0)
        return;
    bool bFirst = true;
    for (const DefaultScale& row : kDefaultScales) {
        const OdDbScalePtr pScale = OdDbScale::createObject();
        pScale->setScaleName(row.name);
        pScale->setPaperUnits(row.paper);
        pScale->setDrawingUnits(row.drawing);
        pScale->setIsUnitScale(bFirst);
        // Has to come before fillFrom, so that both contexts copy the id the record gets from the
        // database.
        pList->setAt(row.key, pScale);

        const OdDbAnnotationScalePtr pContext = OdDbAnnotationScale::createObject();
        pContext->fillFrom(pScale);
        pScales->setContext(row.name, pContext);
        const OdDbAnnotationScaleViewPtr pView = OdDbAnnotationScaleView::createObject();
        pView->fillFrom(pScale);
        pViews->setContext(row.name, pView);
        // Happens in the first pass, so "1:1" becomes current.
        if (bFirst)
            pDb->setCurrentAnnotationScale(pContext);
        bFirst = false;
    }
}

void syncScaleContexts(const OdDbObjectId& scaleListId)
{
    if (scaleListId.isNull())
        return;
    const OdDbDictionaryPtr pList(scaleListId.safeOpenObject());
    OdDbDatabase* pDb = pList->database();
    const OdDbObjectContextCollectionPtr pScales = scaleCollection(pDb, kAnnotationScalesCollection);
    // Only the plain collection is tested; when it has records, the view collection is taken as
    // done too.
    if (pScales->count() != 0)
        return;
    const OdDbObjectContextCollectionPtr pViews = scaleCollection(pDb, kAnnotationScaleViewCollection);
    for (OdDbDictionaryIteratorPtr pIter = pList->newIterator(1); !pIter->done(); pIter->next()) {
        const OdDbScalePtr pScale = OdDbScale::query(pIter->getObject().get());
        if (!pScale)
            continue;  // no other record class converts to a scale here
        addScaleContext(pScale, pScales);
        addScaleContext(pScale, pViews);
    }
}

// ---- the flagged and the current scale ----

OdDbScalePtr findFlaggedScale(OdDbDatabase* pDb)
{
    const OdDbDictionaryPtr pList(pDb->getScaleListDictionaryId(true).safeOpenObject());
    for (OdDbDictionaryIteratorPtr pIter = pList->newIterator(1); !pIter->done(); pIter->next()) {
        const OdDbScalePtr pScale = OdDbScale::query(pIter->getObject().get());
        // The first flagged record in the iterator's order is returned, even if later ones are
        // flagged as well.
        if (pScale && pScale->isUnitScale())
            return pScale;
    }
    return OdDbScalePtr();
}

OdDbAnnotationScalePtr cannoscale(OdDbDatabase* pDb)
{
    if (const OdRxObjectPtr pCurrent = pDb->currentAnnotationScale())
        return OdDbAnnotationScale::query(pCurrent.get());
    // May also make and fill a missing scale list, which sets "1:1" as current. Hence the second
    // look at the current scale below, which then returns before the variable is consulted.
    syncScaleContexts(pDb->getScaleListDictionaryId(true));
    if (const OdRxObjectPtr pCurrent = pDb->currentAnnotationScale())
        return OdDbAnnotationScale::query(pCurrent.get());

    const OdDbObjectContextCollectionPtr pScales = scaleCollection(pDb, kAnnotationScalesCollection);
    OdDbAnnotationScalePtr pFound;
    const OdDbDictionaryPtr pNamed(pDb->getNamedObjectsDictionaryId().safeOpenObject());
    // The cast gives null for an entry of another class, where building the pointer directly would
    // throw, so an unusable entry just leads on to the fallbacks.
    const OdDbDictionaryPtr pVariables = OdDbDictionary::cast(pNamed->getAt(u"AcDbVariableDictionary", OdDb::kForRead).get());
    if (pVariables) {
        const OdDbVariableEntryPtr pEntry = OdDbVariableEntry::cast(pVariables->getAt(u"CANNOSCALE", OdDb::kForRead).get());
        if (pEntry)
            pFound = OdDbAnnotationScale::query(pScales->getContext(pEntry->value()).get());
    }
    if (!pFound)
        pFound = OdDbAnnotationScale::query(pScales->getContext(u"1:1").get());
    // Last resort: whatever context the collection's container puts first.
    if (!pFound && !pScales->contexts().empty())
        pFound = OdDbAnnotationScale::query(pScales->contexts().begin()->second.get());
    // Storing the result lets the next call return at its first check. When nothing was found
    // nothing is stored, and the next call searches again.
    if (pFound)
        pDb->setCurrentAnnotationScale(pFound);
    return pFound;
}
