/*
 * Tests how a report is made, stored in an archive and read back. The helpers fill a report, turn
 * it into bytes and load it again, and the tests compare the members, the exact bytes or the
 * identity. To damage a stream or make an older one, they find a class name in the bytes and count
 * offsets from it, so a change to the stored layout has to be carried into those offsets. Counted
 * reports and rows show whether a load, good or refused, leaves objects behind.
 */
#include "reports/VxReport.h"
#include "reports/testing/CountedReport.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/time/Clock.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A report of each kind of row, every stored member set.
void FillReport(CVxReport& report) {
    report.m_strName = "Doors";
    report.m_strLink = "Kestrane_R1_C1";
    report.m_nLinkMode = CVxReport::kLinkedAll;
    report.m_nLinkValue = 7;
    const int32_t widths[CVxReport::kColumns] = {80, 0, 120, 5, 64, 200};
    std::copy(widths, widths + CVxReport::kColumns, report.m_columnWidths);
    report.m_logFont.lfHeight = -15;
    report.m_logFont.lfWeight = FW_BOLD;
    report.m_logFont.lfItalic = 1;
    std::strcpy(report.m_logFont.lfFaceName, "Arial");
    report.m_nId = 0x12345678;
    report.DeleteAllRows();

    auto* text = new CVxReportRow;
    text->m_cells[0] = "Door schedule";
    text->m_cells[5] = "page 1";
    text->m_justify[0] = CVxReportRow::kCentred;
    text->m_justify[5] = CVxReportRow::kRight;
    report.AddRow(text);

    auto* criteria = new CVxReportRow;
    criteria->m_nKind = CVxReportRow::kCriteriaRow;
    const int16_t codes[CVxReportRow::kColumns] = {1, 2, 0, 6, 5, 128};
    std::copy(codes, codes + CVxReportRow::kColumns, criteria->m_criteria);
    criteria->m_cells[2] = "left over from a text row";  // not kept
    criteria->m_justify[2] = CVxReportRow::kRight;
    report.AddRow(criteria);

    auto* function = new CVxReportRow;
    function->m_nKind = CVxReportRow::kFunctionRow;
    function->m_nFunction = 11;
    function->m_cells[0] = "DOOR";
    function->m_cells[3] = "Total (Cost)";
    function->m_justify[3] = CVxReportRow::kRight;
    report.AddRow(function);
}

// WriteObject puts the class record before the report's data; the offsets used below depend on
// that record being there.
Bytes StoreReport(const CVxReport& report) {
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&report); });
}

std::unique_ptr<CVxReport> LoadReport(const Bytes& bytes) {
    std::unique_ptr<CVxReport> report;
    // ReadObject refuses an object that is not of the class asked for, so the cast holds. The
    // object it made belongs to the caller.
    LoadBytes(bytes, [&](CArchive& ar) { report.reset(static_cast<CVxReport*>(ar.ReadObject(RUNTIME_CLASS(CVxReport)))); });
    return report;
}

void ReadAndDiscard(CArchive& ar) {
    delete ar.ReadObject(RUNTIME_CLASS(CVxReport));
}

// The position of a class record's name (its length word first) in a stream.
size_t ClassName(const Bytes& bytes, const std::string& name) {
    // The length tells the names apart where one begins with the other: CVxReport is searched for
    // as 9, 0 and the letters, which does not match CVxReportRow with its 12, 0.
    Bytes record = {static_cast<uint8_t>(name.size()), 0};
    record.insert(record.end(), name.begin(), name.end());
    const auto at = std::search(bytes.begin(), bytes.end(), record.begin(), record.end());
    EXPECT_NE(at, bytes.end()) << name;
    return static_cast<size_t>(at - bytes.begin());
}

// Where the first row's own data begins.
size_t FirstRowData(const Bytes& bytes, const std::string& rowClass) {
    return ClassName(bytes, rowClass) + 2 + rowClass.size();
}

void PutInt16(Bytes& bytes, size_t at, int16_t v) {
    std::memcpy(&bytes[at], &v, sizeof(v));
}

