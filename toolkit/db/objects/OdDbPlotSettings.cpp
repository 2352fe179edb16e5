/*
 * Reads and changes the plot settings kept in an OdDbPlotSettingsImpl record. The on/off options
 * pass through one pair of helpers that test or change a single bit of a shared 16-bit word, while
 * the other getters check read access and copy stored fields out, some in a different order from
 * the stored one. The two shade plot setters keep the mode and the object id in step, so that an
 * id is stored only with a mode that uses it. The plotted view's name is not stored here but
 * looked up by opening the view's id.
 */
#include "db/objects/OdDbPlotSettings.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbShadeStyle.h"

OD_RX_DEFINE_CLASS(OdDbPlotSettings, OdDbObject)

namespace {
// The shade plot modes that plot through a named object.
bool shadePlotNeedsObject(OdInt16 mode)
{
    // Both setters ask here, so the modes refused without an object are the same ones that keep an
    // id.
    return mode == 4 || mode == 5;
}
}  // namespace

// plotSettingsImpl() casts impl() back without a check. That holds because this parameter admits
// only an OdDbPlotSettingsImpl or a type derived from it.
OdDbPlotSettings::OdDbPlotSettings(OdDbPlotSettingsImpl* pImpl)
    : OdDbObject(pImpl ? pImpl : new OdDbPlotSettingsImpl)
{
}

OdSmartPtr<OdDbPlotSettings> OdDbPlotSettings::createObject()
{
    return odDbCreateObject<OdDbPlotSettings>();
}

// The argument is a mask such as 0x8, not a bit position. The read guard here serves the flag
// getters, which have none of their own.
bool OdDbPlotSettings::layoutFlag(OdUInt16 bit) const
{
    assertReadEnabled();
    return (plotSettingsImpl()->m_plotLayoutFlags & bit) != 0;
}

void OdDbPlotSettings::setLayoutFlag(OdUInt16 bit, bool bOn)
{
    assertWriteEnabled();
    OdUInt16& flags = plotSettingsImpl()->m_plotLayoutFlags;
    // Changes the one bit and keeps the rest, including bits that LayoutFlags does not name: 0x1
    // with 0x8 turned on is 0x9, and turned off again 0x1. The operators promote to int, hence the
    // cast back.
    flags = OdUInt16(bOn ? flags | bit : flags & ~bit);
}

bool OdDbPlotSettings::useStandardScale() const { return layoutFlag(OdDbPlotSettingsImpl::kUseStandardScale); }

void OdDbPlotSettings::customPrintScale(double& numerator, double& denominator) const
{
    assertReadEnabled();
    numerator = plotSettingsImpl()->m_customScaleNumerator;
    denominator = plotSettingsImpl()->m_customScaleDenominator;
}

OdInt16 OdDbPlotSettings::stdScaleType() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_stdScaleType;
}

void OdDbPlotSettings::stdScaleFactor(double& factor) const
{
    assertReadEnabled();
    factor = plotSettingsImpl()->m_stdScaleFactor;
}

OdString OdDbPlotSettings::currentStyleSheet() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_currentStyleSheet;
}

OdInt16 OdDbPlotSettings::shadePlotMode() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_shadePlotMode;
}

// The mode is checked before the write guard, so modes 4 and 5 give eInvalidInput even on settings
// open only for read, while other modes reach the guard and throw there.
OdResult OdDbPlotSettings::setShadePlotMode(OdInt16 mode)
{
    if (shadePlotNeedsObject(mode))
        return eInvalidInput;
    assertWriteEnabled();
    plotSettingsImpl()->m_shadePlotMode = mode;
    // An id left over from mode 4 or 5 would still be returned by shadePlotId() and judged by
    // isShadePlotSimple().
    plotSettingsImpl()->m_shadePlotId = OdDbObjectId();
    return eOk;
}

// Unlike setShadePlotMode(), this refuses no mode and checks no range: -1 is stored as given.
OdResult OdDbPlotSettings::setShadePlot(OdInt16 mode, const OdDbObjectId& shadePlotId)
{
    assertWriteEnabled();
    plotSettingsImpl()->m_shadePlotMode = mode;
    // For example, mode 3 with an id stores 3 and the null id, while mode 5 stores both. A null id
    // passed with mode 4 or 5 is stored as it is.
    plotSettingsImpl()->m_shadePlotId = shadePlotNeedsObject(mode) ? shadePlotId : OdDbObjectId();
    return eOk;
}

void OdDbPlotSettings::shadePlotId(OdDbObjectId& shadePlotId) const
{
    assertReadEnabled();
    shadePlotId = plotSettingsImpl()->m_shadePlotId;
}

