/*
 * Lets plot settings and viewports be read and written through one plot-data interface. The
 * methods first turn the object into the class they serve with odDbAdapterObject and then forward
 * to it; setters that ignore their value still make that call, so an object of the wrong class is
 * refused there too. Both copyFrom() methods share copyPlotData(), which reads through the
 * source's adapter and writes through the target's. Standard scales travel between the two in the
 * plot settings' numbering, and the viewport adapter translates them to its own index on the way
 * in and out.
 */
#include "present/OdDbAbstractPlotDataImpls.h"

#include "db/objects/OdDbPlotSettings.h"
#include "db/objects/OdDbViewport.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "present/OdDbAdapterObject.h"
#include "runtime/OdError.h"

#include <iterator>

OD_RX_DEFINE_CLASS(OdDbAbstractPlotDataForDbPlotSettings, OdDbAbstractPlotData)
OD_RX_DEFINE_CLASS(OdDbAbstractPlotDataForDbViewport, OdDbAbstractPlotData)

namespace {

// The viewport index of each plot-settings type 0 to 34; type 33 has none.
constexpr int kNoIndex = -1;
// The position is the type and the value is the index: type 1 gives 19, type 16 gives 2, type 34
// gives 31. Index 1, the custom scale, does not occur. The indexes must stay distinct, because
// odDbPlotScaleTypeOfIndex() searches the same table backwards.
constexpr int kIndexOfType[] = {0, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34,       2, 3,
                                4, 5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, kNoIndex, 31};
// The two fallbacks belong together: type 16 has index 2 in the table, so a value that fell back
// in one direction converts cleanly in the other.
constexpr OdUInt32 kFallbackIndex = 2;
constexpr OdInt16 kFallbackType = 16;

// The one copy body: the target adapter's own setters decide what it keeps.
void copyPlotData(const OdDbAbstractPlotData& target, OdRxObject* pTarget, const OdRxObject* pSource)
{
    // Finds the adapter from the source object itself, so the source may be of another class than
    // the target, such as a viewport copied into plot settings.
    const OdDbAbstractPlotDataPtr pSourceData(pSource);
    const OdDbAbstractPlotData& source = *pSourceData;
    // Just one of the two scale setters runs. Settings with a custom scale of 2 to 8 reach a
    // viewport as 0.25; with standard type 16 they reach it as index 2.
    if (source.isStandardScale(pSource))
        target.setStdScaleType(pTarget, source.stdScaleType(pSource));
    else
        target.setCustomScale(pTarget, source.customScale(pSource));
    target.setPlotStyleSheet(pTarget, source.plotStyleSheet(pSource));
    // Mode and id go in one call, because plot settings refuse modes 4 and 5 when they arrive
    // without an object.
    target.setShadePlotWithId(pTarget, source.shadePlot(pSource), source.shadePlotId(pSource));
    target.setPlotSwitch(pTarget, source.plotSwitch(pSource));
}

}  // namespace

OdUInt32 odDbViewportScaleIndexOfType(OdInt16 type)
{
    // The range tests come first so that the table is not read outside its 35 entries. Types 33,
    // 35 and -1 all end at index 2.
    if (type < 0 || type >= OdInt16(std::size(kIndexOfType)) || kIndexOfType[type] == kNoIndex)
        return kFallbackIndex;
    return OdUInt32(kIndexOfType[type]);
}

OdInt16 odDbPlotScaleTypeOfIndex(OdUInt32 index)
{
    // A linear search for the position that holds the index: 19 is found at 1 and 31 at 34. Index
    // 1 matches no entry and leaves the loop for type 16.
    for (std::size_t type = 0; type < std::size(kIndexOfType); ++type) {
        if (kIndexOfType[type] == int(index))
            return OdInt16(type);
    }
    return kFallbackType;
}

// ---- plot settings ----

void OdDbAbstractPlotDataForDbPlotSettings::rxInit()
{
    // Names OdDbAbstractPlotData as the parent, so that class's descriptor has to exist before
    // this runs.
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractPlotDataForDbPlotSettings", OdDbAbstractPlotData::desc(), nullptr);
}

void OdDbAbstractPlotDataForDbPlotSettings::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdDbAbstractPlotDataForDbPlotSettings::copyFrom(OdRxObject* pTarget, const OdRxObject* pSource) const
{
    // The result is dropped on purpose: the call checks the target's class before anything is read
    // from the source.
    odDbAdapterObject<OdDbPlotSettings>(pTarget);
    copyPlotData(*this, pTarget, pSource);
}

