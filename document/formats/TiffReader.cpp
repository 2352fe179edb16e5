#include "document/formats/TiffReader.h"

#include "document/formats/CheckedBytes.h"
#include "document/formats/NativeResources.h"
#include "document/formats/PictureFileChecks.h"
#include "document/formats/TiffDecompression.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <tuple>
#include <vector>

using namespace tiff;

namespace {

constexpr uint16_t kTypeByte = 1;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;
constexpr uint16_t kTypeRational = 5;

constexpr uint16_t kTagImageWidth = 256;
constexpr uint16_t kTagImageLength = 257;
constexpr uint16_t kTagBitsPerSample = 258;
constexpr uint16_t kTagCompression = 259;
constexpr uint16_t kTagPhotometric = 262;
constexpr uint16_t kTagStripOffsets = 273;
constexpr uint16_t kTagSamplesPerPixel = 277;
constexpr uint16_t kTagRowsPerStrip = 278;
constexpr uint16_t kTagStripByteCounts = 279;
constexpr uint16_t kTagPlanarConfiguration = 284;
constexpr uint16_t kTagPredictor = 317;
constexpr uint16_t kTagColorMap = 320;

constexpr uint16_t kCompressionNone = 1;
constexpr uint16_t kCompressionCcitt = 2;
constexpr uint16_t kCompressionLzw = 5;
constexpr uint16_t kCompressionPackBits = 32773;

constexpr uint16_t kWhiteIsZero = 0;
constexpr uint16_t kRgb = 2;

constexpr int kMaxColours = 256;
constexpr uint32_t kRowsUnset = 0xFFFFFFFF;

// The bytes one value of a type takes; 0 for a type the reader does not know.
uint32_t TypeSize(uint16_t type) {
    switch (type) {
        case 1:
        case 2: return 1;
        case 3:
        case 6: return 2;
        case 4:
        case 0x8000: return 4;
        case 5: return 8;
        default: return 0;
    }
}

struct TiffEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    uint8_t value[4] = {};
};

// The fields of one image file directory the decoder uses.
struct TiffDirectory {
    bool hasWidth = false;
    bool hasLength = false;
    bool hasOffsets = false;
    bool hasCounts = false;
    bool hasPlanar = false;
    uint32_t width = 0;
    uint32_t length = 0;
    uint16_t bitsPerSample = 1;
    uint16_t samplesPerPixel = 1;
    uint16_t compression = kCompressionNone;
    uint16_t photometric = kWhiteIsZero;
    uint16_t predictor = 1;
    uint16_t planar = 1;
    uint32_t rowsPerStrip = kRowsUnset;
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> counts;
    std::vector<uint16_t> colourMap;
    bool hasColourMap = false;
};

// The reason a refusal gives for the status that refused the file.
ReadRefusal RefusalOf(Status status) {
    switch (status) {
    case kOutOfMemory:
    case kTooWideToSave: return ReadRefusal::kTooLarge;
    case kNoRoom: return ReadRefusal::kNoRoom;
    case kBadSamplesPerPixel:
    case kBadCompression:
    case kBadPhotometric:
    case kBadPredictor:
    case kBadPlanarConfiguration:
    case kBadBitsPerSample:
    case kPredictorNeeds8Bits: return ReadRefusal::kUnsupported;
    default: return ReadRefusal::kDamaged;
    }
}

// A compressed strip and the rows it decodes into: its compression, offset and bytes, its rows, the
// bytes of a row and the pixels of one (CCITT rows count pixels).
using StripKey = std::tuple<uint16_t, uint32_t, uint32_t, uint64_t, uint64_t, uint32_t>;

// The DIB header and colour table being built for one directory.
struct DibHeader {
    BITMAPINFOHEADER header;
    RGBQUAD colours[kMaxColours];
};

