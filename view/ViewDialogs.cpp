#include "view/ViewDialogs.h"

#include "document/KestraneDoc.h"
#include "resources/resource.h"
#include "ui/DrawingSizeDlg.h"
#include "ui/OwnerDrawMenu.h"
#include "ui/RegularPolyDlg.h"
#include "ui/ScaleUnitsDlg.h"

#include <afxdlgs.h>

CViewDialogs& CViewDialogs::Current() {
    static CViewDialogs program;
    CViewDialogs* installed = Installed();
    return installed != nullptr ? *installed : program;
}

bool CViewDialogs::RunScaleUnits(CKestraneDoc& doc, CWnd* pParent) {
    CScaleUnitsDlg dlg(doc, pParent);
    return dlg.DoModal() == IDOK;
}

bool CViewDialogs::RunDrawingSize(DrawingSizeChoice& choice, CWnd* pParent) {
    CDrawingSizeDlg dlg(pParent);
    dlg.m_grid.SetPages(choice.pageSize, choice.pages, choice.minimum);
    dlg.m_pageOrder = choice.pageOrder;
    dlg.m_printLastPageFirst = choice.printLastPageFirst;
    dlg.m_printRegistrationMarks = choice.printRegistrationMarks;
    if (dlg.DoModal() != IDOK) return false;
    choice.pages = dlg.m_grid.GetPages();
    choice.pageOrder = dlg.m_pageOrder;
    choice.printLastPageFirst = dlg.m_printLastPageFirst;
    choice.printRegistrationMarks = dlg.m_printRegistrationMarks;
    return true;
}

bool CViewDialogs::RunPosition(CKestraneDoc&, LongPoint&, CWnd*) { return false; }

bool CViewDialogs::RunParallelLine(ParallelModel&, CKestraneDoc&, CWnd*) { return false; }

bool CViewDialogs::RunRegularPolygon(int32_t& sides, CWnd* pParent) {
    CRegularPolyDlg dlg(pParent);
    dlg.m_nSides = sides;
    if (dlg.DoModal() != IDOK) return false;
    sides = dlg.m_nSides;
    return true;
}

bool CViewDialogs::RunStar(int32_t& points, int32_t& ratio, CWnd* pParent) {
    CStarDialog dlg(pParent);
    dlg.m_nPoints = points;
    dlg.m_nThickness = ratio;
    if (dlg.DoModal() != IDOK) return false;
    points = dlg.m_nPoints;
    ratio = dlg.m_nThickness;
    return true;
}

bool CViewDialogs::RunFont(LOGFONTA& font, CWnd* pParent) {
    CFontDialog dlg(&font, CF_SCREENFONTS | CF_EFFECTS | CF_TTONLY | CF_INITTOLOGFONTSTRUCT, nullptr, pParent);
    if (dlg.DoModal() != IDOK) return false;
    dlg.GetCurrentFont(&font);
    return true;
}

bool CViewDialogs::RunDimFormats(CKestraneDoc&, int, CWnd*) { return false; }

void CViewDialogs::TrackMenu(CMenu& menu, UINT, CWnd* pOwner) { TrackPopupAtCursor(menu, pOwner); }

int CViewDialogs::TrackMenuReturnIndex(CMenu& menu, UINT base, CWnd* pOwner) {
    return TrackReturnIndex(menu, base, pOwner);
}

UINT CViewDialogs::TrackMenuAt(CMenu& menu, CPoint point, CWnd* pOwner) { return TrackReturnCmd(menu, point, pOwner); }