bool OdDbAbstractPlotDataForDbPlotSettings::isStandardScale(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbPlotSettings>(pPlotData)->useStandardScale();
}

double OdDbAbstractPlotDataForDbPlotSettings::customScale(const OdRxObject* pPlotData) const
{
    // The scale is kept as two numbers and returned as their quotient: 2 and 8 give 0.25.
    double numerator = 0.0;
    double denominator = 0.0;
    odDbAdapterObject<OdDbPlotSettings>(pPlotData)->customPrintScale(numerator, denominator);
    // A zero denominator must not give an infinite scale.
    return safeDivide(numerator, denominator);
}

// The scale is dropped, so copyPlotData() can call this for a custom source and the settings keep
// their own numerator and denominator.
void OdDbAbstractPlotDataForDbPlotSettings::setCustomScale(OdRxObject* pPlotData, double) const
{
    odDbAdapterObject<OdDbPlotSettings>(pPlotData);
}

OdInt16 OdDbAbstractPlotDataForDbPlotSettings::stdScaleType(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbPlotSettings>(pPlotData)->stdScaleType();
}

// Ignores the type in the same way; a standard scale in the source does not reach the settings
// either.
void OdDbAbstractPlotDataForDbPlotSettings::setStdScaleType(OdRxObject* pPlotData, OdInt16) const
{
    odDbAdapterObject<OdDbPlotSettings>(pPlotData);
}

OdString OdDbAbstractPlotDataForDbPlotSettings::plotStyleSheet(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbPlotSettings>(pPlotData)->currentStyleSheet();
}

// Ignores the name, so a copy leaves the settings' present sheet in place.
void OdDbAbstractPlotDataForDbPlotSettings::setPlotStyleSheet(OdRxObject* pPlotData, const OdString&) const
{
    odDbAdapterObject<OdDbPlotSettings>(pPlotData);
}

OdInt16 OdDbAbstractPlotDataForDbPlotSettings::shadePlot(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbPlotSettings>(pPlotData)->shadePlotMode();
}

void OdDbAbstractPlotDataForDbPlotSettings::setShadePlotWithId(OdRxObject* pPlotData, OdInt16 mode, OdDbStub* id) const
{
    odDbAdapterObject<OdDbPlotSettings>(pPlotData)->setShadePlot(mode, OdDbObjectId(id));
}

void OdDbAbstractPlotDataForDbPlotSettings::setShadePlot(OdRxObject* pPlotData, OdInt16 mode) const
{
    // The settings report a refused mode as a result code; it is thrown here so that the caller
    // cannot overlook it.
    const OdResult result = odDbAdapterObject<OdDbPlotSettings>(pPlotData)->setShadePlotMode(mode);
    if (result != eOk)
        throw OdError(result);
}

OdDbStub* OdDbAbstractPlotDataForDbPlotSettings::shadePlotId(const OdRxObject* pPlotData) const
{
    OdDbObjectId id;
    odDbAdapterObject<OdDbPlotSettings>(pPlotData)->shadePlotId(id);
    return id;
}

// Backed by the settings' hidden-line flag. The viewport adapter ties the same switch to its
// hidden-line plot, which is what lets copyPlotData() carry it between the two classes.
bool OdDbAbstractPlotDataForDbPlotSettings::plotSwitch(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbPlotSettings>(pPlotData)->plotHidden();
}

void OdDbAbstractPlotDataForDbPlotSettings::setPlotSwitch(OdRxObject* pPlotData, bool bOn) const
{
    odDbAdapterObject<OdDbPlotSettings>(pPlotData)->setPlotHidden(bOn);
}

bool OdDbAbstractPlotDataForDbPlotSettings::isPlainShading(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbPlotSettings>(pPlotData)->isShadePlotSimple();
}

// Defined as the opposite of isPlainShading(), so the two answers cannot disagree.
bool OdDbAbstractPlotDataForDbPlotSettings::isShadedOutput(const OdRxObject* pPlotData) const
{
    return !isPlainShading(pPlotData);
}

bool OdDbAbstractPlotDataForDbPlotSettings::plotSwitchB(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbPlotSettings>(pPlotData)->modelType();
}

void OdDbAbstractPlotDataForDbPlotSettings::setPlotSwitchB(OdRxObject* pPlotData, bool bOn) const
{
    odDbAdapterObject<OdDbPlotSettings>(pPlotData)->setModelType(bOn);
}

// ---- viewports ----

