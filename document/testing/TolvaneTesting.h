// Test support: Tolvane drawings (.kxt) written as byte vectors, little-endian as the format is:
// the header with a Letter page, one font ("Arial"), a dash table, three palette colours, the
// patterns given, and layers of shape records chained in their blocks.
#pragma once

#include "platform/testing/ArchiveTesting.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

// One point in 16.16 fixed point: a width of 558 points is stored as 36569088.
inline constexpr int32_t kKxtPt = 0x10000;

// A shape record: the fixed head (next offset filled in by the layer), the kind word and the
// kind's own bytes from offset 62 on.
struct KxtShape {
    uint16_t kindWord;
    Bytes geometry;  // from offset 62
    // Goes to offset 8 of the record, where -1 is stored as four 0xFF bytes.
    int32_t group = -1;
    int32_t owner = 0;
    uint16_t penWord = 0;   // word A of the pen (kind in bits 10-11)
    int16_t penColour = 0;  // 1-based palette number
    uint16_t fillWord = 0;  // kind in bits 0-1, number above
};

// Collects header bytes, colours, patterns and layers, and lays them out in Build. The header is
// 316 bytes, and Put16 and Put32 may patch it within that range to make special cases. Build works
// on a copy and writes its own counts and offsets there, so it can run again, but patches to those
// fields are overwritten.
class KxtWriter {
public:
    KxtWriter() : m_bytes(316, 0) {
        std::memcpy(m_bytes.data(), "QZDCQZKT", 8);
        PageRect(0, 0, 558, 805);
        DrawingRect(0, 0, 558, 805);
        m_palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    }
    void Put16(size_t at, int v) {
        m_bytes[at] = static_cast<uint8_t>(v);
        m_bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    void Put32(size_t at, int64_t v) {
        for (int i = 0; i < 4; ++i) m_bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    void PageRect(int l, int t, int r, int b) {
        // Left, top, right and bottom fill offsets 80 to 95. Widening to 64 bits before the
        // multiplication avoids int overflow for large coordinates; Put32 then keeps the low 32
        // bits.
        for (int i = 0; i < 4; ++i) Put32(80 + static_cast<size_t>(i) * 4, int64_t{(i == 0 ? l : i == 1 ? t : i == 2 ? r : b)} * kKxtPt);
    }
    void DrawingRect(int l, int t, int r, int b) {
        for (int i = 0; i < 4; ++i) Put32(96 + static_cast<size_t>(i) * 4, int64_t{(i == 0 ? l : i == 1 ? t : i == 2 ? r : b)} * kKxtPt);
    }
    // A layer record; its shapes (none: the layer has no block) follow it with their trailers.
    void AddLayer(const char* name, uint16_t flags, const std::vector<KxtShape>& shapes) {
        // The name is kept as a pointer, so its text must live until Build has run.
        m_layers.push_back({name, flags, shapes});
    }
    void AddPattern(const Bytes& pattern) { m_patterns.push_back(pattern); }
    std::vector<std::array<uint8_t, 3>> m_palette;  // red, green, blue

    Bytes Build() {
        Bytes out = m_bytes;
        // Returns where the part starts, which is the offset the header or a record then stores.
        // These helpers work on out, while the members Put16 and Put32 change m_bytes.
        auto append = [&](const Bytes& part) {
            const size_t at = out.size();
            out.insert(out.end(), part.begin(), part.end());
            return at;
        };
        auto put32 = [&](size_t at, int64_t v) {
            for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        };
        auto put16 = [&](size_t at, int v) {
            out[at] = static_cast<uint8_t>(v);
            out[at + 1] = static_cast<uint8_t>(v >> 8);
        };
        put32(178, static_cast<int64_t>(append(Bytes(2, 0))));  // no bitmaps
        // A 14-byte head and one 45-byte record. The name starts 13 bytes into the record, and the
        // zero fill terminates it.
        Bytes fonts(14 + 45, 0);
        fonts[0] = 1;
        std::memcpy(fonts.data() + 14 + 13, "Arial", 5);
        put32(292, static_cast<int64_t>(append(fonts)));
        Bytes dashes(64);
        // The bytes run from 1 to 64, so a test can tell from a value which position was read.
        for (size_t i = 0; i < dashes.size(); ++i) dashes[i] = static_cast<uint8_t>(i + 1);
        put32(174, static_cast<int64_t>(append(dashes)));
        put32(288, static_cast<int64_t>(append(Bytes(2, 0))));
        Bytes palette;
        // Stored blue first: the colour {10, 20, 30} is written as 30, 20, 10.
        for (const auto& c : m_palette) palette.insert(palette.end(), {c[2], c[1], c[0]});
        put16(166, static_cast<int>(m_palette.size()));
        put32(304, static_cast<int64_t>(append(palette)));
        Bytes patterns;
        // Patterns are joined without gaps, and the header gets just their number and the start of
        // the first.
        for (const Bytes& p : m_patterns) patterns.insert(patterns.end(), p.begin(), p.end());
        put16(168, static_cast<int>(m_patterns.size()));
        put32(308, static_cast<int64_t>(append(patterns)));

        put16(160, static_cast<int>(m_layers.size()));
        // Taken before a layer is appended, so it is the offset of the first layer record.
        put32(162, static_cast<int64_t>(out.size()));
        for (const Layer& layer : m_layers) {
            Bytes record(38, 0);
            // At most 15 characters are copied, which leaves the byte at offset 15 as the
            // terminating zero.
            std::strncpy(reinterpret_cast<char*>(record.data()), layer.name, 15);
            record[16] = static_cast<uint8_t>(layer.flags);
            record[17] = static_cast<uint8_t>(layer.flags >> 8);
            const size_t recordAt = append(record);
            // Without shapes the block offset stays 0 and the next layer record follows at once.
            // Otherwise the block and its trailers come in between.
            if (layer.shapes.empty()) continue;
            put32(recordAt + 22, 1);
            put32(recordAt + 30, 0);
            Bytes block;
            std::vector<size_t> starts;
            for (const KxtShape& s : layer.shapes) {
                starts.push_back(block.size());
                Bytes r(62, 0);
                r[42] = static_cast<uint8_t>(s.penWord);
                r[43] = static_cast<uint8_t>(s.penWord >> 8);
                r[46] = static_cast<uint8_t>(s.penColour);
                r[47] = static_cast<uint8_t>(s.penColour >> 8);
                r[60] = static_cast<uint8_t>(s.fillWord);
                r[61] = static_cast<uint8_t>(s.fillWord >> 8);
                r[50] = static_cast<uint8_t>(s.kindWord);
                r[51] = static_cast<uint8_t>(s.kindWord >> 8);
                for (int i = 0; i < 4; ++i) {
                    r[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(s.group >> (8 * i));
                    r[12 + static_cast<size_t>(i)] = static_cast<uint8_t>(s.owner >> (8 * i));
                }
                // The geometry starts at offset 62, and the record is then padded to a multiple of
                // 4. A rectangle has 62 + 32 = 94 bytes and is padded to 96.
                r.insert(r.end(), s.geometry.begin(), s.geometry.end());
                while (r.size() % 4 != 0) r.push_back(0);
                block.insert(block.end(), r.begin(), r.end());
            }
            // Links the shapes once their padded sizes are known. Offsets count from the first
            // shape, not from the start of the file: with two rectangles the first stores 96 and
            // the last stores -1.
            for (size_t i = 0; i < starts.size(); ++i) {
                const int64_t next = i + 1 < starts.size() ? static_cast<int64_t>(starts[i + 1]) : -1;
                for (int b = 0; b < 4; ++b) block[starts[i] + static_cast<size_t>(b)] = static_cast<uint8_t>(next >> (8 * b));
            }
            Bytes head(18, 0);
            // The layer record points to this 18-byte head, not to the first shape. Its first four
            // bytes hold the length of the shapes, without head or trailers.
            const size_t blockAt = append(head);
            put32(blockAt, static_cast<int64_t>(block.size()));
            put32(recordAt + 26, static_cast<int64_t>(blockAt));
            append(block);
            append(Bytes(2 + 6 + 2, 0));  // the two trailers, empty
        }
        return out;
    }

private:
    struct Layer {
        const char* name;
        uint16_t flags;
        std::vector<KxtShape> shapes;
    };
    Bytes m_bytes;
    std::vector<Layer> m_layers;
    std::vector<Bytes> m_patterns;
};

// Little-endian pieces of a record's geometry.
inline void Add16(Bytes& b, int v) { b.insert(b.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }
// Keeps the low 32 bits, lowest byte first, so a coordinate of -1 point is written as 00 00 FF FF.
inline void Add32(Bytes& b, int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void AddPoint(Bytes& b, int x, int y) {
    Add32(b, int64_t{x} * kKxtPt);
    Add32(b, int64_t{y} * kKxtPt);
}

inline constexpr uint16_t kKxtShown = 0x12;  // visible, not greyed

inline KxtShape KxtRectangle(int x) {
    // Four corners of a 10 by 10 square in order around it, 32 bytes in all.
    Bytes g;
    AddPoint(g, x, 0);
    AddPoint(g, x + 10, 0);
    AddPoint(g, x + 10, 10);
    AddPoint(g, x, 10);
    return {0x06, g};
}

// A point list of count points from offset 64 (after the count at 62), after skip points.
inline KxtShape KxtPointList(uint16_t kindWord, int count, int stored) {
    Bytes g;
    // The count is written as given and need not match stored, so a test can make a record that
    // claims more points than it holds. Point i is (10i, 5i + 1), so the third is (20, 11).
    Add16(g, count);
    for (int i = 0; i < stored; ++i) AddPoint(g, i * 10, i * 5 + 1);
    return {kindWord, g};
}

inline KxtShape KxtText(const std::string& chars, const std::vector<std::array<int, 3>>& runs) {
    // Holds the record's offsets 62 to 133; the runs start at 134 and the characters follow the
    // last run directly. Two runs and "Hello" put the text at 134 + 24 = 158.
    Bytes g(134 - 62, 0);
    for (int i = 0; i < 4; ++i) {
        const size_t at = 76 - 62 + static_cast<size_t>(i) * 8;
        // Bytes 2 and 6 are the low bytes of the whole-point halves of the two fixed-point
        // coordinates, so setting them alone gives whole points.
        g[at + 2] = static_cast<uint8_t>(i);  // corners (i, i) points
        g[at + 6] = static_cast<uint8_t>(i);
    }
    // Takes offsets as counted in the full record and subtracts the 62 bytes that come before the
    // geometry.
    auto put16 = [&](size_t at, int v) {
        g[at - 62] = static_cast<uint8_t>(v);
        g[at - 61] = static_cast<uint8_t>(v >> 8);
    };
    put16(122, static_cast<int>(runs.size()));
    put16(124, static_cast<int>(runs.size()));
    put16(130, static_cast<int>(chars.size()));
    for (const auto& run : runs) {  // first character, font index, size
        Bytes r(12, 0);
        // One byte is stored for each of the three numbers, so they must stay between 0 and 255.
        r[0] = static_cast<uint8_t>(run[0]);
        r[4] = static_cast<uint8_t>(run[1]);
        r[6] = static_cast<uint8_t>(run[2]);
        r[10] = 3;  // colour 2
        g.insert(g.end(), r.begin(), r.end());
    }
    g.insert(g.end(), chars.begin(), chars.end());
    return {0x08, g};
}
