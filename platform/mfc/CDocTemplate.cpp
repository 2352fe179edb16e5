/*
 * Creates documents with their frames and views from runtime classes, and tracks the open ones for
 * saving, closing and matching by path. The base class does its work through the virtual
 * AddDocument, RemoveDocument, GetFirstDocPosition and GetNextDoc, so the same loops serve a list
 * of documents or a single one. OpenDocumentFile is where the two kinds differ: the multi template
 * makes a new document and frame on every call, while the single template reuses what it has. In
 * both, the frame gets its initial update last, once the document has its content.
 */
#include <afxwin.h>

#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() {}

void CDocTemplate::LoadTemplate() {
    // A string already loaded is kept, so repeated calls cost nothing.
    if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    // The enum value is the substring's position: docName picks number 1 and filterExt number 4,
    // counting from 0.
    return AfxExtractSubString(rString, m_strDocStrings.GetString(), static_cast<int>(index));
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

// The new document is registered through the virtual AddDocument before it is returned, so a
// caller that gives it up must delete it, not just drop the pointer.
CDocument* CDocTemplate::CreateNewDocument() {
    if (m_pDocClass == nullptr) return nullptr;
    CDocument* pDocument = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument == nullptr) return nullptr;
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The context travels through LoadFrame to the window's creation, which is how the frame
    // learns which view class to create and which document to attach it to.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == nullptr) return nullptr;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == nullptr) return nullptr;
    CWinApp* pApp = AfxGetApp();
    CWnd* pParent = pApp ? pApp->m_pMainWnd : nullptr;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pParent, &context)) {
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document that refuses. Documents asked before it stay saved, and FALSE tells
// the caller not to go on closing.
BOOL CDocTemplate::SaveAllModified() {
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->SaveModified()) return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Closing removes the document from the list; take the first each time.
    POSITION pos;
    while ((pos = GetFirstDocPosition()) != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
        // The old pointer is only compared here, not followed, because closing may have deleted
        // the document. Without this removal, a document that stays first in the list would keep
        // the loop running forever.
        if (GetFirstDocPosition() != nullptr && GetNextDoc(pos = GetFirstDocPosition()) == pDoc) {
            RemoveDocument(pDoc);  // a document that would not go is at least forgotten
        }
    }
}

// An open document with the same path wins over any extension match, so the whole list is searched
// first. Documents without a path, such as new unsaved ones, are skipped.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->GetPathName().IsEmpty() && AfxComparePath(pDoc->GetPathName().GetString(), lpszPathName)) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString filterExt;
    if (GetDocString(filterExt, CDocTemplate::filterExt) && !filterExt.IsEmpty()) {
        std::string path(lpszPathName);
        std::string ext(filterExt.GetString());
        size_t dot = path.rfind('.');
        size_t slash = path.find_last_of("\\/");
        // The dot must come after the last slash, or a folder's dot would pass for an extension:
        // in "C:\a.b\file" the dot is at 4 and the slash at 6, so there is none. The comparison
        // includes the dot and ignores case, so a filter of ".txt" matches "C:\notes.TXT".
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
            lstrcmpiA(path.c_str() + dot, ext.c_str()) == 0) {
            return yesAttemptNative;
        }
    }
    return yesAttemptForeign;
}

// --- CMultiDocTemplate --------------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
    // The documents are not deleted with the template; clearing their back pointers keeps them
    // from calling into a destroyed object.
    for (CDocument* pDoc : m_docList) pDoc->m_pDocTemplate = nullptr;
    if (m_hMenuShared != nullptr) ::DestroyMenu(m_hMenuShared);
    // Accelerator tables loaded from resources are freed with the module.
}

void CMultiDocTemplate::LoadTemplate() {
    CDocTemplate::LoadTemplate();
    HINSTANCE hInst = AfxGetResourceHandle();
    // The menu handle marks the load as done, so a second call neither leaks a menu nor replaces
    // the one in use.
    if (m_nIDResource != 0 && m_hMenuShared == nullptr) {
        m_hMenuShared = ::LoadMenuA(hInst, MAKEINTRESOURCEA(m_nIDResource));
        m_hAccelTable = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(m_nIDResource));
    }
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_docList.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // A document that is not in the list leaves it unchanged.
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
}

