// Reports in native drawing files: the report record, the cell pages and the row list as written,
// read back, and refused when damaged.
#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/formats/ReportResources.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/QuietPromptsTest.h"
#include "document/testing/ReadOutcomeTesting.h"

#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// CMemFile works on the buffer it is given and wants it not const, so the bytes are copied first.
// The copy is declared before the file and so outlives it.
ReadOutcome DrawingOutcome(CKestraneDoc& doc, const Bytes& bytes) {
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return ReadNativeFile(doc, file);
}

bool LoadDrawing(CKestraneDoc& doc, const Bytes& bytes) { return DrawingOutcome(doc, bytes).IsRead(); }

// The four bytes from at must lie inside b: neither this nor Big16At checks.
uint32_t Big32At(const Bytes& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

uint16_t Big16At(const Bytes& b, size_t at) {
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

void PutBig16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

// Appends four bytes, the highest first, where PutBig16 overwrites two bytes already there.
void PutBig32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}

// The resources of a file, in order, and the file rebuilt from them.
struct Resource {
    std::string type;
    uint16_t id;
    // The data alone, without the 16-byte head or the padding that may follow the head in the
    // file.
    Bytes data;
};

// Splits a file so that a test can change one resource and put the file together again. Build
// works out every length of the block from the data, so a test may shorten or lengthen a resource
// without touching a head.
struct DrawingFile {
    Bytes front;  // everything before the resource block
    std::vector<Resource> resources;

    explicit DrawingFile(const Bytes& bytes) {
        // The last 28 bytes are a trailer, and its first number is the size of the resources and
        // the trailer together. In a file of 1000 bytes with 228 there, the resources run from 772
        // up to 972.
        const size_t start = bytes.size() - Big32At(bytes, bytes.size() - 28);
        const size_t end = bytes.size() - 28;
        front.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
        // A resource begins with its whole length, which leads to the next one. The loop stops
        // when no 16-byte head fits before the trailer.
        for (size_t at = start; at + 16 <= end; at += Big32At(bytes, at)) {
            // Byte 15 of the head counts the padding between the head and the data, so it has to
            // be added before the data is copied.
            const size_t data = at + 16 + bytes[at + 15];
            resources.push_back({std::string(reinterpret_cast<const char*>(&bytes[at + 8]), 4), Big16At(bytes, at + 12),
                                 Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(data + Big32At(bytes, at + 4)))});
        }
    }

    // The pointer is into the vector and lasts until resources is changed. It is null when there
    // is no such resource, and most callers here use it without asking, so they must name one the
    // file has.
    Resource* Find(const std::string& type, uint16_t id) {
        for (Resource& r : resources) {
            if (r.type == type && r.id == id) return &r;
        }
        return nullptr;
    }
    // Keeps the order of the file, which the tests compare as well as the ids.
    std::vector<uint16_t> Ids(const std::string& type) const {
        std::vector<uint16_t> ids;
        for (const Resource& r : resources) {
            if (r.type == type) ids.push_back(r.id);
        }
        return ids;
    }
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const Resource& r : resources) types.push_back(r.type);
        return types;
    }

    // Writes every resource without padding, its last two head bytes being 0. The result can
    // therefore differ in length from the file that was split, though it holds the same resources.
    Bytes Build() const {
        Bytes out = front;
        Bytes block;
        for (const Resource& r : resources) {
            PutBig32(block, static_cast<uint32_t>(16 + r.data.size()));
            PutBig32(block, static_cast<uint32_t>(r.data.size()));
            block.insert(block.end(), r.type.begin(), r.type.end());
            block.push_back(static_cast<uint8_t>(r.id >> 8));
            block.push_back(static_cast<uint8_t>(r.id));
            block.push_back(0);
            block.push_back(0);
            block.insert(block.end(), r.data.begin(), r.data.end());
        }
        out.insert(out.end(), block.begin(), block.end());
        // The trailer takes 4 + 4 + 4 + 4 + 4 + 8 = 28 bytes. Its first number counts the trailer
        // in and is the one the constructor starts from; the second counts the resources alone.
        PutBig32(out, static_cast<uint32_t>(block.size() + 28));
        PutBig32(out, static_cast<uint32_t>(block.size()));
        for (const char* word : {"RSRC"}) out.insert(out.end(), word, word + 4);
        PutBig32(out, 0x00010000);
        PutBig32(out, 28);
        for (const char* word : {"RBAL", "RPH "}) out.insert(out.end(), word, word + 4);
        return out;
    }
};

