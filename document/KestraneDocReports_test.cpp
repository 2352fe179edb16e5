// The drawing's report list: new reports and their names, removal and look-up by identity, and
// the reports in the drawing's archive form (files and undo snapshots).
#include "document/KestraneDoc.h"
#include "document/testing/TestKestraneDoc.h"
#include "reports/testing/CountedReport.h"
#include "resources/shell_resource.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

class ReportListTest : public ::testing::Test {
protected:
    void SetUp() override { doc.MakeNewDrawing(); }
    CTestKestraneDoc doc;
};

Bytes StoreDrawing(CKestraneDoc& doc) {
    return StoreBytes([&](CArchive& ar) { doc.Serialize(ar); }, &doc);
}

// What an undo does: the drawing emptied and read back from its snapshot.
void RestoreDrawing(CKestraneDoc& doc, const Bytes& snapshot) {
    doc.DeleteContents();
    LoadBytes(snapshot, [&](CArchive& ar) { doc.Serialize(ar); }, &doc);
}

TEST_F(ReportListTest, NewReportsAreNamedFromTheFirstFreeNumber) {
    CVxReport* first = doc.NewReport(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->m_strName.GetString(), "Untitled Report-1");
    EXPECT_EQ(first->GetRowCount(), 6);
    EXPECT_EQ(first->m_columnWidths[5], 80);
    EXPECT_EQ(first->m_nLinkMode, 0);
    EXPECT_EQ(doc.modified, 1);
    EXPECT_TRUE(doc.TakeHints().empty());
    CVxReport* second = doc.NewReport(nullptr);
    EXPECT_STREQ(second->m_strName.GetString(), "Untitled Report-2");
    // Count + 1 is taken when the first has gone: the next number is used.
    doc.DeleteReport(0);
    delete first;
    EXPECT_STREQ(doc.NewReport(nullptr)->m_strName.GetString(), "Untitled Report-3");
    ASSERT_EQ(doc.GetReports().GetCount(), 2);
    EXPECT_EQ(doc.GetReports().GetAt(0), second);
}

TEST_F(ReportListTest, ATakenNameIsAskedForAgainWithTheWordReport) {
    doc.NewReport("Doors");
    doc.nameAnswers = {"Doors", "Windows"};
    CVxReport* report = doc.NewReport("Doors");
    ASSERT_NE(report, nullptr);
    EXPECT_STREQ(report->m_strName.GetString(), "Windows");
    EXPECT_EQ(doc.askedWords, (std::vector<UINT>{IDS_KIND_REPORT, IDS_KIND_REPORT}));
    EXPECT_FALSE(doc.GetReports().IsReportNameUnique("Windows"));
    EXPECT_TRUE(doc.GetReports().IsReportNameUnique("windows"));
}

TEST_F(ReportListTest, CancellingTheNameQuestionAddsNothing) {
    doc.NewReport("Doors");
    const int modified = doc.modified;
    EXPECT_EQ(doc.NewReport("Doors"), nullptr);
    EXPECT_EQ(doc.GetReports().GetCount(), 1);
    EXPECT_EQ(doc.modified, modified);
}

// The report editor's changes reach the drawing as one operation: the drawing's own report marks
// it modified, a report it does not hold does not.
TEST_F(ReportListTest, AnEditOfTheDrawingsReportMarksTheDrawingModified) {
    CVxReport* report = doc.NewReport("Doors");
    ASSERT_NE(report, nullptr);
    report->m_columnWidths[2] = 130;
    doc.modified = 0;
    doc.ReportEdited(*report);
    EXPECT_EQ(doc.modified, 1);
    CVxReport stranger(TRUE);
    doc.ReportEdited(stranger);
    EXPECT_EQ(doc.modified, 1);
}

