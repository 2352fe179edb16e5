// Linear and Circular Duplication: what each shows fresh, the second direction's controls, the
// switch between distance and angle and an x and y offset, and the counts refused on OK.
#include "ui/CircleDupDlg.h"
#include "document/testing/DocumentValueEdits.h"
#include "ui/LinearDupDlg.h"

#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/FixedGeometry.h"
#include "ui/testing/ScriptedDialog.h"

#include <string>
#include <vector>

namespace {

// Angles are 16.16 degrees, so 90 degrees is 5898240. Lengths are 16.16 points, 72 to the inch, so
// an inch is 4718592.
constexpr int32_t kDupDegree = 0x10000;
constexpr int32_t kDupInch = 72 * 0x10000;  // one inch at 1 : 1

// Gives each test a new drawing whose unit is decimal inches, so that a typed "1" can be expected
// as kDupInch. app is declared before doc, so it is built first and destroyed last. Several
// results are read after Run has returned, when the window is gone but the dialog object still
// holds its values.
class DuplicationDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.MakeNewDrawing();
        // decimal inches, two places
        EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    }
    void TearDown() override { DrainThreadMessages(); }

    // The result of GetFixedValue is not looked at: value stays 0 unless the edit fills it in.
    // Whether the number is a length or an angle depends on what the field is used for at that
    // moment.
    static int Fixed(const CNumberEdit& edit) {
        int value = 0;
        edit.GetFixedValue(value);
        return value;
    }

    TestWinApp app;
    CTestKestraneDoc doc;
};

// -- Linear ---------------------------------------------------------------------------------------

TEST_F(DuplicationDialogsTest, LinearTwoDirectionsEnablesTheSecondDirectionAndOneDisablesItAgain) {
    ScriptedDialog<CLinearDupDlg> dlg(&doc);
    std::vector<bool> fresh, two, one;
    std::string title, count, first, second;
    dlg.Run([&](auto& d) {
        title = d.Title();
        count = d.Text(IDC_LD_COUNT);
        first = d.Text(IDC_LD_LABEL_1);
        second = d.Text(IDC_LD_LABEL_2);
        // The loop needs the seven controls of the second direction to have consecutive ids from
        // IDC_LD_COUNT_2 to IDC_LD_ANGLE_2; a new id in between changes the length of the vectors
        // and breaks the comparison with seven values.
        for (int id = IDC_LD_COUNT_2; id <= IDC_LD_ANGLE_2; ++id) fresh.push_back(d.Enabled(id));
        // The old radio button is cleared before the new one is pressed, so just one of the pair
        // is ticked when the dialog handles the press. The other scripts keep this order too.
        d.Check(IDC_LD_ONE_DIRECTION, false);
        d.Check(IDC_LD_TWO_DIRECTIONS);
        for (int id = IDC_LD_COUNT_2; id <= IDC_LD_ANGLE_2; ++id) two.push_back(d.Enabled(id));
        d.Check(IDC_LD_TWO_DIRECTIONS, false);
        d.Check(IDC_LD_ONE_DIRECTION);
        for (int id = IDC_LD_COUNT_2; id <= IDC_LD_ANGLE_2; ++id) one.push_back(d.Enabled(id));
    });
    EXPECT_EQ(title, "Linear Duplication");
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, "Distance:");
    EXPECT_EQ(second, "Angle:");
    EXPECT_EQ(fresh, std::vector<bool>(7, false));
    EXPECT_EQ(two, std::vector<bool>(7, true));
    EXPECT_EQ(one, std::vector<bool>(7, false));
    EXPECT_EQ(dlg.m_directions, 0);
}

