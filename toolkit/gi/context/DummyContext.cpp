#include "gi/context/DummyContext.h"

#include "runtime/OdError.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"

DummyContext* DummyContext::instance()
{
    static OdStaticRxObject<DummyContext> context;
    return &context;
}

OdDbDatabase* DummyContext::database() const { return nullptr; }
OdGiDrawablePtr DummyContext::openDrawable(OdDbStub*) const { return OdGiDrawablePtr(); }

void DummyContext::getDefaultTextStyle(OdGiTextStyleData& style) const
{
    style.set(OdString(u"simplex.shx"), OdString(), 1.0, 1.0, 0.0, 1.0, false, false, false, false, false);
}

void DummyContext::drawText(OdGiWorldGeometry&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                            const OdChar*, OdInt32, bool, const OdGiTextStyleData*, const OdGeVector3d*) const
{
    throw OdError(eNotImplementedYet);
}

void DummyContext::drawPlainText(OdGiCommonDraw*, const OdGePoint3d&, double, double, double,
                                 const OdString&) const
{
    throw OdError(eNotImplementedYet);
}

void DummyContext::drawText(OdGiCommonDraw*, OdGePoint3d&, const OdChar*, OdInt32, const OdGiTextStyleData*,
                            OdUInt32) const
{
    throw OdError(eNotImplementedYet);
}

void DummyContext::textExtentsBox(const OdGiTextStyleData*, const OdChar*, OdInt32, OdUInt32, OdGePoint3d&,
                                  OdGePoint3d&, OdGePoint3d*) const
{
    throw OdError(eNotImplementedYet);
}

void DummyContext::characterExtentsBox(const OdGiTextStyleData*, OdChar, OdGePoint3d&, OdGePoint3d&) const
{
    throw OdError(eNotImplementedYet);
}

OdUInt32 DummyContext::backgroundColor() const { return 0; }
OdDbStub* DummyContext::idFromHandle(OdUInt64) const { return nullptr; }
void DummyContext::setPlotting(bool) {}
void DummyContext::setBackgroundColor(OdUInt32) {}
