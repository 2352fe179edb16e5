// A TIFF image or a FreeImage picture is placed one pixel a drawing unit; a Windows bitmap one
// pixel a display pixel at the present zoom.
#include "view/ImageCommands.h"

#include "document/Layer.h"
#include "document/Prompts.h"
#include "document/formats/DrawingImage.h"
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/ImageFileRead.h"
#include "resources/resource.h"
#include "shapes/VxBitmap.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/ToolRunner.h"
#include "shapes/Mapper.h"
#include "view/EditStep.h"
#include "view/EditingContext.h"
#include "view/Snapper.h"

#include <afxdlgs.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {

constexpr int32_t kUnitsPerPixel = 0x10000;
// The step of the pictures of one drop from the shell: "Drop Data".
constexpr int kDropDataStep = IDS_ACTION_RESELECT + 59;
// Pictures larger than this in drawing units a side are not added: no drawing coordinate holds them.
constexpr int64_t kMaxPlacedSide = 32767;
constexpr char kSettingsSection[] = "Settings";
constexpr char kImageImportFolder[] = "ImageImportFolder";
constexpr char kImageFilesFilter[] =
    "Image files (*.jpg;*.png;*.bmp;*.tiff;*.tif)|*.jpg; *.png; *.bmp; *.tiff; *.tif|"
    "All Files (*.*)|*.*||";

// The one message of a picture file that did not come in.
void TellRefusal(const ImageFileRead& read) {
    if (read.message == 0) return;
    CPrompts::Current().ShowMessage(read.message, MB_OK | MB_ICONEXCLAMATION, read.messageArgument.GetString());
}

// The one message of a picture that came in but has no place in the drawing (too large for the
// point it was to start at, or no layer to take it).
void TellNotPlaced(LPCSTR path) {
    CPrompts::Current().ShowMessage(IDS_IMAGE_NOT_IMPORTED, MB_OK | MB_ICONEXCLAMATION, path);
}

CString PicturesFolder() {
    char folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, 0, folder))) return CString();
    return CString(folder);
}

}  // namespace

BEGIN_MESSAGE_MAP(CImageCommands, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT, &CImageCommands::OnUpdateExport)
    ON_COMMAND(ID_FILE_IMPORT_IMAGE, &CImageCommands::OnImportImage)
    ON_COMMAND(ID_FILE_IMPORT, &CImageCommands::OnImportBitmap)
    ON_COMMAND(ID_FILE_EXPORT, &CImageCommands::OnExportFile)
END_MESSAGE_MAP()

bool CImageCommands::PlaceImage(HBITMAP bitmap, SIZE pixels, const LongPoint& at, bool displayPixels) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    if (bitmap == nullptr) return false;
    int64_t width = int64_t{pixels.cx} * kUnitsPerPixel;
    int64_t height = int64_t{pixels.cy} * kUnitsPerPixel;
    if (displayPixels) {
        int32_t w = 0;
        int32_t h = 0;
        m_edit.GetMapper().DeviceToDocLength(&w, pixels.cx);
        m_edit.GetMapper().DeviceToDocLength(&h, pixels.cy);
        width = w;
        height = h;
    }
    const bool fits = pixels.cx > 0 && pixels.cy > 0 && width > 0 && height > 0 &&
                      width <= kMaxPlacedSide * kUnitsPerPixel && height <= kMaxPlacedSide * kUnitsPerPixel &&
                      at.x + width <= INT32_MAX && at.y + height <= INT32_MAX;
    if (drawing == nullptr || drawing->GetActiveLayer() == nullptr || !fits) {
        ::DeleteObject(bitmap);
        return false;
    }
    const RECT source{0, 0, pixels.cx, pixels.cy};
    const LongRect destination(at.x, at.y, static_cast<int32_t>(at.x + width), static_cast<int32_t>(at.y + height));
    auto* shape = new CVxBitmap(source, destination, bitmap);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    m_edit.DeselectAll();
    drawing->AddShape(shape, nullptr);
    m_edit.SelectShape(shape, false);
    return true;
}

