#include "view/tools/TextSketcher.h"

#include "annotation/VxText.h"
#include "resources/resource.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/UndoSteps.h"
#include "view/tools/TrackingFrame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Narrower drags than this count as clicks: 5 drawing units.
constexpr int32_t kMinFrameWidth = 0x50000;

}  // namespace

void CRubberBandSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, m_ptStart);
    mapper.DocToDevicePoint(&b, m_ptEnd);
    CRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    if (!r.IsRectEmpty()) DrawTrackingFrame(pDC, r);
}

bool CTextSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    CKestraneDoc* doc = m_edit->GetDocument();
    const TextModel& model = doc->GetCurrentTextModel();
    // One line of the current font decides whether the drag can hold text.
    int lineHeight = 0;
    {
        CDC measure;
        if (measure.CreateCompatibleDC(nullptr)) {
            CDrawingContext dc(&measure, &m_edit->GetMapper());
            dc.SetFont(model.font, 0, false);
            TEXTMETRICA tm{};
            dc.GetTextMetrics(tm);
            dc.ReleaseFont();
            lineHeight = tm.tmHeight;
        }
    }
    const int64_t dx = std::llabs(int64_t{m_ptEnd.x} - m_ptStart.x);
    const int64_t dy = std::llabs(int64_t{m_ptEnd.y} - m_ptStart.y);
    if (dx < kMinFrameWidth || dy < int64_t{lineHeight} * 0x10000) m_ptEnd = m_ptStart;

    // The text is one undo step once it holds something (the editing records it).
    std::unique_ptr<CMemFile> before = m_edit->GetUndoSteps().TakeSnapshot();
    CVxText* text = nullptr;
    LongRect box;
    if (m_ptEnd == m_ptStart) {
        // A click: an empty unframed text whose box corner lies 3 left of and 6 above it.
        text = new CVxText(0);
        const LongPoint corner{m_ptStart.x - 3 * 0x10000, m_ptStart.y - 6 * 0x10000};
        box = LongRect::FromPoints(corner, corner);
    } else {
        text = new CVxText(1);
        box = LongRect::FromPoints(m_ptStart, m_ptEnd);
        box.Normalize();
    }
    for (int i = 0; i < 4; ++i) text->SetVertex(i, box.GetCorner(i));
    text->SetTextAttr(model);
    AddCreatedShape(text);
    m_open(text, std::move(before));
    return true;
}
