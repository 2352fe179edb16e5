// CKestraneDoc: the drawing document. It owns everything a drawing is made of and is the one
// place through which shapes enter and leave it: the drawing model (layers, page grid, zoom,
// scales and units, current attributes) with the tables of its version document, and the
// dimension standard, formats and unit formatter. Its changes reach its views as update hints.
#pragma once

#include "annotation/DimFormat.h"
#include "annotation/DimStandard.h"
#include "annotation/DimUnit.h"
#include "document/DrawingModel.h"
#include "document/VersionDoc.h"

class CKestraneDoc : public CVersionDoc, public CDrawingModel {
    DECLARE_DYNCREATE(CKestraneDoc)

public:
    CKestraneDoc();
    ~CKestraneDoc() override;

    void UpdateViews(LPARAM hint, CObject* pHint) override;
    void SetModified() override;
    int ShowMessage(UINT stringId, UINT type, LPCSTR argument) override;
    BOOL AskLayerName(CString& name) override;
    CString GetDocumentTitle() const override;
    void UpdateFrameTitles() override;
    void ApplyUnitsToDimensions(const ScaleUnitsSettings& settings) override;
    CString LoadText(UINT stringId) const override;

    CDimUnit m_dimUnit;
    DimStandard m_dimStandard;
    DimFormat m_dimFormats[3];
};
