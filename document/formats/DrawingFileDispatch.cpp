#include "document/formats/DrawingFileDispatch.h"

#include "document/AppServices.h"
#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/TiffReader.h"
#include "document/formats/TolvaneReader.h"
#include "document/formats/WindowsBitmapFile.h"
#include "platform/mfc/ArchiveFormatFault.h"
#include "resources/resource.h"
#include "shapes/VxBitmap.h"

#include <afxres.h>

#include <cstring>

static_assert(kIdentifyingBytes == kMappedHeaderSize, "a container is told by its whole mapped header");

namespace {

struct NamedKind {
    const char* extension;
    DrawingFileKind kind;
    bool startsUntitled;
};

// What a name asks for where the bytes cannot tell.
constexpr NamedKind kByExtension[] = {
    {".kd4", DrawingFileKind::kArchive, false},
    {".kst", DrawingFileKind::kArchive, true},
    {".ksl", DrawingFileKind::kSymbolLibrary, false},
    {".kxt", DrawingFileKind::kTolvane, true},
    {".bmp", DrawingFileKind::kBitmap, true},
    {".tif", DrawingFileKind::kTiff, true},
    {".tiff", DrawingFileKind::kTiff, true},
};

// The kind the name's extension asks for, or null for an extension of no kind.
const NamedKind* ByExtension(LPCSTR name) {
    LPCSTR dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    if (dot == nullptr || std::strpbrk(dot, "\\/") != nullptr) return nullptr;
    for (const NamedKind& named : kByExtension) {
        if (lstrcmpiA(dot, named.extension) == 0) return &named;
    }
    return nullptr;
}

bool BeginsWith(const uint8_t* head, size_t size, const char* signature, size_t length) {
    return size >= length && std::memcmp(head, signature, length) == 0;
}

// The kind the bytes tell, kUnknown where they tell none.
DrawingFileKind ByBytes(const uint8_t* head, size_t size) {
    // The older product's drawings begin with the container's first signature and one of their own.
    if (BeginsWith(head, size, "QZDCQZKT", 8)) return DrawingFileKind::kTolvane;
    if (size >= kMappedHeaderSize) {
        const uint32_t signature = GetBigEndian32(head);
        if (IsContainerSignature(signature)) {
            const bool sibling =
                GetBigEndian16(head + 4) == kContainerVersion && GetBigEndian16(head + 6) == kSiblingVersion;
            return sibling ? DrawingFileKind::kSibling : DrawingFileKind::kNative;
        }
    }
    // "BM" alone is too common a start: a bitmap file's two reserved words are zero.
    if (BeginsWith(head, size, "BM", 2) && size >= 10 && std::memcmp(head + 6, "\0\0\0\0", 4) == 0) {
        return DrawingFileKind::kBitmap;
    }
    if (BeginsWith(head, size, "II*\0", 4) || BeginsWith(head, size, "MM\0*", 4)) return DrawingFileKind::kTiff;
    if (BeginsWith(head, size, "\x89PNG\r\n\x1A\n", 8)) return DrawingFileKind::kPng;
    if (BeginsWith(head, size, "\xFF\xD8\xFF", 3)) return DrawingFileKind::kJpeg;
    return DrawingFileKind::kUnknown;
}


// An image opens one pixel to a drawing unit of 16.16 points.
constexpr int32_t kUnitsPerPixel = 1 << 16;
constexpr int kMaxImageSide = 0x7FFF;

// The archive form, read as the framework reads a document's own files.
ReadOutcome ReadArchiveForm(CKestraneDoc& doc, CFile& file) {
    doc.DeleteContents();
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = &doc;
    if (file.GetLength() != 0) doc.Serialize(ar);
    ar.Close();
    // An empty stream holds no drawing: a drawing has at least one layer.
    if (doc.GetLayerCount() == 0) return ReadOutcome::Refused(ReadRefusal::kDamaged);
    SettleArchiveDrawing(doc);
    CAppServices* services = CAppServices::Installed();
    if (services == nullptr || services->RemoveLinksOnOpen()) {
        for (int i = 0; i < doc.GetLayerCount(); ++i) doc.GetLayer(i)->RemoveAllLinks();
    }
    return ReadOutcome::Read();
}

// The image of width x height pixels as the drawing's one shape at (0, 0) on its active layer,
// the drawing sized to hold it; the shape owns the bitmap then. False, the bitmap deleted, for an
// image too large for drawing units or a drawing with no active layer.
bool AddImageShape(CKestraneDoc& doc, HBITMAP bitmap, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        doc.GetActiveLayer() == nullptr) {
        ::DeleteObject(bitmap);
        return false;
    }
    const RECT source{0, 0, width, height};
    const LongRect destination(0, 0, width * kUnitsPerPixel, height * kUnitsPerPixel);
    auto* shape = new CVxBitmap(source, destination, bitmap);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    doc.AddShape(shape, nullptr);
    doc.OnDrawingSizeChanged();
    doc.FitDrawingToShapes(TRUE);
    return true;
}

