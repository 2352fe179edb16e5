/*
 * Answers the graphics system's questions about settings, styles and ids from a bound drawing
 * database or from the host services reached through it. setDatabase stores the binding in a small
 * reactor member, and the getters read it back through database() on each call, so a new binding
 * takes effect at the next question. Plot styles need a second step: until loadPlotStyleTable has
 * stored a table, both style lookups give the default record. Contextual colours are handed to a
 * view's client information first and adjusted later, when the view's mode changes. The on/off
 * switches share one flag word, changed through setFlags.
 */
#include "present/OdGiContextForDbDatabase.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdResBuf.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbRasterVariables.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "gi/context/OdGiContextualColors.h"
#include "gi/context/OdGsView.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/plotgen/PlotStyleData.h"
#include "gi/vectorizer/OdGiRasterImageLoader.h"
#include "present/OdGiSectionGeometryManagerImpl.h"
#include "runtime/OdRxClass.h"

#include <cmath>

namespace {

// Draw flag that keeps every drawable out of the filter.
constexpr OdUInt32 kFilterBypassed = 0x1000000;

// Folds two cases into one null test for the callers: no database bound, and a database without
// host services. Both then end in the default context's answer.
OdDbHostAppServices* hostOf(OdDbDatabase* pDb)
{
    return pDb ? pDb->appServices() : nullptr;
}

}  // namespace

OD_RX_DEFINE_CLASS(OdGiContextForDbDatabase, OdGiDefaultContext)

void OdGiContextForDbDatabase::DatabaseHolder::databaseToBeDestroyed(const OdDbDatabase*)
{
    // Drops only the pointer; the tracking flag stays set. setDatabase allows for that by testing
    // the pointer before it removes the reactor, so a later binding does not reach for the
    // destroyed database.
    m_pDb = nullptr;
}

OdGiContextForDbDatabase::OdGiContextForDbDatabase() = default;

OdGiContextForDbDatabase::~OdGiContextForDbDatabase()
{
    // Takes the holder off a living database's reactor list. The holder is a member of this
    // object, so a list that still named it would point into freed memory at the next notice.
    setDatabase(nullptr, true);
}

OdSmartPtr<OdGiContextForDbDatabase> OdGiContextForDbDatabase::createObject()
{
    return odgiCreateNode<OdGiContextForDbDatabase>();
}

void OdGiContextForDbDatabase::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiContextForDbDatabase", OdGiDefaultContext::desc(),
                          &odgiNodePseudoConstructor<OdGiContextForDbDatabase, OdGiContextForDbDatabase>);
}

void OdGiContextForDbDatabase::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiContextForDbDatabase::setDatabase(OdDbDatabase* pDb, bool bTrackDestruction)
{
    // The old database must be left before the pointer is overwritten, as the holder is the only
    // record of it. The flag still describes the old binding here, so an untracked binding removes
    // nothing. Binding the same database again with tracking removes and re-adds the holder, which
    // keeps it listed once.
    if (m_holder.m_pDb && (m_flags & kTrackingDatabase))
        m_holder.m_pDb->removeReactor(&m_holder);
    m_holder.m_pDb = pDb;
    if (pDb && bTrackDestruction)
        pDb->addReactor(&m_holder);
    setFlags(kTrackingDatabase, bTrackDestruction);
}

void OdGiContextForDbDatabase::setFlags(OdUInt32 mask, bool bOn)
{
    // Bits outside the mask keep their value: flags 0x21 with mask 0x1 switched off become 0x20.
    m_flags = bOn ? (m_flags | mask) : (m_flags & ~mask);
}

void OdGiContextForDbDatabase::loadPlotStyleTable(OdStreamBuf* pStream)
{
    const OdRxObjectPtr pFound = odgiFindService(kPlotStyleServicesName);
    if (pFound.isNull())
        return;
    // The conversion throws for a service of another class. That happens before the member is
    // touched, so a table loaded earlier survives the failure.
    const OdPlotStyleServicesPtr pServices(pFound);
    const OdPsPlotStyleTablePtr pTable = pServices->loadPlotStyleTable(pStream);
    // A null result also replaces the old table, after which plotStyleType answers 0 and the
    // lookups give the default record.
    if (pTable.get() != m_pPlotStyleTable.get())
        m_pPlotStyleTable = pTable;
}

OdDbDatabase* OdGiContextForDbDatabase::database() const
{
    return m_holder.m_pDb;
}

