#pragma once
// DummyContext: the static empty graphics context that drawing falls back on
// when none is given. It belongs to no database: it opens no drawable, finds no
// handle and keeps no background colour or plotting switch. The default text
// style is "simplex.shx" at size 1; drawing and measuring text are not available
// in it and throw OdError (eNotImplementedYet), so that text is never silently
// left out of what is drawn or measured. Every other answer is the default
// context's.

#include "gi/context/OdGiDefaultContext.h"

class DummyContext : public OdGiDefaultContext {
public:
    // The one instance: static, never counted, never freed before exit.
    static DummyContext* instance();

    using OdGiDefaultContext::drawText;

    OdDbDatabase* database() const override;
    OdGiDrawablePtr openDrawable(OdDbStub* id) const override;
    void getDefaultTextStyle(OdGiTextStyleData& style) const override;
    void drawText(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                  const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                  const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion) const override;
    void drawPlainText(OdGiCommonDraw* pDraw, const OdGePoint3d& position, double height, double width,
                       double obliquingAngle, const OdString& text) const override;
    void drawText(OdGiCommonDraw* pDraw, OdGePoint3d& endPos, const OdChar* msg, OdInt32 length,
                  const OdGiTextStyleData* pStyle, OdUInt32 flags) const override;
    void textExtentsBox(const OdGiTextStyleData* pStyle, const OdChar* msg, OdInt32 length, OdUInt32 flags,
                        OdGePoint3d& min, OdGePoint3d& max, OdGePoint3d* pEndPos) const override;
    void characterExtentsBox(const OdGiTextStyleData* pStyle, OdChar character, OdGePoint3d& min,
                             OdGePoint3d& max) const override;
    OdUInt32 backgroundColor() const override;
    OdDbStub* idFromHandle(OdUInt64 handle) const override;
    void setPlotting(bool bPlotting) override;
    void setBackgroundColor(OdUInt32 color) override;
};