ReadOutcome ReadImage(CKestraneDoc& doc, CFile& file, bool tiff) {
    HBITMAP bitmap = nullptr;
    SIZE size{0, 0};
    if (tiff) {
        file.SeekToBegin();
        const TiffImage image = ReadTiffImage(file);
        if (!image.outcome.IsRead()) return image.outcome;
        bitmap = image.bitmap;
        size = {image.width, image.height};
    } else {
        const LoadedBitmapFile loaded = LoadBitmapFile(file);
        if (!loaded.outcome.IsRead()) return loaded.outcome;
        bitmap = loaded.bitmap;
        size = loaded.size;
    }
    return AddImageShape(doc, bitmap, size.cx, size.cy) ? ReadOutcome::Read()
                                                        : ReadOutcome::Refused(ReadRefusal::kTooLarge);
}

ReadOutcome ReadKind(CKestraneDoc& doc, CFile& file, DrawingFileKind kind, DrawingFileRead& read) {
    FirstViewSettings firstView;
    switch (kind) {
    case DrawingFileKind::kNative:
    case DrawingFileKind::kSibling: {
        const ReadOutcome outcome = kind == DrawingFileKind::kNative ? ReadNativeFile(doc, file, &firstView)
                                                                    : ReadSiblingFile(doc, file, &firstView);
        if (outcome.IsRead()) read.firstView = firstView;
        return outcome;
    }
    case DrawingFileKind::kTolvane: return ReadTolvaneFile(doc, file, &read.picturesScaled);
    case DrawingFileKind::kBitmap: return ReadImage(doc, file, false);
    case DrawingFileKind::kTiff: return ReadImage(doc, file, true);
    case DrawingFileKind::kArchive: return ReadArchiveForm(doc, file);
    case DrawingFileKind::kSymbolLibrary:
    case DrawingFileKind::kPng:
    case DrawingFileKind::kJpeg:
    case DrawingFileKind::kUnknown: break;
    }
    return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
}

// The message that tells of a refused file of the kind: the archive form's exceptions as the
// framework tells them, a TIFF image by its own message, a PNG or JPEG picture by the words that
// send the user to Import Image (as Import... and a drop do), the rest as a file that did not open.
UINT RefusalMessage(DrawingFileKind kind, CException* e) {
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CUserException))) return 0;
    if (kind == DrawingFileKind::kArchive && IsArchiveFormatFault(e)) {
        return AFX_IDP_FAILED_INVALID_FORMAT;
    }
    if (kind == DrawingFileKind::kTiff && e == nullptr) return IDS_TIFF_INCOMPATIBLE;
    if ((kind == DrawingFileKind::kPng || kind == DrawingFileKind::kJpeg) && e == nullptr) {
        return IDS_IMAGE_IMPORT_IMAGE_ONLY;
    }
    return AFX_IDP_FAILED_TO_OPEN_DOC;
}

}  // namespace