OdGiDrawablePtr OdGiContextForDbDatabase::openDrawable(OdDbStub* id) const
{
    return OdGiDrawable::query(OdDbObjectId(id).openObject(OdDb::kForRead, false).get());
}

OdUInt32 OdGiContextForDbDatabase::defaultLineWeight() const
{
    OdDbHostAppServices* pHost = hostOf(database());
    return pHost ? pHost->defaultLineWeight() : OdGiDefaultContext::defaultLineWeight();
}

double OdGiContextForDbDatabase::commonLinetypeScale() const
{
    OdDbDatabase* pDb = database();
    return pDb ? pDb->commonLinetypeScale() : OdGiDefaultContext::commonLinetypeScale();
}

void OdGiContextForDbDatabase::getDefaultTextStyle(OdGiTextStyleData& style) const
{
    OdDbDatabase* pDb = database();
    if (!pDb)
        return;
    const OdDbObjectId firstId = pDb->firstTextStyleId();
    const OdDbObjectPtr pObject = firstId.openObject(OdDb::kForRead, true);
    // Tested before anything is written, so an empty style table or an object of another class
    // leaves the caller's style as it was.
    if (OdDbTextStyleTableRecord::query(pObject.get()).isNull())
        return;
    OdDbTextStyleTableRecord::giTextStyle(firstId, style);
}

OdUInt16 OdGiContextForDbDatabase::circleZoomPercent(OdDbStub* viewportId) const
{
    // The 100 covers only an id that does not open. An object of the wrong kind throws at the
    // conversion below, so a mistaken id is not hidden behind the default.
    const OdDbObjectPtr pViewport = OdDbObjectId(viewportId).openObject();
    if (pViewport.isNull())
        return 100;
    const OdDbAbstractViewportDataPtr pData(pViewport);
    return OdUInt16(pData->circleZoomPercent(pViewport));
}

bool OdGiContextForDbDatabase::isPlotGeneration() const
{
    return (m_flags & kPlotting) != 0;
}

OdUInt32 OdGiContextForDbDatabase::backgroundColor() const
{
    return m_backgroundColor;
}

bool OdGiContextForDbDatabase::isTextFilled() const
{
    OdDbHostAppServices* pHost = hostOf(database());
    return pHost ? pHost->textFillMode() : OdGiDefaultContext::isTextFilled();
}

OdUInt32 OdGiContextForDbDatabase::numericSetting() const
{
    OdDbDatabase* pDb = database();
    // The step through 16 bits zero-extends a negative setting: -1 is reported as 65535, not as
    // 0xFFFFFFFF. Without a database the 4 is given here and the base class is not asked.
    return pDb ? OdUInt32(OdUInt16(pDb->isolines())) : 4;
}

bool OdGiContextForDbDatabase::isClosedCurveFillEnabled() const
{
    OdDbDatabase* pDb = database();
    return pDb ? pDb->fillMode() : true;
}

bool OdGiContextForDbDatabase::quickTextMode() const
{
    OdDbDatabase* pDb = database();
    return pDb ? pDb->quickTextMode() : false;
}

OdUInt32 OdGiContextForDbDatabase::textQuality() const
{
    OdDbDatabase* pDb = database();
    return pDb ? OdUInt32(OdUInt16(pDb->textQuality())) : OdGiDefaultContext::textQuality();
}

OdUInt32 OdGiContextForDbDatabase::imageVariablesFlag() const
{
    OdDbDatabase* pDb = database();
    if (!pDb)
        return OdGiDefaultContext::imageVariablesFlag();
    const OdDbDictionaryPtr pNamed(pDb->getNamedObjectsDictionaryId().safeOpenObject());
    OdResult status = eOk;
    const OdDbObjectId varsId = pNamed->getAt(u"ACAD_IMAGE_VARS", &status);
    // A missing key is told apart by the status; an entry that exists but does not open is caught
    // by the null test further down. Both answer 1.
    if (status == eKeyNotFound)
        return 1;
    // An entry whose object no longer opens (erased) hides nothing either.
    const OdDbObjectPtr pObject = varsId.openObject();
    if (pObject.isNull())
        return 1;
    // Any non-zero frame value is reduced to 1, so a frame setting of 2 also reads as 1. An entry
    // of another class throws at the conversion.
    return OdDbRasterVariablesPtr(pObject)->imageFrame() != 0 ? 1 : 0;
}