void OdDbAbstractPlotDataForDbViewport::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractPlotDataForDbViewport", OdDbAbstractPlotData::desc(), nullptr);
}

void OdDbAbstractPlotDataForDbViewport::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdDbAbstractPlotDataForDbViewport::copyFrom(OdRxObject* pTarget, const OdRxObject* pSource) const
{
    // Checks the target first, as for plot settings. Here the setters do store what they get, so
    // the viewport takes over scale and sheet as well.
    odDbAdapterObject<OdDbViewport>(pTarget);
    copyPlotData(*this, pTarget, pSource);
}

bool OdDbAbstractPlotDataForDbViewport::isStandardScale(const OdRxObject* pPlotData) const
{
    // Index 1 marks a custom scale; index 0, fit to paper, still counts as standard.
    return odDbAdapterObject<OdDbViewport>(pPlotData)->standardScale() != 1;
}

double OdDbAbstractPlotDataForDbViewport::customScale(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbViewport>(pPlotData)->customScale();
}

void OdDbAbstractPlotDataForDbViewport::setCustomScale(OdRxObject* pPlotData, double scale) const
{
    odDbAdapterObject<OdDbViewport>(pPlotData)->setCustomScale(scale);
}

OdInt16 OdDbAbstractPlotDataForDbViewport::stdScaleType(const OdRxObject* pPlotData) const
{
    // A custom scale (index 1) reads as type 16 here, so isStandardScale() has to be asked first
    // to tell it from a real 1:1.
    return odDbPlotScaleTypeOfIndex(odDbAdapterObject<OdDbViewport>(pPlotData)->standardScale());
}

void OdDbAbstractPlotDataForDbViewport::setStdScaleType(OdRxObject* pPlotData, OdInt16 type) const
{
    odDbAdapterObject<OdDbViewport>(pPlotData)->setStandardScale(odDbViewportScaleIndexOfType(type));
}

OdString OdDbAbstractPlotDataForDbViewport::plotStyleSheet(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbViewport>(pPlotData)->plotStyleSheet();
}

void OdDbAbstractPlotDataForDbViewport::setPlotStyleSheet(OdRxObject* pPlotData, const OdString& name) const
{
    odDbAdapterObject<OdDbViewport>(pPlotData)->setPlotStyleSheet(name);
}

OdInt16 OdDbAbstractPlotDataForDbViewport::shadePlot(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbViewport>(pPlotData)->shadePlotMode();
}

void OdDbAbstractPlotDataForDbViewport::setShadePlotWithId(OdRxObject* pPlotData, OdInt16 mode, OdDbStub* id) const
{
    odDbAdapterObject<OdDbViewport>(pPlotData)->setShadePlot(mode, OdDbObjectId(id));
}

void OdDbAbstractPlotDataForDbViewport::setShadePlot(OdRxObject* pPlotData, OdInt16 mode) const
{
    odDbAdapterObject<OdDbViewport>(pPlotData)->setShadePlotMode(mode);
}

OdDbStub* OdDbAbstractPlotDataForDbViewport::shadePlotId(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbViewport>(pPlotData)->shadePlotId();
}

bool OdDbAbstractPlotDataForDbViewport::plotSwitch(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbViewport>(pPlotData)->isHiddenLinePlot();
}

void OdDbAbstractPlotDataForDbViewport::setPlotSwitch(OdRxObject* pPlotData, bool bOn) const
{
    const OdDbViewportPtr pViewport = odDbAdapterObject<OdDbViewport>(pPlotData);
    // The viewport has separate calls for on and off, so the flag selects one of them.
    bOn ? pViewport->setHiddenLinePlotOn() : pViewport->setHiddenLinePlotOff();
}

bool OdDbAbstractPlotDataForDbViewport::isPlainShading(const OdRxObject* pPlotData) const
{
    return odDbAdapterObject<OdDbViewport>(pPlotData)->isShadePlotSimple();
}

bool OdDbAbstractPlotDataForDbViewport::isShadedOutput(const OdRxObject* pPlotData) const
{
    return !isPlainShading(pPlotData);
}

// A fixed answer once the class is checked: setPlotSwitchB() drops its value, so true is read back
// even after setting false.
bool OdDbAbstractPlotDataForDbViewport::plotSwitchB(const OdRxObject* pPlotData) const
{
    odDbAdapterObject<OdDbViewport>(pPlotData);
    return true;
}

void OdDbAbstractPlotDataForDbViewport::setPlotSwitchB(OdRxObject* pPlotData, bool) const
{
    odDbAdapterObject<OdDbViewport>(pPlotData);
}
