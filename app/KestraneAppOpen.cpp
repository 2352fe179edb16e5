// Opening files: every way of opening one (the Open dialog, the recent-file list, the command
// line, the shell's DDE "open", dropped files) ends in OpenDocumentFile, which sends the file to
// a document template or, by its extension, to the reader that turns it into a drawing. Also the
// Open dialog and the Save As dialog that drawings run.
#include "app/KestraneApp.h"

#include "app/FileDialogEx.h"
#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileDispatch.h"
#include "document/formats/TiffReader.h"
#include "document/formats/WindowsBitmapFile.h"
#include "platform/mfc/NamedFilePrompt.h"
#include "resources/resource.h"
#include "shapes/VxBitmap.h"

#include <afxdlgs.h>
#include <afxres.h>

#include <cstring>
#include <string>

namespace {

// An image opens one pixel to a drawing unit of 16.16 points.
constexpr int32_t kUnitsPerPixel = 1 << 16;
constexpr int kMaxImageSide = 0x7FFF;

void AppendFilter(std::string& filter, const CString& name, LPCSTR pattern) {
    filter += name.GetString();
    filter += '|';
    filter += pattern;
    filter += '|';
}

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

CString CKestraneApp::GetOpenFilter() const {
    std::string filter;
    AppendFilter(filter, LoadText(IDS_FILTER_DRAWING), "*.k55; *.bvx");
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString name;
        CString extension;
        if (!pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty()) continue;
        if (!pTemplate->GetDocString(extension, CDocTemplate::filterExt) || extension.IsEmpty()) continue;
        AppendFilter(filter, name, (std::string("*") + extension.GetString()).c_str());
    }
    AppendFilter(filter, LoadText(IDS_FILTER_STATIONERY), "*.kst");
    AppendFilter(filter, LoadText(IDS_FILTER_TOLVANE), "*.kxt");
    AppendFilter(filter, LoadText(IDS_FILTER_BITMAP), "*.bmp");
    AppendFilter(filter, LoadText(AFX_IDS_ALLFILTER), "*.*");
    filter += '|';
    return CString(filter.c_str());
}

void CKestraneApp::OnFileOpen() {
    CFileDialog dlg(TRUE, "k55", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                    GetOpenFilter().GetString());
    const CString title = LoadText(AFX_IDS_OPENFILE);
    dlg.m_ofn.lpstrTitle = title.GetString();
    dlg.m_ofn.nFilterIndex = 1;
    if (RunFileDialog(dlg) != IDOK) return;
    OpenDocumentFile(dlg.GetPathName().GetString());
}

INT_PTR CKestraneApp::RunFileDialog(CFileDialog& dlg) { return dlg.DoModal(); }

bool CKestraneApp::RunSaveAsDialog(CString& path, int& type, LPCSTR filter) {
    CFileDialogEx dlg(FALSE, nullptr, path.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    dlg.m_ofn.nFilterIndex = static_cast<DWORD>(type);
    if (RunFileDialog(dlg) != IDOK) return false;
    path = dlg.GetPathName();
    type = static_cast<int>(dlg.m_ofn.nFilterIndex);
    return true;
}

bool CKestraneApp::RemoveLinksOnOpen() { return m_bRemoveLinksOnOpen != 0; }

CDocument* CKestraneApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (lpszFileName == nullptr) return nullptr;
    // The name as the shell may quote it: from after a leading quote to the last quote.
    std::string name(lpszFileName);
    if (!name.empty() && name.front() == '"') name.erase(0, 1);
    if (name.size() >= MAX_PATH) name.resize(MAX_PATH - 1);
    const size_t quote = name.rfind('"');
    if (quote != std::string::npos) name.erase(quote);
    char path[MAX_PATH];
    AfxFullPath(path, name.c_str());

    // A missing or empty file holds no drawing: refused before any reader sees it.
    CFileStatus status;
    if (!CFile::GetStatus(path, status) || status.m_size == 0) {
        AfxMessageBox(NamedFilePrompt(path, LoadText(AFX_IDP_FAILED_TO_OPEN_DOC)).GetString(),
                      MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }

    CDocTemplate* pBest = nullptr;
    CDocument* pOpen = nullptr;
    CDocTemplate::Confidence best = CDocTemplate::yesAttemptForeign;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pDoc = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(path, pDoc);
        if (match > best) {
            best = match;
            pBest = pTemplate;
            pOpen = pDoc;
        }
        if (match == CDocTemplate::yesAlreadyOpen) break;
    }
    if (best == CDocTemplate::yesAlreadyOpen && pOpen != nullptr) {
        POSITION viewPos = pOpen->GetFirstViewPosition();
        CView* pView = viewPos != nullptr ? pOpen->GetNextView(viewPos) : nullptr;
        if (CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr) {
            pFrame->ActivateFrame(-1);
            auto* pMain = dynamic_cast<CFrameWnd*>(m_pMainWnd);
            if (pMain != nullptr && pFrame != pMain) pMain->ActivateFrame(-1);
        }
        return pOpen;
    }
    if (pBest != nullptr) return pBest->OpenDocumentFile(path, TRUE);
    // The drawing made for the file took an untitled number; once it bears the file's name, or
    // was closed because the file did not open, the next new drawing takes that number.
    const int given = GetUntitledCount();
    CDocument* pDoc = OpenByExtension(path);
    if (pDoc == nullptr || !pDoc->GetPathName().IsEmpty()) GiveBackUntitledNumber(given);
    return pDoc;
}

