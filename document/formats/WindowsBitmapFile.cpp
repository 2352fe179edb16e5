#include "document/formats/WindowsBitmapFile.h"

#include "document/formats/BitmapFileRows.h"
#include "document/formats/PictureFileChecks.h"
#include "document/formats/NativeResources.h"

#include <algorithm>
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
    std::vector<uint8_t> head;
    uint64_t length = 0;
    loaded.outcome = ReadImageFileBytes(file, head, length, kBitmapFileHeadBytes);
    BitmapFileLayout layout;
    if (loaded.outcome.IsRead()) loaded.outcome = CheckBitmapFile(head.data(), head.size(), length, &layout);
    if (!loaded.outcome.IsRead()) return loaded;
    BitmapFileRows rows(layout, head.data(), head.size(), [&file](uint64_t at, uint8_t* out, size_t count) {
        try {
            file.Seek(static_cast<LONGLONG>(at), CFile::begin);
            for (size_t done = 0; done < count;) {
                const UINT part = static_cast<UINT>(std::min<size_t>(count - done, size_t{1} << 30));
                const UINT got = file.Read(out + done, part);
                if (got == 0) return false;
                done += got;
            }
            return true;
        } catch (CException* e) {
            e->Delete();
            return false;
        }
    });
    // A picture that opens must save: rows wider than the drawing file holds are refused.
    if (!PixelBlockHoldsWidth(rows.Width(), rows.HeldBits())) {
        loaded.outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
        return loaded;
    }
    loaded.bitmap = rows.MakeSection(loaded.outcome);
    if (loaded.bitmap != nullptr) loaded.size = {rows.Width(), rows.Height()};
    return loaded;
}
