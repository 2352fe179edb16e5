/*
 * Turns the selection by the change between the angle it started with and the one dragged out on a
 * dial. Begin places the pivot, and Update turns the pointer's direction from it into whichever
 * field m_nField selects, then rebuilds m_nAngle from all three. GetRotation derives the turn from
 * that state alone, and both DrawFeedback and Finish go through it, so the preview shows the turn
 * that the release applies.
 */
#include "view/tools/RotateSketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/TrackContext.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/tools/TrackingSite.h"
#include "view/SelectionMover.h"
#include "view/MeasureFields.h"
#include "view/SelectionEditCommands.h"

namespace {

}  // namespace

// Splits the starting angle into degrees, minutes and seconds, so that a drag can replace one
// field and keep the other two. The mover and the edits are held by reference and must outlive the
// sketcher.
CRotateSketcher::CRotateSketcher(int32_t initialAngle, uint8_t aboutOwnCentres, const LongPoint* fixedCentre,
                                 CSelectionMover& mover, CSelectionEditCommands& edits)
    : m_bAboutOwnCentres(aboutOwnCentres),
      m_nInitialAngle(initialAngle),
      m_pFixedCentre(fixedCentre),
      m_mover(mover),
      m_edits(edits) {
    AngleToDMS(initialAngle, m_nDegrees, m_nMinutes, m_nSeconds);
}

void CRotateSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_ptPivot = *start;
    m_ptCurrent = *start;
    m_nAngle = DMSToAngle(m_nDegrees, m_nMinutes, m_nSeconds);
    if (m_bAboutOwnCentres != 0) {
        // The dial sits beside the press so that its zero line starts at the pointer.
        int32_t left = 0;
        m_edit->GetMapper().DeviceToDocLength(&left, -20);
        // At angle 0 the pivot is 20 pixels left of the press. Turning it about the press by
        // m_nAngle makes the direction from pivot to press equal the starting angle.
        const LongPoint pivot{start->x + left, start->y};
        m_ptPivot = RotatePoint(pivot, m_nAngle, *start);
    }
}

int CRotateSketcher::ClassifyMessage() {
    if (m_msg.message == WM_KEYDOWN) {
        // m_nField stays within 0 to 2: a key that would leave that range falls through to the
        // base class and counts as a plain update.
        if (m_msg.wParam == VK_SHIFT && m_nField < 2) return SketchAddPoint;
        if (m_msg.wParam == VK_CONTROL && m_nField > 0) return SketchAddPoint;
    }
    return CSketcher::ClassifyMessage();
}

// Relies on m_msg still being the key message that ClassifyMessage accepted. Only the field
// changes here; the key's release arrives as an update and then sets the new field from the
// pointer.
void CRotateSketcher::AddPoint(const LongPoint*) {
    if (m_msg.wParam == VK_SHIFT)
        ++m_nField;
    else if (m_msg.wParam == VK_CONTROL)
        --m_nField;
}

void CRotateSketcher::Update(const LongPoint* point) {
    m_ptCurrent = *point;
    int32_t a = VectorAngle({m_ptCurrent.x - m_ptPivot.x, m_ptCurrent.y - m_ptPivot.y});
    // Rounds the 16.16 angle to whole degrees, halves away from zero: 37.5 becomes 38 and -0.5
    // becomes -1.
    a += 0x7FFF;
    if (a >= 0) ++a;
    const int32_t d = a >> 16;
    switch (m_nField) {
    case 0: {
        const int32_t step = IsKeyDown(VK_CONTROL) ? 1 : 5;
        // Integer division rounds down to the step: 37 gives 35 in steps of 5 and stays 37 with
        // Ctrl.
        m_nDegrees = static_cast<int16_t>(d / step * step);
        break;
    }
    case 1:
        // A direction of 100 degrees gives 100 / 6 = 16 minutes; the remainder brings a full
        // circle, 60, back to 0.
        m_nMinutes = static_cast<int16_t>((d / 6) % 60);
        break;
    default:
        m_nSeconds = static_cast<int16_t>((d / 6) % 60);
        break;
    }
    m_nAngle = DMSToAngle(m_nDegrees, m_nMinutes, m_nSeconds);
    m_site->GetMeasureFields().Set(0, -1, m_nAngle);
}