class CTiffReader {
public:
    CTiffReader(CFile& file, TiffHeldDepth held, const PictureRoom& room) : m_file(file), m_held(held), m_room(room) {}
    TiffImage Read();

private:
    // Reads size bytes at offset; false when they are not all in the file.
    bool ReadAt(uint64_t offset, void* out, size_t size);
    // Takes bytes from what the file's tables may read in all; false when that is used up.
    bool Spend(uint64_t bytes);
    // A number of bytes read whole, in the file's order.
    uint16_t Short(const uint8_t* p) const { return CheckedSpan::Decode16(p, m_order); }
    uint32_t Long(const uint8_t* p) const { return CheckedSpan::Decode32(p, m_order); }
    // The values of an entry converted to integers of the type asked for (kTypeShort clamps
    // at 0xFFFF, rationals round); kBadRead for a type that does not convert, kFileReadFailed
    // when the values are not in the file.
    Status Values(const TiffEntry& entry, uint16_t as, std::vector<uint32_t>& out);
    Status First(const TiffEntry& entry, uint16_t as, uint32_t& out);
    Status ReadDirectory(uint32_t offset, TiffDirectory& dir, uint32_t& nextOffset, bool& empty);
    Status Store(const TiffEntry& entry, TiffDirectory& dir);
    static Status Validate(TiffDirectory& dir);
    // The directory's picture into image (the one there before replaced); image is left as it
    // was when the directory fails.
    Status Decode(TiffDirectory& dir, TiffImage& image);
    // The directory's strips into the rows of the picture's bits (bottom-up, stride bytes a row).
    Status DecodeStrips(const TiffDirectory& dir, uint64_t rowBytes, uint64_t stride, bool swapRgb, uint8_t* bits);
    // A compressed strip as its decoder takes it: the same key decodes the same way.
    StripKey KeyOf(const TiffDirectory& dir, size_t strip, uint64_t rowBytes) const;

    CFile& m_file;
    TiffHeldDepth m_held;
    const PictureRoom& m_room;
    uint64_t m_length = 0;
    ByteOrder m_order = ByteOrder::kLittleEndian;
    // Directories and value arrays of a sound file lie apart, so together they read about the
    // file once; overlapping ones that would read it over and over are refused.
    uint64_t m_tableBudget = 0;
    // The same for the compressed strips decoded: strips sharing their bytes, in one directory or
    // in several, do not decode the file over and over.
    uint64_t m_stripBudget = 0;
    // Compressed strips that failed to decode, and how: a directory that shares one fails as the
    // first did, without decoding it again.
    std::map<StripKey, Status> m_failedStrips;
};

bool CTiffReader::Spend(uint64_t bytes) {
    if (bytes > m_tableBudget) return false;
    m_tableBudget -= bytes;
    return true;
}

