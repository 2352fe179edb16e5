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

#include <utility>

namespace {

// Drawing coordinates keep 16 fraction bits, so a TIFF image 100 pixels wide spans 100 * 0x10000 =
// 6553600.
constexpr int32_t kUnitsPerPixel = 0x10000;
// The step of the pictures of one drop from the shell: "Drop Data".
constexpr int kDropDataStep = IDS_ACTION_RESELECT + 59;
// Pictures larger than this in drawing units a side are not added: no drawing coordinate holds them.
constexpr int64_t kMaxPlacedSide = 32767;
constexpr char kSettingsSection[] = "Settings";
constexpr char kImageImportFolder[] = "ImageImportFolder";
// Pairs of label and patterns, split by "|" and closed by "||", as CFileDialog wants them.
constexpr char kImageFilesFilter[] =
    "Image files (*.jpg;*.png;*.bmp;*.tiff;*.tif)|*.jpg; *.png; *.bmp; *.tiff; *.tif|"
    "All Files (*.*)|*.*||";

// The one message of a picture file that did not come in.
void TellRefusal(const ImageFileRead& read) {
    // A refusal that carries no message id stays silent; the callers add no picture either way.
    if (read.message == 0) return;
    CPrompts::Current().ShowMessage(read.message, MB_OK | MB_ICONEXCLAMATION, read.messageArgument.GetString());
}

// The one message of a picture that came in but has no place in the drawing: no room at the
// point it was to start at, or too large (or no layer to take it).
void TellNotPlaced(LPCSTR path, ReadRefusal why) {
    // Every reason but kNoRoom gets the general words, even kNone, which RoomAt can answer when
    // placing failed for want of a bitmap.
    CPrompts::Current().ShowMessage(why == ReadRefusal::kNoRoom ? IDS_IMAGE_NO_ROOM : IDS_IMAGE_NOT_IMPORTED,
                                    MB_OK | MB_ICONEXCLAMATION, path);
}

// A picture's width and height in drawing units: one a pixel, or one display pixel at the zoom.
std::pair<int64_t, int64_t> PlacedSize(const CMapper& mapper, SIZE pixels, bool displayPixels) {
    // Multiplied in 64 bits so that RoomAt sees the true size: 40000 pixels make 2621440000, which
    // 32 bits would wrap to a negative side.
    if (!displayPixels) return {int64_t{pixels.cx} * kUnitsPerPixel, int64_t{pixels.cy} * kUnitsPerPixel};
    int32_t w = 0;
    int32_t h = 0;
    // The mapper applies the zoom, so the same bitmap placed at zoom 2 gets sides half as long as
    // at zoom 1.
    mapper.DeviceToDocLength(&w, pixels.cx);
    mapper.DeviceToDocLength(&h, pixels.cy);
    return {w, h};
}

CString PicturesFolder() {
    // SHGetFolderPath takes no buffer length and expects room for MAX_PATH characters.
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

ReadRefusal CImageCommands::RoomAt(SIZE pixels, const LongPoint& at, bool displayPixels) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    const auto [width, height] = PlacedSize(m_edit.GetMapper(), pixels, displayPixels);
    // These tests do not depend on at, so they come first: a picture too large anywhere is never
    // reported as merely lacking room. A side of exactly 32767 units passes, 32767 * 0x10000 =
    // 2147418112 being still within INT32_MAX.
    if (drawing == nullptr || drawing->GetActiveLayer() == nullptr || pixels.cx <= 0 || pixels.cy <= 0 || width <= 0 ||
        height <= 0 || width > kMaxPlacedSide * kUnitsPerPixel || height > kMaxPlacedSide * kUnitsPerPixel) {
        return ReadRefusal::kTooLarge;
    }
    // The sums are 64-bit and cannot wrap. A side of 32767 units starting one unit in ends at
    // 65536 + 2147418112 = 2147483648, one past INT32_MAX, and has no room.
    if (at.x + width > INT32_MAX || at.y + height > INT32_MAX) return ReadRefusal::kNoRoom;
    return ReadRefusal::kNone;
}

bool CImageCommands::PlaceImage(HBITMAP bitmap, SIZE pixels, const LongPoint& at, bool displayPixels) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    if (bitmap == nullptr) return false;
    // Tested here even if the reader already asked, since Import Image reads without a room check.
    // Passing it also proves that there is a drawing with an active layer, which the code below
    // relies on. The caller's handle is dead after a refusal.
    if (RoomAt(pixels, at, displayPixels) != ReadRefusal::kNone) {
        ::DeleteObject(bitmap);
        return false;
    }
    const auto [width, height] = PlacedSize(m_edit.GetMapper(), pixels, displayPixels);
    // The casts lose nothing: RoomAt has just found both sums to be at most INT32_MAX.
    const LongRect destination(at.x, at.y, static_cast<int32_t>(at.x + width), static_cast<int32_t>(at.y + height));
    const RECT source{0, 0, pixels.cx, pixels.cy};
    auto* shape = new CVxBitmap(source, destination, bitmap);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    // Left until nothing can be refused any more, so a failed placement keeps the user's
    // selection. In a drop of several pictures the last one placed ends up selected.
    m_edit.DeselectAll();
    drawing->AddShape(shape, nullptr);
    m_edit.SelectShape(shape, false);
    return true;
}

