/*
 * Collects or forwards repaint areas, bounding the held list: the ninth area collapses it to one
 * rectangle, which later ones only stretch.
 */
#include "view/PendingRepaints.h"

void CPendingRepaints::Add(const CRect& area) {
    if (area.IsRectEmpty()) return;
    if (m_depth == 0) {
        m_sink(area);
        return;
    }
    if (m_merged) {
        m_areas.front().UnionRect(&m_areas.front(), &area);
        return;
    }
    m_areas.push_back(area);
    if (m_areas.size() <= kSeparate) return;
    CRect all = m_areas.front();
    for (const CRect& r : m_areas) all.UnionRect(&all, &r);
    m_areas.assign(1, all);
    m_merged = true;
}

void CPendingRepaints::Flush() {
    std::vector<CRect> areas;
    // Emptied before the sink runs, so a sink that gathers areas again cannot disturb this loop.
    areas.swap(m_areas);
    m_merged = false;
    for (const CRect& r : areas) m_sink(r);
}
