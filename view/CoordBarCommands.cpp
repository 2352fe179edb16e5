/*
 * Fills the controls of a coordinate bar from one selected shape and writes typed values back to
 * it. Each control's update first chooses the shape again; a change of shape resets the record,
 * vertex index, refused field and refill mask together. A field that loses the focus has its text
 * parsed into the record, and Apply hands the record to the shape inside an edit step. The record
 * holds absolute values even in relative mode, where only the shown and typed text is a
 * difference. Setting the shape pointer to null makes the next update read everything anew.
 */
#include "view/CoordBarCommands.h"


#include "annotation/VxAngularDim.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxRadialDim.h"
#include "platform/mfc/LoadText.h"
#include "shapes/VxShape.h"
#include "document/Layer.h"
#include "document/KestraneDoc.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "resources/resource.h"
#include "ui/NumberEdit.h"
#include "view/EditingContext.h"
#include "view/SelectionMover.h"
#include "view/ToolPrompts.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int kFieldCount = 6;
constexpr int kTypeReal = 1;
constexpr int kTypeInteger = 2;
constexpr int kTypeAngle = 3;
constexpr int kTypeLength = 4;

// A descriptor is laid out as title string id, field count, then a label and type pair for each
// field. With two fields, field 1 has its label at index 4 and its type at 5. Only the count
// tolerates null, so callers compare k with it before they read a pair.
int FieldCount(const int32_t* fields) { return fields != nullptr ? fields[1] : 0; }
int FieldLabel(const int32_t* fields, int k) { return fields[2 + 2 * k]; }
int FieldType(const int32_t* fields, int k) { return fields[3 + 2 * k]; }
// The title id doubles as the mark of vertex editing, so a shape with another title is never
// treated as having vertices to pick.
bool EditsVertices(const int32_t* fields) { return fields != nullptr && fields[0] == IDS_COORD_EDIT_TITLE; }

// An update that comes without a control yields null here, and the helpers below then leave the
// windows alone.
HWND ControlOf(CCmdUI* pCmdUI) { return pCmdUI->m_pOther != nullptr ? pCmdUI->m_pOther->m_hWnd : nullptr; }

void ShowControl(CCmdUI* pCmdUI, bool show) {
    if (HWND control = ControlOf(pCmdUI)) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

bool HasFocus(CCmdUI* pCmdUI) {
    HWND control = ControlOf(pCmdUI);
    return control != nullptr && ::GetFocus() == control;
}

// The bit of a field or datum field in the refill mask.
uint8_t FieldBit(UINT id) { return static_cast<uint8_t>(1u << (id - IDC_COORD_FIELD_FIRST)); }
constexpr uint8_t kEveryField = 0xFF;
// The ids must span exactly eight bits, 0 to 7. A ninth id would shift to 256, which the cast to
// uint8_t cuts to 0, so its refill bit could never be set.
static_assert(IDC_COORD_DATUM_Y - IDC_COORD_FIELD_FIRST == 7, "eight fields in a row");

// Writes a field; one with the focus has its whole text selected, for the next number.
void FillField(CCmdUI* pCmdUI, const CString& text) {
    pCmdUI->SetText(text);
    if (HasFocus(pCmdUI)) ::SendMessageA(ControlOf(pCmdUI), EM_SETSEL, 0, -1);
}

}  // namespace

// The handlers are bound by id ranges, so a new control of the bar needs an id between the two
// ends, and a new edit field one inside the narrower kill-focus range.
BEGIN_MESSAGE_MAP(CCoordBarCommands, CCmdTarget)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_COORD_ABS, IDC_COORD_APPLY, &CCoordBarCommands::OnUpdateCoordBar)
    ON_COMMAND_RANGE(IDC_COORD_ABS, IDC_COORD_APPLY, &CCoordBarCommands::OnCoordBarCommand)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_COORD_FIELD_FIRST, IDC_COORD_DATUM_Y, &CCoordBarCommands::OnCoordFieldKillFocus)
END_MESSAGE_MAP()

