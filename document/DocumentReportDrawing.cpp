/*
 * Answers a report's questions by passing each to the document or one of its layers, keeping no
 * data of its own.
 */
#include "document/DocumentReportDrawing.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "reports/VxReport.h"

int CDocumentReportDrawing::GetReportLayerCount() const { return m_doc.GetLayerCount(); }

void CDocumentReportDrawing::GetReportLayerRatio(int layer, ScaleRatio& out) const {
    m_doc.GetUnitsSettings().GetScaleRatio(m_doc.GetLayer(layer)->GetScaleIndex(), out);
}

const CObList& CDocumentReportDrawing::GetReportLayerShapes(int layer) const {
    return m_doc.GetLayer(layer)->GetShapes();
}

CDimUnit CDocumentReportDrawing::GetReportUnits() const { return m_doc.GetDimensionSettings().m_dimUnit; }

bool EvaluateReport(CVxReport& report, const CKestraneDoc& doc, BOOL exportMode) {
    // The temporary adapter lives until this full expression ends, so report must not keep a
    // reference to it after Evaluate returns.
    return report.Evaluate(CDocumentReportDrawing(doc), exportMode);
}
