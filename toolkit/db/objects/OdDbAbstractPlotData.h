#pragma once
// OdDbAbstractPlotData: the plot data of a layout's plot settings or of a
// viewport, given as a toolkit object. Declared for the graphics side, which calls it; until the presentation
// layer registers an implementation every operation throws OdError code 3.

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbStub;

class OdDbAbstractPlotData : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbAbstractPlotData)

    virtual void copyFrom(OdRxObject* pTarget, const OdRxObject* pSource) const;
    virtual bool isStandardScale(const OdRxObject* pPlotData) const;
    virtual double customScale(const OdRxObject* pPlotData) const;
    virtual void setCustomScale(OdRxObject* pPlotData, double scale) const;
    virtual OdInt16 stdScaleType(const OdRxObject* pPlotData) const;
    virtual void setStdScaleType(OdRxObject* pPlotData, OdInt16 type) const;
    virtual OdString plotStyleSheet(const OdRxObject* pPlotData) const;
    virtual void setPlotStyleSheet(OdRxObject* pPlotData, const OdString& name) const;
    virtual OdInt16 shadePlot(const OdRxObject* pPlotData) const;
    virtual void setShadePlotWithId(OdRxObject* pPlotData, OdInt16 mode, OdDbStub* id) const;
    virtual void setShadePlot(OdRxObject* pPlotData, OdInt16 mode) const;
    virtual OdDbStub* shadePlotId(const OdRxObject* pPlotData) const;
    virtual bool plotSwitch(const OdRxObject* pPlotData) const;
    virtual void setPlotSwitch(OdRxObject* pPlotData, bool bOn) const;
    virtual bool isPlainShading(const OdRxObject* pPlotData) const;
    virtual bool isShadedOutput(const OdRxObject* pPlotData) const;
    virtual bool plotSwitchB(const OdRxObject* pPlotData) const;
    virtual void setPlotSwitchB(OdRxObject* pPlotData, bool bOn) const;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbAbstractPlotData> OdDbAbstractPlotDataPtr;