TEST(VxReport, ANewReportHasSixEmptyTextRowsAndItsDefaults) {
    CVxReport report;
    ASSERT_EQ(report.GetRowCount(), 6);
    for (int i = 0; i < report.GetRowCount(); ++i) {
        const CVxReportRow& row = *report.GetRow(i);
        EXPECT_EQ(row.m_nKind, CVxReportRow::kTextRow);
        EXPECT_EQ(row.m_nFunction, 0);
        for (int c = 0; c < CVxReportRow::kColumns; ++c) {
            EXPECT_TRUE(row.m_cells[c].IsEmpty());
            EXPECT_EQ(row.m_justify[c], 0);
        }
    }
    for (int32_t width : report.m_columnWidths) EXPECT_EQ(width, 80);
    EXPECT_TRUE(report.m_strName.IsEmpty());
    EXPECT_TRUE(report.m_strLink.IsEmpty());
    EXPECT_EQ(report.m_nLinkMode, 0);
    EXPECT_EQ(report.m_nLinkValue, 0);
    LOGFONTA gui{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    // A negative lfHeight gives the character height, so taking 2 away makes the letters larger:
    // -11 becomes -13.
    EXPECT_EQ(report.m_logFont.lfHeight, gui.lfHeight - 2);
    EXPECT_STREQ(report.m_logFont.lfFaceName, gui.lfFaceName);

    const CVxReport bare(FALSE);
    EXPECT_EQ(bare.GetRowCount(), 0);
    EXPECT_NE(bare.m_nId, report.m_nId) << "each report made counts";
}

TEST(VxReport, WrittenAndReadAgainItIsTheSameReport) {
    CVxReport source(FALSE);
    FillReport(source);
    const Bytes bytes = StoreReport(source);
    const std::unique_ptr<CVxReport> read = LoadReport(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strName, source.m_strName);
    EXPECT_EQ(read->m_strLink, source.m_strLink);
    EXPECT_EQ(read->m_nLinkMode, source.m_nLinkMode);
    EXPECT_EQ(read->m_nLinkValue, source.m_nLinkValue);
    EXPECT_EQ(read->m_nId, source.m_nId);
    EXPECT_TRUE(std::equal(source.m_columnWidths, source.m_columnWidths + 6, read->m_columnWidths));
    EXPECT_EQ(std::memcmp(&read->m_logFont, &source.m_logFont, sizeof(LOGFONTA)), 0);
    // ReadObject makes the report with its default constructor, which adds six empty rows, so
    // loading has to drop them: 3 rows are expected, not 9.
    ASSERT_EQ(read->GetRowCount(), 3) << "the stored rows alone, not six more";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CVxReportRow& want = *source.GetRow(i);
        const CVxReportRow& got = *read->GetRow(i);
        EXPECT_EQ(got.m_nKind, want.m_nKind);
        EXPECT_EQ(got.m_nFunction, want.m_nFunction);
        for (int c = 0; c < CVxReportRow::kColumns; ++c) {
            if (want.m_nKind == CVxReportRow::kCriteriaRow) {
                EXPECT_EQ(got.m_criteria[c], want.m_criteria[c]);
                EXPECT_TRUE(got.m_cells[c].IsEmpty()) << "a criteria row keeps only its codes";
                EXPECT_EQ(got.m_justify[c], 0);
            } else {
                EXPECT_EQ(got.m_cells[c], want.m_cells[c]);
                EXPECT_EQ(got.m_justify[c], want.m_justify[c]);
            }
        }
    }
}

