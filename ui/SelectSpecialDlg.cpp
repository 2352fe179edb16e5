/*
 * Lets the user choose which properties a search for shapes must match, and packs the answers into
 * a SelectCriteria. Check boxes, radio buttons and lists reach their members through the data
 * exchange, while the picked colours, patterns, dash and width are changed at once by the popup
 * menus that open when a box is clicked. After each pick ShowValues renews the texts and
 * invalidates the boxes, and OnDrawItem then paints them from the members. EnableControls keeps
 * the boxes in line with the ticks. GetCriteria reads members only, so it reflects the controls as
 * of the last exchange.
 */
#include "ui/SelectSpecialDlg.h"

#include "document/KestraneDoc.h"
#include "resources/resource.h"
#include "shapes/PackedItem.h"
#include "shapes/DashTable.h"
#include "shapes/PenModel.h"
#include "ui/BitmapMenu.h"
#include "ui/ColorMenu.h"
#include "ui/FillWnd.h"
#include "ui/LineWnd.h"
#include "ui/LineStyleMenu.h"
#include "ui/PatternMenu.h"
#include "ui/SelectObjectInfoDlg.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr UINT kSelectColorBase = ID_EDIT_COLOR_FIRST;      // 33040: item i is index i - 1
constexpr UINT kSelectPatternBase = ID_EDIT_PATTERN_FIRST;  // 42000
// A palette colour as a fill or pen value.
constexpr intptr_t kPaletteEntry = 0x01000000;

}  // namespace

// The value boxes are static controls: they report clicks only with the notify style and reach
// OnDrawItem only when owner-drawn, so the dialog template must give them both.
BEGIN_MESSAGE_MAP(CSelectSpecialDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_SS_KIND, &CSelectSpecialDlg::OnKindChange)
    ON_BN_CLICKED(IDC_SS_USE_FILL, &CSelectSpecialDlg::OnUseFill)
    ON_BN_CLICKED(IDC_SS_USE_PEN, &CSelectSpecialDlg::OnUsePen)
    ON_BN_CLICKED(IDC_SS_FILL_BY_COLOR, &CSelectSpecialDlg::OnFillMode)
    ON_BN_CLICKED(IDC_SS_FILL_BY_PATTERN, &CSelectSpecialDlg::OnFillMode)
    ON_BN_CLICKED(IDC_SS_PEN_BY_COLOR, &CSelectSpecialDlg::OnPenMode)
    ON_BN_CLICKED(IDC_SS_PEN_BY_PATTERN, &CSelectSpecialDlg::OnPenMode)
    ON_BN_CLICKED(IDC_SS_USE_LINE_STYLE, &CSelectSpecialDlg::OnUseLineStyle)
    ON_BN_CLICKED(IDC_SS_USE_LINE_WIDTH, &CSelectSpecialDlg::OnUseLineWidth)
    ON_STN_CLICKED(IDC_SS_FILL_COLOR, &CSelectSpecialDlg::OnFillColor)
    ON_STN_CLICKED(IDC_SS_FILL_PATTERN, &CSelectSpecialDlg::OnFillPattern)
    ON_STN_CLICKED(IDC_SS_PEN_COLOR, &CSelectSpecialDlg::OnPenColor)
    ON_STN_CLICKED(IDC_SS_PEN_PATTERN, &CSelectSpecialDlg::OnPenPattern)
    ON_STN_CLICKED(IDC_SS_LINE_WIDTH, &CSelectSpecialDlg::OnLineWidth)
    ON_STN_CLICKED(IDC_SS_LINE_STYLE, &CSelectSpecialDlg::OnLineStyle)
    ON_BN_CLICKED(IDC_SS_OBJECT_INFO, &CSelectSpecialDlg::OnObjectInfo)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CSelectSpecialDlg::CSelectSpecialDlg(CKestraneDoc& doc, CWnd* pParent) : CDialog(IDD, pParent), m_doc(doc) {}