const int32_t* CCoordBarCommands::ChooseCoordShape() {
    CVxShape* candidate = nullptr;
    // In fillet pick mode no candidate is looked for, so the bar empties as if nothing were
    // selected.
    if (m_prompts.GetPickMode() != kPickModeFillet) {
        for (POSITION pos = m_edit.GetSelection().GetTailPosition(); pos != nullptr && candidate == nullptr;) {
            CVxShape* shape = m_edit.GetSelection().GetPrev(pos);
            // The walk stops at the first shape that is no dimension text. If that one is locked
            // or has no descriptor, the bar stays empty; an older selected shape is not tried
            // instead.
            if (!shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) candidate = shape;
        }
    }
    const int32_t* fields = candidate != nullptr ? candidate->GetCoordFields() : nullptr;
    if (candidate == nullptr || candidate->IsLocked() || fields == nullptr) {
        m_coordShape = nullptr;
        return nullptr;
    }
    // Values being typed survive as long as the shape stays the same.
    if (candidate != m_coordShape) {
        m_coordShape = candidate;
        // The index goes back to -1 before the read, since a vertex picked on the previous shape
        // means nothing on this one.
        m_coordIndex = -1;
        m_coordRecord = CoordRecord();
        m_refusedField = 0;
        m_refill = kEveryField;
        candidate->GetCoords(m_coordRecord, m_coordIndex);
    }
    return fields;
}

bool CCoordBarCommands::Refills(CCmdUI* pCmdUI) {
    const uint8_t bit = FieldBit(pCmdUI->m_nID);
    if ((m_refill & bit) != 0) {
        // The bit is spent by the first update that asks, so a focused field is overwritten once
        // after a new shape is read and then left to the user.
        m_refill = static_cast<uint8_t>(m_refill & ~bit);
        return true;
    }
    // Refused text stays in view until the user types over it.
    return !HasFocus(pCmdUI) && pCmdUI->m_nID != m_refusedField;
}

void CCoordBarCommands::ReadPresentCoords(CoordRecord& out) const {
    out = CoordRecord();
    // Callers make sure that m_coordShape is set, as it is dereferenced below without a test. The
    // local copy keeps m_coordIndex unchanged in this const method.
    int index = m_coordIndex;
    // The vertex being edited is named by the third entry's integer.
    if (EditsVertices(m_coordShape->GetCoordFields())) out.values[2].integer = m_coordIndex;
    m_coordShape->GetCoords(out, index);
}

void CCoordBarCommands::OnUpdateCoordBar(CCmdUI* pCmdUI) {
    // This runs for each control in turn. While the shape stays the same it returns the descriptor
    // and leaves typed values in the record.
    const int32_t* fields = ChooseCoordShape();
    const UINT id = pCmdUI->m_nID;
    const CKestraneDoc* doc = m_edit.GetDocument();
    ScaleRatio scale{1, 1};
    doc->GetActiveLayerScale(scale);
    auto lengthText = [&](int32_t length) {
        CString text;
        doc->FormatDimLength(text, length, scale, 0);
        return text;
    };
    if (id == IDC_COORD_ABS) {
        pCmdUI->SetCheck(m_coordRelative ? 0 : 1);
    } else if (id == IDC_COORD_REL) {
        pCmdUI->SetCheck(m_coordRelative ? 1 : 0);
    } else if (id == IDC_COORD_TITLE) {
        pCmdUI->SetText(fields != nullptr ? LoadText(static_cast<UINT>(fields[0])) : CString());
    } else if (id >= IDC_COORD_LABEL_FIRST && id < IDC_COORD_LABEL_FIRST + kFieldCount) {
        const int k = static_cast<int>(id - IDC_COORD_LABEL_FIRST);
        const bool shown = k < FieldCount(fields);
        if (shown) pCmdUI->SetText(LoadText(static_cast<UINT>(FieldLabel(fields, k))));
        ShowControl(pCmdUI, shown);
    } else if (id >= IDC_COORD_FIELD_FIRST && id < IDC_COORD_FIELD_FIRST + kFieldCount) {
        const int k = static_cast<int>(id - IDC_COORD_FIELD_FIRST);
        const bool shown = k < FieldCount(fields);
        ShowControl(pCmdUI, shown);
        // Refills comes first so that a hidden field spends its refill bit too.
        if (!Refills(pCmdUI) || !shown) return;
        // Until a vertex is picked there are no coordinates to show, so the fields stay blank.
        if (EditsVertices(fields) && m_coordIndex < 0) {
            FillField(pCmdUI, "");
            return;
        }
        CoordRecord present;
        ReadPresentCoords(present);
        // The record may hold a typed value not yet applied, while the shape gives its present
        // one. In relative mode a record length of 25 over a present 20 shows as 5. Reals and
        // integers are shown as they are in both modes.
        const CoordValue& value = m_coordRecord.values[k];
        const CoordValue& now = present.values[k];
        CString text;
        switch (FieldType(fields, k)) {
        case kTypeReal:
            text.Format("%g", value.real);
            break;
        case kTypeInteger:
            text.Format("%d", value.integer);
            break;
        case kTypeAngle: doc->FormatDimAngle(text, m_coordRelative ? value.angle - now.angle : value.angle); break;
        case kTypeLength:
            text = lengthText(m_coordRelative ? value.length - now.length : value.length);
            break;
        default:
            break;
        }
        FillField(pCmdUI, text);
    } else if (id == IDC_COORD_DATUM_X || id == IDC_COORD_DATUM_Y) {
        if (!Refills(pCmdUI)) return;
        if (m_coordShape == nullptr) {
            FillField(pCmdUI, "");
            return;
        }
        const int slot = id == IDC_COORD_DATUM_X ? CoordRecord::kDatumX : CoordRecord::kDatumY;
        CoordRecord present;
        ReadPresentCoords(present);
        const int32_t length = m_coordRecord.values[slot].length;
        FillField(pCmdUI, lengthText(m_coordRelative ? length - present.values[slot].length : length));
    } else if (id == IDC_COORD_SELECT_PT) {
        pCmdUI->Enable(fields != nullptr);
    }
}