CKestraneDoc* CKestraneApp::NewDrawingForFile() {
    if (m_pDrawingTemplate == nullptr) return nullptr;
    auto* pDoc = dynamic_cast<CKestraneDoc*>(m_pDrawingTemplate->CreateNewDocument());
    if (pDoc == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    if (!pDoc->OnNewDocument()) {
        delete pDoc;
        return nullptr;
    }
    return pDoc;
}

CDocument* CKestraneApp::OpenByExtension(LPCSTR path) {
    const char* dot = std::strrchr(path, '.');
    const CString extension(dot != nullptr ? dot : "");
    CKestraneDoc* pDoc = NewDrawingForFile();
    if (pDoc == nullptr) return nullptr;

    bool read = false;
    bool reported = false;
    bool container = false;
    int picturesScaled = 0;
    UINT failure = AFX_IDP_FAILED_TO_OPEN_DOC;
    {
        CWaitCursor wait;
        if (extension.CompareNoCase(".kxt") == 0) {
            read = pDoc->ReadOldestDrawing(path, &picturesScaled).IsRead();
        } else if (extension.CompareNoCase(".kst") == 0) {
            // Stationery starts an untitled drawing: saving it asks for a name. A stream that does
            // not read has been reported already.
            read = pDoc->OnOpenDocument(path) != FALSE;
            reported = !read;
        } else if (extension.CompareNoCase(".bmp") == 0 || extension.CompareNoCase(".tif") == 0 ||
                   extension.CompareNoCase(".tiff") == 0) {
            read = ReadImage(pDoc, path, extension.CompareNoCase(".bmp") != 0, failure);
        } else {
            container = true;
            try {
                read = ReadDrawingFile(*pDoc, path).IsRead();
            } catch (CException* e) {
                // A reader's exception is a file it could not read like any other.
                e->Delete();
            }
        }
    }
    if (!read) {
        if (!reported) pDoc->ReportSaveLoadException(path, nullptr, FALSE, failure);
        delete pDoc;
        return nullptr;
    }
    if (container) {
        pDoc->SetModifiedFlag(FALSE);
        pDoc->SetPathName(path, TRUE);
        pDoc->SetFileForm(CKestraneDoc::FileForm::kContainer);
    }
    BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;  // the frame failing must not take the document with it
    CFrameWnd* pFrame = m_pDrawingTemplate->CreateNewFrame(pDoc, nullptr);
    pDoc->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete pDoc;
        return nullptr;
    }
    m_pDrawingTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    // The drawing is whole, its pictures narrower than they were: the user is told, as Import
    // Image tells of one it scaled.
    if (picturesScaled > 0) pDoc->ShowMessage(IDS_PICTURES_SCALED_DOWN, MB_OK | MB_ICONINFORMATION, path);
    return pDoc;
}

bool CKestraneApp::ReadImage(CKestraneDoc* pDoc, LPCSTR path, bool tiff, UINT& failure) {
    HBITMAP hBitmap = nullptr;
    int width = 0;
    int height = 0;
    if (tiff) {
        if (!ReadTiffFile(path, hBitmap, width, height).IsRead()) {
            failure = IDS_TIFF_INCOMPATIBLE;
            return false;
        }
    } else {
        const LoadedBitmapFile loaded = LoadBitmapFile(path);
        if (!loaded.outcome.IsRead()) return false;
        hBitmap = loaded.bitmap;
        width = loaded.size.cx;
        height = loaded.size.cy;
    }
    // One drawing unit a pixel: an image too large for drawing units does not open.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        !AddImageShape(pDoc, hBitmap, width, height)) {
        ::DeleteObject(hBitmap);
        return false;
    }
    return true;
}

bool CKestraneApp::AddImageShape(CKestraneDoc* pDoc, HBITMAP hBitmap, int width, int height) {
    if (pDoc->GetActiveLayer() == nullptr) return false;
    const RECT source{0, 0, width, height};
    const LongRect destination(0, 0, width * kUnitsPerPixel, height * kUnitsPerPixel);
    auto* pShape = new CVxBitmap(source, destination, hBitmap);
    pShape->UpdateExtent();
    pShape->SetDatumIndex(CVxShape::kDatumDefault);
    pDoc->AddShape(pShape, nullptr);
    pDoc->OnDrawingSizeChanged();
    pDoc->FitDrawingToShapes(TRUE);
    return true;
}