void CImageCommands::OnImportImage() {
    CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing == nullptr) return;
    CWinApp* app = AfxGetApp();
    const CString folder = app != nullptr ? app->GetProfileString(kSettingsSection, kImageImportFolder, nullptr)
                                          : CString();
    const CString start = folder.IsEmpty() ? PicturesFolder() : folder;
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kImageFilesFilter,
                    m_window.GetWnd().GetParentFrame());
    dlg.m_ofn.lpstrInitialDir = start.GetString();
    if (CPrompts::Current().RunFileDialog(dlg) != IDOK) return;
    const CString path = dlg.GetPathName();
    if (app != nullptr) app->WriteProfileString(kSettingsSection, kImageImportFolder, GetImageImportFolder(path));
    ImportImageFile(path);
}

void CImageCommands::ImportImageFile(const CString& path) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    const ImageFileRead read = ReadImageFile(path.GetString(), ImageImport::kImportImage);
    if (!read.outcome.IsRead()) {
        TellRefusal(read);
        return;
    }
    LongPoint at;
    m_edit.GetMapper().DeviceToDocPoint(&at, m_tools.GetLastClick());
    CEditStep step(m_edit, IDS_ACTION_CREATION);
    if (!PlaceImage(read.bitmap, read.size, at, read.displayPixels)) {
        step.GiveUp(false);
        TellNotPlaced(path.GetString());
        return;
    }
    drawing->FitDrawingToShapes(TRUE);
    step.Commit();
    if (read.scaledDown)
        CPrompts::Current().ShowMessage(IDS_IMAGE_SCALED_DOWN, MB_OK | MB_ICONINFORMATION, path.GetString());
}

void CImageCommands::OnImportBitmap() {
    CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing == nullptr) return;
    CString filter;
    filter.LoadString(IDS_IMPORT_FILTER);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, filter.GetString(), m_window.GetWnd().GetParentFrame());
    if (CPrompts::Current().RunFileDialog(dlg) != IDOK) return;
    const ImageFileRead read = ReadImageFile(dlg.GetPathName().GetString(), ImageImport::kImport);
    if (!read.outcome.IsRead()) {
        TellRefusal(read);
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_CREATION);
    if (!PlaceImage(read.bitmap, read.size, LongPoint{0, 0}, read.displayPixels)) {
        step.GiveUp(false);
        TellNotPlaced(dlg.GetPathName().GetString());
        return;
    }
    drawing->OnDrawingSizeChanged();
    drawing->FitDrawingToShapes(TRUE);
    step.Commit();
}

void CImageCommands::DropFiles(HDROP hDropInfo) {
    // The shell's drop is given back on every path.
    struct Finish {
        HDROP drop;
        ~Finish() { ::DragFinish(drop); }
    } finish{hDropInfo};
    if (CFrameWnd* frame = m_window.GetWnd().GetParentFrame()) frame->ActivateFrame();
    CKestraneDoc* drawing = m_edit.GetDocument();
    POINT point{};
    if (drawing == nullptr || !::DragQueryPoint(hDropInfo, &point)) return;
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    const POINT pixel{point.x + scroll.x, point.y + scroll.y};
    LongPoint at;
    m_edit.GetMapper().DeviceToDocPoint(&at, pixel);
    m_snapper.SnapToGrid(at);
    const UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    // The pictures of one drop are one step.
    CEditStep step(m_edit, kDropDataStep);
    bool placed = false;
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        if (::DragQueryFileA(hDropInfo, i, path, MAX_PATH) == 0) continue;
        const ImageFileRead read = ReadImageFile(path, ImageImport::kImport);
        // A drawing dropped on a drawing opens beside it, as File > Open opens it.
        if (OpensAsDrawing(read.kind)) {
            if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(path);
            continue;
        }
        if (!read.outcome.IsRead()) {
            TellRefusal(read);
            continue;
        }
        // A picture that will not fit where it fell is named, as one that will not load.
        if (PlaceImage(read.bitmap, read.size, at, read.displayPixels))
            placed = true;
        else
            TellNotPlaced(path);
    }
    drawing->FitDrawingToShapes(TRUE);
    if (placed)
        step.Commit();
    else
        step.GiveUp(false);
}

void CImageCommands::OnExportFile() {
    if (CKestraneDoc* drawing = m_edit.GetDocument()) ExportImage(*drawing);
}

void CImageCommands::OnUpdateExport(CCmdUI* pCmdUI) { pCmdUI->Enable(ImageExporterExists()); }