TEST(VxReport, TheArchiveFormByteForByte) {
    CVxReport report(FALSE);
    report.m_strName = "R";
    report.m_nId = 0x01020304;
    auto* row = new CVxReportRow;
    row->m_nKind = CVxReportRow::kCriteriaRow;
    row->m_criteria[0] = 128;
    report.AddRow(row);
    // A class seen for the first time is written as the tag FFFF, the schema, the name's length
    // and the name. The report's data follows: the empty link text as one zero byte, the link mode
    // and value as four bytes each, and the name.
    Bytes want = Cat({{0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00}, Text("CVxReport"), {0x00}, {0, 0, 0, 0}, {0, 0, 0, 0},
                      {0x01, 'R'}});
    for (int i = 0; i < 6; ++i) AppendInt32(want, 80);
    const auto* font = reinterpret_cast<const uint8_t*>(&report.m_logFont);
    want.insert(want.end(), font, font + sizeof(LOGFONTA));
    AppendInt32(want, 0x01020304);
    // The word 1 is the row count. The row then has its own class record with schema 1, its kind
    // and function as two words, and six codes of two bytes each; 128 is 80 00, low byte first.
    want = Cat({want, {0x01, 0x00}, {0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Text("CVxReportRow"), {0x02, 0x00, 0x00, 0x00},
                {0x80, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(StoreReport(report), want);
}

TEST(VxReport, ASchemaOneReportKeepsTheIdentityItWasMadeWith) {
    CVxReport source(FALSE);
    FillReport(source);
    Bytes bytes = StoreReport(source);
    const size_t name = ClassName(bytes, "CVxReport");
    // ClassName points at the length word, and the schema is the word just before it.
    PutInt16(bytes, name - 2, 1);
    // Schema 1 has no identity: it follows the 60 font bytes.
    const size_t data = name + 2 + 9;
    // Each text has one length byte before it. With a link of 14 characters and a name of 5 this
    // is 15 + 4 + 4 + 6 + 24 + 60 = 113 bytes past data, where the four identity bytes start.
    const size_t identity = data + 1 + source.m_strLink.GetLength() + 4 + 4 + 1 + source.m_strName.GetLength() + 24 + 60;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(identity), bytes.begin() + static_cast<std::ptrdiff_t>(identity) + 4);
    const std::unique_ptr<CVxReport> read = LoadReport(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->m_nId, source.m_nId);
    EXPECT_EQ(read->m_strName, "Doors");
    EXPECT_EQ(read->GetRowCount(), 3);
}

// A report's identity is the program's clock when it is made, plus the count of reports made
// before it, so that two made in one millisecond still differ.
TEST(VxReport, ANewReportsIdentityFollowsTheProgramsClock) {
    CClockOverride clock(70000);
    const CVxReport first(FALSE);
    clock.Set(90000);
    const CVxReport second(FALSE);
    const CVxReport third(FALSE);
    // The clock moved on by 20000 and the count by 1. For the third report the clock stands still,
    // so only the count adds.
    EXPECT_EQ(second.m_nId - first.m_nId, 20001u);
    EXPECT_EQ(third.m_nId - second.m_nId, 1u);
}

TEST(VxReport, LoadingReplacesTheRowsHeld) {
    CVxReport source(FALSE);
    FillReport(source);
    const int before = LiveCountedReportObjects();
    CCountedReport target;
    target.AddCountedRow(CVxReportRow::kTextRow);
    target.AddCountedRow(CVxReportRow::kFunctionRow);
    // Read into an existing report.
    const Bytes body = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });
    LoadBytes(body, [&](CArchive& ar) {
        // Serialize alone writes no class record, so the schema that ReadObject would take from it
        // is set by hand.
        ar.SetObjectSchema(2);
        target.Serialize(ar);
    });
    EXPECT_EQ(target.GetRowCount(), 3);
    // Only target itself is still counted: the rows loaded are plain CVxReportRow objects, so the
    // two counted rows must be gone.
    EXPECT_EQ(LiveCountedReportObjects(), before + 1) << "the rows held before are deleted";
}

TEST(VxReport, BreakingTheLinkOfAnUnlinkedReportChangesNothing) {
    CVxReport report(FALSE);
    FillReport(report);
    report.ClearExportLink();
    EXPECT_TRUE(report.m_strLink.IsEmpty());
    EXPECT_EQ(report.m_nLinkMode, 0);
    EXPECT_EQ(report.m_nLinkValue, 0);
    const Bytes unlinked = StoreReport(report);
    report.ClearExportLink();
    EXPECT_EQ(StoreReport(report), unlinked);
}

TEST(VxReport, AFaceNameWithoutItsEndIsCutAt31Characters) {
    CVxReport source(FALSE);
    // All 32 bytes are filled, leaving no room for the closing null. After the round trip the last
    // byte must be the null, which leaves 31 letters.
    std::memset(source.m_logFont.lfFaceName, 'F', sizeof(source.m_logFont.lfFaceName));
    const std::unique_ptr<CVxReport> read = LoadReport(StoreReport(source));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read->m_logFont.lfFaceName), std::string(31, 'F'));
}

// Damaged streams: each is refused with the archive exception and leaves no report or row alive.
struct BadReportCase {
    const char* name;
    void (*damage)(Bytes& bytes);
    int cause;
};

const size_t kRowClassLength = std::strlen("CCountedReportRow");

