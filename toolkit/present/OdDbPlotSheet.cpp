/*
 * Works out where a plotted view lands on paper. The static reader copies the plot settings into a
 * plain sheet, already turned for quarter rotations, and later steps use that copy alone. For a
 * layout plot, layoutWindow gives the view's window and then drops the offsets it has used up, so
 * it belongs before place. place scales a view size to millimetres, positions it between the
 * margins and converts the edges to whole points. A separate function gives the widening factor
 * for zooming to extents.
 */
#include "present/OdDbPlotSheet.h"

#include "db/objects/OdDbPlotSettings.h"
#include "ge/OdGeTol.h"
#include "runtime/OdTruncatedInt.h"

#include <algorithm>
#include <cmath>

// The settings pointer is used without a null check, so the caller must pass a valid object.
OdDbPlotSheet OdDbPlotSheet::of(const OdDbPlotSettings* pSettings)
{
    OdDbPlotSheet sheet;
    sheet.bScaleToFit = pSettings->useStandardScale() && pSettings->stdScaleType() == 0;
    sheet.bCentered = pSettings->plotCentered();
    sheet.bInches = pSettings->plotPaperUnits() == 0;
    pSettings->paperSize(sheet.paperWidth, sheet.paperHeight);
    double originX = 0.0;
    double originY = 0.0;
    pSettings->plotOrigin(originX, originY);
    sheet.plotOrigin.set(originX, originY);
    sheet.paperImageOrigin = pSettings->paperImageOrigin();
    sheet.leftMargin = pSettings->leftMargin();
    sheet.bottomMargin = pSettings->bottomMargin();
    sheet.rightMargin = pSettings->rightMargin();
    sheet.topMargin = pSettings->topMargin();
    sheet.plotType = pSettings->plotType();
    sheet.rotation = pSettings->plotRotation();
    if (sheet.rotation == 1 || sheet.rotation == 3) {
        std::swap(sheet.paperWidth, sheet.paperHeight);
        std::swap(sheet.plotOrigin.x, sheet.plotOrigin.y);
        // The left margin is saved because it is overwritten first and needed last. Margins of
        // left 5, bottom 10, right 15 and top 20 become left 20, bottom 5, right 10 and top 15.
        const double left = sheet.leftMargin;
        sheet.leftMargin = sheet.topMargin;
        sheet.topMargin = sheet.rightMargin;
        sheet.rightMargin = sheet.bottomMargin;
        sheet.bottomMargin = left;
    }
    if (pSettings->useStandardScale()) {
        pSettings->stdScaleFactor(sheet.scale);
    } else {
        double numerator = 1.0;
        double denominator = 1.0;
        pSettings->customPrintScale(numerator, denominator);
        sheet.scale = numerator / denominator;
    }
    // Nothing later divides by a vanishing or undefined scale.
    if (!std::isfinite(sheet.scale) || std::fabs(sheet.scale) <= kOdGePaperTol)
        sheet.scale = 1.0;
    return sheet;
}

// Dividing by the scale turns paper lengths into view lengths: a printable width of 90 at scale
// 0.5 gives a window 180 wide, with its centre at 90 before the origins are subtracted.
void OdDbPlotSheet::layoutWindow(OdGePoint3d& centre, double& width, double& height)
{
    width = printableWidth() / scale;
    height = printableHeight() / scale;
    centre.set(width / 2.0 - paperImageOrigin.x - plotOrigin.x / scale,
               height / 2.0 - paperImageOrigin.y - plotOrigin.y / scale, 0.0);
    if (bInches) {
        width /= kMmPerInch;
        height /= kMmPerInch;
        centre.x /= kMmPerInch;
        centre.y /= kMmPerInch;
    }
    // The origins are now part of the centre, so leaving them set would make place shift the plot
    // a second time. For the same reason a second call would give a different centre.
    plotOrigin.set(0.0, 0.0);
    paperImageOrigin.set(0.0, 0.0);
    bCentered = false;
    bScaleToFit = false;
}

namespace {

// Truncated like a cast; sizes past the device's range are held at its limits.
OdInt32 points(double mm)
{
    return odTruncatedInt<OdInt32>(mm * kPointsPerMm);
}

}  // namespace

void OdDbPlotSheet::place(double viewWidth, double viewHeight, OdGsDCRect& paperRect, OdGsDCRect& deviceArea) const
{
    double width = viewWidth;
    double height = viewHeight;
    if (bInches) {
        width *= kMmPerInch;
        height *= kMmPerInch;
    }
    double s = scale;
    // The smaller ratio keeps both sides inside the printable area. A view without width or height
    // would divide by zero, so it keeps the sheet's own scale.
    if (bScaleToFit && width > 0.0 && height > 0.0)
        s = std::min(printableHeight() / height, printableWidth() / width);
    const double plottedWidth = width * s;
    const double plottedHeight = height * s;

    OdGePoint2d origin = plotOrigin;
    // Centring replaces the plot origin instead of adding to it.
    if (bCentered)
        origin.set((printableWidth() - plottedWidth) / 2.0, (printableHeight() - plottedHeight) / 2.0);
    double left = leftMargin;
    double bottom = bottomMargin;
    // These rotations measure from the far corner, so the origin's offset is negated to point
    // inwards. On a printable width of 100, a centred plot 40 wide starts at 60 - 30 = 30, still
    // in the middle.
    if (rotation == 2 || rotation == 3) {
        left = rightEdge() - plottedWidth;
        bottom = topEdge() - plottedHeight;
        origin.set(-origin.x, -origin.y);
    }
    const double plotLeft = left + origin.x;
    const double plotBottom = bottom + origin.y;
    const double plotRight = plotLeft + plottedWidth;
    const double plotTop = plotBottom + plottedHeight;

    paperRect.m_min.x = points(leftMargin);
    paperRect.m_min.y = points(bottomMargin);
    paperRect.m_max.x = points(rightEdge());
    paperRect.m_max.y = points(topEdge());
    // Cuts the rectangle down to the overlap of printable area and plot, by the larger of the
    // lower edges and the smaller of the upper ones.
    if (plotType != kLayout) {
        paperRect.m_min.x = std::max(paperRect.m_min.x, points(plotLeft));
        paperRect.m_min.y = std::max(paperRect.m_min.y, points(plotBottom));
        paperRect.m_max.x = std::min(paperRect.m_max.x, points(plotRight));
        paperRect.m_max.y = std::min(paperRect.m_max.y, points(plotTop));
    }

    const bool bTurned = rotation == 2 || rotation == 3;
    deviceArea.m_min.x = points(bTurned ? plotRight : plotLeft);
    deviceArea.m_min.y = points(bTurned ? plotTop : plotBottom);
    deviceArea.m_max.x = points(bTurned ? plotLeft : plotRight);
    deviceArea.m_max.y = points(bTurned ? plotBottom : plotTop);
}

double zoomExtentsMarginFactor(bool bTight, const OdGsView* pView)
{
    if (!bTight)
        return 1.02;
    if (!pView)
        return 1.001;
    const double m = std::max(pView->fieldWidth(), pView->fieldHeight());
    return std::min((m + 0.5) / m, 1.001);
}
