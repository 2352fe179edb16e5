// The reports of a drawing file (native and sibling formats alike). Report r (from 1) is:
//   "qzrp" r, 416 bytes: u16 0, u16 3, u32 0, the name (length-prefixed, at most 63 characters,
//     through the write table) in 64 bytes, u32 0, u16 0, the text-settings record at 78, ten u16
//     0, the six column widths as u16 at 108, field names 2 to 5 in four 32-byte string fields at
//     120, u16 the row count at 248, zero to the end;
//   the cell pages "mrt#" (text rows), "mrc#" (criteria rows) and "mrf#" (function rows), page p
//     of a kind with id (p - 1) x 100 + r: u16 the page's row count (20 but for the last page),
//     then its rows. A text or function row is u16 the bytes that follow, a head (text: 0, 0, 1,
//     0, six justifications, u16 0; function: 0, 0, 3, the function code, plus one from 9 up,
//     six justifications, 14 zero bytes), then six cells of u8 length, the characters as they
//     are and a zero byte. A criteria row is u16 16, then 0, 0, 2, 0 and its six column codes
//     as u16;
//   "qzrl" r: per row in order u8 0, u8 its kind, u16 0, u32 1, which fixes how the kinds
//     interleave.
// Numbers are big-endian. A name keeps at most 63 characters and a cell 255, never splitting a
// character of the code page in two.
#pragma once

#include "document/formats/ReadOutcome.h"

#include <afx.h>

#include <cstdint>
#include <vector>

class CKestraneDoc;
class DrawingFileContext;
class DrawingFileReader;

// The resources of every report of a drawing, made before the font table is written (a report's
// text settings name a font of it) and written after the other resources.
class ReportResources {
public:
    // Builds the resources of doc's reports; their fonts join the context's font table. Raises
    // the file exception for a drawing whose reports need more resource ids than the file has
    // (a page id past 16 bits or named twice), which would read back as other reports' rows.
    void Build(DrawingFileContext& context, const CKestraneDoc& doc);
    void Write(CFile& file, uint32_t& running) const;

private:
    struct Entry {
        uint32_t type;
        uint32_t id;
        std::vector<uint8_t> data;
    };
    void Add(uint32_t type, uint32_t id, std::vector<uint8_t> data);

    std::vector<Entry> m_entries;
};

// Appends the file's reports to doc's, each made without rows and given a row per "qzrl"
// element. An element whose kind is not 1 to 3, or whose kind has no further page, gives an empty
// text row. Refused as damaged for a "qzrp" shorter than 416 bytes, a page whose row count or row
// lengths do not fit its data, a justification above 2 or a column code that names nothing; as
// too large for more rows than pages of the kind's ids can hold again; the report being read is
// then dropped.
ReadOutcome ReadReportResources(const DrawingFileReader& reader, CKestraneDoc& doc);
