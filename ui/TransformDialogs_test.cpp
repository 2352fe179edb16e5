// The dialogs of the selection's transforms: Expand and Contract, Rotate Options, Move Object,
// Position Document and Attribute Options, each run modally and driven through its controls.
#include "ui/AttributeOptionsDlg.h"
#include "document/testing/DocumentValueEdits.h"
#include "ui/ContractExpandDlg.h"
#include "ui/MoveObjectDlg.h"
#include "ui/MoveTarget.h"
#include "ui/PositionDlg.h"
#include "ui/RotateOptionsDlg.h"

#include "document/Layer.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/AttributeSet.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxRectangle.h"
#include "ui/testing/ScriptedDialog.h"

#include <string>
#include <vector>

namespace {

// Angles are fixed point with 16 fraction bits: 0x10000 is one degree, so 30.5 degrees is 30 *
// 65536 + 32768.
constexpr int32_t kTransformDegree = 0x10000;
// Lengths use the same 16.16 form with 72 units to the inch, which makes an inch 4718592; the
// range of int32_t ends near 455 inches.
constexpr int32_t kTransformInch = 72 * 0x10000;  // one inch at 1 : 1

// Gives each test a new drawing with known units. Members are destroyed in reverse order, so the
// document goes before the application object.
class TransformDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.MakeNewDrawing();
        // decimal inches, two places
        EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    }
    void TearDown() override { DrainThreadMessages(); }

    // A one-inch square whose top-left corner lies at (edge, edge).
    void AddSquare(int32_t edge) {
        // UpdateExtent runs once all four corners are set, and the shape is complete before the
        // layer receives it. With an edge of one inch the square spans 1 to 2 inches both ways.
        auto* shape = new CVxRectangle(0);
        const LongRect r = LongRect::FromPoints({edge, edge}, {edge + kTransformInch, edge + kTransformInch});
        for (int i = 0; i < 4; ++i) shape->SetVertex(i, r.GetCorner(i));
        shape->UpdateExtent();
        doc.GetActiveLayer()->AddShapeAtBottom(shape);
    }

    TestWinApp app;
    CTestKestraneDoc doc;
};

// -- Expand and Contract ------------------------------------------------------------------------

