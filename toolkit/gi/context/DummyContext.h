#pragma once
// DummyContext: the static empty graphics context that drawing falls back on
// when none is given. It belongs to no database: it opens no drawable, reads
// no id, ignores every text request and notification (nothing is drawn,
// measured or changed) and answers every other question with the default
// context's fixed answer. One instance lives for the whole process; counting
// does nothing.
//
// Its run-time class is registered only by rxInit; until then rxClass is null.

#include "gi/context/OdGiDefaultContext.h"

class DummyContext : public OdGiDefaultContext {
    OD_RX_DECLARE_CLASS(DummyContext)
    static void rxInit();
    static void rxUninit();

    // The one instance: static, never counted, never freed before exit.
    static DummyContext* instance();

    using OdGiDefaultContext::drawCharacter;
    using OdGiDefaultContext::drawText;

    OdDbDatabase* database() const override;
    OdGiDrawablePtr openDrawable(OdDbStub* id) const override;
    void getDefaultTextStyle(OdGiTextStyleData& style) const override;
    void drawCharacter(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                       const OdGeVector3d& v, OdChar character, const OdGiTextStyleData* pStyle,
                       const OdGeVector3d* pExtrusion) const override;
    void drawCharacter(OdGiCommonDraw* pDraw, OdGePoint3d& endPos, OdChar character,
                       const OdGiTextStyleData* pStyle) const override;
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
    OdUInt64 handleOfId(OdDbStub* id) const override;
    OdDbDatabase* databaseOfId(OdDbStub* id) const override;
    OdDbStub* ownerOfId(OdDbStub* id) const override;
    void setPlotting(bool bPlotting) override;
    void setBackgroundColor(OdUInt32 color) override;
};
