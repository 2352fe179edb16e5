/*
 * Builds TIFF files in memory and encodes strip data for them. TiffWriter only grows its byte
 * vector: data is appended first, its offset is kept, and a directory that refers to it follows,
 * with the previous link field patched to point to it. TiffFile uses it to lay out strips and then
 * one directory, while SplitRows, LzwEncoded and PackBitsEncoded prepare the strips a test passes
 * in. The encoders do not set the compression tag, so the caller chooses the matching value in the
 * spec.
 */
#include "document/testing/TiffTesting.h"

#include <windows.h>

#include <algorithm>
#include <utility>

void TiffWriter::Put16(size_t at, uint16_t v) {
    m_bytes[at] = static_cast<uint8_t>(m_big ? v >> 8 : v);
    m_bytes[at + 1] = static_cast<uint8_t>(m_big ? v : v >> 8);
}

void TiffWriter::Put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        const int shift = m_big ? (3 - i) * 8 : i * 8;
        m_bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> shift);
    }
}

uint32_t TiffWriter::Append(const Bytes& data) {
    // The padding byte keeps offsets even, as TIFF asks: after 11 bytes the next part starts at
    // 12.
    if (m_bytes.size() % 2 != 0) m_bytes.push_back(0);
    const auto at = static_cast<uint32_t>(m_bytes.size());
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    return at;
}

namespace {
uint32_t TiffTypeSize(uint16_t type) { return type == 3 ? 2 : type == 4 ? 4 : type == 5 ? 8 : 1; }
}  // namespace

uint32_t TiffWriter::AppendValues(uint16_t type, const std::vector<uint32_t>& values) {
    const uint32_t size = TiffTypeSize(type);
    // A RATIONAL takes two entries of values, so {300, 1} counts as one value of 8 bytes, written
    // below as two 4-byte units.
    const size_t count = type == 5 ? values.size() / 2 : values.size();
    const uint32_t at = Append(Bytes(count * size, 0));
    const size_t unit = type == 5 ? 4 : size;
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t p = at + i * unit;
        if (unit == 1) m_bytes[p] = static_cast<uint8_t>(values[i]);
        else if (unit == 2) Put16(p, static_cast<uint16_t>(values[i]));
        else Put32(p, values[i]);
    }
    return at;
}

uint32_t TiffWriter::AddDirectory(const std::vector<TiffEntryValues>& entries) {
    // Values wider than the 4-byte field are written before the directory, because Append adds at
    // the end and the directory itself must stay in one piece. Three SHORTs take 6 bytes and go
    // outside; two take 4 and stay inline.
    std::vector<uint32_t> placed(entries.size(), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const size_t count = e.type == 5 ? e.values.size() / 2 : e.values.size();
        if (count * TiffTypeSize(e.type) > 4) placed[i] = AppendValues(e.type, e.values);
    }
    // A 2-byte count, 12 bytes per entry and a 4-byte next offset: 8 entries take 102 bytes. The
    // next offset stays 0, which ends the chain until another directory or LinkLastTo fills it.
    const uint32_t at = Append(Bytes(2 + entries.size() * 12 + 4, 0));
    Put16(at, static_cast<uint16_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const size_t p = at + 2 + i * 12;
        const size_t count = e.type == 5 ? e.values.size() / 2 : e.values.size();
        Put16(p, e.tag);
        Put16(p + 2, e.type);
        Put32(p + 4, static_cast<uint32_t>(count));
        if (count * TiffTypeSize(e.type) > 4) {
            Put32(p + 8, placed[i]);
        } else {
            // Inline values sit at the start of the field, in file order.
            for (size_t v = 0; v < e.values.size(); ++v) {
                if (e.type == 3) Put16(p + 8 + v * 2, static_cast<uint16_t>(e.values[v]));
                else if (e.type == 4) Put32(p + 8, e.values[v]);
                else m_bytes[p + 8 + v] = static_cast<uint8_t>(e.values[v]);
            }
        }
    }
    // Patches the header or the previous directory, then remembers this directory's own next field
    // for the following link.
    Put32(m_nextField, at);
    m_nextField = at + 2 + entries.size() * 12;
    return at;
}

void TiffWriter::LinkLastTo(uint32_t offset) { Put32(m_nextField, offset); }

Bytes TiffFile(bool bigEndian, const TiffImageSpec& image) {
    TiffWriter writer(bigEndian);
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> counts;
    for (const Bytes& strip : image.strips) {
        // The filler keeps strips from touching, so a reader has to follow the offsets. After the
        // 8-byte header it fills 8 to 10, and the first strip lands at 12.
        writer.Append(Bytes(3, 0xEE));
        offsets.push_back(writer.Append(strip));
        counts.push_back(static_cast<uint32_t>(strip.size()));
    }
    std::vector<uint32_t> bits(image.samplesPerPixel, image.bitsPerSample);
    std::vector<TiffEntryValues> entries = {
        {256, 4, {image.width}},
        {257, 4, {image.height}},
        {258, 3, bits},
        {259, 3, {image.compression}},
        {262, 3, {image.photometric}},
        {273, 4, offsets},
        {277, 3, {image.samplesPerPixel}},
        {279, 4, counts},
    };
    if (image.rowsPerStrip != 0) entries.push_back({278, 4, {image.rowsPerStrip}});
    entries.insert(entries.end(), image.extra.begin(), image.extra.end());
    writer.AddDirectory(entries);
    return writer.bytes();
}

