// The text tool: a drag draws the frame of a framed text, a click (or a drag too small to hold
// one line) places an unframed text; either way the new text is opened in the view's in-place
// editor at once.
#pragma once

#include "view/tools/RectSketcher.h"

#include <functional>
#include <memory>
#include <utility>

// Its rubber band is a focus rectangle; Shift keeps the box square.
class CRubberBandSketcher : public CRectSketcher {
public:
    CRubberBandSketcher() : CRectSketcher(1) {}
    void DrawFeedback(CDC* pDC) override;
};

class CTextSketcher : public CRubberBandSketcher {
public:
    // open takes the new text into the in-place editor, with the snapshot of the drawing before
    // the text was added (the editing records the text as one undo step when it ends).
    using Open = std::function<void(CVxShape* text, std::unique_ptr<CMemFile> before)>;
    explicit CTextSketcher(Open open) : m_open(std::move(open)) {}
    // Always true: a click makes a text too.
    bool Finish(CDC* pDC, const LongPoint* current) override;

private:
    Open m_open;
};
