#include "view/ViewDialogs.h"

#include "document/KestraneDoc.h"
#include "resources/resource.h"
#include "ui/DimFormatDlg.h"
#include "ui/OwnerDrawMenu.h"
#include "ui/RotateOptionsDlg.h"
#include "ui/SlideShowDlg.h"
#include "view/KestraneView.h"

#include <afxdlgs.h>

CViewDialogs& CViewDialogs::Current() {
    static CViewDialogs program;
    CViewDialogs* installed = Installed();
    return installed != nullptr ? *installed : program;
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

void CViewDialogs::TrackMenu(CMenu& menu, UINT, CWnd* pOwner) { TrackPopupAtCursor(menu, pOwner); }

int CViewDialogs::TrackMenuReturnIndex(CMenu& menu, UINT base, CWnd* pOwner) {
    return TrackReturnIndex(menu, base, pOwner);
}

UINT CViewDialogs::TrackMenuAt(CMenu& menu, CPoint point, CWnd* pOwner) { return TrackReturnCmd(menu, point, pOwner); }

INT_PTR CViewDialogs::RunFileDialog(CFileDialog& dlg) { return dlg.DoModal(); }
