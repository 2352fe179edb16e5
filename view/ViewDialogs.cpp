#include "view/ViewDialogs.h"

#include "document/KestraneDoc.h"
#include "resources/resource.h"
#include "ui/AttributeOptionsDlg.h"
#include "ui/CircleDupDlg.h"
#include "ui/ContractExpandDlg.h"
#include "ui/DimFormatDlg.h"
#include "ui/LinearDupDlg.h"
#include "ui/MoveObjectDlg.h"
#include "ui/OwnerDrawMenu.h"
#include "ui/RotateOptionsDlg.h"
#include "ui/SavedViewDialogs.h"
#include "ui/SelectSpecialDlg.h"
#include "ui/SlideShowDlg.h"
#include "view/KestraneView.h"

#include <afxdlgs.h>

CViewDialogs& CViewDialogs::Current() {
    static CViewDialogs program;
    CViewDialogs* installed = Installed();
    return installed != nullptr ? *installed : program;
}

bool CViewDialogs::RunSaveView(const CKestraneDoc& doc, CString& name, int32_t& shortcut, CWnd* pParent) {
    CSaveViewDlg dlg(&doc, pParent);
    if (dlg.DoModal() != IDOK) return false;
    name = dlg.m_name;
    shortcut = dlg.GetChosenShortcut();
    return true;
}

int CViewDialogs::RunSelectView(const CKestraneDoc& doc, CWnd* pParent) {
    CSelectViewDlg dlg(&doc, pParent);
    return dlg.DoModal() == IDOK ? dlg.m_selected : -1;
}

bool CViewDialogs::RunSlideShow(CKestraneDoc& doc, CWnd* pParent) {
    CSlideShowDlg dlg(&doc, pParent);
    return dlg.DoModal() == IDOK;
}

bool CViewDialogs::RunFont(LOGFONTA& font, CWnd* pParent) {
    CFontDialog dlg(&font, CF_SCREENFONTS | CF_EFFECTS | CF_TTONLY | CF_INITTOLOGFONTSTRUCT, nullptr, pParent);
    if (dlg.DoModal() != IDOK) return false;
    dlg.GetCurrentFont(&font);
    return true;
}

bool CViewDialogs::RunDimFormats(CKestraneDoc& doc, int format, CWnd* pParent) {
    CDimFormatDlg dlg(doc.m_dimStandard.unitKind, format, doc.m_dimFormats, pParent);
    dlg.ShowTolerancesIn(doc.m_dimUnit.kind);
    if (dlg.DoModal() != IDOK) return false;
    doc.SetModifiedFlag(TRUE);
    return true;
}

uint16_t CViewDialogs::RunEditDimFormat(DimFormat& format, DimStandard& standard, CKestraneDoc& doc, CWnd* pParent) {
    CEditDimFormatDlg dlg(&format, &standard, &doc, pParent);
    dlg.ShowTolerancesIn(doc.m_dimUnit.kind);
    return dlg.DoModal() == IDOK ? dlg.GetChangeMask() : 0;
}

bool CViewDialogs::RunLinearDuplication(LinearDuplication& values, CKestraneDoc& doc, CWnd* pParent) {
    CLinearDupDlg dlg(&doc, pParent);
    if (dlg.DoModal() != IDOK) return false;
    auto take = [](LinearDuplication::Direction& d, int copies, int distribution, const CNumberEdit& first,
                   const CNumberEdit& second) {
        d.copies = copies;
        d.byOffset = distribution == CLinearDupDlg::kByOffset;
        int a = 0, b = 0;
        first.GetFixedValue(a);
        second.GetFixedValue(b);
        if (d.byOffset) {
            d.x = a;
            d.y = b;
        } else {
            d.distance = a;
            d.angle = b;
        }
    };
    values.twoDirections = dlg.m_directions == 1;
    take(values.first, dlg.m_firstCount, dlg.m_firstDistribution, dlg.m_firstDistance, dlg.m_firstAngle);
    take(values.second, dlg.m_secondCount, dlg.m_secondDistribution, dlg.m_secondDistance, dlg.m_secondAngle);
    return true;
}