TEST_F(TransformDialogTest, ExpandLinkedCopiesAFactorIntoTheOther) {
    // m_linked is not touched, so the test also pins down that a new dialog starts with its
    // factors linked. Typing 2 into X alone has to give 2 in Y, both on screen and in the members
    // after OK.
    ScriptedDialog<CContractExpandDlg> dlg(CContractExpandDlg::kExpand);
    std::string title, prompt, y;
    bool picture = false;
    const INT_PTR result = dlg.Run([&](auto& d) {
        title = d.Title();
        prompt = d.Text(IDC_CE_PROMPT);
        picture = d.Shown(IDC_CE_LINKED_PICTURE);
        d.Type(IDC_CE_X, "2");
        y = d.Text(IDC_CE_Y);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, "Expand");
    EXPECT_EQ(prompt, "Multiply dimensions by:");
    EXPECT_TRUE(picture);
    EXPECT_EQ(y, "2");
    EXPECT_EQ(dlg.m_x, 2.0);
    EXPECT_EQ(dlg.m_y, 2.0);
}

TEST_F(TransformDialogTest, ContractUnlinkedKeepsTheFactorsApartAndLinkingCopiesTheLastEdited) {
    ScriptedDialog<CContractExpandDlg> dlg(CContractExpandDlg::kContract);
    dlg.m_linked = FALSE;
    std::string title, prompt, xBefore, xAfter;
    // The flags start as the opposite of what is expected, so a value the script never wrote makes
    // the test fail.
    bool pictureUnlinked = true, pictureLinked = false;
    dlg.Run([&](auto& d) {
        title = d.Title();
        prompt = d.Text(IDC_CE_PROMPT);
        pictureUnlinked = d.Shown(IDC_CE_LINKED_PICTURE);
        d.Type(IDC_CE_X, "4");
        d.Type(IDC_CE_Y, "3");
        xBefore = d.Text(IDC_CE_X);
        // Y was edited last, so linking carries its 3 over the 4 in X and not the other way round.
        d.Check(IDC_CE_LINKED);
        xAfter = d.Text(IDC_CE_X);
        pictureLinked = d.Shown(IDC_CE_LINKED_PICTURE);
        d.Click(IDOK);
    });
    EXPECT_EQ(title, "Contract");
    EXPECT_EQ(prompt, "Divide dimensions by:");
    EXPECT_FALSE(pictureUnlinked);
    EXPECT_EQ(xBefore, "4");
    EXPECT_EQ(xAfter, "3");
    EXPECT_TRUE(pictureLinked);
    EXPECT_EQ(dlg.m_linked, TRUE);
}

TEST_F(TransformDialogTest, FactorsOfZeroOrLessBecomeOneOnOkAndOnCancel) {
    // Both buttons go through the same correction: -3 becomes 1, while 2.5 stays. Only the result
    // of Run tells which button closed the dialog, so a caller cannot judge by the factors.
    for (const UINT button : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        ScriptedDialog<CContractExpandDlg> dlg(CContractExpandDlg::kExpand);
        dlg.m_linked = FALSE;
        const INT_PTR result = dlg.Run([&](auto& d) {
            d.Type(IDC_CE_X, "-3");
            d.Type(IDC_CE_Y, "2.5");
            d.Click(button);
        });
        EXPECT_EQ(result, static_cast<INT_PTR>(button));
        EXPECT_EQ(dlg.m_x, 1.0);
        EXPECT_EQ(dlg.m_y, 2.5);
    }
}

TEST_F(TransformDialogTest, AFactorThatIsNotANumberIsRefusedOnOkAndKeptAsItWasOnCancel) {
    ScriptedDialog<CContractExpandDlg> dlg(CContractExpandDlg::kExpand);
    // The start values differ from 1, so an X left at 1.25 can be told from a factor that was
    // reset to 1.
    dlg.m_x = 1.25;
    dlg.m_y = 1.75;
    dlg.m_linked = FALSE;
    bool open = false;
    const INT_PTR result = dlg.Run([&](auto& d) {
        d.Type(IDC_CE_X, "abc");
        d.Type(IDC_CE_Y, "3");
        d.Click(IDOK);
        open = d.StillOpen();
        // Cancel still reads the fields: Y takes the typed 3, and X, which is no number, keeps
        // 1.25. The single message expected below shows that Cancel does not complain a second
        // time.
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(app.m_messages, std::vector<std::string>{"Enter a number."});
    EXPECT_EQ(dlg.m_x, 1.25);
    EXPECT_EQ(dlg.m_y, 3.0);
}

// -- Rotate Options -----------------------------------------------------------------------------

TEST_F(TransformDialogTest, RotateOptionsShowsTheAngleInTheDocumentsAngularDisplay) {
    // The format selects the layout: 2 shows degrees, minutes and seconds, 1 degrees and minutes,
    // 0 decimal degrees, and -400 counts 400 units to a full circle, so 90 degrees reads 90 * 400
    // / 360 = 100.0.
    struct Case {
        const char* name;
        int16_t format;
        int16_t places;
        int32_t angle;
        const char* degrees;
        bool minutes;
        bool seconds;
    };
    const Case cases[] = {
        {"degrees, minutes and seconds", 2, 0, 30 * kTransformDegree + kTransformDegree / 2, "30", true, true},
        {"degrees and minutes", 1, 0, 30 * kTransformDegree, "30", true, false},
        {"decimal degrees", 0, 2, 30 * kTransformDegree + kTransformDegree / 4, "30.25", false, false},
        {"user units, 400 to a circle", -400, 1, 90 * kTransformDegree, "100.0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.angleFormat = c.format; });
        EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.anglePrecision = c.places; });
        ScriptedDialog<CRotateOptionsDlg> dlg(doc);
        dlg.m_angle = c.angle;
        std::string degrees, minutes, ok;
        bool minutesShown = false, secondsShown = false, marksMatch = false;
        dlg.Run([&](auto& d) {
            degrees = d.Text(IDC_RO_DEGREES);
            minutes = d.Text(IDC_RO_MINUTES);
            ok = d.Text(IDOK);
            minutesShown = d.Shown(IDC_RO_MINUTES);
            secondsShown = d.Shown(IDC_RO_SECONDS);
            // Each mark must be shown exactly when its field is, or it would stand alone in the
            // dialog.
            marksMatch = d.Shown(IDC_RO_MINUTE_MARK) == minutesShown && d.Shown(IDC_RO_SECOND_MARK) == secondsShown;
        });
        EXPECT_EQ(degrees, c.degrees);
        if (c.format == 2) {
            EXPECT_EQ(minutes, "30");
        }
        EXPECT_EQ(minutesShown, c.minutes);
        EXPECT_EQ(secondsShown, c.seconds);
        EXPECT_TRUE(marksMatch);
        EXPECT_EQ(ok, "Rotate");
    }
}

TEST_F(TransformDialogTest, RotateOptionsMarksAreBytesOfCodePage1252) {
    // The expected byte 0xB0 is the degree sign in code page 1252. Under another code page the
    // comparison would mean nothing, so the test stops here.
    ASSERT_EQ(::GetACP(), 1252u);
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.angleFormat = 2; });
    ScriptedDialog<CRotateOptionsDlg> dlg(doc);
    std::string degree, minute, second;
    dlg.Run([&](auto& d) {
        // The degree mark is found as the window that follows the degrees field, so this relies on
        // the order of the controls in the dialog. The zeroed buffer leaves an empty string if
        // nothing is read.
        char text[8] = {};
        ::GetWindowTextA(::GetWindow(d.Item(IDC_RO_DEGREES), GW_HWNDNEXT), text, sizeof text);
        degree = text;
        minute = d.Text(IDC_RO_MINUTE_MARK);
        second = d.Text(IDC_RO_SECOND_MARK);
    });
    EXPECT_EQ(degree, "\xB0");
    EXPECT_EQ(minute, "'");
    EXPECT_EQ(second, "\"");
}

