#pragma once
// ShapeInterpreter: runs one stroke-font character's byte program (and the subshapes it
// calls) into a ShapeGlyph. A stack object, one per interpretation, used under the font's
// lock; the second font's lock is taken while its programs run.
//
// Positions and scales are in font units. Every byte is read through a bounds check: a
// program that runs off the font's byte array throws OdError_InvalidIndex.

#include "gi/context/ShapeFont.h"

#include <deque>

class ShapeInterpreter {
public:
    // Strokes, arcs and circles go into target only when collectStrokes is set; boxWithPenUp
    // makes pen-up moves count in the box too.
    ShapeInterpreter(const ShapeFont& font, double scaleX, double scaleY, const OdGiTextRenderState& state,
                     ShapeGlyph& target, bool collectStrokes, bool boxWithPenUp);
    ShapeInterpreter(const ShapeInterpreter&) = delete;
    ShapeInterpreter& operator=(const ShapeInterpreter&) = delete;

    // Runs the program of code as the main shape: kShapeOk or kShapeNotFound.
    OdInt32 run(OdUInt16 code);

    bool drewSomething() const { return m_drewSomething; }
    const OdGePoint2d& position() const { return m_pos; }
    const OdGePoint2d& boxMin() const { return m_boxMin; }
    const OdGePoint2d& boxMax() const { return m_boxMax; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }

private:
    OdInt32 runProgram(OdUInt16 code, bool placed);
    OdInt32 runSubshape(OdUInt16 code, bool placed);
    OdInt32 command(OdUInt8 byte, bool placed, bool& afterPenDown);
    void skipCommand();

    OdUInt8 readByte();
    int readSigned() { return int(static_cast<OdInt8>(readByte())); }
    bool penCounts() const { return m_penDown || m_boxWithPenUp; }

    void addToBox(const OdGePoint2d& p);
    void finishPolyline();
    // A move or line: finishes the polyline and starts one at the current position.
    void startSegment();
    void moveTo(const OdGePoint2d& p);
    // Octant (endOffset 0, startOffset 0) and fractional arcs.
    void octantArc(int startOffset, int endOffset, int radius, int octantByte);
    void bulgeArc(int dx, int dy, int bulge);
    // An arc of the ellipse with radii rx, ry about center from angle a0 to a1 (a1 > a0).
    void recordArc(const OdGePoint2d& center, double rx, double ry, double a0, double a1);

    const ShapeFont* m_pFont;
    const OdUInt8* m_pBytes;
    size_t m_nBytes;
    OdUInt32 m_kindFlags;
    double m_scaleX, m_scaleY;
    OdGePoint2d m_pos;
    bool m_penDown = true;
    std::deque<size_t> m_programStack;
    std::deque<OdGePoint2d> m_positionStack;
    size_t m_readPos = 0;
    bool m_collectStrokes;
    bool m_boxWithPenUp;
    bool m_drewSomething = false;
    OdGePoint2d m_boxMin{1e50, 1e50};
    OdGePoint2d m_boxMax{-1e50, -1e50};
    OdGiTextRenderState m_state;
    ShapeGlyph& m_target;
    int m_depth = 0;
    ShapePointArray m_polyline;
};
