// CDrawingContext: the one object through which shapes, edges, dimensions and texts draw
// themselves, on screen, on paper, into memory bitmaps and into metafiles. A caller makes one on
// the stack around a device context and a mapper (and the drawing document when there is one),
// selects a pen and a fill, and passes geometry in drawing coordinates (16.16, y downwards).
//
// The context realises the value attributes as GDI pens, brushes, pattern bitmaps and fonts, and
// uses GDI+ where a colour is translucent or a paint is a gradient. Every drawing operation
// selects the context's GDI pen and pen brush only for its own duration (through the state
// guards), so the device context is left as it was found. GDI+ must be running while a context
// paints regions or holds a translucent pen.
//
// Colour values with bit 0x01000000 are palette indexes: GDI receives them unchanged as
// palette-index colour references; GDI+ receives the RGB of that entry of the document's palette.
// Opacity (0-255) goes through GDI+.
//
// Owns its GDI objects, its translucent GDI+ pen and its copies of the pen and fill models; the
// device context, the mapper and the documents are not owned. Not copyable.
#pragma once

#include "shapes/DrawPrim.h"
#include "shapes/FillModel.h"
#include "shapes/LongPoint.h"
#include "shapes/PenModel.h"
#include "shapes/TextModel.h"

#include <afxwin.h>

#include <cstdint>
#include <vector>

class CShapeDocument;
class CMapper;
class CObList;
class CStyledText;
struct DimGeometry;
struct DimStandard;
struct ParallelModel;

namespace Gdiplus {
class GpGraphics;
class GpPen;
}

class CDrawingContext {
public:
    // The light grey of greyed layers.
    static constexpr COLORREF kGreyedColor = RGB(210, 210, 210);
    // A mark argument with this bit takes its mark from the pen (low nibble of the end byte at
    // the first end, high nibble at the second).
    static constexpr int16_t kMarkFromPen = static_cast<int16_t>(0x8000);
    // The largest font height or width, in device pixels, that text is drawn and measured at.
    // The system rasterises each glyph whole at a byte a pixel, so a glyph of this size takes
    // some 64 MB; a larger size asks for gigabytes (or crashes the rasteriser) for glyphs far
    // larger than any window or sheet, and is drawn at this size instead.
    static constexpr LONG kLargestFontPixels = 8192;
    // The largest font height or width, in device pixels, whose glyphs a screen or memory device
    // is given to rasterise: a glyph is made whole, its cost in the size of the glyph, not in
    // what of it shows. Larger text is filled from its outlines, which the clip bounds.
    static constexpr LONG kLargestGlyphPixels = 1024;

    // The fill document is the document when not given. Without a document the built-in dash
    // table is used, kind-2 pens draw black and kind-2 fills draw nothing.
    CDrawingContext(CDC* pDC, CMapper* mapper, const CShapeDocument* document = nullptr,
                    const CShapeDocument* fillDocument = nullptr);
    // A font selected by SetFont must have been released (ReleaseFont) before.
    ~CDrawingContext();
    CDrawingContext(const CDrawingContext&) = delete;
    CDrawingContext& operator=(const CDrawingContext&) = delete;

    // -- Attributes ------------------------------------------------------------------------
    void SetPen(const PenModel& pen);
    // Also replaces the pen by the default pen and the GDI pen by the stock black pen.
    void SetFill(const FillModel& fill);
    // With reset, first the default pen; then every stroke is a plain GDI line until SetPen.
    void SetPlainPen(bool reset);
    // A cosmetic dotted black pen; the brushes are deleted.
    void SetDottedPen();
    // Selects a font made from lf: its height zoomed and turned from 96 to 72 units per inch
    // (scaled by the dimension's tolerance text scale when tolerance is set), never 0, and its
    // height and width at most kLargestFontPixels either way; a non-zero angle (16.16 degrees)
    // becomes the escapement and orientation in tenths of a degree.
    void SetFont(const LOGFONTA& lf, int32_t angle, bool tolerance);
    void ReleaseFont();
    void SetTextModel(const TextModel& text);