std::vector<Bytes> SplitRows(const Bytes& pixels, size_t rowBytes, size_t rowsPerStrip) {
    std::vector<Bytes> strips;
    // Both factors must be above 0, since the loop advances by their product. Five rows of 10
    // bytes at 2 rows per strip give strips of 20, 20 and 10 bytes.
    const size_t stripBytes = rowBytes * rowsPerStrip;
    for (size_t at = 0; at < pixels.size(); at += stripBytes) {
        const size_t end = std::min(pixels.size(), at + stripBytes);
        strips.emplace_back(pixels.begin() + static_cast<std::ptrdiff_t>(at),
                            pixels.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return strips;
}

namespace {

class CMsbBitWriter {
public:
    void Put(uint32_t code, int width) {
        for (int i = width - 1; i >= 0; --i) {
            // m_bit counts the bits used in the last byte, and 0 means a new byte is due. Code 256
            // in 9 bits gives 0x80, 0x00 with one bit of the second byte used.
            if (m_bit == 0) m_out.push_back(0);
            if ((code >> i) & 1u) m_out.back() |= static_cast<uint8_t>(0x80u >> m_bit);
            m_bit = (m_bit + 1) & 7;
        }
    }
    Bytes Take() { return std::move(m_out); }

private:
    Bytes m_out;
    int m_bit = 0;
};

}  // namespace

Bytes LzwEncoded(const Bytes& data) {
    CMsbBitWriter out;
    // The code of each string once added, by its prefix's code and its last byte; 0 where none.
    std::vector<uint16_t> table(size_t{4096} * 256, 0);
    // Codes below 256 are single bytes, 256 is Clear and 257 End Of Information, so added strings
    // start at 258. That also leaves 0 free to mark an empty table slot.
    uint32_t next = 258;
    // The decoder is one entry behind the encoder: the width follows its count.
    auto width = [&]() { return next < 512 ? 9 : next < 1024 ? 10 : next < 2048 ? 11 : 12; };
    out.Put(256, 9);
    bool havePrefix = false;
    uint32_t prefix = 0;
    for (uint8_t c : data) {
        if (!havePrefix) {
            prefix = c;
            havePrefix = true;
            continue;
        }
        // Extends the prefix while the longer string is known, otherwise sends the prefix and adds
        // the longer string. Four equal bytes of 65 become the codes 256, 65, 258, 65, 257.
        uint16_t& found = table[size_t{prefix} * 256 + c];
        if (found != 0) {
            prefix = found;
            continue;
        }
        out.Put(prefix, width());
        found = static_cast<uint16_t>(next++);
        // Clear goes out while codes still fit in 12 bits. The pending byte is kept as the prefix
        // and is sent with the fresh table, in 9 bits again.
        if (next == 4094) {
            out.Put(256, width());
            std::fill(table.begin(), table.end(), uint16_t{0});
            next = 258;
        }
        prefix = c;
    }
    if (havePrefix) {
        out.Put(prefix, width());
        // No string is added here, but the decoder adds one on reading this code. Counting it
        // keeps the width of the end code in step: a last code sent at 511 takes 9 bits, and the
        // end code then takes 10.
        ++next;
    }
    out.Put(257, width());
    return out.Take();
}

Bytes PackBitsEncoded(const Bytes& data, size_t rowBytes) {
    Bytes out;
    for (size_t row = 0; row < data.size(); row += rowBytes) {
        size_t at = row;
        // Packets stop at the row's end, as TIFF packs rows separately. The data must hold whole
        // rows, because the end is not checked against its size.
        const size_t end = row + rowBytes;
        while (at < end) {
            size_t run = 1;
            while (at + run < end && run < 128 && data[at + run] == data[at]) ++run;
            if (run >= 2) {
                // A run is stored as 257 minus its length and then the byte, so three 2s become
                // 254, 2. The limit of 128 gives 129 and keeps clear of 128, which PackBits
                // reserves as no operation.
                out.push_back(static_cast<uint8_t>(257 - run));
                out.push_back(data[at]);
                at += run;
                continue;
            }
            size_t literal = 1;
            // A literal stops before the next equal pair so that the pair can start a run: 1, 2,
            // 2, 2 becomes 0, 1, 254, 2.
            while (at + literal < end && literal < 128 &&
                   !(at + literal + 1 < end && data[at + literal] == data[at + literal + 1])) {
                ++literal;
            }
            out.push_back(static_cast<uint8_t>(literal - 1));
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + literal));
            at += literal;
        }
    }
    return out;
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // With no bytes there is nothing to write, and written stays 0, which matches the size below.
    const BOOL ok = bytes.empty() || ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == bytes.size();
}

std::string GreyTiffFileText(uint32_t width, uint32_t height) {
    TiffImageSpec spec;
    spec.width = width;
    spec.height = height;
    // One byte per pixel, which fits the spec's defaults of 8 bits and one sample.
    spec.strips = {Bytes(width * height, 0x40)};
    const Bytes file = TiffFile(false, spec);
    return std::string(file.begin(), file.end());
}
