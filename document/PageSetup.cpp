/*
 * Rounds the corner to points and counts whole pages: with pages 600 wide, x = 1200 takes 1200 /
 * 600 + 1 = 3 pages, 1800 points.
 */
#include "document/PageSetup.h"

#include "document/Zoom.h"

BOOL PageSetup::FitsMaxDrawingSize(const LongPoint& corner) const {
    const int64_t x = RoundToPoints(corner.x);
    const int64_t y = RoundToPoints(corner.y);
    const int64_t w = m_pageSize.cx > 0 ? int64_t{m_pageSize.cx} * (x / m_pageSize.cx + 1) : x;
    const int64_t h = m_pageSize.cy > 0 ? int64_t{m_pageSize.cy} * (y / m_pageSize.cy + 1) : y;
    return w <= kMaxDrawingPoints && h <= kMaxDrawingPoints;
}
