// IToolRunner: the drawing view's tools, for the command groups that choose a tool, run one from a
// press or ask for a point: the current tool, the tool commands, the tool runs clipped to the
// drawing area, the last press, whether a pick mode waits for its click, and whether the
// selection can be edited now. The view implements it; a group holds it by reference and never
// owns it.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CSketcher;
struct LongPoint;

class IToolRunner {
public:
    virtual int32_t GetCurrentTool() const = 0;
    virtual void SetTool(UINT nID) = 0;
    virtual void RevertToArrowTool() = 0;
    // A reference point the user clicks in the drawing; false when the pick was cancelled.
    virtual bool PickReferencePoint(LongPoint& out) = 0;
    // A tool run from a press (view pixels) clipped to the drawing area; a cancelled or empty tool
    // gives way to the arrow tool. True when it finished.
    virtual bool RunTool(CSketcher& tool, const POINT& press, const RECT& clip, int flags = 0) = 0;
    // A tool's own tracking from a press (drawing pixels) in this window, without the giving way
    // to the arrow tool that RunTool does; true when it finished.
    virtual bool TrackTool(CSketcher& tool, const POINT* press, const RECT* clip, int flags) = 0;
    // The last press in the drawing, view pixels.
    virtual const POINT& GetLastClick() const = 0;
    // A pick mode waits for its click: the shape commands that would act under it stay disabled.
    virtual bool IsPickPending() const = 0;
    // A shape not locked and not an area read-out is selected, and no pick holds edits back.
    virtual bool HasEditableSelection() const = 0;
    // A shape that is not an area read-out is selected.
    virtual bool HasPlainSelection() const = 0;

protected:
    IToolRunner() = default;
    ~IToolRunner() = default;
};
