// ITrackingSite: what a drawing tool asks of the window it tracks in, each in the role the tool
// calls: the window itself (capture, client coordinates, its device context), its geometry and
// scrolling (where the drawing shows, the scroll offset, the automatic scroll), the read-outs,
// snapping, prompts and mistake count the tool drives, and the editing context the tool edits
// through. The drawing view implements it and outlives every tool run in it.
#pragma once

#include <afxwin.h>

class CEditingContext;
class CMeasureFields;
class CMistakeCounter;
class CSnapper;
class IScrollingWindow;
class IToolPrompt;

class ITrackingSite {
public:
    // The window the tool tracks in.
    virtual CView& GetView() = 0;
    // What the tool edits through.
    virtual CEditingContext& GetEditingContext() = 0;

    // Where the drawing shows in the window and how it scrolls.
    virtual IScrollingWindow& GetScrolling() = 0;

    // The prompt the tool shows as it goes.
    virtual IToolPrompt& GetPrompt() = 0;

    // The read-outs of the figure being drawn, the snapping of the points given, and the count of
    // unusable clicks of the tools that start on an object: each a small class of that one job,
    // which a role in front of it would only repeat.
    virtual CMeasureFields& GetMeasureFields() = 0;
    virtual CSnapper& GetSnapper() = 0;
    virtual CMistakeCounter& GetMistakes() = 0;

protected:
    ITrackingSite() = default;
    ~ITrackingSite() = default;
};
