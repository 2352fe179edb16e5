/*
 * Finds the drawing views among a document's views by dynamic_cast and hands them the settings
 * read from a file.
 */
#include "document/DrawingViewState.h"

CDrawingViewState* FirstDrawingView(const CDocument& doc) {
    POSITION pos = doc.GetFirstViewPosition();
    return pos != nullptr ? dynamic_cast<CDrawingViewState*>(doc.GetNextView(pos)) : nullptr;
}

void ApplyToDrawingViews(const CDocument& doc, const FirstViewSettings& settings) {
    // The first is the one whose settings a save writes (FirstDrawingView).
    CDrawingViewState* first = FirstDrawingView(doc);
    for (POSITION pos = doc.GetFirstViewPosition(); pos != nullptr;) {
        auto* view = dynamic_cast<CDrawingViewState*>(doc.GetNextView(pos));
        // Views of other kinds are passed over; this also keeps a null view from matching a null
        // first below.
        if (view == nullptr) continue;
        if (view == first)
            view->ApplyFirstViewSettings(settings);
        else
            view->ScrollToStored(settings.scroll);
    }
}
