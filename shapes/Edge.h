// Edges: directed pieces of a shape's outline, detached from the shape.
//
// An edge runs from its start (point 0) to its end (point 1), both 16.16 drawing coordinates with
// y downwards. CEdge is the straight segment (kind 0); CArcEdge (kind 1) is an arc of a circle or
// of a rotated ellipse and adds its centre as point 2; CBezierEdge (kind 2) is one cubic segment
// and adds its control points as points 2 and 3. The kind is fixed by the class.
//
// Edges are small heap objects: shapes hand them out (CVxShape::GetEdge), whoever holds the
// pointer owns the edge (a list, a composite path, a local) and deletes it; Clone copies one.
//
// Intersect splits edges in place: the part after a crossing becomes a new edge of the same kind
// appended to the piece list given (a CObList of CEdge*, owned by the list's holder), and the
// split edge ends at the crossing. Straight edges remember the side of a touching outline in one
// process-wide pending side (user-interface thread only): whoever counts crossings along an
// outline calls ResetPendingSide before the first edge.
//
// No operation reports errors: degenerate input gives the neutral answer (no intersection, no
// containment, the null point for an index out of range).
#pragma once

#include "shapes/ArcDirection.h"
#include "shapes/FixedGeometry.h"
#include "shapes/LongPoint.h"

#include <afx.h>

#include <cstdint>
#include <vector>

class CDrawingContext;
class CMapper;
class CObList;
class CVxShape;

class CEdge : public CObject {
    DECLARE_SERIAL(CEdge)

public:
    enum Kind : int16_t { kStraight = 0, kArc = 1, kBezier = 2 };

    CEdge();
    CEdge(const LongPoint& start, const LongPoint& end, int16_t kind = kStraight);
    ~CEdge() override;

    // kind (int16), start x, start y, end x, end y (int32). Loading refuses with the archive
    // exception a kind that is not this class's.
    void Serialize(CArchive& ar) override;

    // This edge's term of the shoelace area of a closed outline, in user units.
    virtual double GetAreaTerm(const ScaleRatio& ratio) const;
    // Strokes the edge with the context's current pen, without end marks.
    virtual void Draw(CDrawingContext& dc) const;
    // Whether p lies on the edge (within the point tolerance).
    virtual bool ContainsPoint(const LongPoint& p) const;
    // Whether the device point lies on the edge's one-pixel stroke.
    virtual bool HitTest(const POINT& pt, const CMapper& mapper) const;
    virtual void ProjectPoint(const LongPoint& p, LongPoint& out) const;
    virtual LongPoint& GetMidpoint(LongPoint& out) const;
    // A new shape of this edge's geometry, or null where no shape class holds it.
    virtual CVxShape* CreateShape() const;
    virtual CEdge* Clone() const;
    virtual void Reverse();
    virtual LongRect& GetBounds(LongRect& out) const;
    virtual void Offset(const LongPoint& v);
    virtual bool IsEqual(const CEdge& other) const;
    // 0 for no crossing; a crossing inside both edges counts 2, inside one of them 1; a straight
    // edge touched at a vertex answers through the pending side (+1 or -1 for the second edge).
    virtual int Intersect(CEdge& other, CObList* piecesThis, CObList* piecesOther, bool swapped);
    // Absorbs the following edge when it continues this one; the caller then deletes next.
    virtual bool Join(const CEdge& next);
    virtual void Rotate(int32_t angle, const LongPoint& centre);
    // Every coordinate v becomes MulDiv(v, first, second), then v * factor rounded when factor
    // is not 0.
    virtual void Scale(const ScaleRatio& ratio, double factor);
    // Maps every defining point from one rectangle onto another. A source of zero width (height)
    // maps that axis onto the target's left (top) edge.
    virtual void MapRect(const LongRect& from, const LongRect& to);
    virtual void Mirror(const LongPoint& a, const LongPoint& b);
    // axis holds twice the flip axis (left + right, top + bottom).
    virtual void Flip(bool vertical, const LongPoint& axis);
    virtual bool FindPointInRect(LongPoint& out, const LongRect& r) const;
    virtual int GetPointCount() const;
    // The shared null point for an index out of range.
    virtual const LongPoint* GetPoint(int index) const;
    // Does nothing for an index out of range.
    virtual void SetPoint(int index, const LongPoint& p);

