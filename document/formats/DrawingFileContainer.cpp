/*
 * Reads and writes the block of resources and the trailer that close a drawing file, and converts
 * headers between file and native byte order. On the way in, Load checks the trailer at the file's
 * end, reads the block it points to and passes it to Assign, which measures the sound entries and
 * makes their heads native; Find then walks those heads, and the two copying calls rest on it. On
 * the way out, WriteResource adds each entry's length to the caller's running count, and
 * WriteTrailer must come straight after the last entry, because the block is located by its
 * distance from the end.
 */
#include "document/formats/DrawingFileContainer.h"

#include "shapes/SiblingRecords.h"

#include <algorithm>
#include <cstring>

namespace {

// One run of units of the header byte-order map: count units of width bytes (8: a point) from
// offset; bytes between runs stay as they are.
struct HeaderUnits {
    int offset;
    // SwapFileHeader acts on 2, 4 and 8; a run of any other width would stay unconverted.
    int width;
    int count;
};

// The six dimension-format slots of the map: four u16, three u32, one u16, six raw bytes each;
// the last slot ends after its u32 units, where the zero point begins.
constexpr HeaderUnits kHeaderMap[] = {
    {0, 4, 1},    {4, 2, 6},    {16, 4, 4},   {32, 2, 3},   {40, 2, 3},   {46, 4, 2},   {54, 2, 5},
    {70, 2, 3},   {78, 4, 2},   {86, 2, 1},   {90, 2, 19},  {128, 4, 2},  {136, 2, 1},  {138, 4, 2},
    {146, 2, 4},  {154, 4, 1},  {158, 2, 3},  {164, 4, 10}, {204, 2, 1},  {206, 4, 10}, {246, 2, 1},
    {254, 2, 4},  {262, 4, 3},  {274, 2, 1},  {282, 2, 4},  {290, 4, 3},  {302, 2, 1},  {310, 2, 4},
    {318, 4, 3},  {330, 2, 1},  {338, 2, 4},  {346, 4, 3},  {358, 2, 1},  {366, 2, 4},  {374, 4, 3},
    {386, 2, 1},  {394, 2, 4},  {402, 4, 3},  {414, 8, 1},  {422, 2, 4},  {432, 2, 4},  {442, 2, 1},
    {446, 2, 5},  {456, 4, 1},  {460, 2, 1},  {466, 2, 2},  {470, 8, 1},  {482, 2, 1},  {486, 2, 1},
    {490, 4, 1},  {496, 4, 2},
};

constexpr uint32_t kTrailerVersion = 0x00010000;


// The number of bytes of sound entries from the start of a block: the walk ends at an entry
// shorter than its head, one that runs past the block, or one whose name and data do not fit it.
size_t WalkableLength(const std::vector<uint8_t>& bytes) {
    // The heads are read as big-endian, so this has to run before Assign converts them.
    const CheckedSpan block(bytes.data(), bytes.size(), ByteOrder::kBigEndian);
    size_t at = 0;
    while (block.Has(at, sizeof(ResourceEntryHead))) {
        const uint32_t entryLength = block.U32(at);
        const uint32_t dataLength = block.U32(at + 4);
        const uint8_t nameLength = block.U8(at + 15);
        // The lower bound also keeps the walk moving: an entry of length 0 would be met again for
        // ever.
        if (entryLength < sizeof(ResourceEntryHead) || !block.Has(at, entryLength)) break;
        // Summed in 64 bits, because a data length near 4 GB would wrap a 32-bit sum and pass.
        // With no name and 3 data bytes an entry needs 16 + 0 + 3 = 19, so a stated 17 ends the
        // walk; a length above the need is accepted.
        if (uint64_t{sizeof(ResourceEntryHead)} + nameLength + dataLength > entryLength) break;
        at += entryLength;
    }
    return at;
}

}  // namespace

// -- Byte order -------------------------------------------------------------------------------

