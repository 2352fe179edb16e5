// Opening files: every way of opening one (the Open dialog, the recent-file list, the command
// line, the shell's DDE "open", dropped files) ends in OpenDocumentFile.
#include "app/KestraneApp.h"

#include <afxres.h>

CDocument* CKestraneApp::OpenDocumentFile(LPCSTR lpszFileName) {
    // A missing or empty file holds no drawing: refused before any reader sees it.
    CFileStatus status;
    if (lpszFileName == nullptr || !CFile::GetStatus(lpszFileName, status) || status.m_size == 0) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return CWinApp::OpenDocumentFile(lpszFileName);
}