SelectCriteria CSelectSpecialDlg::GetCriteria() const {
    SelectCriteria c;
    c.kind = m_kind;
    // A hidden sub-kind list leaves -1, which is passed on as 0, the "All" row.
    c.subKind = m_subKind < 0 ? 0 : m_subKind;
    // The braces follow the order of Paint's fields: use, pattern, index. Mode 1 is the second
    // radio button, by pattern.
    c.fill = {m_useFill != 0, m_fillMode == 1, m_fillValue};
    c.pen = {m_usePen != 0, m_penMode == 1, m_penValue};
    c.useDash = m_useLineStyle != 0;
    c.dash = m_lineStyle;
    c.useWidth = m_useLineWidth != 0;
    c.width = m_lineWidth;
    // A field counts when it is ticked, empty or not; its text is what the shape's string must equal.
    for (int i = 0; i < 5; ++i) {
        c.useInfo[i] = m_useInfo[i] != FALSE;
        // The text of an unticked field is dropped here but stays in m_info, so ticking the field
        // again brings it back.
        c.info[i] = c.useInfo[i] ? m_info[i] : CString();
    }
    return c;
}

BOOL CSelectSpecialDlg::OnInitDialog() {
    // The kinds are added before the base call because its data exchange selects the row for
    // m_kind, which an empty list could not take.
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_SS_KIND))) {
        for (UINT id = IDS_SELECT_KIND_FIRST; id <= IDS_SELECT_KIND_LAST; ++id) {
            CString text;
            text.LoadString(id);
            kinds->AddString(text);
        }
    }
    CDialog::OnInitDialog();
    // This needs m_kind and the attached list, so it comes after the base call. It selects row 0,
    // which is why the remembered sub-kind is selected again afterwards.
    FillSubKinds();
    if (m_subKind >= 0) m_subKindList.SetCurSel(m_subKind);
    // Also after the exchange, since it reads the check marks that the exchange has just set.
    EnableControls();
    ShowValues();
    return TRUE;
}

void CSelectSpecialDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SS_PEN_PATTERN, m_penPattern);
    DDX_Control(pDX, IDC_SS_PEN_COLOR, m_penColor);
    DDX_Control(pDX, IDC_SS_FILL_PATTERN, m_fillPattern);
    DDX_Control(pDX, IDC_SS_FILL_COLOR, m_fillColor);
    DDX_Control(pDX, IDC_SS_LINE_WIDTH, m_lineWidthBox);
    DDX_Control(pDX, IDC_SS_LINE_STYLE, m_lineStyleBox);
    DDX_Control(pDX, IDC_SS_USE_LINE_WIDTH, m_useLineWidthBox);
    DDX_Control(pDX, IDC_SS_USE_LINE_STYLE, m_useLineStyleBox);
    DDX_Control(pDX, IDC_SS_USE_FILL, m_useFillBox);
    DDX_Control(pDX, IDC_SS_USE_PEN, m_usePenBox);
    DDX_Control(pDX, IDC_SS_SUB_KIND, m_subKindList);
    DDX_CBIndex(pDX, IDC_SS_KIND, m_kind);
    // The list's own style bit is tested rather than its visibility on screen, which would also
    // depend on the dialog being shown. A hidden list has no sub-kind and gives -1.
    if (pDX->m_bSaveAndValidate) m_subKind = (m_subKindList.GetStyle() & WS_VISIBLE) != 0 ? m_subKindList.GetCurSel() : -1;
    // The radio value is the position in the group: 0 for colour, 1 for pattern. The first button
    // must carry the group style.
    DDX_Radio(pDX, IDC_SS_FILL_BY_COLOR, m_fillMode);
    DDX_Radio(pDX, IDC_SS_PEN_BY_COLOR, m_penMode);
    DDX_Check(pDX, IDC_SS_USE_FILL, m_useFill);
    DDX_Check(pDX, IDC_SS_USE_PEN, m_usePen);
    DDX_Check(pDX, IDC_SS_USE_LINE_STYLE, m_useLineStyle);
    DDX_Check(pDX, IDC_SS_USE_LINE_WIDTH, m_useLineWidth);
}

