/*
 * Finds the main frame of a running instance, brings it forward and passes files to it over DDE.
 * RaiseRunningInstance drives the search through the FindRunningInstance callback, and
 * SendDdeOpenCommands then holds the conversation from a hidden client window. ClientProc records
 * the server's answers in a Conversation on the sender's stack, while WaitFor pumps messages so
 * that the answers can arrive. Files go one at a time, each waiting for the acknowledgement of the
 * one before.
 */
#include "app/SingleInstance.h"

#include "app/KestraneApp.h"
#include "platform/mfc/GlobalBlock.h"
#include "platform/time/Clock.h"

#include <dde.h>

#include <cstring>
#include <string>

// TRUE goes on to the next top-level window; FALSE ends the search at the first match.
BOOL CALLBACK CKestraneApp::FindRunningInstance(HWND hWnd, LPARAM lParam) {
    auto* search = reinterpret_cast<RunningInstanceSearch*>(lParam);
    // Only a main frame of this program: a window of another program whose title happens to
    // start with the product name is left alone.
    char className[64] = {};
    ::GetClassNameA(hWnd, className, sizeof(className));
    if (lstrcmpA(className, kMainFrameClassName) != 0) return TRUE;
    char title[256] = {};
    ::GetWindowTextA(hWnd, title, 256);
    // Only the start of the title is compared, so "Kestrane - Untitled-1" matches the name
    // "Kestrane".
    const size_t length = std::strlen(search->lpszName);
    if (std::strncmp(title, search->lpszName, length) != 0) {
        return TRUE;
    }
    // With a dialog open the frame itself may be disabled, so the dialog is what comes forward;
    // without one this is hWnd itself.
    HWND hPopup = ::GetLastActivePopup(hWnd);
    if (::IsIconic(hWnd)) ::ShowWindow(hWnd, SW_RESTORE);
    ::SetForegroundWindow(hPopup);
    search->hWndFound = hWnd;
    return FALSE;
}

HWND RaiseRunningInstance(LPCSTR lpszProductName, const CStringArray& files) {
    RunningInstanceSearch search{lpszProductName, nullptr};
    ::EnumWindows(&CKestraneApp::FindRunningInstance, reinterpret_cast<LPARAM>(&search));
    if (search.hWndFound != nullptr && files.GetSize() > 0) {
        SendDdeOpenCommands(search.hWndFound, lpszProductName, files);
    }
    return search.hWndFound;
}

namespace {

constexpr char kClientClass[] = "KestraneDdeClient";
constexpr uint64_t kAckTimeoutMs = 5000;

// Lives on the stack of SendDdeOpenCommands and is reached through the client window's user data,
// which is cleared before the window is destroyed.
struct Conversation {
    HWND hPartner = nullptr;
    int nAcks = 0;
    bool bTerminated = false;
};

LRESULT CALLBACK ClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* conv = reinterpret_cast<Conversation*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    // The pointer is null while the window is being created and again while it is destroyed; those
    // messages get the default handling.
    if (conv != nullptr) {
        switch (message) {
        case WM_DDE_ACK:
            // The first acknowledgement answers the initiate message and names the partner; each
            // later one answers an execute command and packs its lParam differently.
            if (conv->hPartner == nullptr) {
                // The answer to WM_DDE_INITIATE: the atoms are the server's, ours to delete.
                conv->hPartner = reinterpret_cast<HWND>(wParam);
                if (LOWORD(lParam) != 0) ::GlobalDeleteAtom(LOWORD(lParam));
                if (HIWORD(lParam) != 0) ::GlobalDeleteAtom(HIWORD(lParam));
            } else {
                UINT_PTR status = 0;
                UINT_PTR hData = 0;
                ::UnpackDDElParam(WM_DDE_ACK, lParam, &status, &hData);
                ::FreeDDElParam(WM_DDE_ACK, lParam);
                CGlobalBlock::Adopt(reinterpret_cast<HGLOBAL>(hData));
                // The top bit marks a positive answer. A refusal is not counted, so the wait for
                // that file runs into its time limit and the remaining files are not sent.
                if (status & 0x8000) ++conv->nAcks;
            }
            return 0;
        case WM_DDE_TERMINATE:
            conv->bTerminated = true;
            return 0;
        default:
            break;
        }
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// Pumps this thread's messages until the condition holds or the time is up.
template <class Done>
bool WaitFor(Done done) {
    const uint64_t start = NowMilliseconds();
    while (!done()) {
        // The limit holds for each wait, not for the whole conversation. The condition is tested
        // first, so an answer already there returns at once.
        if (NowMilliseconds() - start > kAckTimeoutMs) return false;
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
    }
    return true;
}

}  // namespace

int SendDdeOpenCommands(HWND hServer, LPCSTR lpszApp, const CStringArray& files) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ClientProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kClientClass;
    ::RegisterClassA(&wc);
    // The class stays registered after the first call and registering it again fails; what decides
    // is whether the window can be made.
    HWND hClient = ::CreateWindowExA(0, kClientClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
                                     nullptr);
    if (hClient == nullptr) return 0;
    Conversation conv;
    ::SetWindowLongPtrA(hClient, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&conv));

    ATOM aApp = ::GlobalAddAtomA(lpszApp);
    ATOM aTopic = ::GlobalAddAtomA("system");
    ::SendMessageA(hServer, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(hClient), MAKELPARAM(aApp, aTopic));
    ::GlobalDeleteAtom(aApp);
    ::GlobalDeleteAtom(aTopic);

    // The initiate message was sent, not posted, and a server answers it by sending too, so
    // hPartner is already set here without any pumping. Null means that nobody answered.
    if (conv.hPartner != nullptr) {
        for (INT_PTR i = 0; i < files.GetSize(); ++i) {
            std::string command = "[open(\"" + std::string(files[i].GetString()) + "\")]";
            CGlobalBlock block = CGlobalBlock::CopyOf(command.c_str(), command.size() + 1, GMEM_MOVEABLE | GMEM_DDESHARE);
            if (!block) break;
            // The count before the post lets the wait below tell this file's answer from earlier
            // ones.
            const int before = conv.nAcks;
            // A posted command comes back with the server's answer, which frees it.
            if (!::PostMessageA(conv.hPartner, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(hClient),
                                reinterpret_cast<LPARAM>(block.Get()))) {
                break;
            }
            // Ownership is given up only after the post succeeded; on failure the block still
            // holds the memory.
            block.Release();
            if (!WaitFor([&] { return conv.nAcks > before; })) break;
        }
        ::PostMessageA(conv.hPartner, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hClient), 0);
        // The result is ignored: a partner that never answers only delays the return.
        WaitFor([&] { return conv.bTerminated; });
    }
    ::SetWindowLongPtrA(hClient, GWLP_USERDATA, 0);
    ::DestroyWindow(hClient);
    return conv.nAcks;
}