// The report owns the row once it is added. The pointer returned is only for filling it in.
CVxReportRow* AddRow(CVxReport& report, int16_t kind) {
    auto* row = new CVxReportRow;
    row->m_nKind = kind;
    report.AddRow(row);
    return row;
}

// Two reports with every kind of row, function codes on both sides of the stored shift.
void AddTwoReports(CKestraneDoc& doc) {
    CVxReport* doors = doc.NewReport("Doors");
    // A new report comes with rows of its own. They are removed so that the seven added below are
    // all it has, which the record and list checks count on.
    doors->DeleteAllRows();
    // Copied byte for byte, so the element type here has to be that of m_columnWidths.
    const int32_t widths[6] = {80, 0, 120, 5, 64, 200};
    std::memcpy(doors->m_columnWidths, widths, sizeof(widths));
    CVxReportRow* title = AddRow(*doors, CVxReportRow::kTextRow);
    title->m_cells[0] = "Door schedule";
    title->m_justify[0] = CVxReportRow::kCentred;
    title->m_cells[5] = "p. 1";
    title->m_justify[5] = CVxReportRow::kRight;
    CVxReportRow* criteria = AddRow(*doors, CVxReportRow::kCriteriaRow);
    const int16_t codes[6] = {1, 6, 0, 5, 2, 128};
    std::memcpy(criteria->m_criteria, codes, sizeof(codes));
    for (int16_t function : {2, 8, 9, 13}) {
        CVxReportRow* row = AddRow(*doors, CVxReportRow::kFunctionRow);
        row->m_nFunction = function;
        row->m_cells[0] = "DOOR";
        row->m_justify[4] = CVxReportRow::kRight;
    }
    // A second text row after the criteria and function rows: both text rows lie on one page, so
    // only the row list can put this one back at the end.
    AddRow(*doors, CVxReportRow::kTextRow)->m_cells[3] = "end";

    CVxReport* windows = doc.NewReport("Windows");
    windows->m_columnWidths[1] = 33;
    // This report keeps the rows NewReport made, all text rows, so it has text pages and no
    // others.
    windows->GetRow(4)->m_cells[2] = "W";
}

TEST(ReportResources, TwoReportsSavedAndOpenedAgain) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    AddTwoReports(source);
    const Bytes bytes = DrawingNativeBytes(source);
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(LoadDrawing(target, bytes));
    ASSERT_EQ(target.GetReports().GetCount(), 2);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const CVxReport& want = *source.GetReports().GetAt(r);
        const CVxReport& got = *target.GetReports().GetAt(r);
        EXPECT_EQ(got.m_strName, want.m_strName);
        EXPECT_EQ(std::memcmp(got.m_columnWidths, want.m_columnWidths, sizeof(want.m_columnWidths)), 0);
        ASSERT_EQ(got.GetRowCount(), want.GetRowCount());
        for (int i = 0; i < want.GetRowCount(); ++i) {
            SCOPED_TRACE(i);
            const CVxReportRow& w = *want.GetRow(i);
            const CVxReportRow& g = *got.GetRow(i);
            EXPECT_EQ(g.m_nKind, w.m_nKind);
            if (w.m_nKind == CVxReportRow::kCriteriaRow) {
                EXPECT_EQ(std::memcmp(g.m_criteria, w.m_criteria, sizeof(w.m_criteria)), 0);
                // A criteria row stores its codes alone, so its cells and justifications have
                // nothing in the file to be compared with.
                continue;
            }
            if (w.m_nKind == CVxReportRow::kFunctionRow) {
                EXPECT_EQ(g.m_nFunction, w.m_nFunction);
            }
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(g.m_cells[c], w.m_cells[c]);
                EXPECT_EQ(g.m_justify[c], w.m_justify[c]);
            }
        }
    }
    // Saving what was read must give the same bytes, which also covers stored values not compared
    // one by one above.
    EXPECT_EQ(DrawingNativeBytes(target), bytes);
}

