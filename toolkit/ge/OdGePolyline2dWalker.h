#pragma once

#include "ge/OdGeCircArc2dImpl.h"
#include "ge/OdGeLineSeg2dImpl.h"

class OdGePolyline2dImpl;

// Walks a polyline segment by segment for one sampling operation, turning each segment into a
// straight or circular piece with polyline parameters (lengths from the first vertex). One
// scratch arc and one scratch segment serve every piece; the vertex array is shared with the
// polyline, not copied. Lives no longer than the polyline it walks.
class OdGePolyline2dWalker {
public:
    explicit OdGePolyline2dWalker(const OdGePolyline2dImpl& polyline);

    // Samples [fromParam, toParam] (from = to: the whole polyline) within approxEps; nothing is
    // appended for an empty polyline or a range outside the interval.
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& pointArray,
                            OdGeDoubleArray* pParamArray);

private:
    // Fills the vertex parameters and finds the segments holding from and to.
    bool findSegments(double fromParam, double toParam, unsigned& startSegment, unsigned& endSegment);
    // Sets the scratch curve of segment i; true when it is an arc.
    bool setSegment(unsigned i);
    // Appends segment i between polyline parameters from and to, or whole; without its last
    // point unless withEnd.
    void appendPiece(unsigned i, bool whole, double fromParam, double toParam, bool withEnd, double approxEps,
                     OdGePoint2dArray& pointArray, OdGeDoubleArray* pParamArray);

    const OdGePolyline2dImpl& m_polyline;
    bool m_closed;
    OdGePoint2dArray m_vertices;
    const OdGeDoubleArray& m_bulges;
    OdGeLineSeg2dImpl m_segment;
    OdGeCircArc2dImpl m_arc;
    OdGeDoubleArray m_params;
};