// A POSITION here is the list index plus one, which leaves null free to mean the end.
POSITION CMultiDocTemplate::GetFirstDocPosition() const {
    return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

// With two documents, position 1 yields index 0 and moves on to 2; position 2 yields index 1 and
// becomes null. A null position wraps to a huge index and returns null. Removing a document shifts
// the later ones, so a position should not be kept across a removal.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
    size_t i = static_cast<size_t>(reinterpret_cast<INT_PTR>(rPos)) - 1;
    if (i >= m_docList.size()) {
        rPos = nullptr;
        return nullptr;
    }
    CDocument* pDoc = m_docList[i];
    rPos = (i + 1 < m_docList.size()) ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(i + 2)) : nullptr;
    return pDoc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    GetDocString(title, CDocTemplate::docName);
    if (title.IsEmpty()) title.LoadString(AFX_IDS_UNTITLED);
    // Untitled documents are numbered: "name1", "name2" ...
    std::string numbered(title.GetString());
    // The counter only goes up, so a number is not reused after its document closes: with the name
    // "Sheet", the third new document is "Sheet3" even if the first two are gone.
    numbered += std::to_string(++m_nUntitledCount);
    pDocument->SetTitle(numbered.c_str());
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    if (lpszPathName != nullptr) {
        // The file is read before a window is made for it: a file that does not open leaves no
        // window behind its message, and the windows already open are not disturbed.
        {
            CWaitCursor wait;
            if (!pDocument->OnOpenDocument(lpszPathName)) {
                // No frame exists yet, so nothing else would delete the document.
                delete pDocument;
                return nullptr;
            }
        }
        pDocument->SetPathName(lpszPathName);
    }
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;  // the frame failing must not take the document with it
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete pDocument;
        return nullptr;
    }
    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        // Set before OnNewDocument, so that the document can already see it there.
        if (!bMakeVisible) pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument()) {
            // The document is not deleted here: its own m_bAutoDelete is back in force and governs
            // what happens to it when its frame goes.
            pFrame->DestroyWindow();
            return nullptr;
        }
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// --- CSingleDocTemplate -------------------------------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    if (m_pOnlyDoc != nullptr) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // Removing some other document must not make the template forget the one it holds.
    if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

// With one document at most, the position is a mere flag: 1 for present, null for none.
POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
    CDocument* pDoc = rPos ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (!GetDocString(title, CDocTemplate::docName) || title.IsEmpty()) title.LoadString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(title.GetString());
}

// Reuses the open document and its frame if there are any. bCreated records whether this call made
// the document, and so whether a failure may tear things down.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    if (pDocument != nullptr) {
        // Asked before anything changes, so a refusal leaves the current document as it was.
        if (!pDocument->SaveModified()) return nullptr;
        POSITION pos = pDocument->GetFirstViewPosition();
        // The frame is found through the first view; a document without views keeps pFrame null
        // and gets a new frame below.
        if (pos != nullptr) pFrame = pDocument->GetNextView(pos)->GetParentFrame();
    } else {
        pDocument = CreateNewDocument();
        bCreated = TRUE;
    }
    if (pDocument == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    if (pFrame == nullptr) {
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        // As in the multi template, keeps a failing frame from deleting the document, which is
        // still used below.
        pDocument->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == nullptr) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            if (bCreated) delete pDocument;
            return nullptr;
        }
    }
    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            // Only a frame made by this call is destroyed; a reused one stays open although the
            // new content failed.
            if (bCreated) pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated) pFrame->DestroyWindow();
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    CWinApp* pApp = AfxGetApp();
    // The first frame becomes the main window, but one already set is left alone. This comes
    // before the initial update, so code run by the update finds the main window in place.
    if (bCreated && pApp != nullptr && pApp->m_pMainWnd == nullptr) pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