TEST(ReportResources, TheReportRecordAndTheRowLayouts) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // Index 1 is the second field name and goes into the first slot, at 120.
    EditFieldNames(doc, [&](FieldNames& a) { a.m_fieldNames[1] = "Cost"; });
    AddTwoReports(doc);
    DrawingFile file(DrawingNativeBytes(doc));
    // The reports' resources close the block, report by report.
    const std::vector<std::string> types = file.Types();
    // The first report has rows of all three kinds and gives five resources; the second has text
    // rows only and gives three, which makes eight.
    const std::vector<std::string> tail(types.end() - 8, types.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"qzrp", "mrt#", "mrc#", "mrf#", "qzrl", "qzrp", "mrt#", "qzrl"}));

    const Resource& record = *file.Find("qzrp", 1);
    ASSERT_EQ(record.data.size(), 416u);
    EXPECT_EQ(Big16At(record.data, 2), 3);
    EXPECT_EQ(record.data[8], 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record.data[9]), 5), "Doors");
    EXPECT_EQ(Big16At(record.data, 108), 80);
    EXPECT_EQ(Big16At(record.data, 110), 0);
    EXPECT_EQ(Big16At(record.data, 118), 200);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record.data[121]), record.data[120]), "Cost");
    EXPECT_EQ(Big16At(record.data, 248), 7);
    // From the end of the row count, 248 + 2 = 250, to 416 there are 166 bytes, all zero.
    EXPECT_EQ(Bytes(record.data.begin() + 250, record.data.end()), Bytes(166, 0));

    const Resource& functions = *file.Find("mrf#", 1);
    EXPECT_EQ(Big16At(functions.data, 0), 4);
    // Starts after the page's count and the first row's length, two bytes each. The eight bytes
    // are the four of the head, with function code 2, and the first four justifications; the
    // fifth, set to the right, is just outside.
    const Bytes firstHead(functions.data.begin() + 4, functions.data.begin() + 12);
    EXPECT_EQ(firstHead, (Bytes{0, 0, 3, 2, 0, 0, 0, 0}));
    // One step fits all four rows because each has the same single cell. A row is 2 + 24 + 6 x 2 +
    // 4 = 42 bytes, so the second row's code is at 2 + 42 + 2 + 3 = 49.
    const size_t rowBytes = 2 + Big16At(functions.data, 2);
    // Codes from 9 up are stored one higher: 8 stays 8, 9 becomes 10, 13 becomes 14.
    EXPECT_EQ(functions.data[2 + rowBytes + 2 + 3], 8);
    EXPECT_EQ(functions.data[2 + 2 * rowBytes + 2 + 3], 10);
    EXPECT_EQ(functions.data[2 + 3 * rowBytes + 2 + 3], 14);

    const Resource& criteria = *file.Find("mrc#", 1);
    // One row of 16 bytes: the head 0, 0, 2, 0, then the six codes in two bytes each.
    EXPECT_EQ(criteria.data, (Bytes{0, 1, 0, 16, 0, 0, 2, 0, 0, 1, 0, 6, 0, 0, 0, 5, 0, 2, 0, 128}));
    const Resource& text = *file.Find("mrt#", 1);
    // Two text rows are on the page. The first has 41 bytes: a head of 12, two bytes around each
    // of six cells, 13 characters of title and 4 of page number. Its justifications are 1 for
    // centred at the first column and 2 for right at the last.
    EXPECT_EQ(Bytes(text.data.begin(), text.data.begin() + 16), (Bytes{0, 2, 0, 41, 0, 0, 1, 0, 1, 0, 0, 0, 0, 2, 0, 0}));
    // The first cell begins after the count, the row's length and the head, 2 + 2 + 12 = 16; its
    // closing zero follows the 13 characters, at 30.
    EXPECT_EQ(text.data[16], 13);
    EXPECT_EQ(text.data[16 + 1 + 13], 0);

    const Resource& list = *file.Find("qzrl", 1);
    ASSERT_EQ(list.data.size(), 7u * 8);
    EXPECT_EQ(Bytes(list.data.begin(), list.data.begin() + 16), (Bytes{0, 1, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 1}));
}

