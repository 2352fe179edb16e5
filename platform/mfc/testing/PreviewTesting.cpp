/*
 * Runs a check inside a modal preview by way of a thread timer, whose callback that modal loop
 * dispatches. The check and its outcome pass through file-level variables, so one call must finish
 * before the next starts.
 */
#include <afxwin.h>
#include <afxpriv.h>

#include "platform/mfc/testing/PreviewTesting.h"

#include <utility>

namespace {

std::function<void(CPreviewWnd*)> t_check;
bool t_checked = false;

BOOL CALLBACK FindPreview(HWND hWnd, LPARAM lParam) {
    if (auto* pPreview = dynamic_cast<CPreviewWnd*>(CWnd::FromHandlePermanent(hWnd))) {
        *reinterpret_cast<CPreviewWnd**>(lParam) = pPreview;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK OnPreviewTimer(HWND, UINT, UINT_PTR idEvent, DWORD) {
    ::KillTimer(nullptr, idEvent);
    CPreviewWnd* pPreview = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindPreview, reinterpret_cast<LPARAM>(&pPreview));
    // The timer is already killed, so it does not look again: without a preview at this tick,
    // CheckInPreview returns false.
    if (pPreview == nullptr) return;
    t_check(pPreview);
    t_checked = true;
    if (pPreview->ContinueModal()) pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
}

}  // namespace

bool CheckInPreview(const std::function<void()>& start, std::function<void(CPreviewWnd*)> check) {
    t_check = std::move(check);
    t_checked = false;
    ::SetTimer(nullptr, 0, 10, OnPreviewTimer);
    start();
    t_check = nullptr;
    return t_checked;
}
