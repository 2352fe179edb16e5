#include "document/formats/PictureProgress.h"

#include "resources/resource.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int kBarSteps = 1000;

// Keys and mouse buttons, in the client area or on a frame: what the user acts with.
bool IsInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

}  // namespace

class CPictureProgress::CBox : public CDialog {
public:
    explicit CBox(bool& cancelled) : m_cancelled(cancelled) {}
    // Cancel and Escape stop the work; the box stays up until the work has stopped.
    void OnCancel() override { m_cancelled = true; }
    void OnOK() override {}

private:
    bool& m_cancelled;
};

CPictureProgress::CPictureProgress() : m_started(::GetTickCount64()) {}

CPictureProgress::~CPictureProgress() {
    if (m_box == nullptr || m_box->m_hWnd == nullptr) return;
    // The window the work was started from takes the keys again.
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->m_hWnd != nullptr && ::GetActiveWindow() == m_box->m_hWnd) {
        ::SetActiveWindow(main->m_hWnd);
    }
    m_box->DestroyWindow();
}

HWND CPictureProgress::GetBox() const { return m_box != nullptr ? m_box->m_hWnd : nullptr; }

bool CPictureProgress::Step(uint64_t done, uint64_t total) {
    if (m_cancelled) return false;
    if (m_box == nullptr) {
        if (::GetTickCount64() - m_started < kShowAfterMs) return true;
        Show();
    }
    if (m_box->m_hWnd != nullptr && total > 0) {
        const auto position = static_cast<WPARAM>(std::min(done, total) * kBarSteps / total);
        ::SendDlgItemMessageA(m_box->m_hWnd, IDC_PICTURE_PROGRESS_BAR, PBM_SETPOS, position, 0);
    }
    Pump();
    return !m_cancelled;
}

void CPictureProgress::Show() {
    m_box = std::make_unique<CBox>(m_cancelled);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    if (!m_box->Create(IDD_PICTURE_PROGRESS, AfxGetMainWnd())) return;
    ::SendDlgItemMessageA(m_box->m_hWnd, IDC_PICTURE_PROGRESS_BAR, PBM_SETRANGE32, 0, kBarSteps);
    m_box->ShowWindow(SW_SHOW);
    m_box->UpdateWindow();
}

void CPictureProgress::Pump() {
    const HWND box = GetBox();
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is asked to end: the work stops, and the request goes on to the loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_cancelled = true;
            return;
        }
        const bool forBox = box != nullptr && (msg.hwnd == box || ::IsChild(box, msg.hwnd));
        if (IsInput(msg.message) && !forBox) continue;
        if (forBox && ::IsDialogMessageA(box, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}
