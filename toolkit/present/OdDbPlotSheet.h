#pragma once
// A layout's sheet as plot fitting reads it from the plot settings, and where
// a view of a given size lands on it. Lengths on the sheet are millimetres;
// the rectangles handed on are in points (72 to the inch).

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "gi/context/OdGsView.h"

class OdDbPlotSettings;

// Points per millimetre.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kMmPerInch = 25.4;

struct OdDbPlotSheet {
    enum PlotType : OdInt16 { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };

    // Read from the settings, turned a quarter for rotation 1 or 3: the paper's
    // sides and the plot origin's coordinates swap, and each margin moves on
    // (left takes the top, bottom the left, right the bottom, top the right).
    // A scale of magnitude kOdGePaperTol or less, or one that is not a number (a
    // custom denominator of 0), is 1.
    static OdDbPlotSheet of(const OdDbPlotSettings* pSettings);

    // The printable area's right and top edges.
    double rightEdge() const { return paperWidth - rightMargin; }
    double topEdge() const { return paperHeight - topMargin; }
    // Width and height of the printable area.
    double printableWidth() const { return rightEdge() - leftMargin; }
    double printableHeight() const { return topEdge() - bottomMargin; }

    // For plot type 5: the window of the sheet the view shows (in sheet units,
    // inches when the paper units are), after which the plot origin, the paper
    // image origin, centring and scale to fit no longer apply.
    void layoutWindow(OdGePoint3d& centre, double& width, double& height);

    // Where a view of the size lands: paperRect gets the printable area and,
    // unless the plot type is 5, its part covered by the plot; deviceArea gets
    // the plotted area, with its corners swapped for rotation 2 or 3.
    void place(double viewWidth, double viewHeight, OdGsDCRect& paperRect, OdGsDCRect& deviceArea) const;

    double paperWidth = 0.0;
    double paperHeight = 0.0;
    double leftMargin = 0.0;
    double bottomMargin = 0.0;
    double rightMargin = 0.0;
    double topMargin = 0.0;
    OdGePoint2d plotOrigin;
    OdGePoint2d paperImageOrigin;
    OdInt16 plotType = kDisplay;
    OdInt16 rotation = 0;
    bool bInches = false;
    double scale = 1.0;
    bool bScaleToFit = false;
    bool bCentered = false;
};

// The factor by which zooming to extents widens the box: 1.02, or for a tight
// fit 1.001 and less for views larger than 500 units, (m + 0.5) / m for the
// larger side m of the view's field.
double zoomExtentsMarginFactor(bool bTight, const OdGsView* pView);
