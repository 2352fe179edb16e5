#pragma once
// Test support: a graphics context over the default answers, with the answers a
// test wants to change settable (closed-curve fill, silhouettes, quick text,
// abort) and the operations a concrete context must give answered plainly (no
// database, no drawables, text refused with eNotImplementedYet). Use it in its
// static form (OdStaticRxObject<TestGiContext>).

#include "gi/context/OdGiDefaultContext.h"
#include "runtime/OdError.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdString.h"

class TestGiContext : public OdGiDefaultContext {
public:
    using OdGiDefaultContext::drawText;

    OdDbDatabase* database() const override { return pDatabase; }
    OdGiDrawablePtr openDrawable(OdDbStub*) const override { return OdGiDrawablePtr(); }
    void getDefaultTextStyle(OdGiTextStyleData& style) const override
    {
        style.set(OdString(u"simplex.shx"), OdString(), 1.0, 1.0, 0.0, 1.0, false, false, false, false, false);
    }
    void drawText(OdGiWorldGeometry&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                  const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData*,
                  const OdGeVector3d*) const override
    {
        lastText = length < 0 ? OdString(msg) : OdString(msg, length);
        lastRaw = raw;
        ++textsDrawn;
    }
    void drawPlainText(OdGiCommonDraw*, const OdGePoint3d&, double, double, double, const OdString&) const override
    {
        throw OdError(eNotImplementedYet);
    }
    void drawText(OdGiCommonDraw*, OdGePoint3d&, const OdChar* msg, OdInt32 length, const OdGiTextStyleData*,
                  OdUInt32 flags) const override
    {
        lastText = length < 0 ? OdString(msg) : OdString(msg, length);
        lastFlags = flags;
        ++textsDrawn;
    }
    void textExtentsBox(const OdGiTextStyleData*, const OdChar*, OdInt32, OdUInt32, OdGePoint3d&, OdGePoint3d&,
                        OdGePoint3d*) const override
    {
        throw OdError(eNotImplementedYet);
    }
    void characterExtentsBox(const OdGiTextStyleData*, OdChar, OdGePoint3d&, OdGePoint3d&) const override
    {
        throw OdError(eNotImplementedYet);
    }
    OdUInt32 backgroundColor() const override { return background; }
    OdDbStub* idFromHandle(OdUInt64) const override { return nullptr; }
    void setPlotting(bool) override {}
    void setBackgroundColor(OdUInt32 color) override { background = color; }

    bool isClosedCurveFillEnabled() const override { return bClosedCurveFill; }
    bool computeSilhouettes() const override { return bSilhouettes; }
    bool quickTextMode() const override { return bQuickText; }
    bool regenAbort() const override { return bAbort; }

    OdDbDatabase* pDatabase = nullptr;
    OdUInt32 background = 0;
    bool bClosedCurveFill = true;
    bool bSilhouettes = false;
    bool bQuickText = false;
    bool bAbort = false;
    mutable OdString lastText;
    mutable bool lastRaw = false;
    mutable OdUInt32 lastFlags = 0;
    mutable int textsDrawn = 0;
};
