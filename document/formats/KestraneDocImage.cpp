// The drawing as an image: Save As a Windows bitmap at the drawing's zoom, and Export File
// through FreeImage, one pixel a point, in the format of the type chosen in its dialog.
#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "platform/mfc/LoadText.h"

#include "document/AppServices.h"
#include "document/FileTypeFilter.h"
#include "document/formats/DrawingImage.h"
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/PictureProgress.h"
#include "resources/resource.h"
#include "shapes/Mapper.h"

#include <afxres.h>

#include <memory>
#include <vector>

namespace {

// Deletes a GDI bitmap when it goes.
struct BitmapDeleter {
    void operator()(HBITMAP__* bitmap) const { ::DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<HBITMAP__, BitmapDeleter>;

constexpr DWORD kBitmapFileHeaderSize = 14;

// The Export File dialog showing path and the types of string IDS_EXPORT_FILTER, titled with the
// command's own name; true, with the chosen path and the 1-based type, when confirmed.
bool RunExportDialog(CString& path, int& type) {
    CAppServices* services = CAppServices::Installed();
    CString title;
    AfxExtractSubString(title, LoadText(ID_FILE_EXPORT).GetString(), 1);
    return services != nullptr && services->RunSaveAsDialog(path, type, LoadText(IDS_EXPORT_FILTER).GetString(),
                                                            title.IsEmpty() ? nullptr : title.GetString());
}

// The message of a picture past the limits, naming its size ("40,000 x 30,000").
void TellTooLarge(UINT message, SIZE size) {
    const auto grouped = [](LONG v) {
        CString digits;
        digits.Format("%ld", static_cast<long>(v));
        CString out;
        for (int i = 0; i < digits.GetLength(); ++i) {
            if (i > 0 && (digits.GetLength() - i) % 3 == 0) out += ',';
            out += digits[i];
        }
        return out;
    };
    const CString text = grouped(size.cx) + " x " + grouped(size.cy);
    CPrompts::Current().ShowMessage(message, MB_OK | MB_ICONEXCLAMATION, text.GetString());
}

}  // namespace

bool WriteBitmapFile(CKestraneDoc& doc, LPCSTR path) {
    // A picture past the limits is refused before its file is begun.
    const SIZE size = DrawingImageSize(doc, CDocMapper(&doc));
    if (size.cx > 0 && !IsDrawingImageSize(size)) {
        TellTooLarge(IDS_BITMAP_TOO_LARGE, size);
        return false;
    }
    return doc.WriteReplacingFile(path, [](CDocument& document, CFile& file) {
        CWaitCursor wait;
        auto& drawing = static_cast<CKestraneDoc&>(document);
        CDocMapper mapper(&drawing);
        DrawingImage image;
        {
            CPictureProgress progress;
            image = RenderDrawingImage(drawing, mapper, 24, &progress);
        }
        OwnedBitmap bitmap(image.bitmap);
        // A cancelled picture is a save given up, which says nothing.
        if (image.outcome == DrawingImageOutcome::kCancelled) AfxThrowUserException();
        DIBSECTION section{};
        if (bitmap == nullptr || ::GetObjectA(bitmap.get(), sizeof(section), &section) != sizeof(section)) {
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        BITMAPINFOHEADER header = section.dsBmih;
        if (header.biSizeImage == 0) {
            header.biSizeImage = static_cast<DWORD>(section.dsBm.bmWidthBytes) * static_cast<DWORD>(header.biHeight);
        }
        uint8_t fileHeader[kBitmapFileHeaderSize] = {'B', 'M'};
        const DWORD offset = kBitmapFileHeaderSize + header.biSize;
        const DWORD size = offset + header.biSizeImage;
        for (int i = 0; i < 4; ++i) {
            fileHeader[2 + i] = static_cast<uint8_t>(size >> (8 * i));
            fileHeader[10 + i] = static_cast<uint8_t>(offset >> (8 * i));
        }
        file.Write(fileHeader, sizeof(fileHeader));
        file.Write(&header, sizeof(header));
        file.Write(section.dsBm.bmBits, header.biSizeImage);
    }) != FALSE;
}

void ExportImage(CKestraneDoc& doc) {
    if (!ImageLibraryLoaded()) {
        CPrompts::Current().ShowMessage(IDS_IMAGE_LIBRARY_MISSING, MB_ICONEXCLAMATION, ImageLibraryName().GetString());
        return;
    }
    // A picture past the limits is refused before a name is asked for it.
    const SIZE size = DrawingImageSize(doc, CMapper());
    if (size.cx > 0 && !IsDrawingImageSize(size)) {
        TellTooLarge(IDS_EXPORT_TOO_LARGE, size);
        return;
    }
    CString path = doc.GetTitle();
    const int dot = path.ReverseFind('.');
    if (dot > 0) path = path.Left(dot);
    int type = static_cast<int>(ImageFormat::kPng);
    if (!RunExportDialog(path, type)) return;
    const CString filter = LoadText(IDS_EXPORT_FILTER);
    if (type < static_cast<int>(ImageFormat::kPng) || type > static_cast<int>(ImageFormat::kJpeg)) {
        type = static_cast<int>(ImageFormat::kPng);
    }
    // As Save As: the type chosen decides the format, and the name's extension follows it.
    path = NameForType(filter, path, type);

    std::vector<uint8_t> bytes;
    {
        CWaitCursor wait;
        // One pixel a point, whatever the zoom; 24-bit colour, so that no format loses colours.
        CMapper points;
        DrawingImage image;
        {
            CPictureProgress progress;
            image = RenderDrawingImage(doc, points, 24, &progress);
        }
        OwnedBitmap bitmap(image.bitmap);
        if (image.outcome == DrawingImageOutcome::kCancelled) return;
        if (bitmap == nullptr || !EncodeBitmap(bitmap.get(), static_cast<ImageFormat>(type), bytes)) {
            CPrompts::Current().ShowMessage(IDS_EXPORT_ERROR, MB_ICONEXCLAMATION, nullptr);
            return;
        }
    }
    CFileException error;
    CFile* pFile = doc.GetFile(path.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error);
    if (pFile == nullptr) {
        CPrompts::Current().ShowMessage(IDS_EXPORT_ERROR, MB_ICONEXCLAMATION, nullptr);
        return;
    }
    try {
        pFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
        CFile* pWritten = pFile;
        pFile = nullptr;
        doc.ReleaseFile(pWritten, FALSE);
    } catch (CException* e) {
        e->Delete();
        // A file cut short (a full disk) is no image: it goes.
        if (pFile != nullptr) doc.ReleaseFile(pFile, TRUE);
        ::DeleteFileA(path.GetString());
        CPrompts::Current().ShowMessage(IDS_EXPORT_ERROR, MB_ICONEXCLAMATION, nullptr);
    }
}
