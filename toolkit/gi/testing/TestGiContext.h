#pragma once
// Test support: a graphics context over the default answers, with the answers a
// test wants to change settable (closed-curve fill, silhouettes, quick text,
// abort) and the operations a concrete context must give answered plainly (no
// database, no drawables). Text drawn into a geometry is recorded and, when
// drawGlyphs is set and the geometry leads into a conveyor, drawn by it there;
// measuring text answers the fixed boxes below when bFixedTextBoxes is set and
// is refused with eNotImplementedYet otherwise. Use it in its static form
// (OdStaticRxObject<TestGiContext>).

#include "ge/OdGePoint3d.h"
#include "gi/context/OdGiDefaultContext.h"
#include "gi/conveyor/OdGiConveyorWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdString.h"

#include <functional>

class TestGiContext : public OdGiDefaultContext {
public:
    using OdGiDefaultContext::drawText;

    OdDbDatabase* database() const override { return pDatabase; }
    OdGiDrawablePtr openDrawable(OdDbStub*) const override { return OdGiDrawablePtr(); }
    void drawText(OdGiWorldGeometry& dest, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                  const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData*,
                  const OdGeVector3d*) const override
    {
        lastText = length < 0 ? OdString(msg) : OdString(msg, length);
        lastRaw = raw;
        ++textsDrawn;
        if (bThrowOnText)
            throw OdError(eInvalidInput);
        if (auto* pInto = dynamic_cast<OdGiConveyorWorldGeometry*>(&dest); pInto && drawGlyphs)
            drawGlyphs(pInto->destination());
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
    void textExtentsBox(const OdGiTextStyleData*, const OdChar*, OdInt32, OdUInt32 flags, OdGePoint3d& min,
                        OdGePoint3d& max, OdGePoint3d* pEndPos) const override
    {
        if (!bFixedTextBoxes)
            throw OdError(eNotImplementedYet);
        ++textsMeasured;
        lastFlags = flags;
        min = textMin;
        max = textMax;
        if (pEndPos)
            *pEndPos = textEnd;
    }
    void characterExtentsBox(const OdGiTextStyleData*, OdChar, OdGePoint3d& min, OdGePoint3d& max) const override
    {
        if (!bFixedTextBoxes)
            throw OdError(eNotImplementedYet);
        min = shapeMin;
        max = shapeMax;
    }
    OdUInt32 backgroundColor() const override { return background; }
    OdDbStub* idFromHandle(OdUInt64) const override { return nullptr; }
    void setPlotting(bool) override {}
    void setBackgroundColor(OdUInt32 color) override { background = color; }

    bool isClosedCurveFillEnabled() const override { return bClosedCurveFill; }
    bool computeSilhouettes() const override { return bSilhouettes; }
    bool quickTextMode() const override { return bQuickText; }
    bool regenAbort() const override { return bAbort; }
    bool isTextFilled() const override { return bTextFilled; }
    bool isPlotGeneration() const override { return bPlotGeneration; }
    void drawCharacter(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                       const OdGeVector3d& v, OdChar character, const OdGiTextStyleData* pStyle,
                       const OdGeVector3d* pExtrusion) const override
    {
        lastCharacter = character;
        OdGiDefaultContext::drawCharacter(dest, position, u, v, character, pStyle, pExtrusion);
    }
    using OdGiDefaultContext::drawCharacter;

    OdDbDatabase* pDatabase = nullptr;
    OdUInt32 background = 0;
    bool bClosedCurveFill = true;
    bool bSilhouettes = false;
    bool bQuickText = false;
    bool bAbort = false;
    bool bTextFilled = false;
    bool bPlotGeneration = false;
    bool bThrowOnText = false;
    // Draws a text's glyphs into the conveyor geometry the text is drawn into.
    std::function<void(OdGiConveyorGeometry&)> drawGlyphs;
    bool bFixedTextBoxes = false;
    OdGePoint3d textMin{0.0, 0.0, 0.0}, textMax{1.0, 1.0, 0.0}, textEnd{1.0, 0.0, 0.0};
    OdGePoint3d shapeMin{0.0, 0.0, 0.0}, shapeMax{1.0, 1.0, 0.0};
    mutable int textsMeasured = 0;
    mutable OdChar lastCharacter = 0;
    mutable OdString lastText;
    mutable bool lastRaw = false;
    mutable OdUInt32 lastFlags = 0;
    mutable int textsDrawn = 0;
};
