/*
 * Supplies the empty answers of the context: null pointers, zero values, and bodies that do
 * nothing. Output arguments are not written, so a caller gets back whatever it put in them. Only
 * the run-time class functions change any state, namely the class descriptor, which rxInit sets up
 * and rxUninit takes down.
 */
#include "gi/context/DummyContext.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(DummyContext, OdGiDefaultContext)

void DummyContext::rxInit()
{
    // Registers the class beneath the default context's class. Calling it again while registered
    // throws eExtendedError.
    odgiRegisterNodeClass(g_pDesc, u"DummyContext", OdGiDefaultContext::desc(), nullptr);
}

void DummyContext::rxUninit()
{
    // Pairs with one earlier rxInit; without a registration to undo it throws eNotInitializedYet.
    odgiUnregisterNodeClass(g_pDesc);
}

OdDbDatabase* DummyContext::database() const { return nullptr; }
OdGiDrawablePtr DummyContext::openDrawable(OdDbStub*) const { return OdGiDrawablePtr(); }
// The style keeps the values the caller gave it, so it should be filled with usable ones
// beforehand.
void DummyContext::getDefaultTextStyle(OdGiTextStyleData&) const {}

void DummyContext::drawCharacter(OdGiWorldGeometry&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                 OdChar, const OdGiTextStyleData*, const OdGeVector3d*) const
{
}

// endPos is not advanced, so a caller drawing character after character stays at its starting
// point.
void DummyContext::drawCharacter(OdGiCommonDraw*, OdGePoint3d&, OdChar, const OdGiTextStyleData*) const {}

void DummyContext::drawText(OdGiWorldGeometry&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                            const OdChar*, OdInt32, bool, const OdGiTextStyleData*, const OdGeVector3d*) const
{
}

void DummyContext::drawPlainText(OdGiCommonDraw*, const OdGePoint3d&, double, double, double,
                                 const OdString&) const
{
}

void DummyContext::drawText(OdGiCommonDraw*, OdGePoint3d&, const OdChar*, OdInt32, const OdGiTextStyleData*,
                            OdUInt32) const
{
}

// Neither the box corners nor the end point is written, and a null pEndPos is fine. A caller that
// reads the box must initialise it first.
void DummyContext::textExtentsBox(const OdGiTextStyleData*, const OdChar*, OdInt32, OdUInt32, OdGePoint3d&,
                                  OdGePoint3d&, OdGePoint3d*) const
{
}

void DummyContext::characterExtentsBox(const OdGiTextStyleData*, OdChar, OdGePoint3d&, OdGePoint3d&) const {}

OdUInt32 DummyContext::backgroundColor() const { return 0; }
OdDbStub* DummyContext::idFromHandle(OdUInt64) const { return nullptr; }
OdUInt64 DummyContext::handleOfId(OdDbStub*) const { return 0; }
OdDbDatabase* DummyContext::databaseOfId(OdDbStub*) const { return nullptr; }
OdDbStub* DummyContext::ownerOfId(OdDbStub*) const { return nullptr; }
// Both setters discard their value, so one user of the shared instance cannot alter what another
// sees.
void DummyContext::setPlotting(bool) {}
void DummyContext::setBackgroundColor(OdUInt32) {}