DrawingFileIdentity IdentifyDrawingFile(const uint8_t* head, size_t size, LPCSTR name, DrawingFileKind otherwise) {
    const NamedKind* named = ByExtension(name);
    // Stationery starts an untitled drawing whatever form it was written in.
    const bool stationery = named != nullptr && named->kind == DrawingFileKind::kArchive && named->startsUntitled;
    const DrawingFileKind told = head != nullptr ? ByBytes(head, size) : DrawingFileKind::kUnknown;
    switch (told) {
    case DrawingFileKind::kNative:
    case DrawingFileKind::kSibling: return {told, stationery};
    case DrawingFileKind::kUnknown: break;
    default: return {told, true};
    }
    if (named != nullptr) return {named->kind, named->startsUntitled};
    return {otherwise, false};
}

DrawingFileIdentity IdentifyDrawingFile(CFile& file, DrawingFileKind otherwise) {
    uint8_t head[kIdentifyingBytes] = {};
    size_t size = 0;
    try {
        file.SeekToBegin();
        size = file.Read(head, sizeof(head));
        file.SeekToBegin();
    } catch (CException* e) {
        e->Delete();
        size = 0;
    }
    const CString path = file.GetFilePath();
    return IdentifyDrawingFile(size != 0 ? head : nullptr, size, path.GetString(), otherwise);
}

void SettleArchiveDrawing(CKestraneDoc& doc) {
    for (int i = 0; i < doc.GetLayerCount(); ++i) {
        CLayer* layer = doc.GetLayer(i);
        layer->DropShapesFilesLeaveOut();
        layer->HoldColoursAsFilesDo(doc.GetPalette().GetEntryCount());
        layer->HoldValueTextsAsFilesDo();
        layer->LayOutDimensionsAgain(doc);
    }
}

bool HoldsWholeDrawing(DrawingFileKind kind) {
    return kind == DrawingFileKind::kNative || kind == DrawingFileKind::kSibling || kind == DrawingFileKind::kArchive;
}

DrawingFileRead ReadIdentifiedFile(CKestraneDoc& doc, CFile& file, const DrawingFileIdentity& identity) {
    DrawingFileRead read;
    try {
        read.outcome = ReadKind(doc, file, identity.kind, read);
        if (!read.outcome.IsRead()) read.message = RefusalMessage(identity.kind, nullptr);
    } catch (CException* e) {
        // A reader's exception is a file it could not read like any other.
        read.outcome = ReadOutcome::Refused(ReadRefusal::kDamaged);
        read.message = RefusalMessage(identity.kind, e);
        e->Delete();
    }
    if (!read.outcome.IsRead()) {
        read.picturesScaled = 0;
        read.firstView.reset();
        return read;
    }
    if (HoldsWholeDrawing(identity.kind)) {
        doc.SetModifiedFlag(FALSE);
        doc.SetFileForm(identity.kind == DrawingFileKind::kArchive ? CKestraneDoc::FileForm::kArchive
                                                                    : CKestraneDoc::FileForm::kContainer);
    }
    return read;
}

void ReportRefusedRead(CKestraneDoc& doc, LPCSTR path, const DrawingFileRead& read) {
    if (read.message == IDS_IMAGE_IMPORT_IMAGE_ONLY) {
        CPrompts::Current().ShowMessage(read.message, MB_OK | MB_ICONEXCLAMATION, path);
    } else if (read.message != 0) {
        doc.ReportSaveLoadException(path, nullptr, FALSE, read.message);
    }
}

ReadOutcome ReadDrawingFile(CKestraneDoc& doc, LPCSTR path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        return ReadOutcome::Refused(ReadRefusal::kCannotRead);
    }
    const DrawingFileIdentity identity = IdentifyDrawingFile(file);
    if (identity.kind != DrawingFileKind::kNative && identity.kind != DrawingFileKind::kSibling) {
        return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    }
    return ReadIdentifiedFile(doc, file, identity).outcome;
}