    // -- Queries ---------------------------------------------------------------------------
    CMapper* GetMapper() const { return m_mapper; }
    CDC* GetDC() const { return m_pDC; }
    const CShapeDocument* GetDocument() const { return m_document; }
    const PenModel& GetPen() const { return m_pen; }
    const FillModel& GetFill() const { return m_fill; }
    const TextModel& GetTextModel() const { return m_text; }
    CPen& GetGdiPen() {
        MakePendingPenObjects();
        return m_gdiPen;
    }
    CBrush& GetPenBrush() {
        MakePendingPenBrush();
        return m_penBrush;
    }
    CBrush& GetFillBrush() { return m_fillBrush; }
    CBitmap& GetPenPattern() { return m_penPattern; }
    CBitmap& GetFillPattern() { return m_fillPattern; }
    int GetPenGradient() const { return m_penGradient; }
    int GetFillGradient() const { return m_fillGradient; }
    COLORREF GetPenColor() const { return m_penColor; }
    Gdiplus::GpPen* GetTranslucentPen() const { return m_translucentPen; }
    CDrawPrim& GetPrim() { return m_prim; }
    const LongPoint& GetPosition() const { return m_position; }
    bool IsInPath() const { return m_inPath; }
    bool IsPlainLines() const { return m_plainLines; }
    // The pen's dash index is not 0 and "HideLineStyles" is off.
    bool IsPenDashed() const;
    // Device pixels of the current pen.
    int GetPenPixelWidth() const;

    bool IsRectVisible(const LongRect& rect) const;
    // The region receives a copy of the device context's clip region.
    void GetClipRegion(CRgn& region) const;
    // On a screen or memory device whose clip box the polygon (drawing points) reaches outside by
    // more than a small margin, its region cut to that box and margin: a region holds rectangles
    // for each of its rows, and those outside never show. An edge the cut crosses may move by a
    // pixel. False where the polygon lies within the margin or the box is unknown.
    bool MakeShowingPolygonRegion(CRgn& region, const LongPoint* points, int count) const;
    BOOL GetTextMetrics(TEXTMETRICA& metrics) const;
    BOOL GetTextExtent(SIZE& size, LPCSTR text, int length) const;
    // The extent of a text the program wrote (program code page) as the characters it holds,
    // whatever the selected font's character set (see shapes/TextMarks.h).
    BOOL GetWideTextExtent(SIZE& size, const CString& text) const;
    // Width and height of a dimension's text in drawing units, in the given font (angle 0) when one
    // is given; measured as GetWideTextExtent.
    void MeasureText(LongPoint& size, const CString& text, const LOGFONTA* font, bool tolerance);

    // Set by the layer drawing: pens light grey and solid, no fills, no end marks.
    bool m_greyed = false;
    // Set for a picture for other programs: fills are drawn whatever the document's Hide Fills says.
    bool m_fillsShown = false;
    // Set by a dimension around drawing its text; the scale is its tolerance text scale (percent).
    const DimStandard* m_dimStandard = nullptr;
    int32_t m_toleranceTextScale = 100;

    // -- Strokes ---------------------------------------------------------------------------
    void MoveTo(const LongPoint& p);
    // One segment from the current position; marks are codes 0-15 or kMarkFromPen; flags 0x1000
    // and 0x2000 let the pen's alignment extend the first or second end.
    void LineTo(const LongPoint& to, int16_t firstMark = 0, int16_t secondMark = 0, int flags = 0);
    void DrawLine(const LongPoint& from, const LongPoint& to, int16_t firstMark = 0, int16_t secondMark = 0,
                  int flags = 0);
    void DrawPolyline(const LongPoint* points, int count, bool closed, int16_t firstMark = 0,
                      int16_t secondMark = 0);
    // Each edge of the list (CEdge pointers, in order) draws itself as one figure; a closed
    // figure is joined round its last corner.
    void DrawEdgeList(const CObList& edges, bool closed);
    // The rectangle spanned by a and b in the unrotated frame, turned by angle about a.
    void DrawRect(const LongPoint& a, const LongPoint& b, int32_t angle);
    void DrawRoundRect(const LongPoint& a, const LongPoint& b, const LongPoint& radii, int32_t angle);
    // Mark flags not 0 draw only the marks (with the flags added to their end flags).
    void DrawArc(const LongPoint& centre, const LongPoint& radii, const LongPoint& start, const LongPoint& end,
                 int direction, int32_t axisAngle, int16_t firstMark = 0, int16_t secondMark = 0,
                 bool applyAlignment = true, int markFlags = 0);
    void StrokeEllipse(const LongPoint& centre, const LongPoint& radii, int32_t axisAngle);
    void DrawBezier(const LongPoint& start, const LongPoint& c1, const LongPoint& c2, const LongPoint& end,
                    int16_t firstMark = 0, int16_t secondMark = 0);
    // Plain GDI curves of the converted points (rubber bands); the position becomes the last point.
    void PolyBezier(const LongPoint points[4]);
    void PolyBezierTo(const LongPoint points[3]);
    void DrawParallelLine(const LongPoint& from, const LongPoint& to, const ParallelModel& model);
    void DrawParallelCaps(const LongPoint& from, const LongPoint& to, const ParallelModel& model, int flags);

