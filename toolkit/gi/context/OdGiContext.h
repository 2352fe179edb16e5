#pragma once
// OdGiContext: what drawables and vectorizers ask of the environment they draw
// in. Here: the default text style and the text services (drawing a text into
// a geometry, measuring a text).

#include "runtime/OdRxObject.h"

class OdGePoint3d;
class OdGeVector3d;
class OdGiTextStyleData;
class OdGiWorldGeometry;

class OdGiContext : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiContext)

    // Sets the style to the default text style.
    virtual void getDefaultTextStyle(OdGiTextStyleData& style) const = 0;

    // Draws the text's outlines into pDest: the text's own x and y axes map to u
    // and v at position, which already carry the size, width factor, obliquing
    // and mirroring (the style's values of these are not applied again). length
    // -1 reads up to the terminating zero; raw text has no codes decoded;
    // pExtrusion, when given, extrudes the outlines of stroke fonts.
    virtual void drawText(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                          const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                          const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion) const = 0;

    // Measures a text in the style's own coordinates: the ink box (minimum and
    // maximum) and, when pEndPos is given, the pen position after the text.
    // Flags: 4 raw text, 8 the first measurement of a fragment, 0x20 the text
    // holds a big-font escape.
    virtual void textExtentsBox(const OdGiTextStyleData* pStyle, const OdChar* msg, OdInt32 length,
                                OdUInt32 flags, OdGePoint3d& min, OdGePoint3d& max,
                                OdGePoint3d* pEndPos) const = 0;
};
typedef OdSmartPtr<OdGiContext> OdGiContextPtr;