TEST_F(TransformDialogTest, RotateOptionsReadsTheTypedAngle) {
    // 10 degrees 75 minutes is 11 degrees 15 minutes, and 100 units of 400 are 100 * 360 / 400 =
    // 90 degrees. Empty strings go into the minutes and seconds fields where the format does not
    // use them.
    struct Case {
        const char* name;
        int16_t format;
        const char* degrees;
        const char* minutes;
        const char* seconds;
        int32_t angle;
    };
    const Case cases[] = {
        {"whole degrees", 2, "45", "0", "0", 45 * kTransformDegree},
        {"minutes of 60 and more carry over", 2, "10", "75", "0", DMSToAngle(10, 75, 0)},
        {"decimal degrees truncate toward zero", 0, "12.5", "", "", 12 * kTransformDegree + kTransformDegree / 2},
        {"user units", -400, "100", "", "", 90 * kTransformDegree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.angleFormat = c.format; });
        ScriptedDialog<CRotateOptionsDlg> dlg(doc);
        const INT_PTR result = dlg.Run([&](auto& d) {
            d.Type(IDC_RO_DEGREES, c.degrees);
            d.Type(IDC_RO_MINUTES, c.minutes);
            d.Type(IDC_RO_SECONDS, c.seconds);
            d.Check(IDC_RO_CLOCKWISE);
            // The centre choice is cleared explicitly before the point is checked, so that just
            // one of them is set when OK reads them. The point comes back as 2 in m_centre.
            d.Check(IDC_RO_CENTRE, false);
            d.Check(IDC_RO_POINT);
            d.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_angle, c.angle);
        EXPECT_EQ(dlg.m_clockwise, 1);
        EXPECT_EQ(dlg.m_centre, 2);
    }
}

