/*
 * Turns a document's reports into resources and back. Build gives each report a record, pages of
 * rows grouped by kind and a list of the order in which the kinds interleave; it has to run before
 * Write, which only sends out the entries Build left. ReadReportResources takes reports from id 1
 * until one is not found. ReadReportRows then follows the list and draws each row from the
 * ReportPages of its kind, which load and check a page only when its rows are asked for. Both
 * directions share the offsets, page types and id step below.
 */
#include "document/formats/ReportResources.h"

#include "document/KestraneDoc.h"
#include "document/formats/CheckedBytes.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileReader.h"
#include "reports/VxReport.h"
#include "shapes/SiblingRecords.h"
#include "shapes/TextModel.h"

#include <cstring>
#include <memory>
#include <set>

namespace {

constexpr uint32_t kReportSize = 416;
// Byte offsets from the start of the record. The field names and the row count are written but not
// read back here, since the rows come from the list. The four name slots end where the count
// begins: 120 + 4 x 32 = 248.
enum : uint32_t {
    kReportName = 8,
    kReportTextSettings = 78,
    kReportWidths = 108,
    kReportFieldNames = 120,
    kReportRowCount = 248,
};
constexpr int kReportNameField = 64;
constexpr int kReportFieldSlot = 32;
constexpr int kReportFieldSlots = 4;
constexpr int kRowsPerPage = 20;
constexpr uint32_t kPageIdStep = 100;
constexpr uint32_t kMaxResourceId = 0xFFFF;
constexpr int kCellLimit = 255;
// Function codes from this one up are stored one higher.
constexpr int kShiftedFunctions = 9;
constexpr size_t kTextRowHead = 12;
constexpr size_t kFunctionRowHead = 24;
constexpr size_t kListElement = 8;

constexpr uint32_t kPageTypes[3] = {FourCC("mrt#"), FourCC("mrc#"), FourCC("mrf#")};

// An index counts from 0 and a stored kind from 1, and the code goes between them by adding one. A
// kind other than criteria or function falls to 0, so it is written as a text row.
int KindIndex(int kind) {
    return kind == CVxReportRow::kCriteriaRow ? 1 : kind == CVxReportRow::kFunctionRow ? 2 : 0;
}

// Ten bytes put one field at a time, so neither the machine's byte order nor padding in the struct
// reaches the file. GetTextSettings takes the same offsets and has to change with this.
void PutTextSettings(uint8_t* out, const TextSettingsFileRecord& record) {
    PutBigEndian16(out, record.font);
    PutBigEndian16(out + 2, record.size);
    out[4] = record.style;
    out[5] = record.zero;
    PutBigEndian16(out + 6, record.alignment);
    out[8] = record.lineSpacing;
    out[9] = record.textCase;
}

TextSettingsFileRecord GetTextSettings(const uint8_t* in) {
    TextSettingsFileRecord record;
    record.font = GetBigEndian16(in);
    record.size = GetBigEndian16(in + 2);
    record.style = in[4];
    record.zero = in[5];
    record.alignment = GetBigEndian16(in + 6);
    record.lineSpacing = in[8];
    record.textCase = in[9];
    return record;
}

void AppendBigEndian16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

std::vector<uint8_t> ReportRecord(DrawingFileContext& context, const CKestraneDoc& doc, const CVxReport& report) {
    std::vector<uint8_t> out(kReportSize, 0);
    PutBigEndian16(&out[2], 3);
    MakePascalString(report.m_strName.GetString(), &out[kReportName], kReportNameField);
    TextModel text;
    text.font = report.m_logFont;
    TextSettingsFileRecord settings;
    TextSettingsToFileRecord(context, text, settings);
    PutTextSettings(&out[kReportTextSettings], settings);
    for (int i = 0; i < CVxReport::kColumns; ++i) {
        PutBigEndian16(&out[kReportWidths + 2 * i], static_cast<uint16_t>(report.m_columnWidths[i]));
    }
    // Slot i takes the name at index i + 1, so names 2 to 5 are stored and the first is left out.
    for (int i = 0; i < kReportFieldSlots; ++i) {
        // As in the drawing's own field-name block: at most 30 characters.
        MakePascalString(doc.GetFieldNames().m_fieldNames[i + 1].GetString(),
                         &out[kReportFieldNames + kReportFieldSlot * i], kReportFieldSlot - 1);
    }
    PutBigEndian16(&out[kReportRowCount], static_cast<uint16_t>(report.GetRowCount()));
    return out;
}

// Six cells: a length, the characters through the write table (the reader takes them through the
// read table, so a cell saved and opened again keeps its characters) and a zero.
void AppendCells(std::vector<uint8_t>& out, const CVxReportRow& row) {
    for (const CString& cell : row.m_cells) {
        // A cut never splits a character.
        uint8_t cut[kCellLimit + 1];
        MakePascalString(cell.GetString(), cut, sizeof(cut));
        out.insert(out.end(), cut, cut + 1 + cut[0]);
        out.push_back(0);
    }
}

// A row with its leading length.
std::vector<uint8_t> RowBytes(const CVxReportRow& row) {
    std::vector<uint8_t> body;
    switch (KindIndex(row.m_nKind)) {
    case 1:
        body = {0, 0, 2, 0};
        for (int16_t code : row.m_criteria) AppendBigEndian16(body, static_cast<uint16_t>(code));
        break;
    case 2: {
        // 8 stays 8 and 9 becomes 10, so 9 itself is not written; ParseRow takes the one off
        // again.
        const int function = row.m_nFunction >= kShiftedFunctions ? row.m_nFunction + 1 : row.m_nFunction;
        body = {0, 0, 3, static_cast<uint8_t>(function)};
        body.insert(body.end(), row.m_justify, row.m_justify + CVxReportRow::kColumns);
        body.resize(kFunctionRowHead, 0);
        AppendCells(body, row);
        break;
    }
    default:
        body = {0, 0, 1, 0};
        body.insert(body.end(), row.m_justify, row.m_justify + CVxReportRow::kColumns);
        body.resize(kTextRowHead, 0);
        AppendCells(body, row);
        break;
    }
    std::vector<uint8_t> out;
    // The length leaves out its own two bytes. It fits 16 bits: the longest row is a function row
    // with six full cells, 24 + 6 x 257 = 1566 bytes.
    AppendBigEndian16(out, static_cast<uint16_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// -- Reading ----------------------------------------------------------------------------------

// A row of a page as the file holds it, checked.
struct StoredRow {
    // Take copies every field whatever the kind, so these defaults are what a row gets for the
    // fields its kind does not store, such as the cells of a criteria row.
    int16_t function = 0;
    int16_t criteria[CVxReportRow::kColumns] = {};
    uint8_t justify[CVxReportRow::kColumns] = {};
    CString cells[CVxReportRow::kColumns];
};

// Skips the head, which is at bytes long, then needs six whole cells. The byte after a cell's
// characters has to be there but its value is not looked at, and bytes after the sixth cell are
// ignored.
bool ParseCells(const CheckedSpan& row, size_t at, StoredRow& out) {
    CheckedCursor in(row);
    if (in.Take(at) == nullptr) return false;
    for (CString& cell : out.cells) {
        // The length, the characters and the byte after them.
        const uint8_t* n = in.Take(1);
        const uint8_t* chars = n != nullptr ? in.Take(uint64_t{*n} + 1) : nullptr;
        if (chars == nullptr) return false;
        // A one-byte length is at most 255, so the characters and the closing zero fit. A zero
        // among the characters ends the cell early, because text is assigned as a terminated
        // string.
        char text[kCellLimit + 1];
        for (size_t i = 0; i < *n; ++i) text[i] = static_cast<char>(ReadTableByte(chars[i]));
        text[*n] = '\0';
        cell = text;
    }
    return true;
}

bool ParseJustifications(const CheckedSpan& row, StoredRow& out) {
    for (int i = 0; i < CVxReportRow::kColumns; ++i) {
        out.justify[i] = row.U8(4 + i);
        if (row.Failed() || !CVxReportRow::IsValidJustification(out.justify[i])) return false;
    }
    return true;
}

// row: the bytes after the row's length. A row too short for its kind's fields is refused.
bool ParseRow(int kindIndex, const CheckedSpan& row, StoredRow& out) {
    // The kind comes from the type of the page: the kind byte in the row's own head is not
    // compared.
    switch (kindIndex) {
    case 1:
        for (int i = 0; i < CVxReportRow::kColumns; ++i) {
            out.criteria[i] = row.S16(4 + 2 * i);
            if (row.Failed() || !CVxReportRow::IsValidCriterion(out.criteria[i])) return false;
        }
        return true;
    case 2: {
        // Not tested here: a row too short for byte 3 is also too short for bytes 4 to 9, and
        // ParseJustifications then refuses it.
        const uint8_t function = row.U8(3);
        // 10 gives 9 and 14 gives 13. A stored 9, which the writer does not make, also gives 9.
        out.function = static_cast<int16_t>(function > kShiftedFunctions ? function - 1 : function);
        return ParseJustifications(row, out) && ParseCells(row, kFunctionRowHead, out);
    }
    default: return ParseJustifications(row, out) && ParseCells(row, kTextRowHead, out);
    }
}

// The pages of one kind of one report, taken one at a time as the rows are asked for.
class ReportPages {
public:
    ReportPages(const ResourceBlock& block, int kindIndex, uint32_t report)
        : m_block(block), m_kindIndex(kindIndex), m_report(report) {}

    // Fills row from the next stored row of this kind; once the pages have run out, row is left
    // as it is. Refused as damaged for a page whose rows do not fit it.
    ReadOutcome Take(CVxReportRow& row) {
        // A loop, because a page may hold no rows and the next one must then be tried. It ends
        // because each load raises m_page, and an id past 65535 counts as no page.
        while (m_next >= m_rows.size()) {
            if (m_runOut) return ReadOutcome::Read();
            if (!LoadNextPage()) return ReadOutcome::Refused(ReadRefusal::kDamaged);
        }
        const StoredRow& stored = m_rows[m_next++];
        row.m_nKind = static_cast<int16_t>(m_kindIndex + 1);
        row.m_nFunction = stored.function;
        for (int i = 0; i < CVxReportRow::kColumns; ++i) {
            row.m_criteria[i] = stored.criteria[i];
            row.m_justify[i] = stored.justify[i];
            row.m_cells[i] = stored.cells[i];
        }
        return ReadOutcome::Read();
    }

private:
    // The next page, every row of it checked; m_runOut when there is none. False for a page
    // whose rows do not fit it.
    bool LoadNextPage() {
        m_rows.clear();
        m_next = 0;
        // Page 0 of report 3 has id 3 and page 1 has id 103. A missing page ends the kind, so
        // pages after a gap are not reached.
        const uint32_t id = m_page * kPageIdStep + m_report;
        ++m_page;
        uint32_t size = 0;
        const uint8_t* page = id <= kMaxResourceId ? m_block.Find(kPageTypes[m_kindIndex], id, &size) : nullptr;
        if (page == nullptr) {
            m_runOut = true;
            return true;
        }
        CheckedCursor in(page, size, ByteOrder::kBigEndian);
        uint16_t count = 0;
        if (!in.TakeU16(count)) return false;
        for (; count > 0; --count) {
            uint16_t length = 0;
            const uint8_t* stored = in.TakeU16(length) ? in.Take(length) : nullptr;
            if (stored == nullptr) return false;
            StoredRow row;
            if (!ParseRow(m_kindIndex, CheckedSpan(stored, length, ByteOrder::kBigEndian), row)) return false;
            m_rows.push_back(row);
        }
        return true;
    }

    const ResourceBlock& m_block;
    int m_kindIndex;
    uint32_t m_report;
    uint32_t m_page = 0;  // pages loaded so far
    bool m_runOut = false;
    std::vector<StoredRow> m_rows;
    size_t m_next = 0;
};

ReadOutcome ReadReportRows(const ResourceBlock& block, uint32_t r, CVxReport& report) {
    uint32_t size = 0;
    const uint8_t* list = block.Find(FourCC("qzrl"), r, &size);
    if (list == nullptr) return ReadOutcome::Read();
    const CheckedSpan elements(list, size, ByteOrder::kBigEndian);
    ReportPages pages[3] = {{block, 0, r}, {block, 1, r}, {block, 2, r}};
    // The rows of each kind go back onto pages of their own, whose ids must stay in range: a list
    // naming more rows (empty ones past the stored pages too) than those pages hold cannot be
    // saved again, and is refused.
    const uint64_t rowsPerKind = uint64_t{(kMaxResourceId - r) / kPageIdStep + 1} * kRowsPerPage;
    // For report 1 the limit is (65534 / 100 + 1) x 20 = 656 x 20 = 13120 rows.
    uint64_t rowsOfKind[3] = {};
    for (uint64_t at = 0; elements.Has(at, kListElement); at += kListElement) {
        auto row = std::make_unique<CVxReportRow>();
        const int kind = elements.U8(at + 1);
        // An element with 0 in its last four bytes, or with an unknown kind, takes nothing from
        // the pages: the stored row it might have had goes to a later element.
        if (elements.U32(at + 4) != 0 && CVxReportRow::IsValidKind(kind)) {
            if (const ReadOutcome taken = pages[KindIndex(kind)].Take(*row); !taken.IsRead()) return taken;
        }
        // Counted by the kind the row has now: a criteria element past its last page has left a
        // text row and would be saved as one. The second limit is what the record's 16-bit row
        // count can hold.
        if (++rowsOfKind[KindIndex(row->m_nKind)] > rowsPerKind || report.GetRowCount() >= 0xFFFF) {
            return ReadOutcome::Refused(ReadRefusal::kTooLarge);
        }
        report.AddRow(row.release());
    }
    return ReadOutcome::Read();
}

}  // namespace

// -- Writing ----------------------------------------------------------------------------------

void ReportResources::Add(uint32_t type, uint32_t id, std::vector<uint8_t> data) {
    m_entries.push_back({type, id, std::move(data)});
}

void ReportResources::Build(DrawingFileContext& context, const CKestraneDoc& doc) {
    m_entries.clear();
    std::set<uint64_t> taken;
    auto add = [&](uint32_t type, uint32_t id, std::vector<uint8_t> data) {
        // Report 1's second text page and report 101's first would both have id 101. The key joins
        // type and id, since resources of different types may share an id.
        if (id > kMaxResourceId || !taken.insert((uint64_t{type} << 32) | id).second) {
            AfxThrowFileException(CFileException::genericException);
        }
        Add(type, id, std::move(data));
    };
    for (int index = 0; index < doc.GetReports().GetCount(); ++index) {
        const CVxReport& report = *doc.GetReports().GetAt(index);
        const uint32_t r = static_cast<uint32_t>(index) + 1;
        add(FourCC("qzrp"), r, ReportRecord(context, doc, report));
        struct Pending {
            std::vector<uint8_t> rows;
            uint16_t count = 0;
            uint32_t pagesWritten = 0;
        } pending[3];
        auto flush = [&](int k) {
            std::vector<uint8_t> page;
            AppendBigEndian16(page, pending[k].count);
            page.insert(page.end(), pending[k].rows.begin(), pending[k].rows.end());
            add(kPageTypes[k], pending[k].pagesWritten * kPageIdStep + r, std::move(page));
            ++pending[k].pagesWritten;
            pending[k].rows.clear();
            pending[k].count = 0;
        };
        std::vector<uint8_t> list;
        for (int i = 0; i < report.GetRowCount(); ++i) {
            const CVxReportRow& row = *report.GetRow(i);
            const int k = KindIndex(row.m_nKind);
            const std::vector<uint8_t> bytes = RowBytes(row);
            pending[k].rows.insert(pending[k].rows.end(), bytes.begin(), bytes.end());
            // Flushed as soon as it is full, so a kind with exactly 20 rows leaves nothing for the
            // loop below and no empty page is written.
            if (++pending[k].count == kRowsPerPage) flush(k);
            const uint8_t element[kListElement] = {0, static_cast<uint8_t>(k + 1), 0, 0, 0, 0, 0, 1};
            list.insert(list.end(), element, element + kListElement);
        }
        for (int k = 0; k < 3; ++k) {
            if (pending[k].count > 0) flush(k);
        }
        add(FourCC("qzrl"), r, std::move(list));
    }
}

void ReportResources::Write(CFile& file, uint32_t& running) const {
    for (const Entry& entry : m_entries) {
        WriteResource(file, running, entry.data.data(), static_cast<uint32_t>(entry.data.size()), entry.type,
                      entry.id);
    }
}

// -- Reading ----------------------------------------------------------------------------------

ReadOutcome ReadReportResources(const DrawingFileReader& reader, CKestraneDoc& doc) {
    for (uint32_t r = 1; r <= kMaxResourceId; ++r) {
        uint32_t size = 0;
        const uint8_t* stored = reader.m_resources.Find(FourCC("qzrp"), r, &size);
        if (stored == nullptr) break;
        const uint8_t* data = CheckedSpan(stored, size, ByteOrder::kBigEndian).At(0, kReportSize);
        if (data == nullptr) return ReadOutcome::Refused(ReadRefusal::kDamaged);
        auto report = std::make_unique<CVxReport>(FALSE);
        // ReadPString is given a pointer that is not const while the stored bytes are const, so it
        // works on a copy of the field.
        uint8_t name[kReportNameField];
        std::memcpy(name, data + kReportName, sizeof(name));
        uint8_t* cursor = name;
        report->m_strName = ReadPString(cursor, kReportNameField);
        for (int i = 0; i < CVxReport::kColumns; ++i) {
            report->m_columnWidths[i] = GetBigEndian16(data + kReportWidths + 2 * i);
        }
        TextModel text;
        text.font = report->m_logFont;
        reader.FileRecordToTextSettings(GetTextSettings(data + kReportTextSettings), text);
        report->m_logFont = text.font;
        // The report joins doc only once its rows are read. On a refusal here it is dropped, but
        // the reports appended before it stay in doc.
        if (const ReadOutcome rows = ReadReportRows(reader.m_resources, r, *report); !rows.IsRead()) return rows;
        doc.AppendReport(report.release());
    }
    return ReadOutcome::Read();
}
