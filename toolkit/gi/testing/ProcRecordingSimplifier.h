/*
 * Puts a recording layer in front of the simplifier's own primitives. An override appends an
 * Output through add, which also captures the traits, fills in the arguments, then lets passOn
 * decide whether the base method runs. The base method may send further primitives, which land
 * later in the same outputs list, so an entry comes before what it was reduced to. Arc radius,
 * sweep and wide arc width are kept outside the Output.
 */
#pragma once
// Test support: a recording simplifier that also records the primitives the
// simplifier sends to itself while it reduces curves, polylines, text and images
// (polylineProc, polygonProc, both circularArcProc forms, ellipArcProc,
// wideArcOut, beginRasterImage and endRasterImage), with their points, normal,
// extrusion and the traits in force. Names in `stops` go no further, as in
// RecordingSimplifier. wideArcAnswer is what wideArcOut answers.

#include "gi/testing/RecordingSimplifier.h"

class ProcRecordingSimplifier : public RecordingSimplifier {
public:
    using RecordingSimplifier::RecordingSimplifier;

    // Returned even when wideArcOut is named in stops, since passOn's result is not used there.
    bool wideArcAnswer = false;
    // Grows by one per wideArcOut call, so entry i belongs to the i-th Output named wideArcOut.
    std::vector<double> wideArcWidths;

    void polylineProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                      OdInt32 marker) override
    {
        Output& o = add("polylineProc");
        o.points.assign(pts, pts + (n > 0 ? n : 0));
        if (pNormal)
            o.normal = *pNormal;
        if (pExtrusion)
            o.extrusion = *pExtrusion;
        o.baseMarker = marker;
        // The base call may append to outputs and move its storage, so o must be completely filled
        // before this point and not touched after it.
        if (passOn("polylineProc"))
            OdGiGeometrySimplifier::polylineProc(n, pts, pNormal, pExtrusion, marker);
    }
    void polygonProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override
    {
        Output& o = add("polygonProc");
        o.points.assign(pts, pts + (n > 0 ? n : 0));
        if (pNormal)
            o.normal = *pNormal;
        if (pExtrusion)
            o.extrusion = *pExtrusion;
        if (passOn("polygonProc"))
            OdGiGeometrySimplifier::polygonProc(n, pts, pNormal, pExtrusion);
    }
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override
    {
        Output& o = add("circularArcProc");
        // The second point is the centre plus startVector as passed, not scaled by radius: centre
        // (1,0,0), startVector (0,1,0) and radius 5 give (1,1,0).
        o.points = {center, center + startVector};
        o.normal = normal;
        o.ints = {arcType};
        arcRadius = radius;
        arcSweep = sweepAngle;
        if (pExtrusion)
            o.extrusion = *pExtrusion;
        if (passOn("circularArcProc"))
            OdGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweepAngle, arcType,
                                                    pExtrusion);
    }
    using OdGiGeometrySimplifier::circularArcProc;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* pEnds, OdInt32 arcType,
                      const OdGeVector3d* pExtrusion) override
    {
        Output& o = add("ellipArcProc");
        o.points = {arc.center()};
        // pEnds, when given, holds two points, so the record has three points with it and one
        // without.
        if (pEnds)
            o.points.insert(o.points.end(), pEnds, pEnds + 2);
        o.ints = {arcType};
        if (pExtrusion)
            o.extrusion = *pExtrusion;
        if (passOn("ellipArcProc"))
            OdGiGeometrySimplifier::ellipArcProc(arc, pEnds, arcType, pExtrusion);
    }
    bool wideArcOut(const OdGeEllipArc3d& arc, double width) override
    {
        Output& o = add("wideArcOut");
        o.points = {arc.center()};
        wideArcWidths.push_back(width);
        // Called for its throwAt check; the result is dropped because the base wideArcOut is not
        // run from here.
        passOn("wideArcOut");
        return wideArcAnswer;
    }
    void beginRasterImage(const OdGePoint3d& origin, const OdGeVector3d&, const OdGeVector3d&,
                          const OdGiRasterImage*, bool, double, double, double) override
    {
        add("beginRasterImage").points = {origin};
        passOn("beginRasterImage");
    }
    void endRasterImage() override
    {
        add("endRasterImage");
        passOn("endRasterImage");
    }

    // Holds the value of the latest circularArcProc call; an earlier arc's radius is overwritten.
    double arcRadius = 0.0;
    double arcSweep = 0.0;
};
