/*
 * Answers with constants the context questions that have a fixed default, so a concrete context
 * overrides just those where it differs. The constant answers ignore the ids, names and drawables
 * handed in; two numeric lookups branch on their code. The handle, database and owner queries are
 * forwarded to the stub reader functions, and both single-character draws are forwarded to the
 * matching drawText, which does the font work. Nothing here stores state, so the calls need no
 * particular order.
 */
#include "gi/context/OdGiDefaultContext.h"

#include "gi/context/OdGiStubReaders.h"
#include "runtime/OdError.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdString.h"

OD_RX_DEFINE_CLASS(OdGiDefaultContext, OdGiContext)

OdUInt32 OdGiDefaultContext::defaultLineWeight() const { return 0; }
double OdGiDefaultContext::commonLinetypeScale() const { return 1.0; }

void OdGiDefaultContext::getDefaultTextStyle(OdGiTextStyleData& style) const
{
    style.set(OdString(u"simplex.shx"), OdString(), 1.0, 1.0, 0.0, 1.0, false, false, false, false, false);
}

void OdGiDefaultContext::drawCharacter(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                                       const OdGeVector3d& v, OdChar character, const OdGiTextStyleData* pStyle,
                                       const OdGeVector3d* pExtrusion) const
{
    // The address of the by-value parameter serves as a text of length 1, so no terminator is
    // needed. Raw mode is on, which keeps a character such as % from being read as the start of a
    // code.
    drawText(dest, position, u, v, &character, 1, true, pStyle, pExtrusion);
}

void OdGiDefaultContext::drawCharacter(OdGiCommonDraw* pDraw, OdGePoint3d& endPos, OdChar character,
                                       const OdGiTextStyleData* pStyle) const
{
    // 0x10 is the single-character flag of this drawText overload. endPos is written by that call,
    // which sets it to the origin before its early returns.
    drawText(pDraw, endPos, &character, 1, pStyle, 0x10);
}

OdUInt16 OdGiDefaultContext::circleZoomPercent(OdDbStub*) const { return 100; }
bool OdGiDefaultContext::isPlotGeneration() const { return false; }
bool OdGiDefaultContext::isTextFilled() const { return true; }
OdUInt32 OdGiDefaultContext::numericSetting() const { return 4; }
bool OdGiDefaultContext::isClosedCurveFillEnabled() const { return true; }
bool OdGiDefaultContext::quickTextMode() const { return false; }
OdUInt32 OdGiDefaultContext::textQuality() const { return 50; }
OdUInt32 OdGiDefaultContext::imageVariablesFlag() const { return 1; }
OdInt32 OdGiDefaultContext::hostShortOption() const { return 50; }
OdUInt32 OdGiDefaultContext::numericForCodeA(OdUInt32 code) const { return code == 1 ? 50 : 0; }
OdUInt32 OdGiDefaultContext::numericForCodeB(OdUInt32 code) const { return code != 0 ? 2 : 1; }
OdUInt32 OdGiDefaultContext::filterFunctionOfViewport(OdDbStub*) const { return 0; }
bool OdGiDefaultContext::applyDrawableFilter(OdUInt32, const OdGiDrawable*, OdUInt32) const { return false; }
bool OdGiDefaultContext::renderBit100Enabled() const { return false; }
bool OdGiDefaultContext::regenAbort() const { return false; }
OdUInt32 OdGiDefaultContext::plotStyleType() const { return 0; }
// Both plot style queries leave data exactly as the caller passed it, so the caller has to fill it
// with usable values first.
void OdGiDefaultContext::plotStyleByNameId(OdDbStub*, PlotStyleData&) const {}
void OdGiDefaultContext::plotStyleByColorIndex(OdUInt32, PlotStyleData&) const {}
OdUInt64 OdGiDefaultContext::handleOfId(OdDbStub* id) const { return odgiHandleOfId(id); }
OdDbDatabase* OdGiDefaultContext::databaseOfId(OdDbStub* id) const { return odgiDatabaseOfId(id); }
OdDbStub* OdGiDefaultContext::ownerOfId(OdDbStub* id) const { return odgiOwnerOfId(id); }
OdDbStub* OdGiDefaultContext::materialIdByName(const OdString&) const { return nullptr; }
bool OdGiDefaultContext::computeSilhouettes() const { return false; }
void OdGiDefaultContext::sectionGeometryManager(OdRxObjectPtr& pManager) const { pManager = nullptr; }
bool OdGiDefaultContext::hostFlagOption() const { return false; }
bool OdGiDefaultContext::forceByLayerTraits() const { return false; }
bool OdGiDefaultContext::renderBit80Enabled() const { return false; }
bool OdGiDefaultContext::verticalLayoutForOutlineFonts() const { return false; }
bool OdGiDefaultContext::cacheModelWanted() const { return false; }

void OdGiDefaultContext::setCacheModelWanted(bool)
{
    throw OdError(eNotImplementedYet);
}
