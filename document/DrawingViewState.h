// CDrawingViewState: what the drawing files keep of a drawing's first view, asked through this
// interface because the document sits below its views. The drawing view implements it. A read
// returns what its file held of the first view (DrawingFileRead::firstView); whoever shows the
// drawing hands it to the drawing's views with ApplyToDrawingViews, at the first showing and at
// Revert.
#pragma once

#include <afxwin.h>

#include <cstdint>

// The fillet and chamfer setup of a view (lengths 16.16; modes the trim modes 0 to 2).
struct TrimSetups {
    int32_t filletRadius = 0;
    int32_t filletMode = 0;
    int32_t filletShortArc = 0;
    int32_t chamferDistance1 = 0;
    int32_t chamferDistance2 = 0;
    int32_t chamferMode = 0;
};

// What a drawing file holds of its first view: the scroll position in drawing pixels and the
// fillet and chamfer setup.
struct FirstViewSettings {
    POINT scroll{0, 0};
    TrimSetups setups;
    // False where the file holds no setup of its own: the view keeps its own.
    bool hasSetups = false;
};

class CDrawingViewState {
public:
    // The view's scroll position in drawing pixels.
    virtual void GetScrollOffset(CPoint& out) const = 0;
    // The view's fillet and chamfer setup; false (out untouched) for a view that has none.
    virtual bool GetTrimSetups(TrimSetups&) const { return false; }
    virtual void SetTrimSetups(const TrimSetups&) {}
    // Takes what a drawing file held of its first view: the setup where it holds one, and the
    // scroll position.
    virtual void ApplyFirstViewSettings(const FirstViewSettings& settings) {
        if (settings.hasSetups) SetTrimSetups(settings.setups);
        ScrollToStored(settings.scroll);
    }
    // Scrolls to a stored position in drawing pixels; nothing for a view that does not scroll.
    virtual void ScrollToStored(const POINT&) {}

protected:
    CDrawingViewState() = default;
    ~CDrawingViewState() = default;
};

// The document's first view that keeps these settings, or null while none shows it.
CDrawingViewState* FirstDrawingView(const CDocument& doc);
// Hands what a drawing file held of its first view to the drawing's views: the first takes it
// all, every other scrolls to the stored position (the setup stays the first view's alone).
// Nothing while no view shows the drawing.
void ApplyToDrawingViews(const CDocument& doc, const FirstViewSettings& settings);