OdInt32 OdGiContextForDbDatabase::hostShortOption() const
{
    OdDbHostAppServices* pHost = hostOf(database());
    return pHost ? OdInt32(pHost->surfaceSmoothness()) : OdGiDefaultContext::hostShortOption();
}

OdUInt32 OdGiContextForDbDatabase::filterFunctionOfViewport(OdDbStub* viewportId) const
{
    const OdDbObjectPtr pViewport = OdDbObjectId(viewportId).openObject();
    // Only the presence of the extended data counts, not its content. The 1 returned is the same
    // bit 0x1 that applyDrawableFilter tests.
    return !pViewport.isNull() && !pViewport->xDataOf(u"AcSynergy").isNull() ? 1 : 0;
}

bool OdGiContextForDbDatabase::applyDrawableFilter(OdUInt32 filterFunction, const OdGiDrawable* pDrawable,
                                                   OdUInt32 flags) const
{
    // The bit tests come first so that a drawable is not asked for its id when the filter cannot
    // apply. The null test has to stand before the call of id().
    if (!(filterFunction & 0x1) || (flags & kFilterBypassed) || !pDrawable || !pDrawable->id())
        return false;
    const OdRxClass* pClass = pDrawable->rxClass();
    // A drawable that reports no class passes like one of a foreign application; testing that
    // first also guards the appName call.
    return !pClass || pClass->appName() != OdString(u"AcModelDocObj");
}

bool OdGiContextForDbDatabase::renderBit100Enabled() const
{
    return (m_flags & kSwitch10) != 0;
}

OdUInt32 OdGiContextForDbDatabase::plotStyleType() const
{
    if (m_pPlotStyleTable.isNull())
        return 0;
    OdDbDatabase* pDb = database();
    // Type 2 needs a database that says its styles are not colour-dependent. A loaded table
    // without a database therefore counts as type 1.
    return pDb && !pDb->colorPlotStyles() ? 2 : 1;
}

void OdGiContextForDbDatabase::plotStyleByNameId(OdDbStub* plotStyleNameId, PlotStyleData& data) const
{
    OdDbDatabase* pDb = database();
    if (!m_pPlotStyleTable.isNull() && pDb) {
        const OdDbDictionaryPtr pNames(pDb->getPlotStyleNameDictionaryId(true).safeOpenObject());
        const OdDbDictionaryIteratorPtr pIter = pNames->newIterator();
        // The table is searched by name, but the caller has an id. The iterator is placed on the
        // dictionary entry holding that id, and the entry's name becomes the search key. An id
        // that is not in the dictionary, such as a layer's, falls through to the default record.
        if (pIter->setPosition(OdDbObjectId(plotStyleNameId))) {
            const OdPsPlotStylePtr pStyle = m_pPlotStyleTable->findPlotStyle(pIter->name());
            if (copyPlotStyleFromTable(m_pPlotStyleTable, pStyle, data))
                return;
        }
    }
    data = PlotStyleData::defaultRecord();
}

void OdGiContextForDbDatabase::plotStyleByColorIndex(OdUInt32 colorIndex, PlotStyleData& data) const
{
    if (!m_pPlotStyleTable.isNull()) {
        // Colour indices start at 1 and table positions at 0, so colour 1 reads position 0. Index
        // 0 wraps to 0xFFFFFFFF, which the table has to answer with null for the default record to
        // be used.
        const OdPsPlotStylePtr pStyle = m_pPlotStyleTable->plotStyleAt(colorIndex - 1);
        if (copyPlotStyleFromTable(m_pPlotStyleTable, pStyle, data))
            return;
    }
    data = PlotStyleData::defaultRecord();
}

OdDbStub* OdGiContextForDbDatabase::idFromHandle(OdUInt64 handle) const
{
    OdDbDatabase* pDb = database();
    return pDb ? pDb->objectIdForHandle(OdDbHandle(handle), false).stub() : nullptr;
}

OdDbStub* OdGiContextForDbDatabase::materialIdByName(const OdString& name) const
{
    OdDbDatabase* pDb = database();
    if (!pDb)
        return nullptr;
    const OdDbObjectId materialsId = pDb->getMaterialDictionaryId(false);
    // Has to come before safeOpenObject, which throws on a null id; a drawing without materials is
    // an ordinary case here.
    if (materialsId.isNull())
        return nullptr;
    return OdDbDictionaryPtr(materialsId.safeOpenObject())->getAt(name).stub();
}

