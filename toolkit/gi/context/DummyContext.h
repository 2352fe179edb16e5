#pragma once
// DummyContext: the static empty graphics context that drawing falls back on
// when none is given. It belongs to no database. The default text style is
// "simplex.shx" at size 1; drawing and measuring text are not available in it
// and throw OdError (eNotImplementedYet), so that text is never silently left
// out of what is drawn or measured.

#include "gi/context/OdGiContext.h"

class DummyContext : public OdGiContext {
public:
    // The one instance: static, never counted, never freed before exit.
    static DummyContext* instance();

    void getDefaultTextStyle(OdGiTextStyleData& style) const override;
    void drawText(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                  const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                  const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion) const override;
    void textExtentsBox(const OdGiTextStyleData* pStyle, const OdChar* msg, OdInt32 length, OdUInt32 flags,
                        OdGePoint3d& min, OdGePoint3d& max, OdGePoint3d* pEndPos) const override;
};