    // -- Marks -----------------------------------------------------------------------------
    // A 5 x 5 pixel selection handle centred on the point, inverted: whole for an unlocked
    // handle, every other pixel for a locked one. Drawing it twice erases it.
    void DrawHandle(const LongPoint& point, bool locked);

    // -- Text (device pixels unless said otherwise) ----------------------------------------
    // Measures the line that starts at pos: the largest ascent and descent (with external
    // leading) of its runs and its width. With wrapping, the line breaks before the character
    // that would pass wrapWidth, at the last word start when there is one; every line holds at
    // least one character. The result is where the next line starts, or -1 after the last.
    int MeasureTextLine(const CStyledText& text, int pos, int& ascent, int& descent, int& width, bool noWrap,
                        int wrapWidth);
    // (0, 0, width, height) of the whole text; baselines lie (descent + ascent) apart, x 3/2 for
    // line spacing 1 and x 2 for 2. An empty text measures one line of the model's font.
    void MeasureStyledText(const CStyledText& text, const TextModel& model, RECT& out, bool noWrap, int wrapWidth);
    // Draws the text in the box of the four corners (0 top-left, 1 top-right, 2 bottom-right,
    // 3 bottom-left; the angle of the top side turns it), wrapped to the box's width less 6
    // points unless noWrap, aligned by the current text model, clipped also to clip (drawing
    // pixels) when given. Characters in [selStart, selEnd) are inverted.
    void DrawStyledText(const CStyledText& text, const LongPoint corners[4], bool noWrap, const CRgn* clip,
                        int selStart, int selEnd);
    // A dimension's value and tolerance texts in its text box (corners as above), in the pen
    // colour.
    void DrawDimText(const CString& value, const CString& upper, const CString& lower, const LongPoint corners[4],
                     const LOGFONTA& font);

    // -- Dimension lines ---------------------------------------------------------------------
    // The lines and marks of a laid-out dimension; nothing is drawn inside keepClear (drawing
    // pixels) when it is given.
    void DrawLinearDim(const DimGeometry& geometry, int16_t firstMark, int16_t secondMark, const CRgn* keepClear);
    void DrawRadialDim(const DimGeometry& geometry, int16_t firstMark, int16_t secondMark, const CRgn* keepClear);
    void DrawAngularDim(const DimGeometry& geometry, int16_t firstMark, int16_t secondMark, const CRgn* keepClear);

    // -- Bitmaps -----------------------------------------------------------------------------
    // A 7 x 9 pixel marker bitmap resource inverted onto the device, its left edge at the point
    // and its top 4 pixels above it.
    void DrawMarkerBitmap(const LongPoint& point, UINT resourceId);
    // The part of the bitmap's source pixels that falls into view, stretched into the
    // destination, with the fill painted behind it. Bitmaps of every depth are drawn. Only the
    // bitmap's own pixels are read: a source reaching outside it is clipped to it first, as a
    // picture read from a file clips it, and the paint costs what shows of it.
    void DrawBitmap(const RECT& source, const LongRect& destination, HBITMAP bitmap);

    // -- Paths and regions -----------------------------------------------------------------
    BOOL BeginPath();
    // Closes and ends the path; with a region, the path's region in logical units.
    BOOL EndPathToRegion(CRgn* region = nullptr);
    void PaintPenRegion(CRgn* region);
    void PaintFillRegion(CRgn* region);
    void ResetJoin() { m_joinPending = false; }

    // While set, pattern and gradient paint of the pen is aligned to this rectangle (drawing
    // units) instead of the painted region's bounds.
    void SetAnchor(const LongRect* anchor) { m_anchor = anchor; }