void KindSeven(Bytes& b) {
    PutInt16(b, FirstRowData(b, "CCountedReportRow"), 7);
}
void CriteriaCodeNine(Bytes& b) {
    // The second row is the criteria row: the class is known by then (tag 0x8000 | index).
    const size_t first = FirstRowData(b, "CCountedReportRow");
    // An empty cell takes two bytes, its length and its justification, so the second row's data
    // starts 4 + 12 + 2 = 18 bytes after the first's.
    const size_t second = first + 4 + 6 * (1 + 1) + 2;  // kind, function, six empty cells, the tag
    PutInt16(b, second + 4 + 2 * 3, 9);
}
void JustificationThree(Bytes& b) {
    // Past the kind, the function and the first cell's length byte.
    b[FirstRowData(b, "CCountedReportRow") + 4 + 1] = 3;
}
void NegativeWidth(Bytes& b) {
    const size_t data = ClassName(b, "CCountedReport") + 2 + std::strlen("CCountedReport");
    const int32_t width = -1;
    // Skips the empty link (1), mode and value (4 + 4), the name R with its length (2) and the
    // first width (4).
    std::memcpy(&b[data + 1 + 4 + 4 + 2 + 4], &width, 4);  // the second width
}
void HugeRowCount(Bytes& b) {
    // The count word before the first row's tag (0xFFFF) and class record.
    const size_t count = ClassName(b, "CCountedReportRow") - 2 - 2 - 2;
    // A count word of FFFF says that the real count follows in four bytes, here 0x80000000. With
    // only three rows behind it, the load has to stop at the end of the stream.
    const Bytes big = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(count), b.begin() + static_cast<std::ptrdiff_t>(count) + 2);
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(count), big.begin(), big.end());
}
void CutInTheFont(Bytes& b) {
    const size_t data = ClassName(b, "CCountedReport") + 2 + std::strlen("CCountedReport");
    // Keeps 30 of the font's 60 bytes.
    b.resize(data + 1 + 4 + 4 + 2 + 24 + 30);
}
// The report deletes its rows, so one row held in two places would be deleted twice; such a stream
// has to be refused.
void SameRowTwice(Bytes& b) {
    // The second row made a reference back to the first (index 4: the report's class, the report
    // and the row's class come first).
    const size_t first = FirstRowData(b, "CCountedReportRow");
    const size_t second = first + 4 + 6 * 2;
    // The tag, the kind and function, and six codes of two bytes: 18 bytes are replaced by the two
    // of the reference.
    const size_t third = second + 2 + 4 + 12;
    const Bytes reference = {0x04, 0x00};
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(second), b.begin() + static_cast<std::ptrdiff_t>(third));
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(second), reference.begin(), reference.end());
}

const BadReportCase kBadReports[] = {
    {"a row of kind 7", KindSeven, CArchiveException::badIndex},
    {"a criteria code of 9", CriteriaCodeNine, CArchiveException::badIndex},
    {"a justification of 3", JustificationThree, CArchiveException::badIndex},
    {"a negative column width", NegativeWidth, CArchiveException::badIndex},
    {"a row count of 2^31 and three rows", HugeRowCount, CArchiveException::endOfFile},
    {"cut in the middle of the font", CutInTheFont, CArchiveException::endOfFile},
    {"one row listed twice", SameRowTwice, CArchiveException::badIndex},
};

TEST(VxReport, DamagedStreamsAreRefusedAndLeaveNothingAlive) {
    ASSERT_GT(kRowClassLength, 0u);
    Bytes sound;
    {
        CCountedReport report;
        report.m_strName = "R";
        report.AddCountedRow(CVxReportRow::kTextRow);
        report.AddCountedRow(CVxReportRow::kCriteriaRow);
        report.AddCountedRow(CVxReportRow::kFunctionRow);
        sound = StoreReport(report);
    }
    const int before = LiveCountedReportObjects();
    // -1 stands for a load that did not fail. It shows that the refusals below come from the
    // damage and not from the stream itself.
    ASSERT_EQ(LoadFailure(sound, ReadAndDiscard), -1);
    for (const BadReportCase& c : kBadReports) {
        SCOPED_TRACE(c.name);
        Bytes bytes = sound;
        c.damage(bytes);
        EXPECT_EQ(LoadFailure(bytes, ReadAndDiscard), c.cause);
        EXPECT_EQ(LiveCountedReportObjects(), before);
    }
    // Every shorter beginning of the stream, from no bytes to all but the last, must fail too; the
    // cause may differ, so only the failure is checked.
    for (size_t cut = 0; cut < sound.size(); ++cut) {
        const Bytes part(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_NE(LoadFailure(part, ReadAndDiscard), -1) << cut;
        ASSERT_EQ(LiveCountedReportObjects(), before) << "cut at " << cut;
    }
}

}  // namespace
