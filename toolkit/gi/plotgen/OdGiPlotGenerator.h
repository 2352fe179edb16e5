#pragma once
// OdGiPlotGenerator ("OdGiPlotGenerator"): the conveyor node that draws geometry as a
// plot style prescribes, in device space (dots) behind the projection: lines wider
// than 1.25 dots become filled outlines with the style's ends and joins, the style's
// fixed dash pattern is laid along curves, closed areas take the style's hatch fill.
// Geometry that needs none of this passes through unchanged.
//
// A device may draw wide lines and arcs itself: it gives the node a LineDrawer and an
// ArcDrawer (not owned), whose true answer means "drawn".

#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGeCircArc3d;
class OdGePoint3d;
class OdGiConveyorContext;
class OdGiDeviation;
class PlotStyleData;

class OdGiPlotGenerator : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiPlotGenerator)

    class LineDrawer {
    public:
        // The polyline (count points; one point: a dot) at the given width in dots.
        virtual bool drawWideLine(const OdGePoint3d* points, OdInt32 count, OdUInt16 endStyle, OdUInt16 joinStyle,
                                  double width) = 0;

    protected:
        ~LineDrawer() = default;
    };
    class ArcDrawer {
    public:
        virtual bool drawWideArc(const OdGeCircArc3d& arc, double width) = 0;

    protected:
        ~ArcDrawer() = default;
    };

    virtual void setDeviationObject(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviationValues(const OdArray<double>& deviations) = 0;
    // Must come before setPlotStyle for a view's lineweight scale to count.
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    // A disabled node feeds its sources straight to its destination.
    virtual void enable(bool bEnable) = 0;
    virtual bool isEnabled() const = 0;
    // The device resolution (48 at first): lineweights and pattern lengths in dots.
    virtual double dotsPerInch() const = 0;
    // Rebuilds the hatch fills for a new value; width and pattern scale follow at the
    // next setPlotStyle.
    virtual void setDotsPerInch(double dotsPerInch) = 0;
    // A linetype code of 32 or more raises OdError_InvalidIndex and changes nothing.
    virtual void setPlotStyle(const PlotStyleData& plotStyle) = 0;
    virtual void setLineDrawer(LineDrawer* pLineDrawer) = 0;
    virtual LineDrawer* lineDrawer() const = 0;
    virtual void setArcDrawer(ArcDrawer* pArcDrawer) = 0;
    virtual ArcDrawer* arcDrawer() const = 0;

    // Registers the class under OdRxObject (313 when registered already);
    // unregisters it (255 when not registered).
    static void rxInit();
    static void rxUninit();
    // 255 when the class is not registered.
    static OdSmartPtr<OdGiPlotGenerator> createObject();
};
typedef OdSmartPtr<OdGiPlotGenerator> OdGiPlotGeneratorPtr;