    // -- Used by the drawing primitives ----------------------------------------------------
    // The RGB of a colour value for GDI+ (palette indexes looked up in the document's palette).
    COLORREF ResolveColor(COLORREF color) const;
    // The colour to hand GDI: a printer or a print preview has no palette of the drawing's to
    // look a palette index up in, so there palette colours go as their RGB values.
    COLORREF DeviceColor(COLORREF color) const;
    // The undashed stroke of one segment (drawing units): a plain line or a painted stroke region.
    void StrokeSolidSegment(const LongPoint& from, const LongPoint& to);
    // The stroke region of one device segment (pixel width w), with joins or round ends.
    void StrokeDeviceSegment(const POINT& from, const POINT& to);
    // Moves the device's position to p (device point). Inside a path, while an outline is traced
    // piece by piece, a rounding gap (a pixel or two) between one piece's end and the next one's
    // start is bridged by a line instead: a move would end the figure, and its fill would lose
    // what lies between the parts.
    void MoveDeviceTo(const POINT& p);
    // Paints the join between the last stroke and the figure's first one (closed figures).
    void CloseJoin();
    // Inside a stroking operation: one-pixel lines and dash pixels collect until it ends.
    bool IsCollectingStrokes() const { return m_strokeDepth > 0; }
    // A screen or a bitmap in memory, neither printing nor recording.
    bool IsRasterDevice() const { return m_rasterDevice; }
    // Whether a figure may be stroked as one GDI path (plain, solid, opaque colour pen).
    bool CanStrokePath() const;
    // Mark code of an argument (0-15), taking kMarkFromPen from the pen's end byte.
    int ResolveMark(int16_t mark, bool secondEnd) const;

private:
    // Set while the pieces of one outline (a rounded rectangle's sides and corners, an edge
    // list's edges) are traced after the move to its first point.
    class FigureTrace;

    // Open while one stroking operation runs: one-pixel lines collect into runs, and GDI+ paint
    // of its regions shares one graphics object; both are flushed and released when the
    // outermost scope ends.
    class StrokeScope;

    // One-pixel lines of an opaque colour pen, drawn with the cosmetic pen under the plain copy
    // mix on a screen or memory device.
    bool UsesCosmeticLines() const;
    // An undashed segment of the pen is a line (not a painted region) of pixel width w.
    bool StrokesAsLine(int w) const;
    // An undashed segment is drawn by GDI with the pen selected into the device context.
    bool DrawsWithSelectedPen() const;
    void AddCosmeticLine(const POINT& from, const POINT& to);
    void FlushLines();
    // The GDI+ graphics that region paint and translucent lines use for one call: inside a stroke
    // scope one for the whole operation, else one made for the call.
    class GraphicsLease;
    Gdiplus::GpGraphics* AcquireGraphics();
    void ReleaseGraphics(Gdiplus::GpGraphics* graphics);
    void ReleaseScopeGraphics();
    void PaintOpaqueRegion(CRgn* region, COLORREF rgb);
    // The RGB of an opaque colour pen on a screen or memory device, where its regions are filled
    // with a plain solid brush; false for every other pen.
    bool OpaquePenColor(COLORREF& rgb) const;
    // The solid brush of that colour, kept while the colour stays.
    CBrush* OpaqueBrush(COLORREF rgb);
    // Paints the pen into a polygon (device points), as PaintPenRegion of its alternate-fill region.
    void PaintPenPolygon(const POINT* points, int count);
    // Within a stroke, the polygons of an opaque pen keep the null pen and the device's own
    // brush (DC_BRUSH, given the colour) selected from the first to the end of the outermost
    // stroke, instead of selecting and restoring them around each polygon.
    void SelectPenPolygonObjects(COLORREF rgb);
    void RestorePenPolygonObjects();
    // Moves the device's and the context's position, keeping the join state.
    void SetPosition(const LongPoint& p);
    void DeletePenObjects();
    // The geometric pen and the pen brush of a colour pen, made when first asked for: one-pixel
    // lines and painted stroke regions need neither.
    void MakePendingPenObjects();
    void MakePendingPenBrush();
    void MakeGeometricPen(int width, const LOGBRUSH& brush);
    void ReleaseTranslucentPen();
    void MakePatternBitmap(CBitmap& target, HBITMAP owned);
    void StrokeQuad(POINT corners[4], const POINT& from, const POINT& to);
    // A round pen's segment (the quad and a disc of radius r at each end) painted straight into
    // the pixels of an opaque pen's raster device; false when GDI must paint it.
    bool PaintRoundStrokePixels(const POINT corners[4], const POINT& from, const POINT& to, int r);
    void PaintJoinPolygon(const POINT points[4]);
    void PaintRegion(CRgn* region, bool pen);
    void PaintPatternOrGradient(CRgn* region, bool pen);
    // A gradient on a page recorded for the print preview: made in a bitmap, blended in by GDI.
    void PaintPageGradient(CRgn* region, bool pen, const RECT& area);
    // The part of area that region paints and that shows on the device; false when none does.
    bool VisiblePatternArea(CRgn* region, const RECT& area, bool recording, RECT& visible) const;
    void DrawMark(const LongPoint& from, const LongPoint& to, int code, int flags, bool pushOut);
    void StrokeSide(const LongPoint& from, const LongPoint& to, int flags);
    void CapLine(const LongPoint& from, const LongPoint& to);
    void EndPathStroke(bool closeFigure);
    // The outline of a box given by its four corners.
    void StrokeBox(const LongPoint corners[4]);
    // Draws the characters [from, to) of the runs from pos on, run by run; the position of the
    // device moves with them.
    // TextOut of the selected font, as outlines filled in the text colour where m_textAsOutlines.
    void PutText(int x, int y, LPCSTR text, int length);
    // PutText of a text the program wrote (a dimension's), drawn from its wide form so that its
    // marks show as what they are in any font (see shapes/TextMarks.h).
    void PutWideText(int x, int y, const CString& text);
    // Calls textOut, inside a path filled as above where m_textAsOutlines.
    template <class TextOut>
    void PutTextWith(const TextOut& textOut);
    void DrawTextLine(const CStyledText& text, int pos, int stop, int32_t angle, int ascent, int descent,
                      int selStart, int selEnd);
    void DrawDimLegs(const DimGeometry& geometry, int16_t firstMark, int16_t secondMark);
    void DrawWitnessLines(const DimGeometry& geometry);