void CCoordBarCommands::OnCoordFieldKillFocus(UINT nID) {
    if (m_coordShape == nullptr) return;
    const int32_t* fields = m_coordShape->GetCoordFields();
    if (fields == nullptr) return;
    // The notification names the edit that lost the focus.
    const MSG* message = CWnd::GetCurrentMessage();
    const auto edit = message != nullptr ? reinterpret_cast<HWND>(message->lParam) : nullptr;
    // The handle comes from the message being handled, so it is checked to be a live window with
    // the expected id before its text is read.
    if (edit == nullptr || !::IsWindow(edit) || static_cast<UINT>(::GetDlgCtrlID(edit)) != nID) return;
    char buffer[256] = {};
    ::GetWindowTextA(edit, buffer, static_cast<int>(sizeof(buffer)));
    const CString text(buffer);

    const CKestraneDoc* doc = m_edit.GetDocument();
    ScaleRatio scale{1, 1};
    doc->GetActiveLayerScale(scale);
    CoordRecord present;
    // In absolute mode this stays at its defaults, because the bases taken from it are then not
    // used.
    if (m_coordRelative) ReadPresentCoords(present);
    // A text that does not read leaves the stored value as it was, and Apply refuses it.
    bool read = true;
    // Turns text into units and units into a document length at the active layer's scale. In
    // relative mode the result is added to the present value, not to the one typed before: over a
    // present 20, typing a length of 5 and later 7 gives 27, not 32.
    auto parseLength = [&](int32_t& out, int32_t base) {
        double units = 0.0;
        if (!doc->GetDimensionSettings().m_dimUnit.ParseLength(text, units)) {
            read = false;
            return;
        }
        int32_t length = 0;
        doc->GetDimensionSettings().m_dimUnit.UnitsToLength(&length, scale, units);
        out = m_coordRelative ? base + length : length;
    };
    // A good read lifts the refusal only if this same field holds it, so leaving another field
    // with valid text does not let Apply through.
    const auto noteOutcome = [&] {
        if (!read) {
            m_refusedField = nID;
            m_refusedEdit = edit;
        } else if (m_refusedField == nID) {
            m_refusedField = 0;
        }
    };
    // The datum fields are handled first, because their offsets from the first field, up to 7, lie
    // beyond the descriptor's fields.
    if (nID == IDC_COORD_DATUM_X || nID == IDC_COORD_DATUM_Y) {
        const int slot = nID == IDC_COORD_DATUM_X ? CoordRecord::kDatumX : CoordRecord::kDatumY;
        parseLength(m_coordRecord.values[slot].length, present.values[slot].length);
        noteOutcome();
        return;
    }
    const int k = static_cast<int>(nID) - IDC_COORD_FIELD_FIRST;
    if (k < 0 || k >= FieldCount(fields)) return;
    CoordValue& value = m_coordRecord.values[k];
    switch (FieldType(fields, k)) {
    case kTypeReal: {
        double number = 0.0;
        read = ReadNumber(text, number);
        if (read) value.real = number;
        break;
    }
    case kTypeInteger: {
        double number = 0.0;
        // Whole numbers only: "3.0" is taken and "2.5" refused. The bound keeps the cast within
        // int32_t, and it leaves out -2147483648 as well.
        read = ReadNumber(text, number) && number == std::trunc(number) && std::fabs(number) < 2147483648.0;
        if (read) value.integer = static_cast<int32_t>(number);
        break;
    }
    case kTypeAngle: {
        int32_t angle = 0;
        read = doc->GetDimensionSettings().m_dimUnit.ParseAngle(text, angle);
        if (read) value.angle = m_coordRelative ? present.values[k].angle + angle : angle;
        break;
    }
    case kTypeLength:
        parseLength(value.length, present.values[k].length);
        break;
    default:
        break;
    }
    noteOutcome();
}