TEST_F(DuplicationDialogsTest, LinearDistanceAt90DegreesBecomesAnUpwardOffsetAndBack) {
    ScriptedDialog<CLinearDupDlg> dlg(&doc);
    std::string dxLabel, dyLabel, distanceLabel, angleLabel;
    int dx = -1, dy = 0, distance = 0, angle = 0;
    dlg.Run([&](auto& d) {
        d.Type(IDC_LD_DISTANCE, "1");
        d.Type(IDC_LD_ANGLE, "90");
        // Both fields are typed but not left, so the switch has to take up the new text. One inch
        // at 90 degrees gives dx = cos 90 = 0 and dy = -sin 90 = -1 inch, shown in the same two
        // edits: m_firstDistance then holds dx and m_firstAngle holds dy.
        d.Check(IDC_LD_BY_DISTANCE, false);
        d.Check(IDC_LD_BY_OFFSET);
        dxLabel = d.Text(IDC_LD_LABEL_1);
        dyLabel = d.Text(IDC_LD_LABEL_2);
        dx = Fixed(d.m_firstDistance);
        dy = Fixed(d.m_firstAngle);
        d.Check(IDC_LD_BY_OFFSET, false);
        d.Check(IDC_LD_BY_DISTANCE);
        distanceLabel = d.Text(IDC_LD_LABEL_1);
        angleLabel = d.Text(IDC_LD_LABEL_2);
        distance = Fixed(d.m_firstDistance);
        angle = Fixed(d.m_firstAngle);
    });
    EXPECT_EQ(dxLabel, "d X:");
    EXPECT_EQ(dyLabel, "d Y:");
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, -kDupInch);  // y grows downwards: up is negative
    EXPECT_EQ(distanceLabel, "Distance:");
    EXPECT_EQ(angleLabel, "Angle:");
    EXPECT_EQ(distance, kDupInch);
    EXPECT_EQ(angle, 90 * kDupDegree);
}

TEST_F(DuplicationDialogsTest, LinearSwitchingTheSecondDirectionConvertsOnlyItsOwnStep) {
    ScriptedDialog<CLinearDupDlg> dlg(&doc);
    // Set before Run, so the dialog opens with two directions already chosen.
    dlg.m_directions = 1;
    int dx = 0, dy = 0, firstDistance = 0;
    dlg.Run([&](auto& d) {
        d.Type(IDC_LD_DISTANCE, "3");
        d.Type(IDC_LD_DISTANCE_2, "2");
        d.Type(IDC_LD_ANGLE_2, "180");
        // 2 inches at 180 degrees is the offset (-2, 0). Only the second pair may change: the
        // first step still has to be a distance of 3 inches once its field is left.
        d.Check(IDC_LD_BY_DISTANCE_2, false);
        d.Check(IDC_LD_BY_OFFSET_2);
        dx = Fixed(d.m_secondDistance);
        dy = Fixed(d.m_secondAngle);
        d.Leave(IDC_LD_DISTANCE);
        firstDistance = Fixed(d.m_firstDistance);
    });
    EXPECT_EQ(dx, -2 * kDupInch);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(firstDistance, 3 * kDupInch);
    EXPECT_EQ(dlg.m_firstDistribution, CLinearDupDlg::kByDistance);
}

TEST_F(DuplicationDialogsTest, LinearPressingTheChosenDistributionAgainChangesNothing) {
    ScriptedDialog<CLinearDupDlg> dlg(&doc);
    std::string before, afterSame, afterOffsetTwice;
    int dy = 0;
    dlg.Run([&](auto& d) {
        d.Type(IDC_LD_DISTANCE, "1");
        d.Type(IDC_LD_ANGLE, "45");
        // Leaving the fields first lets the dialog rewrite them in its own format, so that before
        // and afterSame differ only if the repeated press changes something.
        d.Leave(IDC_LD_DISTANCE);
        d.Leave(IDC_LD_ANGLE);
        before = d.Text(IDC_LD_ANGLE);
        d.Check(IDC_LD_BY_DISTANCE);
        afterSame = d.Text(IDC_LD_ANGLE);
        d.Check(IDC_LD_BY_DISTANCE, false);
        d.Check(IDC_LD_BY_OFFSET);
        // One inch at 45 degrees gives a dy of about -0.71 inch. If the next press converted
        // again, the two offsets would be taken for a distance and an angle and this value would
        // change.
        dy = Fixed(d.m_firstAngle);
        d.Check(IDC_LD_BY_OFFSET);
        afterOffsetTwice = d.Text(IDC_LD_LABEL_2);
    });
    EXPECT_EQ(afterSame, before);
    EXPECT_EQ(Fixed(dlg.m_firstAngle), dy);  // not converted a second time
    EXPECT_EQ(afterOffsetTwice, "d Y:");
}

