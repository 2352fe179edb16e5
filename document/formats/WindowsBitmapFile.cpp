#include "document/formats/WindowsBitmapFile.h"

#include "document/formats/PictureFileChecks.h"
#include "document/formats/NativeResources.h"

#include <vector>

LoadedBitmapFile LoadBitmapFile(LPCSTR path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        LoadedBitmapFile refused;
        refused.outcome = ReadOutcome::Refused(ReadRefusal::kCannotRead);
        return refused;
    }
    return LoadBitmapFile(file);
}

LoadedBitmapFile LoadBitmapFile(CFile& file) {
    LoadedBitmapFile loaded;
    // The headers are checked against the file's length; its pixels are the loader's to read.
    std::vector<uint8_t> head;
    uint64_t length = 0;
    loaded.outcome = ReadImageFileBytes(file, head, length, kBitmapFileHeadBytes);
    if (loaded.outcome.IsRead()) loaded.outcome = CheckBitmapFile(head.data(), head.size(), length);
    if (!loaded.outcome.IsRead()) return loaded;
    const CString path = file.GetFilePath();
    auto bitmap =
        static_cast<HBITMAP>(::LoadImageA(nullptr, path.GetString(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) {
        if (bitmap != nullptr) ::DeleteObject(bitmap);
        loaded.outcome = ReadOutcome::Refused(ReadRefusal::kDamaged);
        return loaded;
    }
    // A picture that opens must save: rows wider than the drawing file holds are refused.
    if (!PixelBlockHoldsWidth(info.bmWidth, info.bmBitsPixel)) {
        ::DeleteObject(bitmap);
        loaded.outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
        return loaded;
    }
    loaded.bitmap = bitmap;
    loaded.size = {info.bmWidth, info.bmHeight};
    loaded.outcome = ReadOutcome::Read();
    return loaded;
}