TEST(ReportResources, TextRowsFillPagesOfTwenty) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    doc.NewReport("First");
    CVxReport* report = doc.NewReport("Second");
    report->DeleteAllRows();
    for (int i = 0; i < 45; ++i) AddRow(*report, CVxReportRow::kTextRow)->m_cells[0].Format("%d", i);
    DrawingFile file(DrawingNativeBytes(doc));
    // Id 1 is the first report's page. The 45 rows of the second report fill pages 2 and 102 with
    // 20 each and leave 5 for page 202.
    EXPECT_EQ(file.Ids("mrt#"), (std::vector<uint16_t>{1, 2, 102, 202}));
    EXPECT_EQ(Big16At(file.Find("mrt#", 2)->data, 0), 20);
    EXPECT_EQ(Big16At(file.Find("mrt#", 102)->data, 0), 20);
    EXPECT_EQ(Big16At(file.Find("mrt#", 202)->data, 0), 5);
    CKestraneDoc target;
    target.FillNewDocument(true);
    // Opened from the rebuilt file, so this also shows that what DrawingFile puts together can be
    // read.
    ASSERT_TRUE(LoadDrawing(target, file.Build()));
    ASSERT_EQ(target.GetReports().GetAt(1)->GetRowCount(), 45);
    EXPECT_STREQ(target.GetReports().GetAt(1)->GetRow(44)->m_cells[0].GetString(), "44");
}

TEST(ReportResources, CriteriaRowsAloneMakeCriteriaPagesAlone) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    CVxReport* report = doc.NewReport("Only criteria");
    // The kind alone decides the page, whatever else the row holds. With no row of the other two
    // kinds nothing is pending for them, so neither gets an empty page.
    for (int i = 0; i < report->GetRowCount(); ++i) report->GetRow(i)->m_nKind = CVxReportRow::kCriteriaRow;
    DrawingFile file(DrawingNativeBytes(doc));
    EXPECT_EQ(file.Ids("mrc#"), (std::vector<uint16_t>{1}));
    EXPECT_TRUE(file.Ids("mrt#").empty());
    EXPECT_TRUE(file.Ids("mrf#").empty());
}

TEST(ReportResources, ADrawingWithoutReportsWritesNone) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    DrawingFile file(DrawingNativeBytes(doc));
    for (const char* type : {"qzrp", "qzrl", "mrt#", "mrc#", "mrf#"}) EXPECT_TRUE(file.Ids(type).empty()) << type;
}

TEST(ReportResources, NamesAndCellsAreCutToTheirFields) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // The name's 64 bytes include its length byte, which leaves 63 of the 70 characters. A cell's
    // one-byte length stops at 255 of the 300.
    CVxReport* report = doc.NewReport(std::string(70, 'n').c_str());
    report->GetRow(0)->m_cells[1] = std::string(300, 'c').c_str();
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(LoadDrawing(target, DrawingNativeBytes(doc)));
    EXPECT_EQ(std::string(target.GetReports().GetAt(0)->m_strName.GetString()), std::string(63, 'n'));
    EXPECT_EQ(std::string(target.GetReports().GetAt(0)->GetRow(0)->m_cells[1].GetString()), std::string(255, 'c'));
}

// Cells outside ASCII keep their characters through any number of saves, as every other string of
// the file does: the read table turns the written bytes back into them.
TEST(ReportResources, CellsOutsideAsciiSaveAndOpenAgainEqual) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    CVxReport* report = doc.NewReport("Accents");
    // A hex escape takes in every hex digit after it, so a letter from a to f must not follow one
    // directly; here a space and an r end them.
    const CString cell("Caf\xE9 \xD8re \xFC");
    report->GetRow(0)->m_cells[0] = cell;
    const Bytes first = DrawingNativeBytes(doc);
    CKestraneDoc once;
    once.FillNewDocument(true);
    ASSERT_TRUE(LoadDrawing(once, first));
    EXPECT_EQ(once.GetReports().GetAt(0)->GetRow(0)->m_cells[0], cell);
    EXPECT_EQ(DrawingNativeBytes(once), first);
    // A byte the writer would not make reads as its character and is written as the writer's form
    // of it from then on.
    DrawingFile file(first);
    Resource* text = nullptr;
    for (Resource& r : file.resources)
        if (r.type == "mrt#") text = &r;
    ASSERT_NE(text, nullptr);
    const auto at = std::search(text->data.begin(), text->data.end(), std::begin("Caf"), std::end("Caf") - 1);
    ASSERT_NE(at, text->data.end());
    // The byte after "Caf" is the stored form of the first accented letter. Only its value
    // changes, so the lengths of the cell and the row still hold.
    at[3] = 0xC4;
    CKestraneDoc damaged;
    damaged.FillNewDocument(true);
    ASSERT_TRUE(LoadDrawing(damaged, file.Build()));
    // This save is not compared with the changed file, whose byte may be written in another form.
    // What has to hold is that opening and saving once more changes nothing.
    const Bytes resaved = DrawingNativeBytes(damaged);
    CKestraneDoc again;
    again.FillNewDocument(true);
    ASSERT_TRUE(LoadDrawing(again, resaved));
    EXPECT_EQ(again.GetReports().GetAt(0)->GetRow(0)->m_cells[0], damaged.GetReports().GetAt(0)->GetRow(0)->m_cells[0]);
    EXPECT_EQ(DrawingNativeBytes(again), resaved);
}

