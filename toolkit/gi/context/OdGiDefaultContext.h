#pragma once
// OdGiDefaultContext: the base of every concrete graphics context. It answers
// each question of OdGiContext that has a fixed default (no line weight, scale
// 1.0, no plotting, filled text and closed curves, quality 50, no silhouettes,
// no forced layer traits, ids read from their stubs), gives the text services of
// every context (drawing text into a conveyor or through a draw object with the
// style's fonts, measuring it with the shared text-extents cache) and finds ids by
// handle through the database's OdDbBaseDatabasePE. It leaves the database,
// opening drawables and the two setters to the concrete context. It holds no
// data; reference counting is the concrete class's.
//
// Text is drawn with fonts that are OdGiTextFont objects (others draw nothing);
// stroke fonts whose kind asks for it go through the shape-font glyph engine.

#include "gi/context/OdGiContext.h"

class OdGiDefaultContext : public OdGiContext {
    OD_RX_DECLARE_CLASS(OdGiDefaultContext)

public:
    using OdGiContext::drawCharacter;
    using OdGiContext::drawText;

    OdUInt32 defaultLineWeight() const override;
    double commonLinetypeScale() const override;
    // "simplex.shx", no big font, size 1.0, width factor 1.0, no obliquing,
    // tracking 1.0, no flags.
    void getDefaultTextStyle(OdGiTextStyleData& style) const override;
    void drawCharacter(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                       const OdGeVector3d& v, OdChar character, const OdGiTextStyleData* pStyle,
                       const OdGeVector3d* pExtrusion) const override;
    void drawCharacter(OdGiCommonDraw* pDraw, OdGePoint3d& endPos, OdChar character,
                       const OdGiTextStyleData* pStyle) const override;
    // Into a conveyor: dest must be an OdGiConveyorWorldGeometry (the geometry
    // simplifier's), whose conveyor receives the outlines; any other geometry
    // receives nothing. The outlines of a stroke font carry pExtrusion when given.
    void drawText(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                  const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                  const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion) const override;
    // Through the draw object's world geometry (a draw object without one receives
    // nothing); the linetype is none and the thickness is kept in text units while
    // the characters are drawn. A null style draws nothing; endPos is then the origin.
    void drawText(OdGiCommonDraw* pDraw, OdGePoint3d& endPos, const OdChar* msg, OdInt32 length,
                  const OdGiTextStyleData* pStyle, OdUInt32 flags) const override;
    // The draw object's geometry text in a default style of the given height.
    void drawPlainText(OdGiCommonDraw* pDraw, const OdGePoint3d& position, double height, double width,
                       double obliquingAngle, const OdString& text) const override;
    // Measured by drawing the text (mirroring ignored) through an extents
    // calculator bound to this context, once for each text, style and flags: the
    // answer is kept in the shared text-extents cache. A null or empty text, a
    // null style or an empty box measure as two origin points.
    void textExtentsBox(const OdGiTextStyleData* pStyle, const OdChar* msg, OdInt32 length, OdUInt32 flags,
                        OdGePoint3d& min, OdGePoint3d& max, OdGePoint3d* pEndPos) const override;
    // One character through a fast extents calculator, not cached.
    void characterExtentsBox(const OdGiTextStyleData* pStyle, OdChar character, OdGePoint3d& min,
                             OdGePoint3d& max) const override;
    // The id that the database's OdDbBaseDatabasePE finds for the handle; the null
    // id without a database or without that extension.
    OdDbStub* idFromHandle(OdUInt64 handle) const override;
    OdUInt16 circleZoomPercent(OdDbStub* viewportId) const override;
    bool isPlotGeneration() const override;
    bool isTextFilled() const override;
    OdUInt32 numericSetting() const override;
    bool isClosedCurveFillEnabled() const override;
    bool quickTextMode() const override;
    OdUInt32 textQuality() const override;
    OdUInt32 imageVariablesFlag() const override;
    OdInt32 hostShortOption() const override;
    OdUInt32 numericForCodeA(OdUInt32 code) const override;
    OdUInt32 numericForCodeB(OdUInt32 code) const override;
    OdUInt32 filterFunctionOfViewport(OdDbStub* viewportId) const override;
    bool applyDrawableFilter(OdUInt32 filterFunction, const OdGiDrawable* pDrawable,
                             OdUInt32 flags) const override;
    bool renderBit100Enabled() const override;
    bool regenAbort() const override;
    OdUInt32 plotStyleType() const override;
    void plotStyleByNameId(OdDbStub* plotStyleNameId, PlotStyleData& data) const override;
    void plotStyleByColorIndex(OdUInt32 colorIndex, PlotStyleData& data) const override;
    OdUInt64 handleOfId(OdDbStub* id) const override;
    OdDbDatabase* databaseOfId(OdDbStub* id) const override;
    OdDbStub* ownerOfId(OdDbStub* id) const override;
    OdDbStub* materialIdByName(const OdString& name) const override;
    bool computeSilhouettes() const override;
    void sectionGeometryManager(OdRxObjectPtr& pManager) const override;
    bool hostFlagOption() const override;
    bool forceByLayerTraits() const override;
    bool renderBit80Enabled() const override;
    bool verticalLayoutForOutlineFonts() const override;
    bool cacheModelWanted() const override;
    // Throws OdError eNotImplementedYet.
    void setCacheModelWanted(bool bWanted) override;
};
