// The report list on its own: what it deletes, what it hands out, look-up by identity, and the
// report the next report window opens on once reports leave the list.
#include "document/ReportList.h"
#include "reports/testing/CountedReport.h"

#include "platform/testing/gtest_wine.h"

#include <memory>

namespace {

// Rows are counted along with reports, so a report made with n rows adds n + 1 live objects.
CCountedReport* MakeReport(int rows) {
    auto* report = new CCountedReport;
    for (int i = 0; i < rows; ++i) report->AddCountedRow(CVxReportRow::kTextRow);
    return report;
}

TEST(ReportList, DeletesWhatItStillHoldsAndNothingTakenOut) {
    // Counts are compared with this start value, so objects alive from elsewhere do not matter.
    const int before = LiveCountedReportObjects();
    CVxReport* taken = nullptr;
    {
        CReportList list;
        list.Add(MakeReport(2));
        list.Add(MakeReport(1));
        list.Add(MakeReport(0));
        // Index 1 is the report with one row; taken out, it accounts for the two objects still
        // alive after the list is gone.
        taken = list.TakeAt(1);
        EXPECT_EQ(list.GetCount(), 2);
    }
    // The two left in the list went with their rows; the taken one (and its row) is the taker's.
    EXPECT_EQ(LiveCountedReportObjects(), before + 2);
    delete taken;
    EXPECT_EQ(LiveCountedReportObjects(), before);
}

TEST(ReportList, DeleteAllEmptiesTheListForgetsTheCurrentReportAndStaysUsable) {
    const int before = LiveCountedReportObjects();
    CReportList list;
    list.Add(MakeReport(1));
    list.Add(MakeReport(3));
    list.SetCurrentReport(list.GetAt(1));
    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurrentReport(), nullptr);
    EXPECT_EQ(LiveCountedReportObjects(), before);
    // Adding after DeleteAll must start again at index 0.
    CVxReport* again = MakeReport(0);
    list.Add(again);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0), again);
}

TEST(ReportList, TakingTheCurrentReportOutForgetsItAndTakingAnotherDoesNot) {
    CReportList list;
    CVxReport* doors = MakeReport(0);
    CVxReport* windows = MakeReport(0);
    CVxReport* stairs = MakeReport(0);
    list.Add(doors);
    list.Add(windows);
    list.Add(stairs);
    list.SetCurrentReport(stairs);
    std::unique_ptr<CVxReport> first(list.TakeAt(0));
    EXPECT_EQ(first.get(), doors);
    EXPECT_EQ(list.GetCurrentReport(), stairs);
    // Taking index 0 moved the others down one, so stairs, added as index 2, is now at index 1.
    std::unique_ptr<CVxReport> last(list.TakeAt(1));
    EXPECT_EQ(last.get(), stairs);
    EXPECT_EQ(list.GetCurrentReport(), nullptr);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0), windows);
}

// TakeAt reads the element first, and MFC's range check throws there, before anything is removed.
// MFC exceptions are thrown by pointer, so the handler frees this one with Delete.
bool TakeRefused(CReportList& list, int index) {
    try {
        list.TakeAt(index);
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

TEST(ReportList, AnIndexOutsideTheListTakesNothing) {
    CReportList list;
    list.Add(MakeReport(0));
    list.SetCurrentReport(list.GetAt(0));
    // Tries one step outside each end of a list whose only valid index is 0.
    for (int index : {-1, 1}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(TakeRefused(list, index));
    }
    EXPECT_EQ(list.GetCurrentReport(), list.GetAt(0));
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(ReportList, FindByIdGivesTheFirstReportOfThatIdentity) {
    CReportList list;
    CVxReport* a = new CVxReport(TRUE);
    CVxReport* b = new CVxReport(TRUE);
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(list.FindReportById(b->m_nId), b);
    // Makes the identities equal, so the search, which runs from index 0, has to stop at a.
    b->m_nId = a->m_nId;
    EXPECT_EQ(list.FindReportById(a->m_nId), a);
    // Both reports share one identity by now, so any other number matches neither.
    EXPECT_EQ(list.FindReportById(a->m_nId + 12345), nullptr);
}

}  // namespace
