// Preferences in the registry profile: defaults of an empty profile, values surviving a restart,
// and the data blocks of the document defaults.
#include "app/testing/TestKestraneApp.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/DrawingPreferences.h"
#include "view/ViewPreferences.h"

#include <afxwin.h>

#include <cstring>

namespace {

// Each test starts and ends with the profiles deleted, so a value saved by one test cannot become
// the starting state of another.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { TestKestraneApp::DeleteProfiles(); }
    void TearDown() override {
        TestKestraneApp::DeleteProfiles();
        // The published flags are process-wide: later tests start from the defaults.
        DrawingPreferences::Current() = DrawingPreferences();
        ViewPreferences::Current() = ViewPreferences();
    }
};

TEST_F(PreferencesTest, EmptyProfileGivesTheDefaults) {
    TestKestraneApp app;
    // These three start away from their expected values (7, 0 and 0 against 1, 1 and 1), so a load
    // that left them untouched would fail the checks below.
    app.m_bCrossCursor = 7;
    app.m_bRemoveLinksOnOpen = 0;
    app.m_bClickClickDrawing = 0;
    app.LoadApplicationDefaults();
    app.LoadDocumentDefaultFlags();
    EXPECT_EQ(app.m_bCrossCursor, 1);
    EXPECT_EQ(app.m_nWindowAtStartUp, 0);
    EXPECT_EQ(app.m_bHideLineStyles, 0);
    EXPECT_EQ(app.m_bShowCursorPosition, 0);
    EXPECT_EQ(app.m_bToolDisplay, 0);
    EXPECT_EQ(app.m_bToolSaveLocation, 0);
    EXPECT_EQ(app.m_bZoomLineWeights, 0);
    EXPECT_EQ(app.m_bLinkedDimensions, 1);
    EXPECT_EQ(app.m_bRemoveLinksOnOpen, 1);
    EXPECT_EQ(app.m_bClickClickDrawing, 1);
    for (int i = 0; i < CKestraneApp::ddCount; ++i) {
        SCOPED_TRACE(CKestraneApp::DocumentDefaultName(i));
        // Of the document default flags, SnapToObject alone starts at 1 in an empty profile.
        EXPECT_EQ(app.m_documentDefaults[i], i == CKestraneApp::ddSnapToObject ? 1 : 0);
    }
}

TEST_F(PreferencesTest, ChangedPreferencesSurviveARestart) {
    {
        // The first app is destroyed at the end of this block, so the second one has to fill its
        // members from what was saved.
        TestKestraneApp app;
        app.LoadApplicationDefaults();
        app.m_bCrossCursor = 0;
        app.m_nWindowAtStartUp = 2;
        app.m_bHideLineStyles = 1;
        app.m_bShowCursorPosition = 1;
        app.m_bToolSaveLocation = 1;
        app.m_bLinkedDimensions = 0;
        app.SaveApplicationDefaults();
    }
    TestKestraneApp app;
    app.LoadApplicationDefaults();
    EXPECT_EQ(app.m_bCrossCursor, 0);
    EXPECT_EQ(app.m_nWindowAtStartUp, 2);
    EXPECT_EQ(app.m_bHideLineStyles, 1);
    EXPECT_TRUE(DrawingPreferences::Current().hideLineStyles);
    EXPECT_TRUE(ViewPreferences::Current().showCursorPosition);
    EXPECT_EQ(app.m_bToolSaveLocation, 1);
    EXPECT_EQ(app.m_bLinkedDimensions, 0);
    EXPECT_EQ(app.m_bZoomLineWeights, 0);
    // The fallback 9 differs from the saved 2, so getting 2 proves that the value was stored under
    // this key.
    EXPECT_EQ(app.GetProfileInt("ApplicationDefaults", "WindowAtStartUp", 9), 2u);
}

TEST_F(PreferencesTest, MenuTogglesChangeOnlyTheValueInMemory) {
    TestKestraneApp app;
    app.LoadApplicationDefaults();
    app.OnHideLineStyles();
    app.OnCrossCursor();
    EXPECT_EQ(app.m_bHideLineStyles, 1);
    EXPECT_TRUE(DrawingPreferences::Current().hideLineStyles);
    EXPECT_EQ(app.m_bCrossCursor, 0);
    // Loading and toggling write nothing to the profile: the key is still missing, so the fallback
    // 5 comes back although the member is 1.
    EXPECT_EQ(app.GetProfileInt("ApplicationDefaults", "HideLineStyles", 5), 5u);
    app.OnHideLineStyles();
    EXPECT_FALSE(DrawingPreferences::Current().hideLineStyles);
}

