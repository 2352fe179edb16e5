#ifndef ODGESWLNEVENTCATCHERIMPL_H
#define ODGESWLNEVENTCATCHERIMPL_H

#include "ge/hatch/OdGeSweepBoundary.h"

// Turns the sweep's events into fill results: at each event the slab from the previous event
// to this one is handled with the status as it stood over the slab, giving strokes or, in region
// mode, triangles. Lives for one sweep; reads the arrays it is given and appends to its outputs.
class OdGeSwLnEventCatcherImpl : public OdGeSwLnEventCatcher {
public:
    OdGeSwLnEventCatcherImpl(bool regionMode, const OdArray<OdGeSweepRecord>& records,
                             const OdArray<OdInt32>& loopOfRecord, const OdArray<OdInt32>& loopFlags,
                             int hatchStyle, const OdGeHatchStrokes& positions, OdArray<OdGeLineSeg2d>& strokes,
                             OdArray<OdGeSweepSpan>* pairs, const OdArray<OdInt32>* segmentOfRecord,
                             OdGeSweepRegion* region, const OdGeTol& tol, bool swapAxes);

    void processEvent(const OdGePoint2d& point, const OdGeSweepStatus& status, const OdGeSweepEvent& event) override;

    void strokeSlab(double a, double b, const OdGeSweepStatus& status);
    void regionSlab(double a, double b, const OdGeSweepStatus& status);

private:
    void insideSpans(const OdGeSweepStatus& status, OdArray<OdGeSweepSpan>& spans) const;
    double ordinate(OdInt32 record, double x) const { return odgeSweepOrdinate(m_records.getAt(unsigned(record)), x); }

    bool m_firstEvent = true;
    bool m_regionMode;
    const OdArray<OdGeSweepRecord>& m_records;
    const OdArray<OdInt32>& m_loopOfRecord;
    const OdArray<OdInt32>& m_loopFlags;
    double m_previousX = 0.0;
    int m_hatchStyle;
    const OdGeHatchStrokes& m_positions;
    OdArray<OdGeLineSeg2d>& m_strokes;
    OdArray<OdGeSweepSpan>* m_pPairs;
    const OdArray<OdInt32>* m_pSegmentOfRecord;
    OdGeSweepRegion* m_pRegion;
    OdGeTol m_tol;
    bool m_swapAxes;
};

#endif
