// CDrawPrim: the engine behind the drawing context's strokes. It walks dash patterns in device
// pixels (continuing a pattern across consecutive segments), draws the 15 end-mark kinds sized by
// the pen's width, moves segment ends for marks and pen alignment, and flattens Bezier curves,
// elliptic arcs and ellipses into device segments. Operations that take a drawing context draw
// through its device context, mapper and current pen.
//
// Dash tables are 16 patterns of 16 bytes (see DashTable.h); the table is not owned.
// Mark codes are 1-15 (0 none); end flags: 0x1000 the first end, 0x2000 the second, 0x40 turns a
// mark round.
#pragma once

#include "shapes/LongPoint.h"

#include <afxwin.h>

#include <cstdint>
#include <vector>

class CDrawingContext;
class CMapper;
struct PenModel;

inline constexpr int kFirstEnd = 0x1000;
inline constexpr int kSecondEnd = 0x2000;
inline constexpr int kBothEnds = kFirstEnd | kSecondEnd;
inline constexpr int kMarkReversed = 0x40;

// One row of the built-in end-mark table; sizes in points.
struct EndMarkEntry {
    enum Type : uint8_t { kNone = 0, kArrow, kLineArrow, kDot, kSlash, kCross };
    uint8_t widthKey = 0;
    Type type = kNone;
    uint8_t variant = 0;  // arrows and dots: 1 open, 2 filled; line arrows: 8 closed, 4 open
    int32_t length = 0;   // L
    int32_t halfWidth = 0;  // H
    int32_t setBack = 0;  // S
    int32_t indent = 0;   // I
};

// The entry of a mark code (1-15) at the row GetEndMarkIndex gives for a pen width code; an
// entry of type kNone for any other code.
EndMarkEntry GetEndMarkEntry(int code, int widthCode);

// Moves the free ends of a segment by the pen's alignment: for alignment 0 inward, 2 outward by
// half the pen width ((PenWidth - 1) >> 1), 3 outward by twice that; alignment 1 leaves them. Only
// ends that the flags ask for and that carry no mark move.
void ExtendSegmentEnds(const CMapper& mapper, const PenModel& pen, bool firstHasMark, bool secondHasMark, int flags,
                       const LongPoint& from, const LongPoint& to, LongPoint& outFrom, LongPoint& outTo);

class CDrawPrim {
public:
    CDrawPrim() = default;
    virtual ~CDrawPrim() = default;
    CDrawPrim(const CDrawPrim&) = delete;
    CDrawPrim& operator=(const CDrawPrim&) = delete;

    // Binds a table and restarts the dash state.
    void SetDashTable(const uint8_t* table);
    const uint8_t* GetDashTable() const { return m_table; }
    // Copies pattern number n (16 bytes); solid for an unbound table or a number outside 0-15.
    void GetDash(int n, uint8_t out[16]) const;
    // Restarts the dash (first element, nothing remaining) when the point is not where the last
    // dashed piece ended or the pattern changes.
    void ContinueDash(const POINT& p, int pattern);

    // One device segment with the context's pen: dashed, a painted stroke region, or a plain line.
    void StrokeSegment(CDrawingContext& context, const POINT& from, const POINT& to, bool forceDash);
    // The dash walk from from to to with pattern (16 bytes); the walk's state persists.
    void DashSegment(CDrawingContext& context, const POINT& from, const POINT& to, const uint8_t* pattern,
                     uint8_t widthCode);

    // The mark at from (flag 0x1000) or at to (0x2000), pointing along from-to. Nothing for pen
    // kind 0. With pushOut the tip moves outward (Bezier ends, which are not shortened).
    void DrawEndMark(CDrawingContext& context, const POINT& from, const POINT& to, int code, int flags,
                     const PenModel& pen, bool pushOut, int frameWidth);
    // Moves the marked ends inward by the marks' set-backs (drawing units).
    static void ShortenForEndMarks(const CMapper& mapper, const LongPoint& from, const LongPoint& to, int firstCode,
                                   int secondCode, int flags, uint8_t widthCode, LongPoint& outFrom,
                                   LongPoint& outTo);

