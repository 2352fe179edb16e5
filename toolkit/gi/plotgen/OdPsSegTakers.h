#pragma once
// The receivers of a plot-style dash pattern (segment takers of the dash applier) and
// of a hatch fill. Each lives on the stack for one application and draws through the
// node into its destination; the node and the curve are not owned.
// - OdPsSegTaker: thin lines; dots and dashes as polylines.
// - OdPsSegTakerLW: wide open polylines; each dash is drawn wide without ends when
//   the next one arrives, and finish draws the first and the last with the style's
//   line ends (so the first dash is drawn twice; the picture is the same).
// - OdPsSegTakerLWC: wide closed outlines; dots are discs, dashes drawn at once.
// - OdPsDashTaker: hatch dashes as two-point polylines at Z = 0.

#include "ge/hatch/OdGeHatchDashes.h"
#include "gi/linetype/OdGiLinetypeApplier.h"

class OdGiPlotGeneratorImpl;

// The points of a polyline parametrised by length from its first vertex, as the
// applier's polyline curve is: finding a parameter is a binary search over the
// lengths at the vertices, so dashing a long polyline does not walk it once per dash.
// The points and the length buffer are not owned.
class OdPsPolylinePath {
public:
    OdPsPolylinePath(OdInt32 count, const OdGePoint3d* points, OdArray<double>& lengthsBuffer);
    OdGePoint3d pointAt(double param) const;
    // The points at the two parameters and the vertices between them, into points
    // (emptied first).
    void samples(double fromParam, double toParam, OdArray<OdGePoint3d>& points) const;

private:
    // The segment holding the parameter.
    OdInt32 segmentAt(double param) const;

    OdInt32 m_count;
    const OdGePoint3d* m_points;
    const OdArray<double>& m_lengths;
};

class OdPsSegTaker : public OdGiLinetypeApplier::SegTaker {
public:
    OdPsSegTaker(OdGiPlotGeneratorImpl& owner, const OdPsPolylinePath& curve) : m_owner(owner), m_curve(curve) {}
    void addDot(double param) override;
    void addSegment(double fromParam, double toParam) override;
    void addShape(double, const OdGiLinetypeDash&) override {}
    bool isAborted() override;

protected:
    OdGiPlotGeneratorImpl& m_owner;
    const OdPsPolylinePath& m_curve;
};

class OdPsSegTakerLW : public OdPsSegTaker {
public:
    using OdPsSegTaker::OdPsSegTaker;
    void addDot(double param) override;
    void addSegment(double fromParam, double toParam) override;
    // Draws the first dash (with a start line end when capStart) and the pending one
    // (with an end line end when capEnd); nothing when no dash came.
    void finish(bool capStart, bool capEnd);

private:
    // The dash between the parameters, wide, with the given line ends.
    void drawDash(double fromParam, double toParam, OdUInt16 startEndStyle, OdUInt16 endEndStyle);

    bool m_started = false;
    double m_firstFrom = 0.0, m_firstTo = 0.0;
    double m_pendingFrom = 0.0, m_pendingTo = 0.0;
};

class OdPsSegTakerLWC : public OdPsSegTaker {
public:
    using OdPsSegTaker::OdPsSegTaker;
    void addDot(double param) override;
    void addSegment(double fromParam, double toParam) override;
};

class OdPsDashTaker : public OdGeHatchDashTaker {
public:
    explicit OdPsDashTaker(OdGiPlotGeneratorImpl& owner) : m_owner(owner) {}
    bool addDash(const OdGePoint2d& start, const OdGePoint2d& end) override;

private:
    OdGiPlotGeneratorImpl& m_owner;
    OdGePoint3d m_points[2];
};
