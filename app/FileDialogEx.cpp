#include "app/FileDialogEx.h"

#include "document/Prompts.h"
#include "resources/resource.h"

#include <dlgs.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialogEx, CFileDialog)

namespace {

// Replacing a file is the dangerous answer, so No is the default.
constexpr UINT kReplaceQuestion = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;

}  // namespace

CFileDialogEx::CFileDialogEx(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                             LPCSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd, 0, FALSE) {}

CString CFileDialogEx::GetTypeExtension() const {
    // The filter list is pairs of zero-terminated texts: description, pattern.
    const char* entry = m_ofn.lpstrFilter;
    if (entry == nullptr || m_ofn.nFilterIndex == 0) return CString();
    for (DWORD pair = 1; *entry != '\0'; ++pair) {
        const char* pattern = entry + std::strlen(entry) + 1;
        if (*pattern == '\0') break;
        if (pair == m_ofn.nFilterIndex) return CString(pattern + 1);
        entry = pattern + std::strlen(pattern) + 1;
    }
    return CString();
}

void CFileDialogEx::OnTypeChange() {
    SetControlText(edt1, (GetFileTitle() + GetTypeExtension()).GetString());
}

BOOL CFileDialogEx::OnFileNameOK() {
    const CString entered(m_ofn.lpstrFile);
    const int slash = std::max(entered.ReverseFind('\\'), entered.ReverseFind('/'));
    if (entered.Find('.', slash + 1) >= 0) return FALSE;
    OnTypeChange();
    if ((m_ofn.Flags & OFN_OVERWRITEPROMPT) == 0) return FALSE;
    const CString written = entered + GetTypeExtension();
    if (::GetFileAttributesA(written.GetString()) == INVALID_FILE_ATTRIBUTES) return FALSE;
    const int answer = CPrompts::Current().ShowMessage(IDS_FILE_EXISTS, kReplaceQuestion, written.GetString());
    return answer == IDYES ? FALSE : TRUE;
}
