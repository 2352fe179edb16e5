#include "document/formats/WindowsBitmapFile.h"

#include "document/formats/BitmapFileRows.h"
#include "document/formats/PictureFileChecks.h"
#include "document/formats/NativeResources.h"

#include <algorithm>
#include <cstring>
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

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;

// The picture whose headers and colour table head holds, of a file of length bytes whose rows
// come from source; rows wider than a drawing file holds are refused unless anyWidth, and so is a
// size room refuses.
LoadedBitmapFile LoadRows(const std::vector<uint8_t>& head, uint64_t length, const BitmapFileRows::Source& source,
                          bool anyWidth, const PictureRoom& room = {}) {
    LoadedBitmapFile loaded;
    BitmapFileLayout layout;
    loaded.outcome = CheckBitmapFile(head.data(), head.size(), length, &layout);
    if (!loaded.outcome.IsRead()) return loaded;
    BitmapFileRows rows(layout, head.data(), head.size(), source);
    // A picture that opens must save: rows wider than the drawing file holds are refused.
    if (!anyWidth && !PixelBlockHoldsWidth(rows.Width(), rows.HeldBits())) {
        loaded.outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
        return loaded;
    }
    const ReadRefusal refusal = RefusalOfRoom(room, rows.Width(), rows.Height());
    if (refusal != ReadRefusal::kNone) {
        loaded.outcome = ReadOutcome::Refused(refusal);
        return loaded;
    }
    loaded.bitmap = rows.MakeSection(loaded.outcome);
    if (loaded.bitmap != nullptr) loaded.size = {rows.Width(), rows.Height()};
    return loaded;
}

// Where a packed bitmap's rows start: after its header, the masks that follow the shortest
// info header, and its colour table (the stated colour count, else the full table of a depth up
// to 8 bits); 0 when the header does not fit the block.
uint64_t PackedRowsAt(const uint8_t* block, size_t size) {
    uint32_t headerSize = 0;
    if (size < sizeof headerSize) return 0;
    std::memcpy(&headerSize, block, sizeof headerSize);
    if (headerSize > size || (headerSize != kCoreHeaderBytes && headerSize < kInfoHeaderBytes)) return 0;
    if (headerSize == kCoreHeaderBytes) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, block, sizeof core);
        return headerSize + (core.bcBitCount <= 8 ? uint64_t{3} << core.bcBitCount : 0);
    }
    BITMAPINFOHEADER info;
    std::memcpy(&info, block, sizeof info);
    const uint64_t masks = info.biCompression == BI_BITFIELDS && headerSize == kInfoHeaderBytes ? 12 : 0;
    const uint64_t table = info.biBitCount <= 8 ? uint64_t{1} << info.biBitCount : 0;
    const uint64_t colours = info.biClrUsed != 0 ? info.biClrUsed : table;
    return headerSize + masks + 4 * colours;
}

}  // namespace

LoadedBitmapFile LoadBitmapFile(CFile& file, const PictureRoom& room) {
    LoadedBitmapFile loaded;
    std::vector<uint8_t> head;
    uint64_t length = 0;
    loaded.outcome = ReadImageFileBytes(file, head, length, kBitmapFileHeadBytes);
    if (!loaded.outcome.IsRead()) return loaded;
    const BitmapFileRows::Source fromFile = [&file](uint64_t at, uint8_t* out, size_t count) {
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
    };
    return LoadRows(head, length, fromFile, false, room);
}

LoadedBitmapFile LoadPackedBitmap(const uint8_t* block, size_t size) {
    // Read as the file that holds it: a file header in front, stating where the rows start.
    const uint64_t rowsAt = block != nullptr ? PackedRowsAt(block, size) : 0;
    if (rowsAt == 0 || rowsAt > size || rowsAt > UINT32_MAX - kFileHeaderBytes) return LoadedBitmapFile{};
    std::vector<uint8_t> head(kFileHeaderBytes + std::min(size, kBitmapFileHeadBytes));
    const uint64_t length = kFileHeaderBytes + uint64_t{size};
    const auto fileSize = static_cast<uint32_t>(std::min<uint64_t>(length, UINT32_MAX));
    const auto pixelsAt = static_cast<uint32_t>(kFileHeaderBytes + rowsAt);
    head[0] = 'B';
    head[1] = 'M';
    std::memcpy(&head[2], &fileSize, sizeof fileSize);
    std::memcpy(&head[10], &pixelsAt, sizeof pixelsAt);
    std::memcpy(&head[kFileHeaderBytes], block, head.size() - kFileHeaderBytes);
    const BitmapFileRows::Source fromBlock = [block, size](uint64_t at, uint8_t* out, size_t count) {
        const uint64_t offset = at - kFileHeaderBytes;
        if (at < kFileHeaderBytes || offset > size || count > size - offset) return false;
        std::memcpy(out, block + offset, count);
        return true;
    };
    return LoadRows(head, length, fromBlock, true);
}