bool CViewDialogs::RunCircularDuplication(CircularDuplication& values, CKestraneDoc& doc, CWnd* pParent) {
    CCircleDupDlg dlg(&doc, pParent);
    if (dlg.DoModal() != IDOK) return false;
    values.copies = dlg.m_copies;
    values.proportional = dlg.m_distribution == 0;
    dlg.m_angle.GetFixedValue(values.angle);
    values.byDatum = dlg.m_referencePoint == 1;
    values.rotateCopies = dlg.m_rotateCopies != 0;
    values.rings = dlg.m_rings;
    dlg.m_radius.GetFixedValue(values.radius);
    dlg.m_shift.GetFixedValue(values.shift);
    values.nextClick = dlg.m_nextClick != 0;
    dlg.m_centreX.GetFixedValue(values.centre.x);
    dlg.m_centreY.GetFixedValue(values.centre.y);
    return true;
}

bool CViewDialogs::RunRotateOptions(RotateOptions& options, CKestraneDoc& doc, CWnd* pParent) {
    CRotateOptionsDlg dlg(doc, pParent);
    dlg.m_angle = options.angle;
    dlg.m_clockwise = options.clockwise ? 1 : 0;
    dlg.m_centre = options.centre;
    if (dlg.DoModal() != IDOK) return false;
    options.angle = dlg.m_angle;
    options.clockwise = dlg.m_clockwise != 0;
    options.centre = static_cast<int16_t>(dlg.m_centre);
    return true;
}

bool CViewDialogs::RunExpandContract(bool contract, double& x, double& y, bool& linked, CWnd* pParent) {
    CContractExpandDlg dlg(contract ? CContractExpandDlg::kContract : CContractExpandDlg::kExpand, pParent);
    dlg.m_x = x;
    dlg.m_y = y;
    dlg.m_linked = linked ? TRUE : FALSE;
    const bool confirmed = dlg.DoModal() == IDOK;
    // Kept on Cancel too: the next Expand or Contract opens with them.
    x = dlg.m_x;
    y = dlg.m_y;
    linked = dlg.m_linked != FALSE;
    return confirmed;
}

int CViewDialogs::RunMoveObject(CKestraneView& view, MoveObject& settings) {
    CMoveObjectDlg dlg(view, *view.GetDocument(), &view);
    dlg.m_point = settings.point;
    dlg.m_mode = settings.absolute ? CMoveObjectDlg::kAbsolute : CMoveObjectDlg::kRelative;
    dlg.m_copy = settings.copy ? 1 : 0;
    dlg.m_layer = settings.layer;
    if (dlg.DoModal() != IDOK) return kMoveDone;
    settings.point = dlg.m_point;
    settings.value = dlg.m_typed;
    settings.absolute = dlg.m_mode == CMoveObjectDlg::kAbsolute;
    settings.copy = dlg.m_copy != 0;
    settings.layer = dlg.m_layer;
    return kMoveApplyAndClose;
}

bool CViewDialogs::RunSelectSpecial(SelectCriteria& criteria, CKestraneDoc& doc, CWnd* pParent) {
    CSelectSpecialDlg dlg(doc, pParent);
    if (dlg.DoModal() != IDOK) return false;
    criteria = dlg.GetCriteria();
    return true;
}

bool CViewDialogs::RunAttributeOptions(CAttributeSet& set, int applyMode, CKestraneDoc* doc, CWnd* pParent) {
    CAttributeOptionsDlg dlg(set, doc, applyMode != 0 ? CAttributeOptionsDlg::kApply : CAttributeOptionsDlg::kOptions,
                             pParent);
    return dlg.DoModal() == IDOK;
}

void CViewDialogs::TrackMenu(CMenu& menu, UINT, CWnd* pOwner) { TrackPopupAtCursor(menu, pOwner); }

int CViewDialogs::TrackMenuReturnIndex(CMenu& menu, UINT base, CWnd* pOwner) {
    return TrackReturnIndex(menu, base, pOwner);
}

UINT CViewDialogs::TrackMenuAt(CMenu& menu, CPoint point, CWnd* pOwner) { return TrackReturnCmd(menu, point, pOwner); }

INT_PTR CViewDialogs::RunFileDialog(CFileDialog& dlg) { return dlg.DoModal(); }
