#pragma once
// Width evaluators of wide linetype output: at a curve parameter each gives the
// half-width offset vector, the vector from the curve to the left edge of the
// wide line (the right edge is the same vector backwards). They are shared by the
// node and the lightweight polyline procedure through a counted pointer.
//
// LinetypeWidthEvaluator      the interface
// LineSegWidthEvaluator       a straight segment, width changing linearly with the parameter
// CircArcWidthEvaluator       an arc, width changing with the swept angle
// CurveWidthEvaluator         any curve at one width, across its tangent in its plane
// CurveVarWidthEvaluator      a polyline with one width per vertex
// CompositeCurveWidthEvaluatorBase, CompositeCurveVarWidthEvaluator
//                             a composite curve, on its current segment, at one
//                             width or one width per segment
// An index past the end of a width or segment array throws OdError_InvalidIndex.

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGeMatrix3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdSharedPtr.h"

class OdGeCompositeCurve3d;
class OdGeCurve3d;

class LinetypeWidthEvaluator {
public:
    virtual void evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point) = 0;
    virtual ~LinetypeWidthEvaluator() = default;

protected:
    LinetypeWidthEvaluator() = default;
    LinetypeWidthEvaluator(const LinetypeWidthEvaluator&) = default;
    LinetypeWidthEvaluator& operator=(const LinetypeWidthEvaluator&) = default;
};
typedef OdSharedPtr<LinetypeWidthEvaluator> LinetypeWidthEvaluatorPtr;

class LineSegWidthEvaluator : public LinetypeWidthEvaluator {
public:
    // The half side vector is (normal x direction) / 2, transformed by pXfm when given.
    LineSegWidthEvaluator(double startWidth, double endWidth, const OdGeLineSeg3d& segment,
                          const OdGeVector3d& polylineNormal, const OdGeMatrix3d* pXfm = nullptr);
    void evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point) override;

private:
    double m_startWidth;
    double m_endWidth;
    OdGeVector3d m_halfSide;
    OdGeLineSeg3d m_segment;
};

class CircArcWidthEvaluator : public LinetypeWidthEvaluator {
public:
    // Both widths are held to the arc's diameter.
    CircArcWidthEvaluator(double startWidth, double endWidth, const OdGeCircArc3d& arc,
                          const OdGeMatrix3d* pXfm = nullptr);
    void evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point) override;
    // The parameter at which the end width is reached (the arc's sweep at first).
    void setSweep(double sweep) { m_sweep = sweep; }

private:
    double m_startWidth;
    double m_endWidth;
    OdGeCircArc3d m_arc;
    bool m_hasXfm;
    OdGeMatrix3d m_xfm;
    double m_sweep;
    OdGeMatrix3d m_inverse;
};

class CurveWidthEvaluator : public LinetypeWidthEvaluator {
public:
    // The curve is referred to, not owned.
    CurveWidthEvaluator(double width, const OdGeCurve3d& curve, const OdGeVector3d& normal,
                        const OdGeMatrix3d* pXfm = nullptr);
    void evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point) override;
    virtual double width() const { return m_width; }
    virtual const OdGeCurve3d& curve() const { return *m_pCurve; }

protected:
    // The offset across the tangent of the given curve at param.
    void evaluateOn(const OdGeCurve3d& curve, OdGeVector3d& offset, double param);

    double m_width;
    const OdGeCurve3d* m_pCurve;
    bool m_hasXfm;
    OdGeMatrix3d m_xfm;
    OdGeVector3d m_normal;
    OdArray<OdGeVector3d> m_derivatives;
    bool m_hasInverse = false;
    OdGeMatrix3d m_inverse;
    OdGeVector3d m_curveNormal;
};

class CurveVarWidthEvaluator : public CurveWidthEvaluator {
public:
    // widths: one per vertex of the polyline curve, the width of segment i at i + 1.
    CurveVarWidthEvaluator(const OdArray<double>& widths, const OdGeCurve3d& curve, const OdGeVector3d& normal,
                           const OdGeMatrix3d* pXfm = nullptr);
    // At or past the curve's end the last segment's width is used.
    void evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point) override;

private:
    const OdArray<double>& m_widths;
    // The vertices' parameters, sampled once on first use: the curve does not change
    // while it is drawn, and a dash asks for every point it outlines.
    OdArray<double> m_vertexParams;
    OdUInt32 m_lastIndex = 0;
};

class CompositeCurveWidthEvaluatorBase : public CurveWidthEvaluator {
public:
    CompositeCurveWidthEvaluatorBase(double width, const OdGeCompositeCurve3d& curve, const OdGeVector3d& normal,
                                     const OdGeMatrix3d* pXfm = nullptr);
    void evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point) override;
    const OdGeCurve3d& curve() const override;
    void setCurrentSegment(int index) { m_currentSegment = index; }
    int currentSegment() const { return m_currentSegment; }

protected:
    int m_currentSegment = 0;
};

class CompositeCurveVarWidthEvaluator : public CompositeCurveWidthEvaluatorBase {
public:
    CompositeCurveVarWidthEvaluator(const OdArray<double>& widths, const OdGeCompositeCurve3d& curve,
                                    const OdGeVector3d& normal, const OdGeMatrix3d* pXfm = nullptr);
    void evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point) override;
    double width() const override;

private:
    const OdArray<double>& m_widths;
};