    int16_t GetKind() const { return m_kind; }
    const LongPoint& GetStart() const { return m_start; }
    const LongPoint& GetEnd() const { return m_end; }

    // The number of edges alive (user-interface thread only), by which tests prove that an
    // operation left no edge behind.
    static int GetLiveCount() { return s_live; }

    static int16_t GetPendingSide() { return s_pendingSide; }
    static void ResetPendingSide() { s_pendingSide = 0; }

protected:
    // The arc splits the straight edges it crosses.
    friend class CArcEdge;

    // Shared by the kinds: a coordinate through Scale's ratio and factor, a point reflected in the
    // line through a and b, a point in a rectangle whose edges count as inside.
    static int32_t ScaledCoordinate(int32_t v, const ScaleRatio& ratio, double factor);
    static LongPoint Reflected(const LongPoint& p, const LongPoint& a, const LongPoint& b);
    static bool InRectInclusive(const LongRect& r, const LongPoint& p);
    static LongPoint Flipped(const LongPoint& p, bool vertical, const LongPoint& axis);

    // Moves the end to x and appends the rest (x to the old end) as a new straight edge.
    void SplitStraightAt(const LongPoint& x, CObList* pieces);
    // The straight-edge intersection of start-end with a straight other (the Bezier edge uses it).
    int IntersectAsChord(CEdge& other, CObList* piecesThis, CObList* piecesOther);
    // Kind, start, end and the two appended points equal exactly (arc and Bezier edges).
    bool IsEqualWithTwoPoints(const CEdge& other, const LongPoint& a, const LongPoint& b,
                              const LongPoint& otherA, const LongPoint& otherB) const;

    int16_t m_kind = kStraight;
    LongPoint m_end;
    LongPoint m_start;

private:
    static int16_t s_pendingSide;
    static int s_live;
};

class CArcEdge : public CEdge {
    DECLARE_SERIAL(CArcEdge)

public:
    CArcEdge();
    // direction 1 runs with increasing angle (counter-clockwise on the page), 2 against it;
    // rotation (16.16 degrees) turns the ellipse's x axis and is kept as given for circles.
    CArcEdge(const LongPoint& centre, const LongPoint& radii, const LongPoint& start, const LongPoint& end,
             int32_t direction, int32_t rotation);

    // The straight edge's fields, then centre, radii, direction and rotation (int32 each).
    void Serialize(CArchive& ar) override;

    double GetAreaTerm(const ScaleRatio& ratio) const override;
    void Draw(CDrawingContext& dc) const override;
    bool ContainsPoint(const LongPoint& p) const override;
    bool HitTest(const POINT& pt, const CMapper& mapper) const override;
    void ProjectPoint(const LongPoint& p, LongPoint& out) const override;
    LongPoint& GetMidpoint(LongPoint& out) const override;
    CVxShape* CreateShape() const override;
    CEdge* Clone() const override;
    void Reverse() override;
    LongRect& GetBounds(LongRect& out) const override;
    void Offset(const LongPoint& v) override;
    bool IsEqual(const CEdge& other) const override;
    int Intersect(CEdge& other, CObList* piecesThis, CObList* piecesOther, bool swapped) override;
    bool Join(const CEdge& next) override;
    void Rotate(int32_t angle, const LongPoint& centre) override;
    void Scale(const ScaleRatio& ratio, double factor) override;
    void MapRect(const LongRect& from, const LongRect& to) override;
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    void Flip(bool vertical, const LongPoint& axis) override;
    bool FindPointInRect(LongPoint& out, const LongRect& r) const override;
    int GetPointCount() const override;
    const LongPoint* GetPoint(int index) const override;
    void SetPoint(int index, const LongPoint& p) override;