TEST(ReportResources, AReportsFontIsInTheFontTable) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    CVxReport* report = doc.NewReport("Fonts");
    // The face can come back only if the report's font was put into the file's font table. The
    // field holds 31 characters and a zero; this name has 16.
    std::strcpy(report->m_logFont.lfFaceName, "Report Only Face");
    report->m_logFont.lfCharSet = 2;
    report->m_logFont.lfWeight = FW_BOLD;
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(LoadDrawing(target, DrawingNativeBytes(doc)));
    EXPECT_STREQ(target.GetReports().GetAt(0)->m_logFont.lfFaceName, "Report Only Face");
    EXPECT_EQ(target.GetReports().GetAt(0)->m_logFont.lfCharSet, 2);
    EXPECT_EQ(target.GetReports().GetAt(0)->m_logFont.lfWeight, FW_BOLD);
}

TEST(ReportResources, ReportsThatNeedMoreIdsThanTheFileHasAreNotWritten) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // Report 101's first text page would take the id of report 1's second.
    for (int i = 0; i < 101; ++i) doc.NewReport(nullptr);
    CVxReport* first = doc.GetReports().GetAt(0);
    // The report already has rows from NewReport, so twenty more carry it past one page. Its pages
    // take ids 1 and 101 before the last report asks for 101 as well.
    for (int i = 0; i < 20; ++i) AddRow(*first, CVxReportRow::kTextRow);
    CMemFile file;
    bool refused = false;
    try {
        WriteNativeFile(doc, file);
    } catch (CFileException* e) {
        // An MFC exception caught by pointer belongs to the catcher, so it is deleted here.
        e->Delete();
        refused = true;
    }
    EXPECT_TRUE(refused);
}

// A sound file with one report of 20 text rows, changed by each case.
struct BadFileCase {
    const char* name;
    void (*change)(DrawingFile& file);
    // Whether the changed file still opens. If not, the test expects it to be refused as damaged.
    bool reads;
};

void PageRowLongerThanThePage(DrawingFile& f) {
    // Offset 2 is the first row's length, just after the page's count. 0xFFF0 is 65520, while the
    // page has 632 bytes.
    PutBig16(f.Find("mrt#", 1)->data, 2, 0xFFF0);
}
void PageCountAboveItsRows(DrawingFile& f) {
    // The twenty rows use up the page, so the length of a twenty-first cannot be read.
    PutBig16(f.Find("mrt#", 1)->data, 0, 21);
}
void RowTooShortForItsCells(DrawingFile& f) {
    // The first cell gives its length as 5 and so needs 6 more bytes, but only one is left in the
    // row.
    PutBig16(f.Find("mrt#", 1)->data, 2, 14);  // the head and two bytes of cells
}
void ShortReportRecord(DrawingFile& f) {
    f.Find("qzrp", 1)->data.resize(415);
}
void JustificationThree(DrawingFile& f) {
    // The first justification comes after the page's count, the row's length and four bytes of
    // head. 2 is the highest value accepted.
    f.Find("mrt#", 1)->data[2 + 2 + 4] = 3;
}
void ListOfThirtyTextRows(DrawingFile& f) {
    Bytes& list = f.Find("qzrl", 1)->data;
    list.clear();
    for (int i = 0; i < 30; ++i) list.insert(list.end(), {0, 1, 0, 0, 0, 0, 0, 1});
}
void ListNamingKindFive(DrawingFile& f) {
    // The kind is the second byte of an element, and 8 x 3 skips the first three elements.
    f.Find("qzrl", 1)->data[1 + 8 * 3] = 5;
}
void ListElementUnused(DrawingFile& f) {
    // Byte 7 is the lowest of the first element's last four. The other three are already 0, so the
    // whole number becomes 0.
    f.Find("qzrl", 1)->data[7] = 0;
}