TEST_F(ReportListTest, DeleteTellsTheViewsWhileTheReportIsStillListed) {
    // A view that looks at the list when it hears of the removal.
    class CListWatcher : public CView {
    public:
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, LPARAM hint, CObject* object) override {
            if (hint != kHintReportDeleted) return;
            told = static_cast<CVxReport*>(object);
            countWhenTold = static_cast<CKestraneDoc*>(GetDocument())->GetReports().GetCount();
        }
        CVxReport* told = nullptr;
        int countWhenTold = -1;
    } watcher;
    doc.AddView(&watcher);
    CVxReport* report = doc.NewReport("Doors");
    const uint32_t id = report->m_nId;
    doc.SetCurrentReport(report);
    doc.modified = 0;
    doc.DeleteReport(0);
    doc.RemoveView(&watcher);
    EXPECT_EQ(watcher.told, report);
    EXPECT_EQ(watcher.countWhenTold, 1);
    EXPECT_EQ(doc.GetReports().GetCount(), 0);
    EXPECT_EQ(doc.modified, 1);
    EXPECT_EQ(doc.GetReports().FindReportById(id), nullptr);
    EXPECT_EQ(doc.GetReports().GetCurrentReport(), nullptr);
    // The object is the caller's.
    EXPECT_STREQ(report->m_strName.GetString(), "Doors");
    delete report;
}

TEST_F(ReportListTest, AnUndoOfAReportsCreationRestoresTheList) {
    CVxReport* kept = doc.NewReport("Kept");
    const uint32_t keptId = kept->m_nId;
    const Bytes snapshot = StoreDrawing(doc);
    doc.NewReport("Made after");
    RestoreDrawing(doc, snapshot);
    ASSERT_EQ(doc.GetReports().GetCount(), 1);
    EXPECT_STREQ(doc.GetReports().GetAt(0)->m_strName.GetString(), "Kept");
    // Report windows find their report again by its identity.
    EXPECT_EQ(doc.GetReports().FindReportById(keptId), doc.GetReports().GetAt(0));
}

TEST_F(ReportListTest, TheArchiveCarriesEveryReportInOrder) {
    CVxReport* first = doc.NewReport("Doors");
    first->GetRow(1)->m_nKind = CVxReportRow::kCriteriaRow;
    first->GetRow(1)->m_criteria[0] = CVxReportRow::kResults;
    first->GetRow(2)->m_nKind = CVxReportRow::kFunctionRow;
    first->GetRow(2)->m_nFunction = CVxReportRow::kCount;
    first->GetRow(2)->m_cells[0] = "DOOR";
    doc.NewReport("Windows")->m_columnWidths[2] = 0;
    const Bytes bytes = StoreDrawing(doc);

    CTestKestraneDoc target;
    target.MakeNewDrawing();
    target.NewReport("Replaced");
    LoadBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); }, &target);
    ASSERT_EQ(target.GetReports().GetCount(), 2);
    const CVxReport& doors = *target.GetReports().GetAt(0);
    EXPECT_STREQ(doors.m_strName.GetString(), "Doors");
    ASSERT_EQ(doors.GetRowCount(), 6);
    EXPECT_EQ(doors.GetRow(1)->m_criteria[0], CVxReportRow::kResults);
    EXPECT_EQ(doors.GetRow(2)->m_nFunction, CVxReportRow::kCount);
    EXPECT_STREQ(doors.GetRow(2)->m_cells[0].GetString(), "DOOR");
    EXPECT_STREQ(target.GetReports().GetAt(1)->m_strName.GetString(), "Windows");
    EXPECT_EQ(target.GetReports().GetAt(1)->m_columnWidths[2], 0);
    EXPECT_EQ(StoreDrawing(target), bytes);
}

TEST_F(ReportListTest, EmptyingTheDrawingDeletesItsReports) {
    const int before = LiveCountedReportObjects();
    auto* report = new CCountedReport;
    report->AddCountedRow(CVxReportRow::kTextRow);
    doc.AppendReport(report);
    doc.SetCurrentReport(report);
    doc.DeleteContents();
    EXPECT_EQ(doc.GetReports().GetCount(), 0);
    EXPECT_EQ(doc.GetReports().GetCurrentReport(), nullptr);
    EXPECT_EQ(LiveCountedReportObjects(), before);
}

// The document's stream with its reports damaged: each is refused with the archive exception,
// and the reports read before the damage are the drawing's to delete, so nothing is left alive.
struct BadDrawingCase {
    const char* name;
    void (*damage)(Bytes& bytes);
    int cause;
};