    // The point of the curve at a parameter angle (geometric angle for circles).
    LongPoint PointAtAngle(int32_t angle) const;
    // Whether the angle of p (seen from the centre) lies in the sweep; a full curve holds all.
    bool InSweep(const LongPoint& p) const;
    bool IsCircular() const { return m_radii.x == m_radii.y; }
    // Start equal to end: the whole circle or ellipse.
    bool IsFullCurve() const { return m_start == m_end; }

    const LongPoint& GetCentre() const { return m_centre; }
    const LongPoint& GetRadii() const { return m_radii; }
    int32_t GetDirection() const { return m_direction; }
    int32_t GetRotation() const { return m_rotation; }

private:
    // The parameter angles of start and end, adjusted so the sweep runs from s to e.
    void GetSweep(int32_t& s, int32_t& e) const;
    int32_t GetSampleStep(int32_t s, int32_t e) const;
    // The sample points of an elliptical arc strictly between its ends, in sweep order.
    std::vector<LongPoint> InnerSamples() const;
    int32_t AngleOf(const LongPoint& p) const;
    void SplitAt(const LongPoint& x, CObList* pieces);
    int IntersectCircles(CArcEdge& other, CObList* piecesThis, CObList* piecesOther);
    int IntersectLine(CEdge& line, CObList* piecesThis, CObList* piecesLine, bool swapped);
    int IntersectByChords(CEdge& other, CObList* piecesThis, CObList* piecesOther);

    LongPoint m_centre;
    LongPoint m_radii;
    int32_t m_direction = kArcDirectionUnset;
    int32_t m_rotation = 0;
};

class CBezierEdge : public CEdge {
    DECLARE_SERIAL(CBezierEdge)

public:
    CBezierEdge();
    CBezierEdge(const LongPoint& start, const LongPoint& c1, const LongPoint& c2, const LongPoint& end);

    // The straight edge's fields, then the two control points.
    void Serialize(CArchive& ar) override;

    double GetAreaTerm(const ScaleRatio& ratio) const override;
    void Draw(CDrawingContext& dc) const override;
    bool HitTest(const POINT& pt, const CMapper& mapper) const override;
    CVxShape* CreateShape() const override;
    CEdge* Clone() const override;
    void Reverse() override;
    LongRect& GetBounds(LongRect& out) const override;
    void Offset(const LongPoint& v) override;
    bool IsEqual(const CEdge& other) const override;
    // Containment, projection and midpoint are those of the chord; so is intersection with a
    // straight edge (the piece after a crossing is straight). Against curves: 0.
    int Intersect(CEdge& other, CObList* piecesThis, CObList* piecesOther, bool swapped) override;
    bool Join(const CEdge& next) override;
    void Rotate(int32_t angle, const LongPoint& centre) override;
    void Scale(const ScaleRatio& ratio, double factor) override;
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    void Flip(bool vertical, const LongPoint& axis) override;
    int GetPointCount() const override;
    const LongPoint* GetPoint(int index) const override;
    void SetPoint(int index, const LongPoint& p) override;

    const LongPoint& GetControl1() const { return m_c1; }
    const LongPoint& GetControl2() const { return m_c2; }

private:
    LongPoint m_c1;
    LongPoint m_c2;
};

// 0x10000, -0x10000 or 0 by the sign of a 16.16 value.
int32_t FixedSign(int32_t v);
// The shoelace term of the segment a-b in user units (half the trapezoid under it).
double TrapezoidTerm(const ScaleRatio& ratio, const LongPoint& a, const LongPoint& b);
// The roots of a x^2 + b x + c, the larger-q one first; false when they are not real.
bool SolveQuadratic(double a, double b, double c, double& root1, double& root2);