bool CCoordBarCommands::RefuseUnreadField() {
    if (m_refusedField == 0) return false;
    m_edit.ShowMessage(AFX_IDP_PARSE_REAL);
    // As a dialog refuses a field: the text stays in it, selected for the correction, and the
    // values typed into the other fields wait in the record for the next Apply.
    if (m_refusedEdit != nullptr && ::IsWindow(m_refusedEdit)) {
        ::SetFocus(m_refusedEdit);
        ::SendMessageA(m_refusedEdit, EM_SETSEL, 0, -1);
    }
    return true;
}

void CCoordBarCommands::OnCoordBarCommand(UINT nID) {
    switch (nID) {
    case IDC_COORD_ABS:
        // Switching modes leaves the record alone, so typed values survive and the next updates
        // show them in the other form.
        m_coordRelative = 0;
        break;
    case IDC_COORD_REL:
        m_coordRelative = 1;
        break;
    case IDC_COORD_SELECT_PT:
        m_prompts.EnterPickMode(kPickModeCoordPoint, IDS_PROMPT_CLICK_POINT, kSnapObjectsOnly);
        break;
    case IDC_COORD_APPLY:
        // The order matters: the refusal check shows a message and moves the focus, so it runs
        // only when there is a shape to apply to.
        if (m_coordShape != nullptr && !RefuseUnreadField()) ApplyCoordinates();
        break;
    default:
        break;
    }
}

void CCoordBarCommands::ApplyCoordinates() {
    CKestraneDoc* doc = m_edit.GetDocument();
    CVxShape* shape = m_coordShape;
    // The linked part of a radial or angular dimension keeps its present place.
    CVxShape* linked = nullptr;
    if ((shape->IsKindOf(RUNTIME_CLASS(CVxRadialDim)) || shape->IsKindOf(RUNTIME_CLASS(CVxAngularDim))) &&
        m_edit.FindLinkVertex(shape, -1, linked)) {
        CoordRecord present;
        int index = m_coordIndex;
        shape->GetCoords(present, index);
        // Whatever was typed into the first two values is replaced by what the shape has now, so
        // SetCoords cannot move the linked part.
        m_coordRecord.values[0] = present.values[0];
        m_coordRecord.values[1] = present.values[1];
    }
    // The step is opened before the shape is touched, so that giving it up can bring back the
    // state before Apply.
    CEditStep step(m_edit, IDS_ACTION_RESIZE, CEditStep::Keep::kPending);
    // Invalidated here at its old place and again after the commit at its new one.
    m_edit.InvalidateShape(shape, true);
    int index = m_coordIndex;
    shape->SetCoords(m_coordRecord, index);
    doc->GetActiveLayer()->CommitReplacedShapes();
    shape->UpdateLayout(m_edit.GetMapper());
    shape->UpdateMeasure(m_edit.GetShapeView());
    UINT message = 0;
    // Both checks must pass before the commit: linked shapes follow first, then the drawing must
    // still hold all shapes. The first failure decides the message.
    if (!m_mover.UpdateLinksOf(shape)) {
        message = IDS_TIED_TO_LOCKED;
    } else if (doc->FitDrawingToShapes(FALSE)) {
        step.Commit();
        m_edit.InvalidateShape(shape, true);
        if (EditsVertices(shape->GetCoordFields())) m_coordIndex = -1;
    } else {
        message = IDS_OUTSIDE_DRAWING;
    }
    // The next update reads the selection again.
    m_coordShape = nullptr;
    // The shape pointer is already cleared here, and the local one is not used again once the step
    // has been given up.
    if (message != 0) {
        step.GiveUp();
        m_edit.ShowMessage(message);
    }
}

void CCoordBarCommands::OnCoordPointPick(const POINT& press) {
    if (m_coordShape != nullptr) {
        m_coordIndex = m_coordShape->HitCoordHandle(press, m_edit.GetMapper());
        if (m_coordIndex >= 0 && EditsVertices(m_coordShape->GetCoordFields())) {
            int index = m_coordIndex;
            // The vertex number goes into the record before the read, the same convention as in
            // ReadPresentCoords.
            m_coordRecord.values[2].integer = m_coordIndex;
            m_coordShape->GetCoords(m_coordRecord, index);
        }
        m_tools.RevertToArrowTool();
    }
    // The pick mode ends on a miss as well, so another try needs Select Pt. again.
    m_prompts.EndPickMode();
}
