#pragma once
// The plot data of a layout's plot settings (OdDbAbstractPlotDataForDbPlotSettings,
// on OdDbPlotSettings and so on layouts) and of a paper-space viewport
// (OdDbAbstractPlotDataForDbViewport). The viewport's standard scales are its
// own index (0 to fit, 2 to 34 fixed) mapped to the plot settings' numbering,
// and its custom scale is paper height / view height. Plot settings take no
// scale or sheet through this interface (those setters do nothing). Stateless;
// one static instance of each is attached when the presentation layer
// registers. An object of another class throws OdError_NotThatKindOfClass.

#include "db/objects/OdDbAbstractPlotData.h"

class OdDbAbstractPlotDataForDbPlotSettings : public OdDbAbstractPlotData {
    OD_RX_DECLARE_CLASS(OdDbAbstractPlotDataForDbPlotSettings)

    // Copies scale, sheet, shade plot and plot switch from any object with
    // plot data through this adapter's setters.
    void copyFrom(OdRxObject* pTarget, const OdRxObject* pSource) const override;
    bool isStandardScale(const OdRxObject* pPlotData) const override;
    double customScale(const OdRxObject* pPlotData) const override;
    void setCustomScale(OdRxObject* pPlotData, double scale) const override;
    OdInt16 stdScaleType(const OdRxObject* pPlotData) const override;
    void setStdScaleType(OdRxObject* pPlotData, OdInt16 type) const override;
    OdString plotStyleSheet(const OdRxObject* pPlotData) const override;
    void setPlotStyleSheet(OdRxObject* pPlotData, const OdString& name) const override;
    OdInt16 shadePlot(const OdRxObject* pPlotData) const override;
    // The id is kept only for modes 4 and 5.
    void setShadePlotWithId(OdRxObject* pPlotData, OdInt16 mode, OdDbStub* id) const override;
    // Modes 4 and 5 need an object: OdError 5, nothing changed.
    void setShadePlot(OdRxObject* pPlotData, OdInt16 mode) const override;
    OdDbStub* shadePlotId(const OdRxObject* pPlotData) const override;
    bool plotSwitch(const OdRxObject* pPlotData) const override;
    void setPlotSwitch(OdRxObject* pPlotData, bool bOn) const override;
    // True without a shade-plot object.
    bool isPlainShading(const OdRxObject* pPlotData) const override;
    bool isShadedOutput(const OdRxObject* pPlotData) const override;
    bool plotSwitchB(const OdRxObject* pPlotData) const override;
    void setPlotSwitchB(OdRxObject* pPlotData, bool bOn) const override;

    static void rxInit();
    static void rxUninit();
};

class OdDbAbstractPlotDataForDbViewport : public OdDbAbstractPlotData {
    OD_RX_DECLARE_CLASS(OdDbAbstractPlotDataForDbViewport)

    void copyFrom(OdRxObject* pTarget, const OdRxObject* pSource) const override;
    bool isStandardScale(const OdRxObject* pPlotData) const override;
    // Paper height / view height, 1e300 for a view height of 0.
    double customScale(const OdRxObject* pPlotData) const override;
    // A scale not above kOdGePaperTol throws OdError 5 and changes nothing.
    void setCustomScale(OdRxObject* pPlotData, double scale) const override;
    // An index without a type (1, custom) reads as 16.
    OdInt16 stdScaleType(const OdRxObject* pPlotData) const override;
    // A type outside 0 to 34, and 33 (no index of its own), sets index 2.
    void setStdScaleType(OdRxObject* pPlotData, OdInt16 type) const override;
    OdString plotStyleSheet(const OdRxObject* pPlotData) const override;
    void setPlotStyleSheet(OdRxObject* pPlotData, const OdString& name) const override;
    OdInt16 shadePlot(const OdRxObject* pPlotData) const override;
    void setShadePlotWithId(OdRxObject* pPlotData, OdInt16 mode, OdDbStub* id) const override;
    // The id stays.
    void setShadePlot(OdRxObject* pPlotData, OdInt16 mode) const override;
    OdDbStub* shadePlotId(const OdRxObject* pPlotData) const override;
    bool plotSwitch(const OdRxObject* pPlotData) const override;
    void setPlotSwitch(OdRxObject* pPlotData, bool bOn) const override;
    // Without a shade-plot object: render modes 0 and 1.
    bool isPlainShading(const OdRxObject* pPlotData) const override;
    bool isShadedOutput(const OdRxObject* pPlotData) const override;
    bool plotSwitchB(const OdRxObject* pPlotData) const override;
    void setPlotSwitchB(OdRxObject* pPlotData, bool bOn) const override;

    static void rxInit();
    static void rxUninit();
};

// The viewport's standard-scale index of a plot-settings scale type (0 to 34;
// 33 and any other type give 2), and the type of an index (16 for an index
// without one).
OdUInt32 odDbViewportScaleIndexOfType(OdInt16 type);
OdInt16 odDbPlotScaleTypeOfIndex(OdUInt32 index);
