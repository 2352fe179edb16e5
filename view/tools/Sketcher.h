// CSketcher: the base of every interactive drawing tool. The view's press handler builds one for
// the current tool and calls Track, which owns the mouse until the tool finishes or is
// cancelled: it pumps the message queue itself, converts and snaps every pointer position and
// draws the tool's rubber-band feedback with inverted pixels (so drawing it twice removes it).
// Subclasses supply the geometry: Begin records the press point, Update and AddPoint change the
// figure, DrawFeedback shows it and Finish builds the shape.
#pragma once

#include "shapes/LongPoint.h"

#include <afxwin.h>

class CKestraneView;
class CVxShape;
struct FillModel;
struct PenModel;

class CSketcher {
public:
    // Track flags.
    enum : int {
        TRACK_NOSCROLL = 1,  // no automatic scrolling
        TRACK_NOSNAP = 2,    // points are used as converted, never snapped
    };
    // What a message asks the loop to do.
    enum : int {
        SketchCancel = 0,
        SketchFinish = 1,
        SketchIgnore = 2,
        SketchAddPoint = 3,
        SketchUpdate = 4,
    };

    CSketcher() = default;
    virtual ~CSketcher() = default;
    CSketcher(const CSketcher&) = delete;
    CSketcher& operator=(const CSketcher&) = delete;

    // Runs the tracking loop from the press point (view pixels, scroll offset included), clipped
    // to clip (client pixels) when given. True when the tool finished.
    virtual bool Track(CKestraneView* view, const POINT* press, const RECT* clip, int flags);

    virtual void Begin(CDC* pDC, const LongPoint* start);
    virtual void Cancel(CDC* pDC, const LongPoint* current);
    // Returns whether a shape was built.
    virtual bool Finish(CDC* pDC, const LongPoint* current);
    virtual int ClassifyMessage();
    virtual void DrawFeedback(CDC* pDC);
    virtual void EraseFeedback(CDC* pDC);
    virtual LongPoint AdjustPoint(LongPoint point);
    virtual void AddPoint(const LongPoint* point);
    virtual void Update(const LongPoint* point);

    // The view the tool draws in while it tracks (tests drive the operations through it).
    void SetView(CKestraneView* view) { m_pView = view; }

    CKestraneView* m_pView = nullptr;
    CGdiObject* m_pOldPen = nullptr;
    CGdiObject* m_pOldBrush = nullptr;
    MSG m_msg{};
    int m_nTrackFlags = 0;

protected:
    // Gives a newly built shape the document's current pen and fill and its default datum, adds
    // it to the active layer and selects it (keeping the selection).
    void AddCreatedShape(CVxShape* shape);
    // The same with the given pen and fill (no fill given: the shape keeps its own).
    void AddCreatedShape(CVxShape* shape, const PenModel& pen, const FillModel* fill);

private:
    // Hides the drag image and the crosshair around the feedback so the inverted figures never
    // overlap, and draws or erases it.
    void PaintFeedback(CDC* pDC, bool erase);
};
