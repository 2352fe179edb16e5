// Test support: TIFF files written as byte vectors, in either byte order, for the TIFF reader's
// tests and for opening, importing and dropping images.
#pragma once

#include "platform/testing/ArchiveTesting.h"

#include <cstdint>
#include <string>
#include <vector>

struct TiffEntryValues {
    uint16_t tag;
    uint16_t type;  // 1 BYTE, 3 SHORT, 4 LONG, 5 RATIONAL (values in numerator, denominator pairs)
    std::vector<uint32_t> values;
};

class TiffWriter {
public:
    explicit TiffWriter(bool bigEndian) : m_big(bigEndian), m_bytes(8, 0) {
        m_bytes[0] = m_bytes[1] = bigEndian ? 'M' : 'I';
        Put16(2, 42);
    }
    // Appends bytes (at an even offset) and returns their offset.
    uint32_t Append(const Bytes& data);
    // Appends a directory of entries and links it after the last one (the first: from the
    // header); returns its offset.
    uint32_t AddDirectory(const std::vector<TiffEntryValues>& entries);
    // Points the last directory's next offset at offset (a chain back to itself, or elsewhere).
    void LinkLastTo(uint32_t offset);
    const Bytes& bytes() const { return m_bytes; }

private:
    void Put16(size_t at, uint16_t v);
    void Put32(size_t at, uint32_t v);
    uint32_t AppendValues(uint16_t type, const std::vector<uint32_t>& values);

    bool m_big;
    Bytes m_bytes;
    size_t m_nextField = 4;  // where the offset of the next directory goes
};

// A one-image TIFF file: strips as given (each its own data, stored one after another with
// a gap of 3 bytes between them), with the usual entries and extra ones.
struct TiffImageSpec {
    uint32_t width = 1;
    uint32_t height = 1;
    uint16_t bitsPerSample = 8;
    uint16_t samplesPerPixel = 1;
    uint16_t photometric = 1;
    uint16_t compression = 1;
    uint32_t rowsPerStrip = 0;  // 0: the tag is left out
    std::vector<Bytes> strips;
    std::vector<TiffEntryValues> extra;
};
Bytes TiffFile(bool bigEndian, const TiffImageSpec& image);
// A one-strip grey TIFF file of width x height pixels of 0x40, as the text a file is written
// from.
std::string GreyTiffFileText(uint32_t width, uint32_t height);

// Strips of rows of an image: rows per strip rows each, from the row bytes given one after another.
std::vector<Bytes> SplitRows(const Bytes& pixels, size_t rowBytes, size_t rowsPerStrip);

// TIFF LZW (most significant bit first, codes widening one code early) of data, starting with Clear
// and ending with End Of Information.
Bytes LzwEncoded(const Bytes& data);
// PackBits of each row of data.
Bytes PackBitsEncoded(const Bytes& data, size_t rowBytes);

// Writes bytes to path; false when it could not.
bool WriteFileBytes(const std::string& path, const Bytes& bytes);
