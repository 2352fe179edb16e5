/*
 * Keeps a fixed number of path slots, newest first, and carries them between the application's
 * profile and a menu. Add and Remove shift the slots so that used ones stay together at the front,
 * which UpdateMenu relies on, as it stops at the first empty slot. ReadList and WriteList number
 * the profile entries from 1 by slot, and do nothing without an application object. UpdateMenu
 * asks GetDisplayName for the text of each item.
 */
#include <afxwin.h>

#include "CCmdUI.h"
#include "CRecentFileList.h"
#include "CWinApp.h"

#include <cstdio>
#include <string>

// A size below 1 becomes 1, for the slots as for m_nSize, so m_arrNames[0] exists for Add and
// UpdateMenu.
CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nSize(nSize < 1 ? 1 : nSize),
      m_nMaxDisplayLength(nMaxDispLen),
      m_arrNames(static_cast<size_t>(nSize < 1 ? 1 : nSize)) {}

void CRecentFileList::Add(LPCSTR lpszPathName) {
    char full[MAX_PATH];
    // The full path is formed before the comparison, so a relative and an absolute spelling of one
    // file meet in one slot.
    AfxFullPath(full, lpszPathName);
    // A path not yet listed takes the last slot, which drops the oldest. With A B C D, adding C
    // gives C A B D, and adding E gives E A B C.
    int nIndex = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i) {
        if (m_arrNames[static_cast<size_t>(i)].CompareNoCase(full) == 0) {
            nIndex = i;
            break;
        }
    }
    // Runs from the back, so that each slot is copied before it is overwritten.
    for (; nIndex > 0; --nIndex) m_arrNames[static_cast<size_t>(nIndex)] = m_arrNames[static_cast<size_t>(nIndex - 1)];
    m_arrNames[0] = full;
}

// An index outside the list is ignored. Later entries move up and the last slot is emptied; the
// number of slots does not change.
void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= m_nSize) return;
    for (int i = nIndex; i < m_nSize - 1; ++i) m_arrNames[static_cast<size_t>(i)] = m_arrNames[static_cast<size_t>(i + 1)];
    m_arrNames[static_cast<size_t>(m_nSize - 1)].Empty();
}

void CRecentFileList::ReadList() {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return;
    for (int i = 0; i < m_nSize; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof(entry), m_strEntryFormat.GetString(), i + 1);
        m_arrNames[static_cast<size_t>(i)] = pApp->GetProfileString(m_strSectionName.GetString(), entry, "");
    }
}

void CRecentFileList::WriteList() {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return;
    // The section is rewritten as a whole so that removed entries do not come back.
    pApp->WriteProfileString(m_strSectionName.GetString(), nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        if (m_arrNames[static_cast<size_t>(i)].IsEmpty()) continue;
        char entry[32];
        std::snprintf(entry, sizeof(entry), m_strEntryFormat.GetString(), i + 1);
        pApp->WriteProfileString(m_strSectionName.GetString(), entry, m_arrNames[static_cast<size_t>(i)].GetString());
    }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const {
    const CString& path = m_arrNames[static_cast<size_t>(nIndex)];
    if (path.IsEmpty()) return FALSE;
    std::string full(path.GetString());
    // The folder must match whole: C:\a is not the folder of C:\ab\x.
    const auto endsFolder = [&] {
        const char last = lpszCurDir[nCurDir - 1];
        return last == '\\' || last == '/' || full[static_cast<size_t>(nCurDir)] == '\\' ||
               full[static_cast<size_t>(nCurDir)] == '/';
    };
    // The order of the tests matters: endsFolder reads full[nCurDir] and lpszCurDir[nCurDir - 1],
    // which the length and null checks before it make valid. A separator further on means a
    // subfolder, and the path is kept.
    if (lpszCurDir != nullptr && nCurDir > 0 && static_cast<int>(full.size()) > nCurDir &&
        ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, full.c_str(), nCurDir, lpszCurDir, nCurDir) == CSTR_EQUAL &&
        endsFolder() && full.find_first_of("\\/", static_cast<size_t>(nCurDir) + 1) == std::string::npos) {
        full = full.substr(static_cast<size_t>(nCurDir));
        if (!full.empty() && (full[0] == '\\' || full[0] == '/')) full.erase(0, 1);
    }
    if (static_cast<int>(full.size()) > m_nMaxDisplayLength) {
        // Keep the drive or first folder and the file name, with "..." between them.
        size_t nameStart = full.find_last_of("\\/");
        std::string name = nameStart == std::string::npos ? full : full.substr(nameStart + 1);
        if (bAtLeastName && static_cast<int>(name.size()) >= m_nMaxDisplayLength) {
            full = name;
        } else {
            // The search starts at 3 to step over "C:\". With a limit of 30, the 40 characters of
            // C:\drawings\projects\2026\house\plan.k55 become C:\drawings\...\plan.k55, 24 long.
            // If that is still too long, the bare name is used, whatever its length.
            size_t headEnd = full.find_first_of("\\/", 3);
            std::string head = headEnd == std::string::npos ? std::string() : full.substr(0, headEnd + 1);
            std::string shortened = head + "..." + "\\" + name;
            full = static_cast<int>(shortened.size()) <= m_nMaxDisplayLength ? shortened : name;
        }
    }
    strName = full.c_str();
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The placeholder's text is saved before the first deletion below, as it is needed again when
    // the list becomes empty.
    if (m_strOriginal.IsEmpty() && pMenu != nullptr) pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty()) pCmdUI->SetText(m_strOriginal.GetString());
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == nullptr) return;
    // Clears the items of the previous update too, so the menu must keep m_nSize consecutive
    // command IDs for the list.
    for (int i = 0; i < m_nSize; ++i) pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    char curDir[MAX_PATH] = {};
    DWORD nCurDir = ::GetCurrentDirectoryA(MAX_PATH, curDir);
    int iMRU = 0;
    for (; iMRU < m_nSize; ++iMRU) {
        CString name;
        if (!GetDisplayName(name, iMRU, curDir, static_cast<int>(nCurDir))) break;
        // Ampersands in a name would become mnemonics.
        std::string text;
        for (const char* p = name.GetString(); *p != '\0'; ++p) {
            if (*p == '&') text += '&';
            text += *p;
        }
        char label[MAX_PATH + 16];
        // The mnemonic is one digit: with m_nStart 0 the tenth file gets &0.
        std::snprintf(label, sizeof(label), "&%d %s", (iMRU + 1 + static_cast<int>(m_nStart)) % 10, text.c_str());
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, label);
    }
    // Continue updating after the items just inserted.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}