// Rebuilds the sub-kind list for m_kind. Only general shapes and dimensions have sub-kinds; for
// other kinds, or with no kind selected, the list is left empty and hidden. Other methods take its
// visible style as the sign that a sub-kind applies, so filling and showing must stay together.
void CSelectSpecialDlg::FillSubKinds() {
    m_subKindList.ResetContent();
    UINT first = 0, last = 0;
    if (m_kind == SelectCriteria::kGeneralShape) {
        first = IDS_SELECT_SHAPE_FIRST;
        last = IDS_SELECT_SHAPE_LAST;
    } else if (m_kind == SelectCriteria::kDimension) {
        first = IDS_SELECT_DIMENSION_FIRST;
        last = IDS_SELECT_DIMENSION_LAST;
    }
    if (first == 0) {
        m_subKindList.ShowWindow(SW_HIDE);
        return;
    }
    // The last id is included, and the ids between first and last must be consecutive.
    for (UINT id = first; id <= last; ++id) {
        CString text;
        text.LoadString(id);
        m_subKindList.AddString(text);
    }
    m_subKindList.SetCurSel(0);
    m_subKindList.ShowWindow(SW_SHOW);
}

void CSelectSpecialDlg::OnKindChange() {
    // Read from the control because m_kind is otherwise renewed only by a data exchange, and
    // FillSubKinds depends on it.
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_SS_KIND))) m_kind = kinds->GetCurSel();
    FillSubKinds();
    // A row of the previous kind's list means nothing in the new one, so the choice goes back to
    // "All", or to -1 when there is no list.
    m_subKind = (m_subKindList.GetStyle() & WS_VISIBLE) != 0 ? 0 : -1;
}

// Asks the controls and not the members, which still hold the values of the last exchange when a
// click arrives. Of the colour and pattern boxes at most one is enabled: with the fill ticked and
// set to pattern, only the pattern box takes clicks.
void CSelectSpecialDlg::EnableControls() {
    const bool fill = m_useFillBox.GetCheck() == BST_CHECKED;
    const bool fillByPattern = IsDlgButtonChecked(IDC_SS_FILL_BY_PATTERN) == BST_CHECKED;
    GetDlgItem(IDC_SS_FILL_BY_COLOR)->EnableWindow(fill);
    GetDlgItem(IDC_SS_FILL_BY_PATTERN)->EnableWindow(fill);
    m_fillColor.EnableWindow(fill && !fillByPattern);
    m_fillPattern.EnableWindow(fill && fillByPattern);
    const bool pen = m_usePenBox.GetCheck() == BST_CHECKED;
    const bool penByPattern = IsDlgButtonChecked(IDC_SS_PEN_BY_PATTERN) == BST_CHECKED;
    GetDlgItem(IDC_SS_PEN_BY_COLOR)->EnableWindow(pen);
    GetDlgItem(IDC_SS_PEN_BY_PATTERN)->EnableWindow(pen);
    m_penColor.EnableWindow(pen && !penByPattern);
    m_penPattern.EnableWindow(pen && penByPattern);
    m_lineStyleBox.EnableWindow(m_useLineStyleBox.GetCheck() == BST_CHECKED);
    m_lineWidthBox.EnableWindow(m_useLineWidthBox.GetCheck() == BST_CHECKED);
}

void CSelectSpecialDlg::ShowValues() {
    auto show = [](CStatic& box, UINT formatId, LPCSTR value) {
        CString format, text;
        format.LoadString(formatId);
        text.Format(format, value);
        box.SetWindowText(text);
    };
    // Numbers are turned into text first because the format strings are filled with a string,
    // which also lets the width label pass through the same helper.
    auto number = [](int value) {
        CString text;
        text.Format("%d", value);
        return text;
    };
    // Colours and patterns count from 1 as their menus show them; a negative colour is none.
    CString none;
    none.LoadString(IDS_SELECT_NO_VALUE);
    // One index serves both the colour and the pattern box, so a stored 4 shows as 5 in each. Only
    // the colour box has a separate text for a negative value.
    if (m_fillValue < 0)
        m_fillColor.SetWindowText(none);
    else
        show(m_fillColor, IDS_SELECT_COLOR_VALUE, number(m_fillValue + 1));
    show(m_fillPattern, IDS_SELECT_PATTERN_VALUE, number(m_fillValue + 1));
    if (m_penValue < 0)
        m_penColor.SetWindowText(none);
    else
        show(m_penColor, IDS_SELECT_COLOR_VALUE, number(m_penValue + 1));
    show(m_penPattern, IDS_SELECT_PATTERN_VALUE, number(m_penValue + 1));
    show(m_lineStyleBox, IDS_SELECT_STYLE_VALUE, number(m_lineStyle));
    // The fractional widths by their names in the width menu.
    show(m_lineWidthBox, IDS_SELECT_WIDTH_VALUE, CLineWidthWnd::WidthLabel(m_lineWidth, false));
    // The texts name the values; the boxes draw them.
    for (CStatic* box : {&m_fillColor, &m_fillPattern, &m_penColor, &m_penPattern, &m_lineStyleBox, &m_lineWidthBox}) {
        if (box->m_hWnd != nullptr) box->Invalidate();
    }
}

void CSelectSpecialDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect box(lpDrawItemStruct->rcItem);
    // The state is taken from the window, so a box that EnableControls switched off is painted as
    // disabled.
    const bool enabled = ::IsWindowEnabled(lpDrawItemStruct->hwndItem) != FALSE;
    auto swatch = [&](const FillModel& fill) {
        CFillWnd painter;
        painter.SetDocument(&m_doc);
        painter.SetFill(fill);
        painter.Paint(pDC, box, enabled);
    };
    switch (nIDCtl) {
    case IDC_SS_FILL_COLOR:
    case IDC_SS_PEN_COLOR: {
        const int value = nIDCtl == IDC_SS_FILL_COLOR ? m_fillValue : m_penValue;
        // Index 3 becomes 0x01000003, the palette flag plus the index. A negative value must not
        // be added to the flag, so it is painted as a default fill instead.
        swatch(value < 0 ? FillModel() : FillModel(kKindColor, kPaletteEntry + value));
        break;
    }
    case IDC_SS_FILL_PATTERN:
    case IDC_SS_PEN_PATTERN:
        // A pattern is passed as its plain index, without the flag that palette colours need.
        swatch(FillModel(kKindPacked, nIDCtl == IDC_SS_FILL_PATTERN ? m_fillValue : m_penValue));
        break;
    case IDC_SS_LINE_WIDTH:
        CLineWidthWnd::PaintWidth(pDC, box, enabled, m_lineWidth, false);
        break;
    case IDC_SS_LINE_STYLE: {
        pDC->FillSolidRect(&box, ::GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        const COLORREF ink = ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        // The index is used as an offset into the dash table, so it is limited to the records that
        // exist.
        const int style = std::clamp(m_lineStyle, 0, kDashPatternCount - 1);
        const DashLengths dash = ReadDashRecord(m_doc.GetDashTable() + style * kDashPatternSize);
        const int middle = (box.top + box.bottom) / 2;
        // Eight pixels are left out of the width, four at each end: a box 108 wide draws its
        // dashes over 100 pixels, starting 4 from the left edge. Each run is a bar two pixels high
        // around the middle.
        for (const auto& [from, to] : DashRuns(dash, box.Width() - 8)) {
            pDC->FillSolidRect(box.left + 4 + from, middle - 1, to - from, 2, ink);
        }
        break;
    }
    default:
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        break;
    }
}

// This handler and the five after it only bring the enabled state up to date. The tick or mode
// itself is stored at the next data exchange.
void CSelectSpecialDlg::OnUseFill() { EnableControls(); }
void CSelectSpecialDlg::OnUsePen() { EnableControls(); }
void CSelectSpecialDlg::OnFillMode() { EnableControls(); }
void CSelectSpecialDlg::OnPenMode() { EnableControls(); }
void CSelectSpecialDlg::OnUseLineStyle() { EnableControls(); }
void CSelectSpecialDlg::OnUseLineWidth() { EnableControls(); }

namespace {

// The menu's answer as a value: the chosen index minus 1, or the value unchanged when dismissed.
void TakeIndex(int index, int& value) {
    // Index 0 is a real answer and stores -1, the value for none; item 5 stores 4. Only a negative
    // index means that the menu was dismissed.
    if (index >= 0) value = index - 1;
}

}  // namespace

void CSelectSpecialDlg::OnFillColor() {
    CColorMenu menu;
    if (!menu.Create(&m_doc.GetPalette(), IDS_FILL_COLOR_TITLE, kSelectColorBase)) return;
    // The inverse of TakeIndex: a stored 4 marks item 5, command 33045, and -1 marks item 0.
    menu.CheckMenuItem(kSelectColorBase + 1 + m_fillValue, MF_BYCOMMAND | MF_CHECKED);
    TakeIndex(menu.TrackReturnIndex(this), m_fillValue);
    ShowValues();
}

