/*
 * Edits a drawing's slide-show settings in a modal dialog. The constructor turns the stored
 * settings into the dialog's values, DoDataExchange moves these to and from the controls, and OnOK
 * writes them back to the document. One stored delay carries two values here: 0 means advancing by
 * hand, anything else the seconds between slides.
 */
#include "ui/SlideShowDlg.h"

#include "document/EditValue.h"
#include "document/KestraneDoc.h"

BEGIN_MESSAGE_MAP(CSlideShowDlg, CDialog)
ON_BN_CLICKED(IDC_SS_MANUALLY, &CSlideShowDlg::OnManually)
ON_BN_CLICKED(IDC_SS_AUTOMATICALLY, &CSlideShowDlg::OnAutomatically)
END_MESSAGE_MAP()

CSlideShowDlg::CSlideShowDlg(CKestraneDoc* pDoc, CWnd* pParent) : CDialog(IDD, pParent), m_pDoc(pDoc) {
    const SlideShowSettings& show = pDoc->GetSlideShowSettings();
    // A stored delay of 5 opens as automatic with 5 seconds; a delay of 0 opens as manual, with 2
    // offered.
    m_automatic = show.m_slideShowDelay != 0 ? 1 : 0;
    // With a single layer the box starts unchecked whatever was stored, and OK then stores 0.
    m_master = pDoc->GetLayerCount() > 1 && show.m_masterSlide != 0 ? 1 : 0;
    m_seconds = show.m_slideShowDelay != 0 ? show.m_slideShowDelay : 2;
}

BOOL CSlideShowDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_pDoc->GetLayerCount() == 1) {
        if (CWnd* master = GetDlgItem(IDC_SS_MASTER)) master->EnableWindow(FALSE);
    }
    if (CWnd* seconds = GetDlgItem(IDC_SS_SECONDS)) seconds->EnableWindow(m_automatic != 0);
    return TRUE;
}

void CSlideShowDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Exchanged before the seconds, because the condition below depends on the button just read.
    DDX_Radio(pDX, IDC_SS_MANUALLY, m_automatic);
    DDX_Check(pDX, IDC_SS_MASTER, m_master);
    DDX_Control(pDX, IDC_SS_SECONDS, m_secondsField);
    // A greyed field of a show by hand is not the user's to correct.
    if (!pDX->m_bSaveAndValidate || m_automatic != 0) {
        DDX_NumberEdit(pDX, IDC_SS_SECONDS, m_secondsField, m_seconds);
        DDV_MinMaxInt(pDX, m_seconds, kMinSeconds, kMaxSeconds);
    }
}

void CSlideShowDlg::OnOK() {
    // A value that fails its check keeps the dialog open and the document unchanged.
    if (!UpdateData(TRUE)) return;
    // The show is played with them; the drawing is not marked modified for it.
    EditValue(
        *m_pDoc,
        [&](SlideShowSettings& show) {
            // A show by hand stores 0, so seconds set earlier are not kept for the next opening.
            show.m_slideShowDelay = m_automatic != 0 ? m_seconds : 0;
            show.m_masterSlide = m_master != 0 ? 1 : 0;
        },
        CKestraneDoc::kUnmarked);
    EndDialog(IDOK);
}

// The two click handlers only grey or enable the field; m_automatic changes when OnOK reads the
// controls.
void CSlideShowDlg::OnManually() {
    if (CWnd* seconds = GetDlgItem(IDC_SS_SECONDS)) seconds->EnableWindow(FALSE);
}

void CSlideShowDlg::OnAutomatically() {
    if (CWnd* seconds = GetDlgItem(IDC_SS_SECONDS)) seconds->EnableWindow(TRUE);
}