// In this format a fraction is refused rather than truncated, whereas decimal degrees accept 12.5.
// The refused text must not reach m_angle, which keeps its 30 degrees.
TEST_F(TransformDialogTest, RotateOptionsInDegreesMinutesAndSecondsTakesWholeNumbersOnly) {
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.angleFormat = 2; });
    ScriptedDialog<CRotateOptionsDlg> dlg(doc);
    dlg.m_angle = 30 * kTransformDegree;
    bool open = false;
    const INT_PTR result = dlg.Run([&](auto& d) {
        d.Type(IDC_RO_DEGREES, "12.5");
        d.Click(IDOK);
        open = d.StillOpen();
    });
    // The script never cancels: Run itself ends a dialog that is still open when the script
    // returns, and reports IDCANCEL.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(app.m_messages, std::vector<std::string>{"Enter an integer."});
    EXPECT_EQ(dlg.m_angle, 30 * kTransformDegree);
}

// -- Move Object --------------------------------------------------------------------------------

// Records the moves the dialog asks for; the reference corner follows them.
class RecordingMoveTarget : public CMoveTarget {
public:
    // Returning true reports each move as done, and shifting the corner lets a test check that an
    // apply and its reverse cancel out.
    bool MoveSelectionNow(const LongPoint& offset, bool copy, int layer) override {
        moves.push_back({offset, copy, layer});
        corner = {corner.x + offset.x, corner.y + offset.y};
        return true;
    }
    bool GetMoveReference(LongPoint& out) const override {
        out = corner;
        return true;
    }
    struct Move {
        LongPoint offset;
        bool copy;
        int layer;
    };
    LongPoint corner{kTransformInch, 2 * kTransformInch};
    std::vector<Move> moves;
};

TEST_F(TransformDialogTest, MoveObjectSwitchesItsLabelsAndFieldsWithTheMode) {
    RecordingMoveTarget target;
    ScriptedDialog<CMoveObjectDlg> dlg(target, doc);
    // The corner's X is one inch, hence the 1.00 shown in absolute mode. After the switch the
    // fields hold a distance, which starts at zero wherever the corner lies.
    dlg.m_point = target.corner;
    std::string absoluteX, absoluteY, shownX, relativeX, relativeY, zeroX;
    bool reverseAbsolute = true, reverseRelative = false;
    dlg.Run([&](auto& d) {
        absoluteX = d.Text(IDC_MO_X_LABEL);
        absoluteY = d.Text(IDC_MO_Y_LABEL);
        shownX = d.Text(IDC_MO_X);
        reverseAbsolute = d.Enabled(IDC_MO_APPLY_REVERSE);
        d.Check(IDC_MO_ABSOLUTE, false);
        d.Check(IDC_MO_RELATIVE);
        relativeX = d.Text(IDC_MO_X_LABEL);
        relativeY = d.Text(IDC_MO_Y_LABEL);
        zeroX = d.Text(IDC_MO_X);
        reverseRelative = d.Enabled(IDC_MO_APPLY_REVERSE);
    });
    EXPECT_EQ(absoluteX, "&X:");
    EXPECT_EQ(absoluteY, "&Y:");
    EXPECT_EQ(shownX, "1.00\"");
    EXPECT_FALSE(reverseAbsolute);
    EXPECT_EQ(relativeX, "d&X:");
    EXPECT_EQ(relativeY, "d&Y:");
    EXPECT_EQ(zeroX, "0.00\"");
    EXPECT_TRUE(reverseRelative);
    EXPECT_TRUE(target.moves.empty());
}

