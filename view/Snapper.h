// CSnapper: where the points the user gives land in one drawing view. Points and lengths are 16.16
// drawing units with y growing down. The grid is one step of gridRatio (first / second whole
// drawing units) wide, with its lines through gridOrigin within one step of the zero point; a
// ratio with a part not above zero is no grid, and leaves every point and length as it is.
// Snapping rounds half away from zero on each axis and clamps to 32 bits; nothing overflows.
// The snap mode says what snapping may do (SnapMode), the tools and pick modes set it. The
// snapper reads the view's document and mapper; it does not own the view: the view owns it.
#pragma once

#include "shapes/FixedGeometry.h"
#include "view/PickMode.h"

#include <cstdint>

class CEditingContext;

class CSnapper {
public:
    explicit CSnapper(const CEditingContext& edit) : m_edit(edit) {}

    // Snaps a point as the snap mode asks; with allowKeys, C, E or M held first snaps to a
    // centre, an end or a midpoint under the point.
    void SnapPoint(LongPoint& point, bool allowKeys);
    // Moves a point onto a vertex of the active layer's top-most shape that has one within a
    // few pixels; true when it did.
    bool SnapToObject(LongPoint& point) const;
    // Moves a point onto a feature of the active layer's shapes: kind 1 the nearest centre of
    // an extent holding it, 2 the nearer end and 3 the middle of the top-most edge under it
    // (Bezier edges have no middle here); true when it did.
    bool SnapToFeature(LongPoint& point, int kind) const;
    // Snaps to a nearby vertex when the document snaps to objects, else (in
    // kSnapObjectsThenGrid) to the grid, whatever the keys; the drags and the read-outs' point.
    void SnapToObjectOrGrid(LongPoint& point) const;
    // Rounds each coordinate to the nearest grid line; returns the snapped y.
    int32_t SnapToGrid(LongPoint& point) const;
    // Rounds a length (not negative) to whole grid steps; returns it.
    int32_t RoundToGrid(int32_t& length) const;
    // Rounds a signed length to whole steps of the given ratio, keeping its sign.
    static void RoundToGridRatio(int32_t& length, const ScaleRatio& ratio);
    // Moves second along its direction from first to a whole number of grid steps away.
    void SnapLengthToGrid(const LongPoint& first, LongPoint& second) const;
    // Takes grid step number index of the active layer's scale, with its lines through the
    // zero point.
    void SetGridFromIndex(int index);

    // The drawing runs from (0, 0) to its far corner, the page size times the page count.
    LongPoint GetDrawingExtent() const;
    // Moves a point lying outside the drawing onto its edge; true when it had to.
    bool ClampToDrawing(LongPoint& point) const;
    // Whether the point, rounded to whole units, lies in the drawing.
    bool IsInsideDrawing(const LongPoint& point) const;

    int32_t GetSnapMode() const { return m_snapMode; }
    void SetSnapMode(int32_t mode) { m_snapMode = mode; }
    const ScaleRatio& GetGridRatio() const { return m_gridRatio; }
    void SetGridRatio(const ScaleRatio& ratio) { m_gridRatio = ratio; }
    const LongPoint& GetGridOrigin() const { return m_gridOrigin; }
    void SetGridOrigin(const LongPoint& origin) { m_gridOrigin = origin; }

private:
    const CEditingContext& m_edit;
    int32_t m_snapMode = kSnapObjectsThenGrid;
    ScaleRatio m_gridRatio{1, 1};
    LongPoint m_gridOrigin{0, 0};
};