TEST_F(PreferencesTest, DocumentDefaultNamesInProfileOrder) {
    // The position is the index given to DocumentDefaultName, so SnapToObject is 12. The loop runs
    // to ddCount, so a new default needs its entry here, at its own place.
    const char* const expected[] = {"DimEndMarks", "DimFormats", "DimStandards", "DrawAndPageSetup", "FieldNames",
                                    "FillPatternsColors", "HideGridLines", "HidePageBreaks", "LineSettings",
                                    "OpenAtCenter", "ScaleAndLayerSetup", "ShowRulers", "SnapToObject",
                                    "TextSettings"};
    for (int i = 0; i < CKestraneApp::ddCount; ++i) EXPECT_STREQ(CKestraneApp::DocumentDefaultName(i), expected[i]);
    EXPECT_EQ(CKestraneApp::DocumentDefaultName(CKestraneApp::ddCount), nullptr);
}

TEST_F(PreferencesTest, DataBlockRoundTripsThroughTheProfile) {
    TestKestraneApp app;
    // The block name gets the suffix "Data" in the profile: LineSettings is stored as
    // LineSettingsData, the key read back below.
    app.WriteDocumentDefaultBlock("LineSettings", [](CArchive& ar) {
        ar << static_cast<int32_t>(0x01020304);
        ar << CString("dash");
    });
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary("DocumentDefaults", "LineSettingsData", &pData, &nBytes));
    // The byte image of the archive: the integer, then the string with its length prefix.
    const BYTE expected[] = {0x04, 0x03, 0x02, 0x01, 0x04, 'd', 'a', 's', 'h'};
    // Four bytes of integer, lowest byte first, one length byte and four characters make 9. A
    // different size ends the test here, before memcmp could read past a shorter block.
    ASSERT_EQ(nBytes, sizeof(expected));
    EXPECT_EQ(std::memcmp(pData, expected, sizeof(expected)), 0);
    // GetProfileBinary allocates the buffer with new[] and leaves it to the caller to free.
    delete[] pData;

    int32_t value = 0;
    CString text;
    // The reader must extract in the order of writing, integer then string, because the block
    // carries no field names.
    EXPECT_TRUE(app.ReadDocumentDefaultBlock("LineSettings", [&](CArchive& ar) { ar >> value >> text; }));
    EXPECT_EQ(value, 0x01020304);
    EXPECT_STREQ(text.GetString(), "dash");
}

TEST_F(PreferencesTest, MissingBlockReadsAsAbsent) {
    TestKestraneApp app;
    bool called = false;
    // A missing block is reported by the return value alone: the callback never runs, so whatever
    // it would fill keeps its earlier value.
    EXPECT_FALSE(app.ReadDocumentDefaultBlock("TextSettings", [&](CArchive&) { called = true; }));
    EXPECT_FALSE(called);
}

TEST_F(PreferencesTest, DamagedBlockRaisesTheArchiveException) {
    TestKestraneApp app;
    // Two bytes where the int32_t extraction needs four, so the archive reaches its end in the
    // middle of the value.
    BYTE shortBlock[] = {0x01, 0x02};
    ASSERT_TRUE(app.WriteProfileBinary("DocumentDefaults", "FieldNamesData", shortBlock, sizeof(shortBlock)));
    int32_t value = 0;
    bool thrown = false;
    try {
        app.ReadDocumentDefaultBlock("FieldNames", [&](CArchive& ar) { ar >> value; });
    } catch (CArchiveException* e) {
        thrown = true;
        // MFC exceptions caught by pointer are released with Delete, not with the delete operator.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(UntitledNames, OneCounterNumbersFromOne) {
    TestKestraneApp app;
    const CString first = app.GetNextUntitledName();
    const CString second = app.GetNextUntitledName();
    int a = 0;
    int b = 0;
    ASSERT_EQ(std::sscanf(first.GetString(), "Untitled-%d", &a), 1);
    ASSERT_EQ(std::sscanf(second.GetString(), "Untitled-%d", &b), 1);
    // Only the lower bound and the step of one are checked, so the test also holds if names were
    // handed out earlier.
    EXPECT_GE(a, 1);
    EXPECT_EQ(b, a + 1);
}

TEST(CheckMemory, PassesOnThisMachine) {
    TestKestraneApp app;
    EXPECT_TRUE(app.CheckMemory());
    // A passing check must also be silent, leaving no message recorded.
    EXPECT_TRUE(app.m_messages.empty());
}

}  // namespace