// The test below picks what to expect by comparing these names, so a changed name has to be
// changed there too.
const BadFileCase kBadFiles[] = {
    {"a page's row longer than the page", PageRowLongerThanThePage, false},
    {"a page counting more rows than it holds", PageCountAboveItsRows, false},
    {"a row too short for its cells", RowTooShortForItsCells, false},
    {"a report record of 415 bytes", ShortReportRecord, false},
    {"a justification of 3", JustificationThree, false},
    {"a row list of 30 text rows over one page", ListOfThirtyTextRows, true},
    {"a row list naming kind 5", ListNamingKindFive, true},
    {"a row list element marked unused", ListElementUnused, true},
};

TEST(ReportResources, DamagedReportsAreRefusedAndShortPagesGiveEmptyRows) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    CVxReport* report = source.NewReport("Twenty");
    report->DeleteAllRows();
    for (int i = 0; i < 20; ++i) AddRow(*report, CVxReportRow::kTextRow)->m_cells[0].Format("row %d", i);
    const Bytes sound = DrawingNativeBytes(source);
    for (const BadFileCase& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        // Split anew from the sound bytes each time, so no case sees another's change.
        DrawingFile file(sound);
        c.change(file);
        CKestraneDoc target;
        target.FillNewDocument(true);
        const ReadOutcome outcome = DrawingOutcome(target, file.Build());
        ASSERT_EQ(outcome.IsRead(), c.reads);
        if (!c.reads) {
            EXPECT_EQ(outcome, ReadOutcome::Refused(ReadRefusal::kDamaged));
            continue;
        }
        ASSERT_EQ(target.GetReports().GetCount(), 1);
        const CVxReport& read = *target.GetReports().GetAt(0);
        if (std::string(c.name) == "a row list of 30 text rows over one page") {
            ASSERT_EQ(read.GetRowCount(), 30);
            // The twenty stored rows come first and in order; the ten elements after them find no
            // further page.
            EXPECT_STREQ(read.GetRow(19)->m_cells[0].GetString(), "row 19");
            for (int i = 20; i < 30; ++i) {
                EXPECT_EQ(read.GetRow(i)->m_nKind, CVxReportRow::kTextRow);
                EXPECT_TRUE(read.GetRow(i)->m_cells[0].IsEmpty());
            }
            continue;
        }
        // The named row is an empty text row, and the rows after it take the stored ones in turn.
        ASSERT_EQ(read.GetRowCount(), 20);
        // The change to kind 5 is made in the fourth element and the unused mark in the first.
        const int empty = std::string(c.name) == "a row list naming kind 5" ? 3 : 0;
        EXPECT_TRUE(read.GetRow(empty)->m_cells[0].IsEmpty());
        EXPECT_EQ(read.GetRow(empty)->m_nKind, CVxReportRow::kTextRow);
        // The empty row took no stored one, so the next row has the text that would have stood
        // there: "row 3" at index 4, or "row 0" at index 1.
        EXPECT_STREQ(read.GetRow(empty + 1)->m_cells[0].GetString(), empty == 0 ? "row 0" : "row 3");
    }
}

}  // namespace