void CRotateSketcher::GetRotation(int32_t& angle, int16_t& mode, LongPoint& centre) const {
    angle = m_nAngle - m_nInitialAngle;
    // A fixed centre wins even when own centres were asked for.
    if (m_bAboutOwnCentres != 0 && m_pFixedCentre == nullptr) {
        mode = 0;
        centre = m_ptPivot;
    } else {
        mode = 2;
        centre = m_pFixedCentre != nullptr ? *m_pFixedCentre : m_ptPivot;
    }
}

// Runs once to draw and again to erase, so it must depend only on state that stays the same
// between the two calls.
void CRotateSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    POINT c;
    mapper.DocToDevicePoint(&c, m_ptPivot);
    {
        CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
        CPen* old = pDC->SelectObject(&dotted);
        pDC->Ellipse(c.x - 19, c.y - 19, c.x + 19, c.y + 19);
        pDC->SelectObject(old);
    }
    const CRect box(c.x - 24, c.y - 24, c.x + 24, c.y + 24);
    pDC->MoveTo(c.x, box.top);
    pDC->LineTo(c.x, box.top + 9);
    pDC->MoveTo(c.x, box.bottom);
    pDC->LineTo(c.x, box.bottom - 9);
    pDC->MoveTo(box.left, c.y);
    pDC->LineTo(box.left + 9, c.y);
    pDC->MoveTo(box.right, c.y);
    pDC->LineTo(c.x, c.y);
    if (m_nField == 0) {
        pDC->MoveTo(box.left + 9, box.top + 9);
        pDC->LineTo(box.left + 18, box.top + 18);
        pDC->MoveTo(box.right - 9, box.top + 9);
        pDC->LineTo(box.right - 18, box.top + 18);
        pDC->MoveTo(box.left + 9, box.bottom - 9);
        pDC->LineTo(box.left + 18, box.bottom - 18);
        pDC->MoveTo(box.right - 9, box.bottom - 9);
        pDC->LineTo(box.right - 18, box.bottom - 18);
    }
    // The unit mark beside the dial: a small circle for degrees, one or two bars.
    pDC->Ellipse(box.right + 8, c.y - 4, box.right + 15, c.y + 4);
    const int u = box.right + 16;
    if (m_nField == 0) {
        pDC->Ellipse(u, c.y - 4, u + 4, c.y);
    } else {
        pDC->MoveTo(u, c.y - 4);
        pDC->LineTo(u, c.y);
        if (m_nField == 2) {
            pDC->MoveTo(u + 3, c.y - 4);
            pDC->LineTo(u + 3, c.y);
        }
    }
    POINT p;
    mapper.DocToDevicePoint(&p, m_ptCurrent);
    pDC->MoveTo(c);
    pDC->LineTo(p);

    RotationParams rotation;
    GetRotation(rotation.angle, rotation.centreKind, rotation.point);
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* old = pDC->SelectObject(&dotted);
    // With an opaque background GDI would also paint the gaps of the dotted pen.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    m_mover.DrawSelectionTrack(pDC, &rotation);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(old);
}

bool CRotateSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    // The step is pending until the rotation succeeds. A refused turn is given up and leaves no
    // undo entry, but the result is still true.
    CEditStep step(*m_edit, IDS_ACTION_ROTATE, CEditStep::Keep::kPending);
    int32_t angle = 0;
    int16_t mode = 0;
    LongPoint centre;
    GetRotation(angle, mode, centre);
    if (m_edits.RotateSelection(angle, mode, &centre)) {
        step.Commit();
    } else {
        step.GiveUp();
        m_edit->ShowMessage(IDS_TIED_TO_LOCKED);
    }
    return true;
}