bool CTiffReader::ReadAt(uint64_t offset, void* out, size_t size) {
    if (!CheckedSpan::Fits(offset, size, m_length)) return false;
    if (size == 0) return true;
    try {
        m_file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
        auto* bytes = static_cast<uint8_t*>(out);
        while (size > 0) {
            const UINT chunk = static_cast<UINT>(std::min<size_t>(size, 0x8000));
            if (m_file.Read(bytes, chunk) != chunk) return false;
            bytes += chunk;
            size -= chunk;
        }
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

Status CTiffReader::Values(const TiffEntry& entry, uint16_t as, std::vector<uint32_t>& out) {
    const uint32_t size = TypeSize(entry.type);
    const bool converts = entry.type == kTypeByte || entry.type == kTypeShort || entry.type == kTypeLong ||
                          (entry.type == kTypeRational && as == kTypeShort);
    if (size == 0 || !converts) return kBadRead;
    const uint64_t bytes = uint64_t{size} * entry.count;
    // A count the file cannot hold is refused before anything is made for it.
    if (bytes > 4 && !CheckedSpan::Fits(Long(entry.value), bytes, m_length)) return kFileReadFailed;
    if (bytes > 4 && !Spend(bytes)) return kReadsPastBudget;
    std::vector<uint8_t> raw(static_cast<size_t>(bytes));
    if (bytes <= 4) {
        std::memcpy(raw.data(), entry.value, raw.size());
    } else if (!ReadAt(Long(entry.value), raw.data(), raw.size())) {
        return kFileReadFailed;
    }
    out.resize(entry.count);
    for (uint32_t i = 0; i < entry.count; ++i) {
        const uint8_t* p = raw.data() + uint64_t{i} * size;
        uint32_t v = 0;
        switch (entry.type) {
            case kTypeByte: v = *p; break;
            case kTypeShort: v = Short(p); break;
            case kTypeLong: v = Long(p); break;
            default: {
                const uint32_t numerator = Long(p);
                const uint32_t denominator = Long(p + 4);
                v = denominator == 0 ? 0 : static_cast<uint32_t>((uint64_t{numerator} * 2 + denominator) /
                                                                 (uint64_t{denominator} * 2));
            }
        }
        out[i] = as == kTypeShort ? std::min<uint32_t>(v, 0xFFFF) : v;
    }
    return kOk;
}

Status CTiffReader::First(const TiffEntry& entry, uint16_t as, uint32_t& out) {
    if (entry.count == 0) return kBadRead;
    // Only the first value counts: read no more than it.
    TiffEntry one = entry;
    one.count = 1;
    const uint32_t size = TypeSize(entry.type);
    if (size != 0 && size <= 4 && uint64_t{size} * entry.count > 4 &&
        !ReadAt(Long(entry.value), one.value, size)) {
        return kFileReadFailed;
    }
    std::vector<uint32_t> values;
    const Status status = Values(one, as, values);
    if (status == kOk) out = values[0];
    return status;
}

Status CTiffReader::Store(const TiffEntry& entry, TiffDirectory& dir) {
    uint32_t v = 0;
    Status status = kOk;
    auto shortField = [&](uint16_t& field) {
        status = First(entry, kTypeShort, v);
        if (status == kOk) field = static_cast<uint16_t>(v);
    };
    switch (entry.tag) {
        case kTagImageWidth:
        case kTagImageLength:
            status = First(entry, entry.type == kTypeLong ? kTypeLong : kTypeShort, v);
            if (status != kOk) break;
            (entry.tag == kTagImageWidth ? dir.width : dir.length) = v;
            (entry.tag == kTagImageWidth ? dir.hasWidth : dir.hasLength) = true;
            break;
        case kTagBitsPerSample: shortField(dir.bitsPerSample); break;
        case kTagCompression: shortField(dir.compression); break;
        case kTagPhotometric: shortField(dir.photometric); break;
        case kTagSamplesPerPixel: shortField(dir.samplesPerPixel); break;
        case kTagPredictor: shortField(dir.predictor); break;
        case kTagPlanarConfiguration:
            shortField(dir.planar);
            dir.hasPlanar = status == kOk;
            break;
        case kTagRowsPerStrip:
            status = First(entry, kTypeShort, v);
            if (status == kOk) dir.rowsPerStrip = v;
            break;
        case kTagStripOffsets:
        case kTagStripByteCounts: {
            std::vector<uint32_t> values;
            status = Values(entry, kTypeLong, values);
            if (status != kOk) break;
            (entry.tag == kTagStripOffsets ? dir.offsets : dir.counts) = std::move(values);
            (entry.tag == kTagStripOffsets ? dir.hasOffsets : dir.hasCounts) = true;
            break;
        }
        case kTagColorMap: {
            // Three planes of 16-bit values: red, green, blue.
            if (entry.count / 3 > static_cast<uint32_t>(kMaxColours)) return kBadRead;
            std::vector<uint32_t> values;
            status = Values(entry, kTypeShort, values);
            if (status != kOk) break;
            dir.colourMap.assign(values.begin(), values.end());
            dir.hasColourMap = true;
            break;
        }
        default: break;
    }
    return status;
}

Status CTiffReader::ReadDirectory(uint32_t offset, TiffDirectory& dir, uint32_t& nextOffset, bool& empty) {
    uint8_t countBytes[2];
    if (!ReadAt(offset, countBytes, 2)) return kFileReadFailed;
    const uint16_t count = Short(countBytes);
    empty = count == 0;
    if (empty) return kOk;
    const uint64_t entryBytes = uint64_t{count} * 12 + 4;
    if (!CheckedSpan::Fits(uint64_t{offset} + 2, entryBytes, m_length)) return kFileReadFailed;
    if (!Spend(entryBytes)) return kReadsPastBudget;
    std::vector<uint8_t> entries(static_cast<size_t>(entryBytes));
    if (!ReadAt(uint64_t{offset} + 2, entries.data(), entries.size())) return kFileReadFailed;
    nextOffset = Long(entries.data() + size_t{count} * 12);
    // Each tag is read once: a directory naming one twice is damaged.
    std::vector<bool> seen(0x10000, false);
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* p = entries.data() + size_t{i} * 12;
        TiffEntry entry;
        entry.tag = Short(p);
        if (seen[entry.tag]) return kRepeatedTag;
        seen[entry.tag] = true;
        entry.type = Short(p + 2);
        entry.count = Long(p + 4);
        std::memcpy(entry.value, p + 8, 4);
        const Status status = Store(entry, dir);
        if (status != kOk) return status;
    }
    return kOk;
}

Status CTiffReader::Validate(TiffDirectory& dir) {
    if (!dir.hasWidth) return kNoImageWidth;
    if (!dir.hasLength) return kNoImageLength;
    if (dir.width == 0) return kZeroImageWidth;
    if (dir.length == 0) return kZeroImageLength;
    if (!dir.hasOffsets) return kNoStripOffsets;
    const uint16_t bits = dir.bitsPerSample;
    if (bits != 1 && bits != 4 && bits != 6 && bits != 8) return kBadBitsPerSample;
    if (dir.samplesPerPixel != 1 && dir.samplesPerPixel != 3) return kBadSamplesPerPixel;
    if (dir.hasPlanar && dir.samplesPerPixel > 1 && dir.planar != 1) return kBadPlanarConfiguration;
    if (dir.photometric > 3) return kBadPhotometric;
    Status result = kOk;
    if (dir.predictor == 2) {
        if (bits != 8) return kPredictorNeeds8Bits;
    } else if (dir.predictor == 0 && dir.compression == kCompressionNone) {
        dir.predictor = 1;
        dir.rowsPerStrip = 1;
        result = kUncompressed;
    } else if (dir.predictor != 1) {
        return kBadPredictor;
    }
    if (dir.rowsPerStrip == 0) return kZeroRowsPerStrip;
    if (dir.rowsPerStrip == kRowsUnset || dir.rowsPerStrip > dir.length) {
        if (dir.rowsPerStrip == kRowsUnset && dir.compression == kCompressionNone) result = kUncompressed;
        dir.rowsPerStrip = dir.length;
    }
    const uint64_t strips = (uint64_t{dir.length} + dir.rowsPerStrip - 1) / dir.rowsPerStrip;
    if (strips != dir.offsets.size()) return kStripOffsetsCount;
    if (dir.hasCounts && strips != dir.counts.size()) return kStripByteCountsCount;
    if (dir.compression != kCompressionNone && dir.compression != kCompressionCcitt &&
        dir.compression != kCompressionLzw && dir.compression != kCompressionPackBits) {
        return kBadCompression;
    }
    // What a DIB section cannot hold fails here, before anything is made for it.
    if (bits == 6 || (dir.samplesPerPixel == 3 && bits != 8)) return kBadBitsPerSample;
    if (dir.compression == kCompressionCcitt && (bits != 1 || dir.samplesPerPixel != 1)) return kBadCompression;
    return result;
}

Status CTiffReader::Decode(TiffDirectory& dir, TiffImage& image) {
    const uint64_t rowBytes = (uint64_t{dir.width} * dir.bitsPerSample * dir.samplesPerPixel + 7) / 8;
    const uint64_t stride = (rowBytes + 3) & ~uint64_t{3};
    if (dir.width > kMaxImportSide || dir.length > kMaxImportSide || stride * dir.length > kMaxImportBytes) {
        return kOutOfMemory;
    }
    if (m_held == TiffHeldDepth::k32Bits && !IsImportSize(dir.width, dir.length)) return kOutOfMemory;
    // An image opened must save: rows wider than the drawing file's pixel blocks hold are refused
    // where the picture is held at its own depth (a caller holding it in 32 bits narrows it).
    if (m_held == TiffHeldDepth::kOwn && !PixelBlockHoldsWidth(dir.width, dir.bitsPerSample * dir.samplesPerPixel)) {
        return kTooWideToSave;
    }
    switch (RefusalOfRoom(m_room, static_cast<int>(dir.width), static_cast<int>(dir.length))) {
    case ReadRefusal::kNone: break;
    case ReadRefusal::kNoRoom: return kNoRoom;
    default: return kOutOfMemory;
    }
    // Strips must lie in the file before the picture is made for them; compressed ones that failed
    // to decode for another directory, or that would read the file over and over (strips sharing
    // their bytes), fail this one.
    uint64_t compressedBytes = 0;
    for (size_t s = 0; s < dir.offsets.size(); ++s) {
        const uint64_t rows = std::min<uint64_t>(dir.rowsPerStrip, dir.length - uint64_t{s} * dir.rowsPerStrip);
        const uint64_t bytes = dir.compression == kCompressionNone ? rows * rowBytes
                               : dir.hasCounts                      ? dir.counts[s]
                                                                    : 0;
        if (!CheckedSpan::Fits(dir.offsets[s], bytes, m_length)) return kFileReadFailed;
        if (dir.compression != kCompressionNone) compressedBytes += bytes;
    }
    if (dir.compression != kCompressionNone && !dir.hasCounts) return kNoStripByteCounts;
    if (dir.compression != kCompressionNone) {
        for (size_t s = 0; s < dir.offsets.size(); ++s) {
            const auto failed = m_failedStrips.find(KeyOf(dir, s, rowBytes));
            if (failed != m_failedStrips.end()) return failed->second;
        }
    }
    if (compressedBytes > m_stripBudget) return kReadsPastBudget;
    m_stripBudget -= compressedBytes;

    DibHeader dib{};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = static_cast<LONG>(dir.width);
    dib.header.biHeight = static_cast<LONG>(dir.length);
    dib.header.biPlanes = 1;
    dib.header.biBitCount = static_cast<WORD>(dir.bitsPerSample * dir.samplesPerPixel);
    bool greyRamp = false;
    if (dir.compression == kCompressionCcitt) {
        // The decoder writes 1 for white and 0 for black whatever the file calls them.
        dib.colours[1] = {255, 255, 255, 0};
    } else if (dir.hasColourMap) {
        const size_t n = dir.colourMap.size() / 3;
        for (size_t i = 0; i < n; ++i) {
            dib.colours[i].rgbRed = static_cast<BYTE>(dir.colourMap[i] >> 8);
            dib.colours[i].rgbGreen = static_cast<BYTE>(dir.colourMap[n + i] >> 8);
            dib.colours[i].rgbBlue = static_cast<BYTE>(dir.colourMap[2 * n + i] >> 8);
        }
    } else if (dir.photometric != kRgb) {
        const int n = 1 << dir.bitsPerSample;
        for (int i = 0; i < n && i < kMaxColours; ++i) {
            int level = i * 255 / (n - 1);
            if (dir.photometric == kWhiteIsZero) level = 255 - level;
            dib.colours[i] = {static_cast<BYTE>(level), static_cast<BYTE>(level), static_cast<BYTE>(level), 0};
        }
        greyRamp = true;
    }
    const bool swapRgb =
        dir.photometric == kRgb && !greyRamp && !dir.hasColourMap && dir.samplesPerPixel == 3;

    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&dib), DIB_RGB_COLORS, &bits,
                                        nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) ::DeleteObject(bitmap);
        return kOutOfMemory;
    }
    Status status = kOutOfMemory;
    try {
        status = DecodeStrips(dir, rowBytes, stride, swapRgb, static_cast<uint8_t*>(bits));
    } catch (const std::bad_alloc&) {
        // A band or a strip's bytes that memory cannot hold: out of memory, as status stays.
    }
    if (status != kOk) {
        ::DeleteObject(bitmap);
        return status;
    }
    if (image.bitmap != nullptr) ::DeleteObject(image.bitmap);
    image.bitmap = bitmap;
    image.width = static_cast<int>(dir.width);
    image.height = static_cast<int>(dir.length);
    return kOk;
}

