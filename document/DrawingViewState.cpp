#include "document/DrawingViewState.h"

CDrawingViewState* FirstDrawingView(const CDocument& doc) {
    POSITION pos = doc.GetFirstViewPosition();
    return pos != nullptr ? dynamic_cast<CDrawingViewState*>(doc.GetNextView(pos)) : nullptr;
}

void ApplyToFirstView(const CDocument& doc, const FirstViewSettings& settings) {
    if (CDrawingViewState* view = FirstDrawingView(doc)) view->ApplyFirstViewSettings(settings);
}
