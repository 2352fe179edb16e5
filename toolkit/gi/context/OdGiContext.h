#pragma once
// OdGiContext: what drawables, vectorizers and conveyor nodes ask of the
// environment they draw in: the database, opening drawables by id, the default
// text style and the text services (drawing a text into a geometry or through a
// draw object, measuring it), handles and ids, and a row of flag and numeric
// settings. The operations keep this order; concrete contexts derive from
// OdGiDefaultContext, which answers every one that has a fixed default.
//
// Ids are stubs (OdDbStub*), null for none. "Bool" answers are one byte.

#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdDbStub;
class OdGePoint3d;
class OdGeVector3d;
class OdGiCommonDraw;
class OdGiTextStyleData;
class OdGiWorldGeometry;
class OdString;
class PlotStyleData;

class OdGiContext : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiContext)

    // The database drawn; null for none.
    virtual OdDbDatabase* database() const = 0;
    // The object of id opened for read as a drawable (one reference), or null
    // when it cannot be opened.
    virtual OdGiDrawablePtr openDrawable(OdDbStub* id) const = 0;
    virtual OdUInt32 defaultLineWeight() const = 0;
    // Every linetype scale is multiplied by it.
    virtual double commonLinetypeScale() const = 0;

    // Sets the style to the default text style.
    virtual void getDefaultTextStyle(OdGiTextStyleData& style) const = 0;
    // One character.
    virtual void drawCharacter(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                               const OdGeVector3d& v, OdChar character, const OdGiTextStyleData* pStyle,
                               const OdGeVector3d* pExtrusion) const = 0;
    // One character through a draw object.
    virtual void drawCharacter(OdGiCommonDraw* pDraw, OdGePoint3d& endPos, OdChar character,
                               const OdGiTextStyleData* pStyle) const = 0;
    // Draws the text's outlines into dest: the text's own x and y axes map to u
    // and v at position, which already carry the size, width factor, obliquing
    // and mirroring (the style's values of these are not applied again). length
    // -1 reads up to the terminating zero; raw text has no codes decoded;
    // pExtrusion, when given, extrudes the outlines of stroke fonts.
    virtual void drawText(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                          const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                          const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion) const = 0;
    // A text of the given height (width and obliquing unused) in a default style.
    virtual void drawPlainText(OdGiCommonDraw* pDraw, const OdGePoint3d& position, double height, double width,
                               double obliquingAngle, const OdString& text) const = 0;
    // Draws the text through a draw object in the style's own coordinates and
    // answers the pen position after it. Flags: 0x04 raw text, 0x08 sets
    // rendering flag 0x40, 0x10 a single character.
    virtual void drawText(OdGiCommonDraw* pDraw, OdGePoint3d& endPos, const OdChar* msg, OdInt32 length,
                          const OdGiTextStyleData* pStyle, OdUInt32 flags) const = 0;
    // Measures a text in the style's own coordinates: the ink box (minimum and
    // maximum) and, when pEndPos is given, the pen position after the text.
    // Flags: 4 raw text, 8 the first measurement of a fragment, 0x20 the text
    // holds a big-font escape.
    virtual void textExtentsBox(const OdGiTextStyleData* pStyle, const OdChar* msg, OdInt32 length,
                                OdUInt32 flags, OdGePoint3d& min, OdGePoint3d& max,
                                OdGePoint3d* pEndPos) const = 0;
    virtual void characterExtentsBox(const OdGiTextStyleData* pStyle, OdChar character, OdGePoint3d& min,
                                     OdGePoint3d& max) const = 0;

    // The circle zoom percent of a viewport object.
    virtual OdUInt16 circleZoomPercent(OdDbStub* viewportId) const = 0;
    // When true, layers that lack their output flag are hidden and polylines get
    // no per-segment selection markers.
    virtual bool isPlotGeneration() const = 0;
    virtual OdUInt32 backgroundColor() const = 0;
    // Whether text drawn through the geometry simplifier is filled.
    virtual bool isTextFilled() const = 0;
    virtual OdUInt32 numericSetting() const = 0;
    // Whether closed curves are drawn filled when their traits ask for a fill.
    virtual bool isClosedCurveFillEnabled() const = 0;
    // Text is drawn as its box.
    virtual bool quickTextMode() const = 0;
    virtual OdUInt32 textQuality() const = 0;
    virtual OdUInt32 imageVariablesFlag() const = 0;
    virtual OdInt32 hostShortOption() const = 0;
    virtual OdUInt32 numericForCodeA(OdUInt32 code) const = 0;
    virtual OdUInt32 numericForCodeB(OdUInt32 code) const = 0;
    virtual OdUInt32 filterFunctionOfViewport(OdDbStub* viewportId) const = 0;
    virtual bool applyDrawableFilter(OdUInt32 filterFunction, const OdGiDrawable* pDrawable,
                                     OdUInt32 flags) const = 0;
    virtual bool renderBit100Enabled() const = 0;
    // Drawing is to stop.
    virtual bool regenAbort() const = 0;
    virtual OdUInt32 plotStyleType() const = 0;
    virtual void plotStyleByNameId(OdDbStub* plotStyleNameId, PlotStyleData& data) const = 0;
    virtual void plotStyleByColorIndex(OdUInt32 colorIndex, PlotStyleData& data) const = 0;
    virtual OdDbStub* idFromHandle(OdUInt64 handle) const = 0;
    // The handle, database and owner kept in the id's stub.
    virtual OdUInt64 handleOfId(OdDbStub* id) const = 0;
    virtual OdDbDatabase* databaseOfId(OdDbStub* id) const = 0;
    virtual OdDbStub* ownerOfId(OdDbStub* id) const = 0;
    virtual OdDbStub* materialIdByName(const OdString& name) const = 0;
    // Whether the silhouette edges of shells are worked out.
    virtual bool computeSilhouettes() const = 0;
    virtual void sectionGeometryManager(OdRxObjectPtr& pManager) const = 0;
    virtual bool hostFlagOption() const = 0;
    // Drawables that ask for it take their layer's traits.
    virtual bool forceByLayerTraits() const = 0;
    virtual void setPlotting(bool bPlotting) = 0;
    virtual void setBackgroundColor(OdUInt32 color) = 0;
    virtual bool renderBit80Enabled() const = 0;
    virtual bool verticalLayoutForOutlineFonts() const = 0;
    virtual bool cacheModelWanted() const = 0;
    virtual void setCacheModelWanted(bool bWanted) = 0;
};
typedef OdSmartPtr<OdGiContext> OdGiContextPtr;