void SwapFileHeader(uint8_t* header) {
    // Offsets count from the header's start, so each run gets a fresh cursor. The last run ends at
    // byte 504, and the buffer must reach that far.
    for (const HeaderUnits& run : kHeaderMap) {
        uint8_t* cursor = header + run.offset;
        if (run.width == 2) SwapShorts(cursor, run.count);
        if (run.width == 4) SwapLongs(cursor, run.count);
        // A point is reversed as one unit of eight bytes, which is not the same as two units of
        // four: byte 414 goes to 421, not to 417.
        if (run.width == 8) SwapPoints(cursor, run.count);
    }
}

void SwapResourceEntryHead(uint8_t*& cursor) {
    SwapLongs(cursor, 3);
    SwapShorts(cursor, 1);
    // The zero byte and the name length are single bytes with no order to change; stepping over
    // them leaves the cursor at the entry's name.
    cursor += 2;
}

void SwapTrailer(ContainerTrailer& trailer) {
    uint8_t* cursor = reinterpret_cast<uint8_t*>(&trailer);
    SwapLongs(cursor, 7);
}

bool IsContainerSignature(uint32_t signature) {
    return signature == FourCC("QZDC") || signature == FourCC("QPAD");
}

// -- Strings ----------------------------------------------------------------------------------

char* ReadPString(uint8_t*& cursor, int fieldSize) {
    uint8_t* start = cursor;
    int n = start[0];
    // One byte of the field is kept for the closing zero. With a fieldSize of 0 nothing limits the
    // length, so the caller must know that the whole string is there.
    if (fieldSize > 0) n = std::min(n, fieldSize - 1);
    // Going upwards, each byte is read before the next step overwrites its place. The length byte
    // is lost, so the same string cannot be converted twice.
    for (int i = 0; i < n; ++i) start[i] = ReadTableByte(start[i + 1]);
    start[n] = 0;
    cursor += fieldSize > 0 ? fieldSize : n + 1;
    return reinterpret_cast<char*>(start);
}

// -- Reading the resource block ---------------------------------------------------------------

bool ResourceBlock::Load(CFile& file) {
    const ULONGLONG fileLength = file.GetLength();
    if (fileLength < sizeof(ContainerTrailer)) return false;
    ContainerTrailer trailer;
    file.Seek(-static_cast<LONGLONG>(sizeof(trailer)), CFile::end);
    if (file.Read(&trailer, sizeof(trailer)) != sizeof(trailer)) return false;
    SwapTrailer(trailer);
    // trailerSize is left out of the test, so a file with another value there still loads.
    if (trailer.rbal != FourCC("RBAL") || trailer.rph != FourCC("RPH ") || trailer.version != kTrailerVersion ||
        trailer.rsrc != FourCC("RSRC")) {
        return false;
    }
    // The block must lie inside the file, before the trailer; it starts distance bytes before the
    // file's end.
    if (trailer.distance > fileLength ||
        !CheckedSpan::Fits(fileLength - trailer.distance, trailer.blockLength, fileLength - sizeof(trailer))) {
        return false;
    }
    // The length has been checked against the file by now, so this asks for no more memory than
    // the file's own size.
    std::vector<uint8_t> bytes(trailer.blockLength);
    file.Seek(-static_cast<LONGLONG>(trailer.distance), CFile::end);
    if (!bytes.empty() && file.Read(bytes.data(), trailer.blockLength) != trailer.blockLength) return false;
    // Reached only once the whole block has been read, so a failed Load leaves the earlier
    // contents in place.
    Assign(std::move(bytes));
    return true;
}

void ResourceBlock::Assign(std::vector<uint8_t> bytes) {
    m_bytes = std::move(bytes);
    // Measured while the heads are still big-endian; the loop below then converts just the heads
    // inside that length, and whatever follows stays as it was read.
    m_walkable = WalkableLength(m_bytes);
    for (uint8_t* cursor = m_bytes.data(); cursor < m_bytes.data() + m_walkable;) {
        uint8_t* head = cursor;
        SwapResourceEntryHead(cursor);
        // The swap moved the cursor only past the head. The next entry is found from the head's
        // start and its length, which is readable only now that it is native.
        cursor = head + reinterpret_cast<const ResourceEntryHead*>(head)->entryLength;
    }
}