void OdGiContextForDbDatabase::sectionGeometryManager(OdRxObjectPtr& pManager) const
{
    pManager = &odgiSectionGeometryManager();
}

bool OdGiContextForDbDatabase::hostFlagOption() const
{
    OdDbHostAppServices* pHost = hostOf(database());
    return pHost ? (pHost->displayOptions() & 0x1) != 0 : OdGiDefaultContext::hostFlagOption();
}

bool OdGiContextForDbDatabase::forceByLayerTraits() const
{
    OdDbDatabase* pDb = database();
    // Negative values count as off, just as 0 does.
    return pDb && pDb->layerTraitsForced() > 0;
}

void OdGiContextForDbDatabase::setPlotting(bool bPlotting)
{
    setFlags(kPlotting, bPlotting);
}

void OdGiContextForDbDatabase::setBackgroundColor(OdUInt32 color)
{
    m_backgroundColor = color;
}

bool OdGiContextForDbDatabase::renderBit80Enabled() const
{
    return (m_flags & kSwitch4) != 0;
}

bool OdGiContextForDbDatabase::cacheModelWanted() const
{
    return (m_flags & kCacheModel) != 0;
}

void OdGiContextForDbDatabase::setCacheModelWanted(bool bWanted)
{
    setFlags(kCacheModel, bWanted);
}

void OdGiContextForDbDatabase::fillClientViewInfo(OdDbStub* viewportObjectId, OdGsClientViewInfo& info) const
{
    info.viewportObjectId = viewportObjectId;
    info.windowId = 0;
    // Without the flag the record's contextual attributes are not cleared, so whatever the caller
    // had there stays.
    if (!(m_flags & kContextualColors))
        return;
    // Each call makes a new colours object, so two views filled here do not share a mode.
    const OdGiContextualColorsImplPtr pColors = OdGiContextualColorsImpl::createObject();
    info.contextualAttributes = OdRxObjectPtr(OdGiContextualColorsPtr(pColors).get());
}

void OdGiContextForDbDatabase::updateContextualColors(OdGsView* pView)
{
    if (!pView)
        return;
    OdGsClientViewInfo info;
    pView->clientViewInfo(info);
    const OdGiContextualColorsImplPtr pColors = OdGiContextualColorsImpl::query(info.contextualAttributes.get());
    if (pColors.isNull())
        return;
    // The order of the tests decides when several hold: the overall view wins over the rest, and
    // render mode 0 wins over perspective. A perspective view in render mode 0 thus gets 0, not 3.
    OdInt32 mode = 2;
    if (info.viewportFlags & OdGsClientViewInfo::kOverallView)
        mode = 1;
    else if (pView->mode() == 0)
        mode = 0;
    else if (pView->isPerspective())
        mode = 3;
    // With an unchanged mode the defaults are not applied again, so colours altered since the last
    // change are kept.
    if (mode == pColors->contextType())
        return;
    // The mode is stored before the notice because the handler picks the defaults for the mode it
    // finds. The notice is a virtual call, so a derived context can react as well.
    pColors->setContextType(mode);
    contextualColorsChanged(pColors);
}

void OdGiContextForDbDatabase::contextualColorsChanged(OdGiContextualColors* pColors)
{
    if (const OdGiContextualColorsImplPtr pImpl = OdGiContextualColorsImpl::query(pColors); !pImpl.isNull())
        pImpl->setDefaultsForContext();
}

bool copyPlotStyleFromTable(const OdPsPlotStyleTable* pTable, const OdPsPlotStyle* pStyle, PlotStyleData& data)
{
    if (!pStyle)
        return false;
    pStyle->getPlotStyleData(data);
    // Works out the 0-based position from the 1-based index. With three lineweights, index 3.0
    // gives position 2, the last entry; 4.0 gives 3, which is past the list and yields -1.0; 0.0
    // gives -1.0 directly. The range is compared in double, so a huge value is rejected before the
    // cast to an unsigned integer could overflow.
    const double n = std::trunc(data.lineweight) - 1.0;
    if (n < 0.0)
        data.lineweight = n;
    else if (pTable && n < double(pTable->lineweightSize()))
        data.lineweight = pTable->getLineweightAt(OdUInt32(n));
    else
        data.lineweight = -1.0;  // past the table's list: the default lineweight
    return true;
}
