// CSketcher: the base of every interactive drawing tool. The view's press handler builds one for
// the current tool and calls Track with the site it tracks in (TrackingSite.h), which owns the mouse until the tool finishes or is
// cancelled: it pumps the message queue itself, converts and snaps every pointer position and
// draws the tool's rubber-band feedback with inverted pixels (so drawing it twice removes it).
// Subclasses supply the geometry: Begin records the press point, Update and AddPoint change the
// figure, DrawFeedback shows it and Finish builds the shape.
#pragma once

#include "shapes/LongPoint.h"
#include "shapes/TrackingLoop.h"

#include <afxwin.h>

class CEditingContext;
class ITrackingSite;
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
    virtual bool Track(ITrackingSite* site, const POINT* press, const RECT* clip, int flags);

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

    // The site the tool draws in while it tracks (tests drive the operations through it), and
    // what the tool edits through, the site's editing context.
    void SetSite(ITrackingSite* site);

    ITrackingSite* m_site = nullptr;
    CEditingContext* m_edit = nullptr;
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

    // What every tracking loop sets up before its first message: the tool's site and flags, dc
    // clipped to clip (client pixels; the region is the caller's, to outlive the selection),
    // prepared as the view paints and with its viewport at the scroll offset, and the options of
    // a loop that scrolls the view (unless TRACK_NOSCROLL) painting this tool's feedback around
    // each step. Returns the press as a drawing point, snapped unless TRACK_NOSNAP or Ctrl.
    LongPoint BeginTracking(ITrackingSite* site, const POINT* press, const RECT* clip, int flags, CDC& dc,
                            CRgn& clipRegion, CTrackingLoop::Options& options);
    // The pointer (client pixels) as a drawing point: kept inside the drawing, and snapped
    // (the snapping keys too) unless TRACK_NOSNAP or Ctrl.
    LongPoint TrackedPoint(const POINT& client);
    // One pass of the loop for a code that neither cancels nor finishes: the feedback erased,
    // the tool changed (AddPoint or Update; nothing for SketchIgnore), the view scrolled with
    // the pointer and the feedback drawn again.
    virtual void Step(CDC& dc, int code, const LongPoint& current, POINT client);
    // Whether a key-down of Escape redraws the feedback though the point has not moved.
    virtual bool EscapeRedraws() const { return true; }
    // Scrolls the view towards the pointer (client pixels) unless TRACK_NOSCROLL, and keeps dc's
    // viewport at minus the scroll offset.
    void FollowScroll(CDC& dc, POINT client);

private:
    // Draws the feedback, or with erase takes it away.
    void PaintFeedback(CDC* pDC, bool erase);
};
