#pragma once
// OdGsPlotStyleCache: the plot style that applies to the current traits of a vectorizer,
// looked up through the graphics context and kept until the traits' plot-style name id
// or colour index changes (or reset). Plot styles apply in render mode 0, with mode 1
// forced, or with mode 2 forced while plotting; otherwise the kept record is answered.

#include "gi/plotgen/PlotStyleData.h"

class OdDbStub;
class OdGiContext;
class OdGsViewImpl;

class OdGsPlotStyleCache {
public:
    // The context's plot-style kinds.
    enum Kind : OdUInt32 { kByColor = 0x1, kByName = 0x2 };
    // Draw flag under which no plot style applies.
    static constexpr OdUInt32 kNoPlotStyleDrawFlag = 0x80;

    void reset();
    const PlotStyleData& plotStyle(const OdGsViewImpl& view, const OdGiContext& context, const OdCmEntityColor& color,
                                   OdDbStub* plotStyleNameId, OdUInt32 drawFlags);
    const PlotStyleData& current() const { return m_current; }
    // The kept record, for a pass that changes it for a while (a viewport frame).
    PlotStyleData& currentRecord() { return m_current; }

private:
    PlotStyleData m_current;
    OdInt32 m_cachedColorIndex = -1;
    OdDbStub* m_cachedPlotStyleId = nullptr;
};
