#pragma once
// OdDbBaseLayoutPE: what the graphics system reads of a layout and its plot
// settings, given as a toolkit object (lengths in millimetres). Declared for the graphics side, which calls it; until the presentation
// layer registers an implementation every operation throws OdError code 3.

#include "ge/OdGePoint3d.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbStub;

class OdDbBaseLayoutPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbBaseLayoutPE)

    virtual OdString layoutName(const OdRxObject* pLayout) const;
    virtual bool isModelLayout(const OdRxObject* pLayout) const;
    virtual bool printLineweights(const OdRxObject* pLayout) const;
    virtual bool showPlotStyles(const OdRxObject* pLayout) const;
    virtual OdString plotSettingsText(const OdRxObject* pLayout) const;
    virtual bool paperSize(const OdRxObject* pLayout, double& width, double& height) const;
    virtual OdInt16 plotRotation(const OdRxObject* pLayout) const;
    virtual double topMargin(const OdRxObject* pLayout) const;
    virtual double rightMargin(const OdRxObject* pLayout) const;
    virtual double bottomMargin(const OdRxObject* pLayout) const;
    virtual double leftMargin(const OdRxObject* pLayout) const;
    virtual OdDbStub* layoutIdOfBlock(const OdRxObject* pLayout) const;
    virtual bool hasNoOverallViewport(const OdRxObject* pLayout) const;
    virtual OdInt32 blockRecordOperation(const OdRxObject* pLayout, OdInt32 argument) const;
    virtual bool useStandardScale(const OdRxObject* pLayout) const;
    virtual bool stdScale(const OdRxObject* pLayout, double& scale) const;
    virtual bool customPrintScale(const OdRxObject* pLayout, double& numerator, double& denominator) const;
    virtual OdInt16 plotType(const OdRxObject* pLayout) const;
    virtual OdString plotViewName(const OdRxObject* pLayout) const;
    virtual bool plotWindowArea(const OdRxObject* pLayout, double& xMin, double& yMin, double& xMax, double& yMax) const;
    virtual bool plotOrigin(const OdRxObject* pLayout, double& x, double& y) const;
    // The same as paperSize.
    virtual bool paperSizeAgain(const OdRxObject* pLayout, double& width, double& height) const;
    virtual OdInt16 plotPaperUnits(const OdRxObject* pLayout) const;
    virtual OdDbStub* blockTableRecordId(const OdRxObject* pLayout) const;
    virtual bool paperSpaceLinetypeScaling(const OdRxObject* pLayout) const;
    virtual bool layoutExtents(const OdRxObject* pLayout, OdGePoint3d& minimum, OdGePoint3d& maximum) const;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbBaseLayoutPE> OdDbBaseLayoutPEPtr;
