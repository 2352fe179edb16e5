/*
 * Sets up a one-layer drawing for view tests, and records each hint before the views receive it.
 */
#include "view/testing/TestDrawingDoc.h"

void CTestDrawingDoc::MakeNewDrawing() {
    m_pageSize = {558, 805};
    m_pageCount = {1, 1};
    m_scaleIndex = 4;
    NewLayer(nullptr);
    // Cleared last, so the list starts empty whatever the steps above recorded.
    hints.clear();
}

void CTestDrawingDoc::UpdateViews(LPARAM hint, CObject* pHint) {
    hints.push_back(hint);
    UpdateAllViews(nullptr, hint, pHint);
}

CString CTestDrawingDoc::LoadText(UINT stringId) const {
    switch (stringId) {
    case kStrLayerName: return "Layer-%d";
    case kStrMergedLayer: return "Merged Layer-%d";
    case kStrLayerWord: return "Layer";
    default: return "";
    }
}
