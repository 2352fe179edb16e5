// What a report reads of a drawing document: its layers in order, each measured at its own
// scale, and its unit formatter. It looks at the document only while an evaluation runs.
#pragma once

#include "reports/ReportDrawing.h"

#include <afxwin.h>

class CKestraneDoc;
class CVxReport;

class CDocumentReportDrawing : public CReportDrawing {
public:
    explicit CDocumentReportDrawing(const CKestraneDoc& doc) : m_doc(doc) {}

    int GetReportLayerCount() const override;
    void GetReportLayerRatio(int layer, ScaleRatio& out) const override;
    const CObList& GetReportLayerShapes(int layer) const override;
    CDimUnit GetReportUnits() const override;

private:
    const CKestraneDoc& m_doc;
};

// Evaluates report over the drawing (in export mode the results without their units).
bool EvaluateReport(CVxReport& report, const CKestraneDoc& doc, BOOL exportMode);