bool OdDbPlotSettings::isShadePlotSimple() const
{
    assertReadEnabled();
    const OdDbObjectId id = plotSettingsImpl()->m_shadePlotId;
    // The null test comes first, so the helper is asked only about a real id. After either setter
    // has stored a mode other than 4 or 5 the id is null and the answer is true.
    return id.isNull() || odDbIsShadePlotObjectSimple(id);
}

bool OdDbPlotSettings::plotHidden() const { return layoutFlag(OdDbPlotSettingsImpl::kPlotHidden); }
void OdDbPlotSettings::setPlotHidden(bool bOn) { setLayoutFlag(OdDbPlotSettingsImpl::kPlotHidden, bOn); }
bool OdDbPlotSettings::modelType() const { return layoutFlag(OdDbPlotSettingsImpl::kModelType); }
void OdDbPlotSettings::setModelType(bool bOn) { setLayoutFlag(OdDbPlotSettingsImpl::kModelType, bOn); }
// From here on the flags have getters only; hidden and model type above can also be set.
bool OdDbPlotSettings::drawViewportsFirst() const { return layoutFlag(OdDbPlotSettingsImpl::kDrawViewportsFirst); }
bool OdDbPlotSettings::showPlotStyles() const { return layoutFlag(OdDbPlotSettingsImpl::kShowPlotStyles); }
bool OdDbPlotSettings::plotCentered() const { return layoutFlag(OdDbPlotSettingsImpl::kPlotCentered); }
bool OdDbPlotSettings::plotPlotStyles() const { return layoutFlag(OdDbPlotSettingsImpl::kPlotPlotStyles); }
bool OdDbPlotSettings::scaleLineweights() const { return layoutFlag(OdDbPlotSettingsImpl::kScaleLineweights); }
bool OdDbPlotSettings::printLineweights() const { return layoutFlag(OdDbPlotSettingsImpl::kPrintLineweights); }

OdInt16 OdDbPlotSettings::plotType() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_plotType;
}

OdInt16 OdDbPlotSettings::plotRotation() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_plotRotation;
}

OdInt16 OdDbPlotSettings::plotPaperUnits() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_plotPaperUnits;
}

double OdDbPlotSettings::leftMargin() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_leftMargin;
}

double OdDbPlotSettings::bottomMargin() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_bottomMargin;
}

double OdDbPlotSettings::rightMargin() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_rightMargin;
}

double OdDbPlotSettings::topMargin() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_topMargin;
}

OdGePoint2d OdDbPlotSettings::paperImageOrigin() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_paperImageOrigin;
}

void OdDbPlotSettings::plotOrigin(double& a, double& b) const
{
    assertReadEnabled();
    a = plotSettingsImpl()->m_plotOrigin[0];
    b = plotSettingsImpl()->m_plotOrigin[1];
}

void OdDbPlotSettings::paperSize(double& width, double& height) const
{
    assertReadEnabled();
    // The indexes cross because height is stored first: {297, 210} gives width 210 and height 297.
    width = plotSettingsImpl()->m_paperSize[1];
    height = plotSettingsImpl()->m_paperSize[0];
}

void OdDbPlotSettings::plotWindowArea(double& a, double& b, double& c, double& d) const
{
    assertReadEnabled();
    // With a first corner of (1, 2) and a second of (3, 4) the results are 3, 4, 1, 2. The corners
    // are not sorted, so a and b need not be the smaller pair.
    a = plotSettingsImpl()->m_windowSecond.x;
    b = plotSettingsImpl()->m_windowSecond.y;
    c = plotSettingsImpl()->m_windowFirst.x;
    d = plotSettingsImpl()->m_windowFirst.y;
}

OdString OdDbPlotSettings::canonicalMediaName() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_canonicalMediaName;
}

OdString OdDbPlotSettings::plotDeviceName() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_plotDeviceName;
}

OdString OdDbPlotSettings::secondaryName() const
{
    assertReadEnabled();
    return plotSettingsImpl()->m_secondaryName;
}

OdString OdDbPlotSettings::plotViewName() const
{
    assertReadEnabled();
    const OdDbObjectPtr pObject = plotSettingsImpl()->m_plotViewId.openObject();
    // query() narrows the opened object to a view record. An id that opens to something else, such
    // as a layer, gives null here and so an empty name.
    const OdDbViewTableRecordPtr pView = OdDbViewTableRecord::query(pObject.get());
    return pView ? pView->getName() : OdString();
}

void OdDbPlotSettings::rxInit()
{
    // This must run before createObject(), which throws while the class is unregistered. The
    // parent descriptor places the class under OdDbObject.
    odDbRegisterClass(g_pDesc, u"OdDbPlotSettings", OdDbObject::desc(), &odDbNewInstance<OdDbPlotSettings>);
}

void OdDbPlotSettings::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
