/*
 * Turns the page setup into print jobs by treating the sheets of a layer as one run of page
 * positions. PlanSheet divides the 0-based sheet number by the pages per layer: the quotient is
 * the layer, the remainder the position in the page grid. Nothing is cached, so sheet count,
 * origins and scale follow the document's settings at each call.
 */
#include "view/PrintPlanning.h"

#include "document/KestraneDoc.h"

#include <algorithm>

namespace {

constexpr double kPointsPerInch = 72.0;
// A metric drawing's point: a 2 mm grid unit is 5.6 points, so an inch holds 71.12 of them.
constexpr double kMetricPointsPerInch = 71.12;

// A count of zero or less is taken as 1, so the result can be used as a divisor or factor.
int PagesPerLayer(const CKestraneDoc& drawing) {
    return std::max<long>(1, drawing.GetPageSetup().m_pageCount.cx) *
           std::max<long>(1, drawing.GetPageSetup().m_pageCount.cy);
}

}  // namespace

UINT PrintSheetCount(const CKestraneDoc& drawing, int32_t kind, bool slidesFit, bool slidesMaster) {
    const long pages = PagesPerLayer(drawing);
    long sheets = pages;
    if (kind == kPrintSlides) {
        const long layers = drawing.GetLayerCount() - (slidesMaster ? 1 : 0);
        sheets = (slidesFit ? 1 : pages) * std::max<long>(1, layers);
    }
    // The page range is a 16-bit count.
    return static_cast<UINT>(std::clamp<long>(sheets, 1, 0xFFFF));
}

PrintedSheet PlanSheet(const CKestraneDoc& drawing, int32_t kind, bool slidesFit, UINT page) {
    PrintedSheet sheet;
    // page is unsigned: 0 would wrap to a huge number in page - 1.
    if (page < 1) page = 1;
    if (kind == kPrintSlides && slidesFit) {
        sheet.layer = static_cast<int>(page - 1);
        return sheet;
    }
    const int across = std::max<int>(1, drawing.GetPageSetup().m_pageCount.cx);
    const int down = std::max<int>(1, drawing.GetPageSetup().m_pageCount.cy);
    const int n = across * down;
    int b = static_cast<int>(page - 1);
    sheet.layer = b / n;
    b %= n;
    // Reverses the pages within one layer only; the layers keep their order. With 6 pages,
    // position 0 becomes 5.
    if (drawing.GetPageSetup().m_printLastPageFirst) b = n - b - 1;
    int64_t ox, oy;
    if (drawing.GetPageSetup().m_pageOrderAcross == 1) {
        // Row by row: with 2 across, position 3 is column 1, row 1.
        ox = int64_t{drawing.GetPageSetup().m_pageSize.cx} * (b % across);
        oy = int64_t{drawing.GetPageSetup().m_pageSize.cy} * (b / across);
    } else {
        ox = int64_t{drawing.GetPageSetup().m_pageSize.cx} * (b / down);
        oy = int64_t{drawing.GetPageSetup().m_pageSize.cy} * (b % down);
    }
    sheet.origin = LongPoint(static_cast<int32_t>(ox << 16), static_cast<int32_t>(oy << 16));
    return sheet;
}

double PrintScale(const CKestraneDoc& drawing, bool slidesFit, int logPixelsX, int horzRes, int vertRes) {
    if (slidesFit) {
        const double width = double(std::max<long>(1, drawing.GetPageSetup().m_pageCount.cx)) *
                             std::max<long>(1, drawing.GetPageSetup().m_pageSize.cx);
        const double height = double(std::max<long>(1, drawing.GetPageSetup().m_pageCount.cy)) *
                              std::max<long>(1, drawing.GetPageSetup().m_pageSize.cy);
        // The smaller ratio keeps both dimensions on the sheet.
        return std::min(horzRes / width, vertRes / height);
    }
    return logPixelsX / (drawing.IsEnglishUnits() ? kPointsPerInch : kMetricPointsPerInch);
}
