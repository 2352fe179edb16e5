#pragma once
// OdDbBaseLayoutPEImpl: the database's answer to OdDbBaseLayoutPE: a layout
// (OdDbLayout; another class throws OdError_NotThatKindOfClass) and its plot
// settings read through the layout's read accessors, which need the layout
// open for read. Lengths of the paper are millimetres. The operations that
// open the layout's block record throw OdError_WithId when it does not open.
// Stateless; one static instance is attached to the layout class when the
// presentation layer registers.

#include "db/core/OdDbBaseLayoutPE.h"

class OdDbBaseLayoutPEImpl : public OdDbBaseLayoutPE {
public:
    OdString layoutName(const OdRxObject* pLayout) const override;
    // The layout's block is its database's model space.
    bool isModelLayout(const OdRxObject* pLayout) const override;
    bool printLineweights(const OdRxObject* pLayout) const override;
    bool showPlotStyles(const OdRxObject* pLayout) const override;
    // The name of the plot device the settings name.
    OdString plotSettingsText(const OdRxObject* pLayout) const override;
    bool paperSize(const OdRxObject* pLayout, double& width, double& height) const override;
    OdInt16 plotRotation(const OdRxObject* pLayout) const override;
    double topMargin(const OdRxObject* pLayout) const override;
    double rightMargin(const OdRxObject* pLayout) const override;
    double bottomMargin(const OdRxObject* pLayout) const override;
    double leftMargin(const OdRxObject* pLayout) const override;
    OdDbStub* layoutIdOfBlock(const OdRxObject* pLayout) const override;
    // The first viewport id is null or erased.
    bool hasNoOverallViewport(const OdRxObject* pLayout) const override;
    // The bits of the block record's flag byte that argument selects.
    OdInt32 blockRecordOperation(const OdRxObject* pLayout, OdInt32 argument) const override;
    bool useStandardScale(const OdRxObject* pLayout) const override;
    bool stdScale(const OdRxObject* pLayout, double& scale) const override;
    bool customPrintScale(const OdRxObject* pLayout, double& numerator, double& denominator) const override;
    OdInt16 plotType(const OdRxObject* pLayout) const override;
    OdString plotViewName(const OdRxObject* pLayout) const override;
    bool plotWindowArea(const OdRxObject* pLayout, double& xMin, double& yMin, double& xMax,
                        double& yMax) const override;
    bool plotOrigin(const OdRxObject* pLayout, double& x, double& y) const override;
    bool paperSizeAgain(const OdRxObject* pLayout, double& width, double& height) const override;
    OdInt16 plotPaperUnits(const OdRxObject* pLayout) const override;
    OdDbStub* blockTableRecordId(const OdRxObject* pLayout) const override;
    bool paperSpaceLinetypeScaling(const OdRxObject* pLayout) const override;
    // The model layout's extents are its database's model extents, another
    // layout's those it stores. Both points are always filled; true when the
    // maximum is nowhere below the minimum.
    bool layoutExtents(const OdRxObject* pLayout, OdGePoint3d& minimum, OdGePoint3d& maximum) const override;
};