StripKey CTiffReader::KeyOf(const TiffDirectory& dir, size_t strip, uint64_t rowBytes) const {
    const uint64_t rows = std::min<uint64_t>(dir.rowsPerStrip, dir.length - uint64_t{strip} * dir.rowsPerStrip);
    return {dir.compression, dir.offsets[strip], dir.counts[strip], rows, rowBytes, dir.width};
}

Status CTiffReader::DecodeStrips(const TiffDirectory& dir, uint64_t rowBytes, uint64_t stride, bool swapRgb,
                                 uint8_t* bits) {
    // A band of rows at a time goes from the file or the decoder into the picture: no strip is
    // held whole beside it.
    constexpr uint64_t kBandBytes = uint64_t{1} << 18;
    const size_t bandRows = static_cast<size_t>(std::clamp<uint64_t>(kBandBytes / rowBytes, 1, dir.rowsPerStrip));
    std::vector<uint8_t> band(static_cast<size_t>(rowBytes) * bandRows);
    std::vector<uint8_t> compressed;
    const size_t sampleStep = dir.samplesPerPixel;
    for (size_t s = 0; s < dir.offsets.size(); ++s) {
        const uint64_t firstRow = uint64_t{s} * dir.rowsPerStrip;
        const size_t rows = static_cast<size_t>(std::min<uint64_t>(dir.rowsPerStrip, dir.length - firstRow));
        std::unique_ptr<CStripDecoder> decoder;
        if (dir.compression != kCompressionNone) {
            compressed.resize(dir.counts[s]);
            if (!ReadAt(dir.offsets[s], compressed.data(), compressed.size())) return kFileReadFailed;
            decoder = NewStripDecoder(dir.compression, compressed.data(), compressed.size(),
                                      static_cast<size_t>(rowBytes), dir.width, rows);
        }
        for (size_t done = 0; done < rows;) {
            const size_t count = std::min(bandRows, rows - done);
            const size_t bytes = static_cast<size_t>(rowBytes) * count;
            std::fill(band.begin(), band.begin() + static_cast<std::ptrdiff_t>(bytes), uint8_t{0});
            // Each strip is read at its own offset: writers need not store them one after the other.
            const Status status = decoder != nullptr ? decoder->Next(band.data(), count)
                                  : ReadAt(dir.offsets[s] + done * rowBytes, band.data(), bytes) ? kOk
                                                                                                 : kFileReadFailed;
            if (status != kOk) {
                if (decoder != nullptr) m_failedStrips.emplace(KeyOf(dir, s, rowBytes), status);
                return status;
            }
            for (size_t i = 0; i < count; ++i) {
                uint8_t* row = band.data() + static_cast<size_t>(rowBytes) * i;
                if (dir.predictor == 2) {
                    for (size_t k = sampleStep; k < rowBytes; ++k) row[k] = static_cast<uint8_t>(row[k] + row[k - sampleStep]);
                }
                const uint64_t r = firstRow + done + i;
                uint8_t* target = bits + static_cast<size_t>(stride * (dir.length - 1 - r));
                if (swapRgb) {
                    for (size_t k = 0; k + 2 < rowBytes; k += 3) {
                        target[k] = row[k + 2];
                        target[k + 1] = row[k + 1];
                        target[k + 2] = row[k];
                    }
                } else {
                    std::memcpy(target, row, static_cast<size_t>(rowBytes));
                }
            }
            done += count;
        }
        if (decoder != nullptr) {
            const Status status = decoder->Finish();
            if (status != kOk) {
                m_failedStrips.emplace(KeyOf(dir, s, rowBytes), status);
                return status;
            }
        }
    }
    return kOk;
}

