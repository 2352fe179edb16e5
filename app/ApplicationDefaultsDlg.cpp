/*
 * Moves the settings between members and controls through one exchange routine, which runs in both
 * directions: members fill the controls when the dialog opens, and OK copies the controls back.
 */
#include "app/ApplicationDefaultsDlg.h"

#include "resources/resource.h"

CApplicationDefaultsDlg::CApplicationDefaultsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CApplicationDefaultsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_APPDEF_CROSS_CURSOR, m_bCrossCursor);
    // Takes the first button of the radio group and exchanges a zero-based index, with -1 for no
    // selection.
    DDX_Radio(pDX, IDC_APPDEF_STARTUP_NEW, m_nWindowAtStartUp);
    DDX_Check(pDX, IDC_APPDEF_HIDE_LINE_STYLES, m_bHideLineStyles);
    DDX_Check(pDX, IDC_APPDEF_SHOW_CURSOR_POS, m_bShowCursorPosition);
    DDX_Check(pDX, IDC_APPDEF_SAVE_DISPLAY, m_bToolDisplay);
    DDX_Check(pDX, IDC_APPDEF_SAVE_LOCATIONS, m_bToolSaveLocation);
    DDX_Check(pDX, IDC_APPDEF_ZOOM_LINE_WEIGHTS, m_bZoomLineWeights);
    DDX_Check(pDX, IDC_APPDEF_LINKED_DIMS, m_bLinkedDimensions);
    DDX_Check(pDX, IDC_APPDEF_REMOVE_LINKS, m_bRemoveLinksOnOpen);
}