PlacementRoom CImageCommands::RoomFrom(const LongPoint& at) {
    // The point is captured by copy, but the group by pointer, so the callable must not outlive
    // the group.
    return [this, at](SIZE pixels, bool displayPixels) { return RoomAt(pixels, at, displayPixels); };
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
    // The dialog structure only borrows this text, so start must live until the dialog has closed.
    dlg.m_ofn.lpstrInitialDir = start.GetString();
    if (CPrompts::Current().RunFileDialog(dlg) != IDOK) return;
    const CString path = dlg.GetPathName();
    // Stored before the file is read, so the folder is remembered even when the picture is
    // refused; a cancelled dialog leaves the old one.
    if (app != nullptr) app->WriteProfileString(kSettingsSection, kImageImportFolder, GetImageImportFolder(path));
    ImportImageFile(path);
}

void CImageCommands::ImportImageFile(const CString& path) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    // No room check is handed over, so a picture that does not fit is found out by PlaceImage,
    // after its pixels are read.
    const ImageFileRead read = ReadImageFile(path.GetString(), ImageImport::kImportImage);
    if (!read.outcome.IsRead()) {
        TellRefusal(read);
        return;
    }
    LongPoint at;
    m_edit.GetMapper().DeviceToDocPoint(&at, m_tools.GetLastClick());
    // Opened only once the file has been read, so a refused file never starts a step.
    CEditStep step(m_edit, IDS_ACTION_CREATION);
    if (!PlaceImage(read.bitmap, read.size, at, read.displayPixels)) {
        step.GiveUp(false);
        // PlaceImage answers only yes or no, so RoomAt is asked again for the reason. It needs
        // just the size; the bitmap is already gone.
        TellNotPlaced(path.GetString(), RoomAt(read.size, at, read.displayPixels));
        return;
    }
    // The drawing needs no null test here, as PlaceImage succeeds only with one.
    drawing->FitDrawingToShapes(TRUE);
    step.Commit();
    ShowPlacedPicture();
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
    const LongPoint origin{0, 0};
    // From the origin RoomAt never answers kNoRoom, because the largest side it allows still ends
    // within INT32_MAX.
    const ImageFileRead read = ReadImageFile(dlg.GetPathName().GetString(), ImageImport::kImport, RoomFrom(origin));
    if (!read.outcome.IsRead()) {
        TellRefusal(read);
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_CREATION);
    if (!PlaceImage(read.bitmap, read.size, origin, read.displayPixels)) {
        step.GiveUp(false);
        TellNotPlaced(dlg.GetPathName().GetString(), RoomAt(read.size, origin, read.displayPixels));
        return;
    }
    drawing->OnDrawingSizeChanged();
    drawing->FitDrawingToShapes(TRUE);
    step.Commit();
    ShowPlacedPicture();
}

void CImageCommands::ShowPlacedPicture() {
    if (m_edit.GetSelection().IsEmpty()) return;
    CVxShape* picture = m_edit.GetSelection().GetHead();
    const LongRect& extent = *picture->GetExtent();
    POINT topLeft{};
    POINT bottomRight{};
    m_edit.GetMapper().DocToDevicePoint(&topLeft, LongPoint(extent.left, extent.top));
    m_edit.GetMapper().DocToDevicePoint(&bottomRight, LongPoint(extent.right, extent.bottom));
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    CSize visible;
    m_scrolling.GetClientSize(visible);
    // The mapper's device points count from the drawing's corner, not the window's, hence the
    // comparison with the scroll offset. Scrolled to 600, a picture spanning 0 to 60 fails 0 >=
    // 600 and is brought in. One larger than the window never counts as seen.
    const bool seen = topLeft.x >= scroll.x && topLeft.y >= scroll.y && bottomRight.x <= scroll.x + visible.cx &&
                      bottomRight.y <= scroll.y + visible.cy;
    if (!seen) m_scrolling.ScrollToShape(picture);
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
    // DragQueryPoint returns zero for a drop outside the client area, and then nothing is read.
    if (drawing == nullptr || !::DragQueryPoint(hDropInfo, &point)) return;
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    // The drop point is relative to the window: (37, 53) in a view scrolled by (600, 600) is
    // drawing pixel (637, 653).
    const POINT pixel{point.x + scroll.x, point.y + scroll.y};
    LongPoint at;
    m_edit.GetMapper().DeviceToDocPoint(&at, pixel);
    m_snapper.SnapToGrid(at);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    // The pictures of one drop are one step.
    CEditStep step(m_edit, kDropDataStep);
    // One picture placed is enough to keep the step; a drop of only refused files or drawings
    // gives it up.
    bool placed = false;
    // Each file starts at the same point, so several pictures lie on top of one another, and a
    // file that fails does not stop those after it.
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        if (::DragQueryFileA(hDropInfo, i, path, MAX_PATH) == 0) continue;
        const ImageFileRead read = ReadImageFile(path, ImageImport::kImport, RoomFrom(at));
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
            TellNotPlaced(path, RoomAt(read.size, at, read.displayPixels));
    }
    // Called while the step is still open, so that a change of the drawing's size belongs to the
    // same step as the pictures.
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
