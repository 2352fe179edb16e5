#include "app/FileDialogEx.h"

#include "document/FileTypeFilter.h"
#include "document/Prompts.h"
#include "resources/resource.h"

#include <dlgs.h>

#include <algorithm>
#include <cstring>
#include <string>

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

void CFileDialogEx::SetNameBox(LPCSTR name) {
    // The old-style dialog's name box is edit 1152; the explorer-style one, which the system shows,
    // is combo box 1148. Whichever the dialog lacks takes nothing.
    SetControlText(edt1, name);
    SetControlText(cmb13, name);
}

void CFileDialogEx::OnTypeChange() { SetNameBox((GetFileTitle() + GetTypeExtension()).GetString()); }

CString CFileDialogEx::GetFilterText() const {
    // The system's list of zero-terminated texts, back to "name|pattern|...||".
    std::string text;
    for (const char* entry = m_ofn.lpstrFilter; entry != nullptr && *entry != '\0'; entry += std::strlen(entry) + 1) {
        text += entry;
        text += '|';
    }
    text += '|';
    return CString(text.c_str());
}

BOOL CFileDialogEx::OnFileNameOK() {
    const CString entered(m_ofn.lpstrFile);
    const CString written = NameForType(GetFilterText(), entered, static_cast<int>(m_ofn.nFilterIndex));
    // A name the type leaves as it is was the system's to ask about.
    if (written == entered) return FALSE;
    const int slash = std::max(written.ReverseFind('\\'), written.ReverseFind('/'));
    SetNameBox(written.Mid(slash + 1).GetString());
    if ((m_ofn.Flags & OFN_OVERWRITEPROMPT) == 0) return FALSE;
    if (::GetFileAttributesA(written.GetString()) == INVALID_FILE_ATTRIBUTES) return FALSE;
    const int answer = CPrompts::Current().ShowMessage(IDS_FILE_EXISTS, kReplaceQuestion, written.GetString());
    return answer == IDYES ? FALSE : TRUE;
}