void CSelectSpecialDlg::OnPenColor() {
    CColorMenu menu;
    if (!menu.Create(&m_doc.GetPalette(), IDS_PEN_COLOR_TITLE, kSelectColorBase)) return;
    // The same offset as for the fill, applied to the pen's own index.
    menu.CheckMenuItem(kSelectColorBase + 1 + m_penValue, MF_BYCOMMAND | MF_CHECKED);
    TakeIndex(menu.TrackReturnIndex(this), m_penValue);
    ShowValues();
}

void CSelectSpecialDlg::OnFillPattern() {
    CPatternMenu menu;
    const CFillItemsView items = m_doc.GetFillItems();
    if (!menu.Create(items.GetData(), items.GetCount(),
                     IDS_FILL_PATTERN_TITLE, kSelectPatternBase))
        return;
    menu.CheckMenuItem(kSelectPatternBase + 1 + m_fillValue, MF_BYCOMMAND | MF_CHECKED);
    // The pattern goes into the same member as the fill colour, so picking one replaces the index
    // that the other box shows.
    TakeIndex(menu.TrackReturnIndex(this), m_fillValue);
    ShowValues();
}

void CSelectSpecialDlg::OnPenPattern() {
    CPatternMenu menu;
    const CFillItemsView items = m_doc.GetFillItems();
    if (!menu.Create(items.GetData(), items.GetCount(),
                     IDS_PEN_PATTERN_TITLE, kSelectPatternBase))
        return;
    menu.CheckMenuItem(kSelectPatternBase + 1 + m_penValue, MF_BYCOMMAND | MF_CHECKED);
    // As with the fill, the pen's colour and pattern share this one index.
    TakeIndex(menu.TrackReturnIndex(this), m_penValue);
    ShowValues();
}

void CSelectSpecialDlg::OnLineWidth() {
    const auto& codes = PenModel::kMenuWidthCodes;
    CBitmapMenu menu(IDB_LINE_WIDTHS, static_cast<int>(std::size(codes)), ID_LINE_WIDTH_FIRST);
    for (size_t i = 0; i < std::size(codes); ++i) {
        // Menu items are numbered by their position in the table while m_lineWidth holds a width
        // code, so the current code has to be searched for. A code that is not in the table leaves
        // no item marked.
        if (codes[i] == m_lineWidth)
            menu.CheckMenuItem(ID_LINE_WIDTH_FIRST + static_cast<UINT>(i), MF_BYCOMMAND | MF_CHECKED);
    }
    const int index = menu.TrackReturnIndex(this);
    // The answer is a position and is turned back into a code here; the range test covers a
    // dismissed menu and keeps the lookup inside the table.
    if (index >= 0 && index < static_cast<int>(std::size(codes))) m_lineWidth = codes[index];
    ShowValues();
}

void CSelectSpecialDlg::OnLineStyle() {
    CLineStyleMenu menu;
    if (!menu.Create(m_doc.GetDashTable(), ID_DASH_FIRST, true)) return;
    menu.CheckMenuItem(ID_DASH_FIRST + static_cast<UINT>(m_lineStyle), MF_BYCOMMAND | MF_CHECKED);
    const int index = menu.TrackReturnIndex(this);
    // Unlike colours and patterns, the dash index is the menu index itself, without the shift by
    // one, because there is no item for none.
    if (index >= 0) m_lineStyle = index;
    ShowValues();
}

void CSelectSpecialDlg::OnObjectInfo() {
    CSelectObjectInfoDlg dlg(this);
    for (int i = 0; i < 5; ++i) {
        // The label is the drawing's own field name with a colon added for display.
        dlg.m_labels[i] = m_doc.GetFieldNames().m_fieldNames[i] + ":";
        dlg.m_use[i] = m_useInfo[i];
        dlg.m_values[i] = m_info[i];
    }
    // The inner dialog works on copies, so leaving it by Cancel keeps the earlier ticks and texts.
    if (dlg.DoModal() != IDOK) return;
    for (int i = 0; i < 5; ++i) {
        // Ticks and texts are both taken back, so the text of an unticked field is there when the
        // dialog is opened again.
        m_useInfo[i] = dlg.m_use[i];
        m_info[i] = dlg.m_values[i];
    }
}
