/*
 * Runs a pop-up slider that edits the percent in a text field and passes the matching opacity on
 * to a client. ShowFor stores the field and the client and reads the field's number into the
 * slider; OnHScroll then writes each tracked position back to the field and picks the client call
 * by the field's control id. The two message handlers share m_bFirstChange: a handled scroll
 * clears it and a deactivation sets it again, so one showing of the bar gives one undo step.
 */
#include "ui/TransparencyBar.h"

#include "ui/TransparencySettingsWnd.h"

#include "resources/resource.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kTickFrequency = 10;
// The bar stands this far below the top edge of its field.
constexpr int kBelowField = 18;
}  // namespace

BEGIN_MESSAGE_MAP(CTransparencyBar, CDialog)
    ON_WM_HSCROLL()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CTransparencyBar::CTransparencyBar() : CDialog(IDD_OPACITY_SLIDER) {}

CTransparencyBar::~CTransparencyBar() {
    if (m_hWnd != nullptr) DestroyWindow();
}

void CTransparencyBar::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPACITY_SLIDER, m_slider);
}

BOOL CTransparencyBar::OnInitDialog() {
    CDialog::OnInitDialog();
    // The base call above runs DoDataExchange, which attaches m_slider; before that there is no
    // control to take the range.
    m_slider.SetRange(0, 100);
    m_slider.SetTicFreq(kTickFrequency);
    return TRUE;
}

bool CTransparencyBar::ShowFor(CWnd* pTarget, COpacityClient* pClient, CWnd* pParent) {
    if (m_hWnd == nullptr && !Create(IDD_OPACITY_SLIDER, pParent)) return false;
    m_pTarget = pTarget;
    m_pClient = pClient;
    if (pTarget != nullptr && pTarget->m_hWnd != nullptr) {
        CString text;
        pTarget->GetWindowText(text);
        // An empty field reads as 0, and the trackbar keeps the position within the 0-100 range
        // set in OnInitDialog.
        m_slider.SetPos(std::atoi(text));
        CRect field;
        pTarget->GetWindowRect(&field);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, field.left, field.top + kBelowField, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    } else {
        ShowWindow(SW_SHOW);
    }
    return true;
}

void CTransparencyBar::OnHScroll(UINT nSBCode, UINT, CScrollBar*) {
    // Dragging sends TB_THUMBTRACK and releasing the thumb sends TB_THUMBPOSITION; the line and
    // page codes change nothing here.
    if (nSBCode != TB_THUMBPOSITION && nSBCode != TB_THUMBTRACK) return;
    const unsigned percent = static_cast<unsigned>(m_slider.GetPos());
    // For 0-100 percent the result stays within 0-255, so the narrowing loses nothing: 60 gives
    // (15300 + 50) / 100 = 153.
    const auto opacity = static_cast<uint8_t>(CTransparencySettingsWnd::PercentToOpacity(percent));
    if (m_pTarget == nullptr || m_pTarget->m_hWnd == nullptr) return;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(percent));
    m_pTarget->SetWindowText(text);
    if (m_pClient != nullptr) {
        const bool first = m_bFirstChange != 0;
        switch (m_pTarget->GetDlgCtrlID()) {
        case IDC_FILL_OPACITY_FIELD:
            m_pClient->ApplySliderFillOpacity(opacity, COpacityClient::fillPlain, first);
            break;
        case IDC_PARALLEL_OPACITY_FIELD:
            m_pClient->ApplySliderFillOpacity(opacity, COpacityClient::fillParallel, first);
            break;
        case IDC_PEN_OPACITY_FIELD:
            m_pClient->ApplySliderPenOpacity(opacity, first);
            break;
        default:
            // Any other field only shows the number.
            break;
        }
    }
    m_bFirstChange = 0;
}

void CTransparencyBar::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE) {
        ShowWindow(SW_HIDE);
        m_bFirstChange = 1;
    }
}