    const LongRect* m_anchor = nullptr;
    PenModel m_pen;
    CBitmap m_penPattern;
    FillModel m_fill;
    CBitmap m_fillPattern;
    TextModel m_text;
    CDC* m_pDC;
    CMapper* m_mapper;
    CDrawPrim m_prim;
    CPen m_gdiPen;
    CBrush m_penBrush;
    CBrush m_fillBrush;
    int m_penGradient = -1;
    int m_fillGradient = -1;
    LongPoint m_position;
    CFont* m_savedFont = nullptr;
    CFont m_font;
    // The selected font is one the system emboldens and the device is a printer, which would
    // print the face's regular glyphs, or it is larger than kLargestGlyphPixels on a screen or
    // memory device: its text goes out as the glyphs' outlines.
    bool m_textAsOutlines = false;
    COLORREF m_penColor = 0;
    Gdiplus::GpPen* m_translucentPen = nullptr;
    const CShapeDocument* m_document;
    const CShapeDocument* m_fillDocument;
    bool m_inPath = false;
    bool m_tracingFigure = false;
    bool m_plainLines = false;
    // Join state of thick blade strokes (device points).
    POINT m_joinFar[2]{};
    POINT m_figureStart[2]{};
    POINT m_figureStartPoint{};
    bool m_figureStartSet = false;
    bool m_joinPending = false;
    // A screen or memory device (not a printer, not a metafile): where the faster GDI calls give
    // the same pixels as the ones they stand for.
    bool m_rasterDevice;
    CPen m_cosmeticPen;
    // The pen brush and the geometric pen of a colour pen, still to be made.
    bool m_penBrushPending = false;
    bool m_gdiPenPending = false;
    int m_pendingPenWidth = 1;
    std::vector<POINT> m_lineRun;
    int m_strokeDepth = 0;
    Gdiplus::GpGraphics* m_scopeGraphics = nullptr;
    CBrush m_opaqueBrush;
    COLORREF m_opaqueBrushColor = 0;
    // Set while a plain segment is stroked with nothing else selected into the device, where
    // its polygons may leave their objects selected (see SelectPenPolygonObjects).
    bool m_penPolygonsMayStay = false;
    struct PenPolygonObjects {
        bool selected = false;
        HGDIOBJ oldPen = nullptr;
        HGDIOBJ oldBrush = nullptr;
        COLORREF oldBrushColor = 0;
        int oldFillMode = ALTERNATE;
        COLORREF color = 0;
    } m_penPolygons;
};

class CDrawingContext::GraphicsLease {
public:
    explicit GraphicsLease(CDrawingContext& context) : m_context(context), m_graphics(context.AcquireGraphics()) {}
    ~GraphicsLease() { m_context.ReleaseGraphics(m_graphics); }
    GraphicsLease(const GraphicsLease&) = delete;
    GraphicsLease& operator=(const GraphicsLease&) = delete;

    Gdiplus::GpGraphics* Get() const { return m_graphics; }

private:
    CDrawingContext& m_context;
    Gdiplus::GpGraphics* m_graphics;
};

class CDrawingContext::FigureTrace {
public:
    // Starts the figure at its first point.
    FigureTrace(CDrawingContext& context, const LongPoint& first)
        : m_context(context), m_saved(context.m_tracingFigure) {
        m_context.m_tracingFigure = false;
        m_context.MoveTo(first);
        m_context.m_tracingFigure = true;
    }
    ~FigureTrace() { m_context.m_tracingFigure = m_saved; }
    FigureTrace(const FigureTrace&) = delete;
    FigureTrace& operator=(const FigureTrace&) = delete;

private:
    CDrawingContext& m_context;
    bool m_saved;
};
