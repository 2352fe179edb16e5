#include "ui/testing/CommonDialogAnswers.h"

#include <commdlg.h>
#include <dlgs.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::string> FontDialogFaces(HWND dlg) {
    std::vector<std::string> faces;
    HWND list = ::GetDlgItem(dlg, cmb1);
    const auto count = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char face[LF_FACESIZE] = {};
        ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(face));
        faces.emplace_back(face);
    }
    return faces;
}

}  // namespace

// The name field (an edit, or a combo box in some templates).
bool IsFileDialog(HWND dlg) { return ::GetDlgItem(dlg, edt1) != nullptr || ::GetDlgItem(dlg, cmb13) != nullptr; }

std::string FileDialogFolder(HWND dlg) {
    char folder[MAX_PATH] = {};
    if (::SendMessageA(dlg, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder)) <= 0) return {};
    return folder;
}

namespace {

// The answer of the file dialog shown, given once the dialog has gone to its first folder.
struct PendingFileAnswer {
    HWND dlg = nullptr;
    std::string path;
    std::string* folderShown = nullptr;
};
PendingFileAnswer g_pendingFile;

void CALLBACK AnswerWhenReady(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    const PendingFileAnswer answer = std::exchange(g_pendingFile, {});
    if (answer.dlg == nullptr || !::IsWindow(answer.dlg)) return;
    if (answer.folderShown != nullptr) *answer.folderShown = FileDialogFolder(answer.dlg);
    if (answer.path.empty()) {
        ::PostMessageA(answer.dlg, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    ::SetDlgItemTextA(answer.dlg, ::GetDlgItem(answer.dlg, cmb13) != nullptr ? cmb13 : edt1, answer.path.c_str());
    ::PostMessageA(answer.dlg, WM_COMMAND, IDOK, 0);
}

}  // namespace

void AnswerFileDialog(HWND dlg, const std::string& path, std::string* folderShown) {
    // The dialog is handed over as it is activated, before it has gone to its first folder: a
    // timer answers it from its own message loop, once that is done.
    g_pendingFile = {dlg, path, folderShown};
    ::SetTimer(nullptr, 0, 0, &AnswerWhenReady);
}

// The face and size lists and the sample.
bool IsFontDialog(HWND dlg) {
    return ::GetDlgItem(dlg, cmb1) != nullptr && ::GetDlgItem(dlg, cmb3) != nullptr && ::GetDlgItem(dlg, stc5) != nullptr;
}

std::string OtherFontFace(HWND dlg, const std::string& avoid) {
    // A name beginning with '@' is the vertical form of a face.
    for (const std::string& face : FontDialogFaces(dlg)) {
        if (!face.empty() && face[0] != '@' && face != avoid) return face;
    }
    return {};
}

void AnswerFontDialog(HWND dlg, const std::string& face, int points, int button) {
    if (!face.empty()) {
        HWND faces = ::GetDlgItem(dlg, cmb1);
        const LRESULT index = ::SendMessageA(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(face.c_str()));
        ::SendMessageA(faces, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
    }
    if (points > 0) {
        HWND sizes = ::GetDlgItem(dlg, cmb3);
        ::SetDlgItemInt(dlg, cmb3, static_cast<UINT>(points), FALSE);
        ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(cmb3, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(sizes));
    }
    ::PostMessageA(dlg, WM_COMMAND, static_cast<WPARAM>(button), 0);
}