size_t FindText(const Bytes& bytes, const std::string& text) {
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return at == bytes.end() ? 0 : static_cast<size_t>(at - bytes.begin());
}

const std::string kSecondName("\x08Report B", 9);

// The first row's data of the second report (the row class is known by then: a 2-byte tag).
size_t SecondReportRow(const Bytes& b) {
    return FindText(b, kSecondName) + kSecondName.size() + 24 + 60 + 4 + 2 + 2;  // widths, font, identity, count, tag
}

void DrawingRowKindSeven(Bytes& b) {
    const int16_t kind = 7;
    std::memcpy(&b[SecondReportRow(b)], &kind, 2);
}
void DrawingCriteriaCodeNine(Bytes& b) {
    const size_t row = SecondReportRow(b);
    const int16_t kind = CVxReportRow::kCriteriaRow;
    const int16_t code = 9;
    std::memcpy(&b[row], &kind, 2);
    std::memcpy(&b[row + 4], &code, 2);  // the first cell's length and justification become the code
}
void DrawingHugeRowCount(Bytes& b) {
    // The data ends after the two rows the report holds.
    const size_t row = SecondReportRow(b);
    b.resize(row + 16 + 2 + 16);
    const size_t count = row - 4;
    const Bytes big = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(count), b.begin() + static_cast<std::ptrdiff_t>(count) + 2);
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(count), big.begin(), big.end());
}
void DrawingCutInTheFont(Bytes& b) {
    b.resize(FindText(b, kSecondName) + kSecondName.size() + 24 + 17);
}
void DrawingSameReportTwice(Bytes& b) {
    // The second report replaced by a reference back to the first, whose object index follows
    // that of the report class the second one's tag names.
    const size_t name = FindText(b, kSecondName);
    const size_t second = name - 4 - 4 - 1 - 2;  // value, mode, link text, tag
    const uint16_t classTag = static_cast<uint16_t>(b[second] | (b[second + 1] << 8));
    const uint16_t firstReport = static_cast<uint16_t>((classTag & 0x7FFF) + 1);
    const size_t count = name + kSecondName.size() + 24 + 60 + 4;
    const size_t rows = static_cast<size_t>(b[count] | (b[count + 1] << 8));
    const size_t after = count + 2 + rows * (2 + 16);  // each row: a tag, then its 16 bytes
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(second), b.begin() + static_cast<std::ptrdiff_t>(after));
    const Bytes reference = {static_cast<uint8_t>(firstReport), static_cast<uint8_t>(firstReport >> 8)};
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(second), reference.begin(), reference.end());
}

const BadDrawingCase kBadDrawings[] = {
    {"a row of kind 7", DrawingRowKindSeven, CArchiveException::badIndex},
    {"a criteria code of 9", DrawingCriteriaCodeNine, CArchiveException::badIndex},
    {"a row count of 2^31 and two rows", DrawingHugeRowCount, CArchiveException::endOfFile},
    {"cut in the middle of a font", DrawingCutInTheFont, CArchiveException::endOfFile},
    {"one report listed twice", DrawingSameReportTwice, CArchiveException::badIndex},
};

TEST(ReportArchive, DamagedReportsAreRefusedAndNothingIsLeftAlive) {
    Bytes sound;
    {
        CTestKestraneDoc source;
        source.MakeNewDrawing();
        for (const char* name : {"Report A", "Report B"}) {
            auto* report = new CCountedReport;
            report->m_strName = name;
            report->AddCountedRow(CVxReportRow::kTextRow);
            report->AddCountedRow(CVxReportRow::kTextRow);
            source.AppendReport(report);
        }
        sound = StoreDrawing(source);
    }
    const int before = LiveCountedReportObjects();
    for (const BadDrawingCase& c : kBadDrawings) {
        SCOPED_TRACE(c.name);
        Bytes bytes = sound;
        c.damage(bytes);
        {
            CTestKestraneDoc target;
            target.MakeNewDrawing();
            EXPECT_EQ(LoadFailure(bytes, [&](CArchive& ar) { target.Serialize(ar); }, &target), c.cause);
        }
        EXPECT_EQ(LiveCountedReportObjects(), before);
    }
}

}  // namespace
