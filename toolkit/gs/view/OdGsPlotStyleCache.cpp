/*
 * Answers with a plot style record that it keeps between calls and refills through the graphics
 * context when a lookup key changes. All lookups share this record, so a reference from an earlier
 * call shows the newest result.
 */
#include "gs/view/OdGsPlotStyleCache.h"

#include "gi/context/OdGiContext.h"
#include "gs/view/OdGsViewImpl.h"

void OdGsPlotStyleCache::reset()
{
    // No real index can equal -1, because plotStyle() masks indices to 0 to 65535.
    m_cachedColorIndex = -1;
    m_cachedPlotStyleId = nullptr;
}

const PlotStyleData& OdGsPlotStyleCache::plotStyle(const OdGsViewImpl& view, const OdGiContext& context,
                                                   const OdCmEntityColor& color, OdDbStub* plotStyleNameId,
                                                   OdUInt32 drawFlags)
{
    const bool bApplies = view.mode() == 0 || view.isMode1Forced() ||
                          (view.isMode2Forced() && context.isPlotGeneration());
    if (!bApplies)
        return m_current;
    const OdUInt32 kind = (drawFlags & kNoPlotStyleDrawFlag) ? 0 : context.plotStyleType();
    if (kind & kByName) {
        if (plotStyleNameId != m_cachedPlotStyleId) {
            m_cachedPlotStyleId = plotStyleNameId;
            context.plotStyleByNameId(plotStyleNameId, m_current);
        }
    }
    // The colour lookup comes after the one by name and writes to the same record.
    if (kind & kByColor) {
        const OdUInt8 method = color.colorMethod();
        if (method == OdCmEntityColor::kByIndex || method == OdCmEntityColor::kByIndexBased) {
            const OdInt32 index = OdInt32(color.color() & 0xFFFF);
            if (index != m_cachedColorIndex) {
                m_cachedColorIndex = index;
                context.plotStyleByColorIndex(OdUInt32(index), m_current);
            }
        } else {
            m_current = PlotStyleData::defaultRecord();
            // The index is forgotten along with the record, so going from index 6 to an RGB colour
            // and back fetches 6 again.
            m_cachedColorIndex = -1;
        }
    }
    if (!(kind & (kByName | kByColor))) {
        m_current = PlotStyleData::defaultRecord();
        m_cachedPlotStyleId = nullptr;
        m_cachedColorIndex = -1;
    }
    return m_current;
}