    void StrokeBezier(CDrawingContext& context, const POINT points[4]);
    bool HitBezier(const POINT points[4], const POINT& p, int width, int alignment) const;
    // Centre, radii and points in drawing units; direction 2 runs the other way round.
    void StrokeArc(CDrawingContext& context, const LongPoint& centre, const LongPoint& radii, const LongPoint& start,
                   const LongPoint& end, int32_t axisAngle, int direction, bool applyAlignment);
    void StrokeEllipse(CDrawingContext& context, const LongPoint& centre, const LongPoint& radii, int32_t axisAngle,
                       bool closed);

    // Paints the one-pixel dash pixels collected since the last call (a stroking operation of the
    // context collects them; see CDrawingContext::IsCollectingStrokes).
    void FlushDashPixels(CDrawingContext& context);
    // Whether one-pixel dashes of the context's pen paint in its colour without the device's brush:
    // an opaque RGB colour pen on a raster device of 24 or 32 bits a pixel. Then the stroke need
    // not select the pen brush for them (the brush would be a solid one of that colour).
    bool PaintsDashesInPenColour(CDrawingContext& context);

    int16_t GetDashElement() const { return m_element; }
    int16_t GetDashRemaining() const { return m_remaining; }

private:
    // The arc of parameter angles [a0, a1] (radians) of the device ellipse; closed for whole ellipses.
    void StrokeDeviceArc(CDrawingContext& context, double cx, double cy, double rx, double ry, double axis,
                         double a0, double a1, double step, bool closed, bool reversed);

    int16_t m_element = 0;
    int16_t m_remaining = 0;
    int16_t m_pattern = 0;
    POINT m_last{0, 0};
    // Whether the element in progress is drawn; m_element is the next element to take.
    bool m_drawing = false;
    const uint8_t* m_table = nullptr;
    // A pixel of a one-pixel dash, painted at the next flush; a pixel that would take the
    // collected ones beyond the mask's side flushes them first.
    void AddDashPixel(CDrawingContext& context, const POINT& p);

    // Paints the collected pixels in m_dashColour through the two images below.
    void PaintDashPixelsInColour(CDrawingContext& context);
    // Makes the images of PaintDashPixelsInColour once; false when they cannot be made.
    bool MakeDashImages(CDC* dc);

    static constexpr int kDashMaskSide = 128;
    // The one-bit mask of one-pixel dashes, made at the first flush and kept: a square bitmap that
    // stays selected into its memory DC (destroyed first) and is rewritten for each flush.
    CBitmap m_dashMask;
    CDC m_dashMaskDC;
    // Dashes of a colour pen on a true-colour device: a 32-bit DIB section of two squares side by
    // side, kept selected into its memory DC. The left square is white but for black dash pixels
    // and is ANDed onto the device; the right one is black but for the dash pixels in their colour
    // and is ORed on. Two blits of plain pixels, with no brush or mask for GDI to convert, and no
    // other GDI call while the pixels collect. A flush writes only the collected pixels; the next
    // one puts them back (m_dashWritten, offsets into the left square), once GDI has read them.
    CBitmap m_dashImages;
    CDC m_dashImagesDC;
    uint32_t* m_dashImageBits = nullptr;
    std::vector<uint32_t> m_dashWritten;
    // The device last asked about for colour dashes, and the answer.
    HDC m_trueColourDC = nullptr;
    bool m_trueColour = false;

    std::vector<POINT> m_dashPixels;
    RECT m_dashBounds{};
    // What the collected pixels are painted with: the pen's colour, or else the brush the device
    // had when they were collected.
    bool m_dashInColour = false;
    COLORREF m_dashColour = 0;
    HBRUSH m_dashBrush = nullptr;
};