TiffImage CTiffReader::Read() {
    TiffImage image;
    const auto refuse = [&image](Status status) {
        image.status = status;
        image.outcome = ReadOutcome::Refused(RefusalOf(status));
        return image;
    };
    try {
        m_length = m_file.GetLength();
    } catch (CException* e) {
        e->Delete();
        refuse(kFileReadFailed);
        image.outcome = ReadOutcome::Refused(ReadRefusal::kCannotRead);
        return image;
    }
    uint8_t header[8];
    if (!ReadAt(0, header, sizeof(header)) || !((header[0] == 'I' && header[1] == 'I') ||
                                                (header[0] == 'M' && header[1] == 'M'))) {
        refuse(kBadRead);
        image.outcome = ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
        return image;
    }
    m_order = header[0] == 'M' ? ByteOrder::kBigEndian : ByteOrder::kLittleEndian;
    m_tableBudget = 2 * m_length + 0x10000;
    m_stripBudget = 2 * m_length + 0x10000;
    // Every directory is read first; then they are decoded from the last back, as the last one
    // that decodes is the image.
    struct ReadDirectoryStatus {
        TiffDirectory dir;
        Status status = kOk;
    };
    std::vector<ReadDirectoryStatus> directories;
    uint32_t offset = Long(header + 4);
    std::set<uint32_t> visited;
    try {
        while (offset != 0) {
            // A chain that comes back to a directory already read is a damaged file.
            if (!visited.insert(offset).second) return refuse(kBadRead);
            ReadDirectoryStatus read;
            uint32_t next = 0;
            bool empty = false;
            read.status = ReadDirectory(offset, read.dir, next, empty);
            if (read.status == kFileReadFailed && next == 0) {
                directories.push_back(std::move(read));
                break;
            }
            if (empty) break;
            if (read.status == kOk) read.status = Validate(read.dir);
            // What the file names past its own size is refused whole.
            if (read.status == kReadsPastBudget) return refuse(read.status);
            directories.push_back(std::move(read));
            offset = next;
        }
    } catch (const std::bad_alloc&) {
        return refuse(kOutOfMemory);
    }
    Status told = kOk;
    for (auto it = directories.rbegin(); it != directories.rend(); ++it) {
        Status status = it->status;
        if (status == kOk || status == kUncompressed) {
            try {
                status = Decode(it->dir, image);
            } catch (const std::bad_alloc&) {
                status = kOutOfMemory;
            }
        }
        if (status == kOk) {
            image.status = kOk;
            image.outcome = ReadOutcome::Read();
            return image;
        }
        // A directory that fails is passed over and the one before it tried: the strips decoded
        // are bounded by the budget, and a failed strip is not decoded again.
        // The status told is that of the last directory in the file that failed.
        if (told == kOk) told = status;
    }
    // A file without a directory (told kOk) holds no image either.
    return refuse(told);
}

}  // namespace

TiffImage ReadTiffImage(CFile& file, TiffHeldDepth held, const PictureRoom& room) {
    return CTiffReader(file, held, room).Read();
}

ReadOutcome ReadTiffFile(LPCSTR path, HBITMAP& bitmap, int& width, int& height) {
    bitmap = nullptr;
    width = height = 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        return ReadOutcome::Refused(ReadRefusal::kCannotRead);
    }
    const TiffImage image = ReadTiffImage(file);
    if (!image.outcome.IsRead()) return image.outcome;
    bitmap = image.bitmap;
    width = image.width;
    height = image.height;
    return image.outcome;
}
