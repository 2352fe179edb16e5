#include "gi/context/DummyContext.h"

#include "runtime/OdError.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"

DummyContext* DummyContext::instance()
{
    static OdStaticRxObject<DummyContext> context;
    return &context;
}

void DummyContext::getDefaultTextStyle(OdGiTextStyleData& style) const
{
    style.set(OdString(u"simplex.shx"), OdString(), 1.0, 1.0, 0.0, 1.0, false, false, false, false, false);
}

void DummyContext::drawText(OdGiWorldGeometry&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                            const OdChar*, OdInt32, bool, const OdGiTextStyleData*, const OdGeVector3d*) const
{
    throw OdError(eNotImplementedYet);
}

void DummyContext::textExtentsBox(const OdGiTextStyleData*, const OdChar*, OdInt32, OdUInt32, OdGePoint3d&,
                                  OdGePoint3d&, OdGePoint3d*) const
{
    throw OdError(eNotImplementedYet);
}