// A linear search in file order. The pointer holds until the next Assign or the block's end, and
// size is left untouched when nothing matches.
const uint8_t* ResourceBlock::Find(uint32_t type, uint32_t id, uint32_t* size) const {
    for (size_t at = 0; at < m_walkable;) {
        ResourceEntryHead head;
        // Copied out because names and data of odd length leave later heads unaligned.
        std::memcpy(&head, m_bytes.data() + at, sizeof(head));
        if (head.type == type && head.id == static_cast<uint16_t>(id)) {
            if (size != nullptr) *size = head.dataLength;
            return m_bytes.data() + at + sizeof(head) + head.nameLength;
        }
        at += head.entryLength;
    }
    return nullptr;
}

std::unique_ptr<uint8_t[]> ResourceBlock::LoadResourceData(uint32_t type, uint32_t id, uint32_t* size) const {
    uint32_t length = 0;
    const uint8_t* data = Find(type, id, &length);
    if (data == nullptr) return nullptr;
    // An entry without data gives a one-byte buffer and a size of 0, so null can only mean that
    // the entry is absent.
    auto copy = std::make_unique<uint8_t[]>(std::max<uint32_t>(length, 1));
    std::memcpy(copy.get(), data, length);
    if (size != nullptr) *size = length;
    return copy;
}

bool ResourceBlock::LoadResourceToFile(CFile& file, uint32_t type, uint32_t id) const {
    uint32_t length = 0;
    const uint8_t* data = Find(type, id, &length);
    if (data == nullptr) return false;
    // Writes at the file's current position and cuts nothing off, so the file should be empty if
    // it is to hold this entry alone.
    if (length > 0) file.Write(data, length);
    file.SeekToBegin();
    return true;
}

// -- Writing ----------------------------------------------------------------------------------

void WriteResource(CFile& file, uint32_t& running, const void* data, uint32_t dataLength, uint32_t type,
                   uint32_t id, const char* name) {
    // The head stores the name's length in one byte, so a longer name is cut to 255; a null name
    // counts as empty.
    const size_t nameLength = name != nullptr ? std::min<size_t>(std::strlen(name), 255) : 0;
    ResourceEntryHead head;
    head.entryLength = static_cast<uint32_t>(sizeof(head) + nameLength + dataLength);
    head.dataLength = dataLength;
    head.type = type;
    head.id = static_cast<uint16_t>(id);
    head.nameLength = static_cast<uint8_t>(nameLength);
    // Kept aside because the swap below leaves the head's own copy in file order, useless for
    // adding to running.
    const uint32_t entryLength = head.entryLength;
    uint8_t* cursor = reinterpret_cast<uint8_t*>(&head);
    SwapResourceEntryHead(cursor);
    file.Write(&head, sizeof(head));
    if (nameLength > 0) file.Write(name, static_cast<UINT>(nameLength));
    if (dataLength > 0) file.Write(data, dataLength);
    running += entryLength;
}

void WriteResourceFromFile(CFile& file, uint32_t& running, CMemFile& memory, uint32_t type, uint32_t id,
                           const char* name) {
    const ULONGLONG length = memory.GetLength();
    // Leaves both the file and running as they were, so a later Find reports the entry as absent.
    if (length == 0) return;
    if (length > 0xFFFFFFF0u) AfxThrowFileException(CFileException::genericException);
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    memory.SeekToBegin();
    memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    WriteResource(file, running, bytes.data(), static_cast<uint32_t>(bytes.size()), type, id, name);
}

void WriteTrailer(CFile& file, uint32_t running) {
    // running must be the exact number of bytes written since the block began: for 18 the distance
    // is 18 + 28 = 46, counted from the end of this trailer.
    ContainerTrailer trailer{running + static_cast<uint32_t>(sizeof(ContainerTrailer)),
                             running,
                             FourCC("RSRC"),
                             kTrailerVersion,
                             sizeof(ContainerTrailer),
                             FourCC("RBAL"),
                             FourCC("RPH ")};
    SwapTrailer(trailer);
    file.Write(&trailer, sizeof(trailer));
}