namespace {

// A row list may name more rows than its pages hold (they open as empty rows), but no more of a
// kind than the pages of that kind can hold when saved again: each page id must stay in range.
TEST(ReportResources, ARowListOfMoreRowsThanThePagesCanSaveIsRefused) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    CVxReport* report = source.NewReport("Twenty");
    report->DeleteAllRows();
    for (int i = 0; i < 20; ++i) AddRow(*report, CVxReportRow::kTextRow)->m_cells[0].Format("row %d", i);
    const Bytes sound = DrawingNativeBytes(source);
    // Report 1's text pages take ids 1, 101, ... 65501: 656 pages of 20 rows.
    constexpr int kTextRowsSaved = 656 * 20;
    // The limit itself, one row past it and three times it. The largest, 39360, is still below the
    // 65535 rows of the whole-report limit, so it is the limit of one kind that refuses it.
    for (const int rows : {kTextRowsSaved, kTextRowsSaved + 1, 3 * kTextRowsSaved}) {
        SCOPED_TRACE(rows);
        DrawingFile file(sound);
        Bytes& list = file.Find("qzrl", 1)->data;
        list.clear();
        // Only the first twenty elements find a stored row; the others open as empty text rows and
        // count towards the limit all the same.
        for (int i = 0; i < rows; ++i) list.insert(list.end(), {0, 1, 0, 0, 0, 0, 0, 1});
        CKestraneDoc target;
        target.FillNewDocument(true);
        const bool opens = rows <= kTextRowsSaved;
        const ReadOutcome outcome = DrawingOutcome(target, file.Build());
        ASSERT_EQ(outcome.IsRead(), opens);
        if (!opens) {
            EXPECT_EQ(outcome, ReadOutcome::Refused(ReadRefusal::kTooLarge));
            continue;
        }
        ASSERT_EQ(target.GetReports().GetAt(0)->GetRowCount(), rows);
        // At the limit the report must still save and open again equal, which shows that the 656
        // pages do hold all 13120 rows.
        EXPECT_EQ(RoundTripDifferences(target), "");
    }
}

}  // namespace

namespace {

constexpr int kQuickReportInputs = 150;

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using MutatedReportResources = QuietPromptsTest;

// The report resources fed mutated data, one resource at a time in an otherwise sound file: every
// input opens or is refused, never a crash, a hang, a memory blow-up or a leak, and what opens
// saves in both forms and opens again equal.
TEST_F(MutatedReportResources, EachResourceReadOrRefusedAndWhatOpensReopensEqual) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    AddTwoReports(source);
    const Bytes sound = DrawingNativeBytes(source);
    // Checked before any mutation, so that a difference found later comes from the changed
    // resource and not from the reports themselves.
    ASSERT_EQ(RoundTripDifferences(source), "");
    const DrawingFile parts(sound);
    const char* const kReportTypes[] = {"qzrp", "qzrl", "mrt#", "mrc#", "mrf#"};
    for (const Resource& resource : parts.resources) {
        if (std::find_if(std::begin(kReportTypes), std::end(kReportTypes), [&](const char* type) {
                return resource.type == type;
            }) == std::end(kReportTypes)) {
            continue;
        }
        const std::string reader = "report " + resource.type + " " + std::to_string(resource.id);
        SCOPED_TRACE(reader);
        // Shared by the two functions below: read leaves its result here and the check after it
        // picks it up.
        std::string differences;
        const auto read = [&](CArchive& ar) {
            CFile* in = ar.GetFile();
            // Built from the sound bytes for each input, so the resource under test is the only
            // one that differs.
            DrawingFile file(sound);
            Bytes& data = file.Find(resource.type, resource.id)->data;
            data.assign(static_cast<size_t>(in->GetLength()), 0);
            in->SeekToBegin();
            // Skipped for an empty input, which leaves the resource with no bytes and is tried
            // like the rest.
            if (!data.empty()) in->Read(data.data(), static_cast<UINT>(data.size()));
            CKestraneDoc target;
            target.FillNewDocument(true);
            // A refused drawing is passed to the runner as an archive exception, and the round
            // trip below is then not tried.
            if (!LoadDrawing(target, file.Build())) AfxThrowArchiveException(CArchiveException::badIndex);
            differences = RoundTripDifferences(target);
        };
        MutationGuards guards;
        guards.leaksByRepeat = true;
        const MutationRun run = RunMutatedInputs(reader.c_str(), resource.data, read,
                                                 MutationInputCount(kQuickReportInputs), MutationSeed(), nullptr,
                                                 [&]() {
                                                     std::string found;
                                                     // The swap empties the shared string as it takes it,
                                                     // so one input's difference is not reported again
                                                     // for the next.
                                                     found.swap(differences);
                                                     return found.empty() ? found : "opened, then " + found;
                                                 },
                                                 guards);
        for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
        // If no input opened, the comparison after opening would never have been made and the test
        // would prove little.
        EXPECT_GT(run.read, 0);
    }
}

}  // namespace
