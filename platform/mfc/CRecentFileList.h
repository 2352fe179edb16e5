// CRecentFileList: the most-recently-used file list of the File menu, kept in the profile
// (section, entries "File1" ...). Newest first; a path appears once (compared without case).
#pragma once

#include <afx.h>

#include <vector>

class CCmdUI;

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[static_cast<size_t>(nIndex)]; }
    virtual void Add(LPCSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // Puts the list into the menu in place of the item pCmdUI stands for ("Recent File" when
    // the list is empty, grayed).
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    // "name" for display: the path shortened to nMaxDispLen characters; the file title only when
    // the file is in lpszCurDir.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    CString m_strOriginal;
    int m_nSize;
    int m_nMaxDisplayLength;
    std::vector<CString> m_arrNames;
};