TEST_F(DuplicationDialogsTest, LinearOkKeepsTheCountsAndSteps) {
    ScriptedDialog<CLinearDupDlg> dlg(&doc);
    const INT_PTR result = dlg.Run([](auto& d) {
        d.Check(IDC_LD_ONE_DIRECTION, false);
        d.Check(IDC_LD_TWO_DIRECTIONS);
        d.Type(IDC_LD_COUNT, "4");
        d.Type(IDC_LD_DISTANCE, "2");
        d.Type(IDC_LD_COUNT_2, "3");
        d.Check(IDC_LD_BY_DISTANCE_2, false);
        // The switch comes before the typing: IDC_LD_ANGLE_2 then takes a length, and "1" is one
        // inch (4718592) and not one degree (65536).
        d.Check(IDC_LD_BY_OFFSET_2);
        d.Type(IDC_LD_DISTANCE_2, "0.5");
        d.Type(IDC_LD_ANGLE_2, "1");
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_directions, 1);
    EXPECT_EQ(dlg.m_firstCount, 4);
    EXPECT_EQ(dlg.m_secondCount, 3);
    EXPECT_EQ(dlg.m_firstDistribution, CLinearDupDlg::kByDistance);
    EXPECT_EQ(dlg.m_secondDistribution, CLinearDupDlg::kByOffset);
    EXPECT_EQ(Fixed(dlg.m_firstDistance), 2 * kDupInch);  // typed, never left: read on OK
    EXPECT_EQ(Fixed(dlg.m_secondDistance), kDupInch / 2);
    EXPECT_EQ(Fixed(dlg.m_secondAngle), kDupInch);
}

TEST_F(DuplicationDialogsTest, LinearBadCountsKeepTheDialogOpen) {
    struct Case {
        const char* name;
        bool two;
        const char* first;
        const char* second;
        const char* message;
    };
    // Each count may run from 1 to 9999, and in two directions so may their product: 200 x 100 =
    // 20000 is refused though either count alone would pass.
    const Case cases[] = {
        {"no copies", false, "0", "1", "Enter an integer between 1 and 9999."},
        {"too many copies", false, "10000", "1", "Enter an integer between 1 and 9999."},
        {"not a number", false, "abc", "1", "Enter an integer."},
        {"no copies the second way", true, "2", "0", "Enter an integer between 1 and 9999."},
        {"200 by 100", true, "200", "100", "Enter an integer between 1 and 9999."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // app lives through the whole loop, so its messages are cleared for each case; the
        // comparison below then also proves that just one message was shown.
        app.m_messages.clear();
        ScriptedDialog<CLinearDupDlg> dlg(&doc);
        bool open = false;
        const INT_PTR result = dlg.Run([&](auto& d) {
            if (c.two) {
                d.Check(IDC_LD_ONE_DIRECTION, false);
                d.Check(IDC_LD_TWO_DIRECTIONS);
            }
            d.Type(IDC_LD_COUNT, c.first);
            d.Type(IDC_LD_COUNT_2, c.second);
            d.Click(IDOK);
            open = d.StillOpen();
        });
        // A refused OK leaves the dialog open; the script ends there and Run reports IDCANCEL.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(open);
        EXPECT_EQ(app.m_messages, std::vector<std::string>{c.message});
    }
}

TEST_F(DuplicationDialogsTest, LinearProductRefusalPointsAtTheFirstCount) {
    ScriptedDialog<CLinearDupDlg> dlg(&doc);
    bool focused = false;
    dlg.Run([&](auto& d) {
        d.Check(IDC_LD_ONE_DIRECTION, false);
        d.Check(IDC_LD_TWO_DIRECTIONS);
        // 9999 x 2 = 19998 is too many, while each count alone is in range; the focus goes to the
        // first of the two.
        d.Type(IDC_LD_COUNT, "9999");
        d.Type(IDC_LD_COUNT_2, "2");
        d.Click(IDOK);
        focused = d.Focused(IDC_LD_COUNT);
    });
    EXPECT_TRUE(focused);
}

TEST_F(DuplicationDialogsTest, LinearOneDirectionIgnoresTheGreyedSecondCount) {
    ScriptedDialog<CLinearDupDlg> dlg(&doc);
    const INT_PTR result = dlg.Run([](auto& d) {
        d.Check(IDC_LD_ONE_DIRECTION, false);
        d.Check(IDC_LD_TWO_DIRECTIONS);
        // This 0 would be refused in two directions. After the change back to one, neither its
        // range nor the product counts, so 9999, the highest count, is accepted.
        d.Type(IDC_LD_COUNT_2, "0");
        d.Check(IDC_LD_TWO_DIRECTIONS, false);
        d.Check(IDC_LD_ONE_DIRECTION);
        d.Type(IDC_LD_COUNT, "9999");
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(app.m_messages.empty());
    EXPECT_EQ(dlg.m_firstCount, 9999);
}

TEST_F(DuplicationDialogsTest, ADistanceDropsTypedLettersAndKeepsItsValueWhenUnreadable) {
    ScriptedDialog<CLinearDupDlg> dlg(&doc);
    std::string typed;
    int kept = 0;
    dlg.Run([&](auto& d) {
        d.Type(IDC_LD_DISTANCE, "");
        // WM_CHAR passes through the edit's own handling of typed characters, which drops the
        // letter. The "--" set below does get into the field but is no number, so leaving the
        // field keeps the 12 inches read before.
        for (const char c : std::string("12a")) d.m_firstDistance.SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
        typed = d.Text(IDC_LD_DISTANCE);
        d.Leave(IDC_LD_DISTANCE);
        d.Type(IDC_LD_DISTANCE, "--");
        d.Leave(IDC_LD_DISTANCE);
        kept = Fixed(d.m_firstDistance);
    });
    EXPECT_EQ(typed, "12");
    EXPECT_EQ(kept, 12 * kDupInch);
}

// -- Circular -------------------------------------------------------------------------------------

TEST_F(DuplicationDialogsTest, CircularFreshShows360DegreesAndTheCentreWaitsForTheClick) {
    ScriptedDialog<CCircleDupDlg> dlg(&doc);
    std::string title, angle;
    // Each flag starts as the opposite of what is expected. The centre counts as disabled only
    // when both fields are, hence the ||, and as enabled only when both are, hence the &&.
    bool rotate = false, nextClick = false, centreBefore = true, centreAfter = false, centreAgain = true;
    dlg.Run([&](auto& d) {
        title = d.Title();
        angle = d.Text(IDC_CD_ANGLE);
        rotate = d.Checked(IDC_CD_ROTATE_COPIES);
        nextClick = d.Checked(IDC_CD_NEXT_CLICK);
        centreBefore = d.Enabled(IDC_CD_CENTER_X) || d.Enabled(IDC_CD_CENTER_Y);
        d.Check(IDC_CD_NEXT_CLICK, false);
        centreAfter = d.Enabled(IDC_CD_CENTER_X) && d.Enabled(IDC_CD_CENTER_Y);
        d.Check(IDC_CD_NEXT_CLICK);
        centreAgain = d.Enabled(IDC_CD_CENTER_X) || d.Enabled(IDC_CD_CENTER_Y);
    });
    EXPECT_EQ(title, "Circular Duplication");
    EXPECT_EQ(angle, "360\xB0");
    EXPECT_EQ(Fixed(dlg.m_angle), kFullTurn);
    EXPECT_TRUE(rotate);
    EXPECT_TRUE(nextClick);
    EXPECT_FALSE(centreBefore);
    EXPECT_TRUE(centreAfter);
    EXPECT_FALSE(centreAgain);
}

TEST_F(DuplicationDialogsTest, CircularAngleTypedAsAWholeTurnStaysAWholeTurn) {
    ScriptedDialog<CCircleDupDlg> dlg(&doc);
    std::string shown;
    int typed360 = 0, typed90 = 0;
    dlg.Run([&](auto& d) {
        // The field opens at 360, so 90 is typed first; the second entry then has to change the
        // value, and it must end at kFullTurn and not wrap round to 0.
        d.Type(IDC_CD_ANGLE, "90");
        d.Leave(IDC_CD_ANGLE);
        typed90 = Fixed(d.m_angle);
        d.Type(IDC_CD_ANGLE, "360");
        d.Leave(IDC_CD_ANGLE);
        typed360 = Fixed(d.m_angle);
        shown = d.Text(IDC_CD_ANGLE);
    });
    EXPECT_EQ(typed90, 90 * kDupDegree);
    EXPECT_EQ(typed360, kFullTurn);
    EXPECT_EQ(shown, "360\xB0");
}

TEST_F(DuplicationDialogsTest, CircularOkKeepsEveryValue) {
    ScriptedDialog<CCircleDupDlg> dlg(&doc);
    const INT_PTR result = dlg.Run([](auto& d) {
        d.Type(IDC_CD_COUNT, "6");
        d.Check(IDC_CD_PROPORTIONALLY, false);
        d.Check(IDC_CD_INCREMENTAL);
        d.Type(IDC_CD_ANGLE, "30");
        d.Check(IDC_CD_BY_CENTER, false);
        d.Check(IDC_CD_BY_DATUM);
        d.Check(IDC_CD_ROTATE_COPIES, false);
        d.Type(IDC_CD_RINGS, "3");
        d.Type(IDC_CD_RADIUS, "2");
        d.Type(IDC_CD_SHIFT, "15");
        // The centre fields are disabled while the next click is to set the centre, so the box is
        // cleared before they are typed into.
        d.Check(IDC_CD_NEXT_CLICK, false);
        d.Type(IDC_CD_CENTER_X, "4");
        d.Type(IDC_CD_CENTER_Y, "5");
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_copies, 6);
    // 1 stands for the second button of the pair: incremental here, the datum in the line below.
    EXPECT_EQ(dlg.m_distribution, 1);
    EXPECT_EQ(dlg.m_referencePoint, 1);
    EXPECT_EQ(dlg.m_rotateCopies, 0);
    EXPECT_EQ(dlg.m_rings, 3);
    EXPECT_EQ(dlg.m_nextClick, 0);
    EXPECT_EQ(Fixed(dlg.m_angle), 30 * kDupDegree);
    EXPECT_EQ(Fixed(dlg.m_radius), 2 * kDupInch);
    EXPECT_EQ(Fixed(dlg.m_shift), 15 * kDupDegree);
    EXPECT_EQ(Fixed(dlg.m_centreX), 4 * kDupInch);
    EXPECT_EQ(Fixed(dlg.m_centreY), 5 * kDupInch);
}

TEST_F(DuplicationDialogsTest, CircularBadCountsKeepTheDialogOpen) {
    struct Case {
        const char* name;
        const char* copies;
        const char* rings;
        int focus;
        const char* message;
    };
    // The focus must land on the field to correct. "-3" is a readable integer and gets the range
    // message, "x" is none and gets the other one; 200 x 100 = 20000 is refused for the product
    // and points at the copies.
    const Case cases[] = {
        {"no copies", "0", "1", IDC_CD_COUNT, "Enter an integer between 1 and 9999."},
        {"too many copies", "10000", "1", IDC_CD_COUNT, "Enter an integer between 1 and 9999."},
        {"no rings", "2", "0", IDC_CD_RINGS, "Enter an integer between 1 and 9999."},
        {"negative rings", "2", "-3", IDC_CD_RINGS, "Enter an integer between 1 and 9999."},
        {"rings not a number", "2", "x", IDC_CD_RINGS, "Enter an integer."},
        {"200 copies in 100 rings", "200", "100", IDC_CD_COUNT, "Enter an integer between 1 and 9999."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.m_messages.clear();
        ScriptedDialog<CCircleDupDlg> dlg(&doc);
        bool open = false, focused = false;
        const INT_PTR result = dlg.Run([&](auto& d) {
            d.Type(IDC_CD_COUNT, c.copies);
            d.Type(IDC_CD_RINGS, c.rings);
            d.Click(IDOK);
            open = d.StillOpen();
            focused = d.Focused(c.focus);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(open);
        EXPECT_TRUE(focused);
        EXPECT_EQ(app.m_messages, std::vector<std::string>{c.message});
    }
}

TEST(DuplicationTexts, LabelsOfTheStep) {
    const std::pair<UINT, const char*> texts[] = {
        {IDS_DUP_DISTANCE, "Distance:"}, {IDS_DUP_ANGLE, "Angle:"}, {IDS_DUP_DX, "d X:"}, {IDS_DUP_DY, "d Y:"}};
    // Reads the labels straight from the string resources; ASSERT_TRUE stops the test at an id
    // that has no string.
    for (const auto& [id, want] : texts) {
        CString text;
        ASSERT_TRUE(text.LoadString(id));
        EXPECT_STREQ(text.GetString(), want);
    }
}

}  // namespace