// Both apply buttons act through the target while the dialog stays open, so closing with IDCANCEL
// takes nothing back. One inch by half an inch goes out as (4718592, 2359296) and then negated,
// which returns the corner to its start.
TEST_F(TransformDialogTest, MoveObjectAppliesAndReversesAtOnce) {
    RecordingMoveTarget target;
    const LongPoint start = target.corner;
    ScriptedDialog<CMoveObjectDlg> dlg(target, doc);
    dlg.m_point = target.corner;
    dlg.m_mode = CMoveObjectDlg::kRelative;
    dlg.m_layer = 0;
    const INT_PTR result = dlg.Run([&](auto& d) {
        d.Type(IDC_MO_X, "1");
        d.Type(IDC_MO_Y, "0.5");
        d.Check(IDC_MO_COPY);
        d.Click(IDC_MO_APPLY);
        d.Click(IDC_MO_APPLY_REVERSE);
        d.Click(IDCANCEL);  // Done
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(target.moves.size(), 2u);
    EXPECT_EQ(target.moves[0].offset, (LongPoint{kTransformInch, kTransformInch / 2}));
    EXPECT_TRUE(target.moves[0].copy);
    EXPECT_EQ(target.moves[0].layer, 0);
    EXPECT_EQ(target.moves[1].offset, (LongPoint{-kTransformInch, -kTransformInch / 2}));
    EXPECT_EQ(target.corner, start);
}

TEST_F(TransformDialogTest, MoveObjectInAbsoluteModeGivesTheTypedPointLessTheCorner) {
    RecordingMoveTarget target;
    {
        // The corner is passed as the point, so leaving the fields alone gives corner less corner,
        // which is zero. The block ends this dialog before the next one on the same target is
        // made.
        ScriptedDialog<CMoveObjectDlg> dlg(target, doc);
        dlg.m_point = target.corner;
        EXPECT_EQ(dlg.Run([](auto& d) { d.Click(IDOK); }), IDOK);  // Apply && Close, unchanged
        EXPECT_EQ(dlg.GetOffset(), (LongPoint{0, 0}));
    }
    ScriptedDialog<CMoveObjectDlg> dlg(target, doc);
    dlg.m_point = target.corner;
    EXPECT_EQ(dlg.Run([](auto& d) {
        d.Type(IDC_MO_X, "3");
        d.Click(IDOK);
    }),
              IDOK);
    // X is the typed 3 inches less the corner's 1; the untouched Y is 2 less 2.
    EXPECT_EQ(dlg.GetOffset(), (LongPoint{2 * kTransformInch, 0}));
    EXPECT_TRUE(target.moves.empty());  // the caller moves after Apply && Close
}

// -- Position Document --------------------------------------------------------------------------

TEST_F(TransformDialogTest, PositionShowsTheDrawingsEdgesInInchesOrCentimetres) {
    // The english flag picks the unit: 1 for inches, 0 for centimetres. The centimetre case counts
    // 28 points to the centimetre instead of 72 / 2.54 = 28.35, so the edge that reads 2.54 lies
    // at 2.54 * 28 = 71.12 points, slightly short of an inch.
    struct Case {
        const char* name;
        uint8_t english;
        int32_t edge;
        const char* shown;
        const char* units;
    };
    const Case cases[] = {
        {"inches", 1, kTransformInch, "1.00", "inches"},
        {"centimetres", 0, static_cast<int32_t>(2.54 * 28 * 65536), "2.54", "cm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drawing drops the previous case's square, which would otherwise still count toward
        // the drawing's edges.
        doc.MakeNewDrawing();
        EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_english = c.english; });
        AddSquare(c.edge);
        ScriptedDialog<CPositionDlg> dlg(doc);
        std::string left, top, units, ok;
        const INT_PTR result = dlg.Run([&](auto& d) {
            left = d.Text(IDC_POS_LEFT);
            top = d.Text(IDC_POS_TOP);
            units = d.Text(IDC_POS_LEFT_UNITS);
            ok = d.Text(IDOK);
            d.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(left, c.shown);
        EXPECT_EQ(top, c.shown);
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(ok, "Position");
        // Accepting the shown texts unchanged must not move the drawing.
        EXPECT_EQ(dlg.m_offset, (LongPoint{0, 0}));
    }
}

// The offset is the typed edge less the present one: 2.5 - 1 = 1.5 inches for the left and 0.5 - 1
// = -0.5 inches for the top, so a smaller edge gives a negative part.
TEST_F(TransformDialogTest, PositionGivesTheOffsetToTheTypedEdges) {
    AddSquare(kTransformInch);
    ScriptedDialog<CPositionDlg> dlg(doc);
    EXPECT_EQ(dlg.Run([](auto& d) {
        d.Type(IDC_POS_LEFT, "2.5");
        d.Type(IDC_POS_TOP, "0.5");
        d.Click(IDOK);
    }),
              IDOK);
    EXPECT_EQ(dlg.m_offset, (LongPoint{3 * kTransformInch / 2, -kTransformInch / 2}));
}

// -- Attribute Options --------------------------------------------------------------------------

TEST_F(TransformDialogTest, AttributeOptionsLeavesAPartTheCopiedShapeLackedAlone) {
    CAttributeSet set;
    set.fillState = -1;  // nothing picked up, the user's choice 1
    set.penState = 1;
    set.parallelFillState = 0;
    set.reserved = 0;
    ScriptedDialog<CAttributeOptionsDlg> dlg(set, &doc, CAttributeOptionsDlg::kOptions);
    bool fillEnabled = true, sampleEnabled = true, penEnabled = false;
    std::string title, ok;
    const INT_PTR result = dlg.Run([&](auto& d) {
        title = d.Title();
        ok = d.Text(IDOK);
        fillEnabled = d.Enabled(IDC_AO_FILL);
        sampleEnabled = d.Enabled(IDC_AO_FILL_SAMPLE);
        penEnabled = d.Enabled(IDC_AO_PEN);
        // The fill box is disabled, so checking it must not turn the -1 into a 1 on OK; the three
        // parts below follow their boxes.
        d.Check(IDC_AO_FILL);
        d.Check(IDC_AO_PEN, false);
        d.Check(IDC_AO_PARALLEL_FILL);
        d.Check(IDC_AO_INFO);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, "Attribute Options");
    EXPECT_EQ(ok, "Set");
    EXPECT_FALSE(fillEnabled);
    EXPECT_FALSE(sampleEnabled);
    EXPECT_TRUE(penEnabled);
    EXPECT_EQ(set.fillState, -1);
    EXPECT_EQ(set.penState, 0);
    EXPECT_EQ(set.parallelFillState, 1);
    // The state of the info box is kept in the member named reserved.
    EXPECT_EQ(set.reserved, 1);
}

// Closing without OK must leave the set as it was, although the script changed two boxes. The
// expected fillState of 1 and reserved of 0 are the values of a default CAttributeSet.
TEST_F(TransformDialogTest, ApplyAttributesFormCancelledChangesNothing) {
    CAttributeSet set;
    set.info[0] = "Pump";
    // The form pairs the document's field name with the set's value at the same index, here Name
    // with Pump.
    EditFieldNames(doc, [&](FieldNames& a) { a.m_fieldNames[0] = "Name"; });
    ScriptedDialog<CAttributeOptionsDlg> dlg(set, &doc, CAttributeOptionsDlg::kApply);
    std::string title, ok, field, value;
    const INT_PTR result = dlg.Run([&](auto& d) {
        title = d.Title();
        ok = d.Text(IDOK);
        field = d.Text(IDC_AO_FIELD_FIRST);
        value = d.Text(IDC_AO_VALUE_FIRST);
        d.Check(IDC_AO_FILL, false);
        d.Check(IDC_AO_INFO);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(title, "Apply Attributes");
    EXPECT_EQ(ok, "Apply");
    EXPECT_EQ(field, "Name");
    EXPECT_EQ(value, "Pump");
    EXPECT_EQ(set.fillState, 1);
    EXPECT_EQ(set.reserved, 0);
}

}  // namespace
