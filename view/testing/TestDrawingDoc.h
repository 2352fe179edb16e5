// A drawing document for view tests: a framework document that is a drawing model, sending the
// model's hints to its views, recording them, and answering the user's questions with fixed
// replies. MakeNewDrawing gives it Letter pages 558 x 805, one by one, and one layer.
#pragma once

#include "document/DrawingModel.h"

#include <afxwin.h>

#include <vector>

class CTestDrawingDoc : public CDocument, public CDrawingModel {
public:
    // Owned by the test, not deleted when its last view goes.
    CTestDrawingDoc() { m_bAutoDelete = FALSE; }

    void MakeNewDrawing();

    void UpdateViews(LPARAM hint, CObject* pHint) override;
    void SetModified() override { SetModifiedFlag(TRUE); }
    int ShowMessage(UINT, UINT, LPCSTR) override { return IDOK; }
    BOOL AskLayerName(CString&) override { return FALSE; }
    CString GetDocumentTitle() const override { return "Drawing1"; }
    void UpdateFrameTitles() override {}
    void ApplyUnitsToDimensions(const ScaleUnitsSettings&) override {}
    CString LoadText(UINT stringId) const override;

    std::vector<LPARAM> hints;
};
