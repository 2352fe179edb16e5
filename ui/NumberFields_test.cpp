// Every dialog field that takes a length, an angle, a count, a factor or a tolerance refuses text
// it cannot read as a whole: "Enter a number.", the dialog stays open with the text selected in
// its field, and nothing is done.
#include "ui/ChamferSetupDlg.h"
#include "ui/CircleDupDlg.h"
#include "ui/ContractExpandDlg.h"
#include "ui/DimFormatDlg.h"
#include "ui/DimStandardDlg.h"
#include "ui/FilletSetupDlg.h"
#include "ui/LinearDupDlg.h"
#include "ui/MoveObjectDlg.h"
#include "ui/MoveTarget.h"
#include "ui/ParallelLineDlg.h"
#include "ui/PositionDlg.h"
#include "ui/RotateOptionsDlg.h"

#include "document/testing/DocumentValueEdits.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/ChamferContext.h"
#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"
#include "shapes/FilletContext.h"
#include "shapes/ParallelModel.h"
#include "ui/testing/ScriptedDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// What the user saw after typing into one field and pressing a button that takes the fields.
struct Outcome {
    INT_PTR result = 0;
    bool open = false;
    bool focused = false;
    std::string shown;
    DWORD selStart = 1, selEnd = 0;
};

template <class Dialog>
Outcome TypeAndPress(ScriptedDialog<Dialog>& dlg, int field, const char* typed, int button) {
    Outcome out;
    out.result = dlg.Run([&](auto& d) {
        d.Type(field, typed);
        d.Click(button);
        out.open = d.StillOpen();
        out.focused = d.Focused(field);
        out.shown = d.Text(field);
        ::SendMessageA(d.Item(field), EM_GETSEL, reinterpret_cast<WPARAM>(&out.selStart),
                       reinterpret_cast<LPARAM>(&out.selEnd));
    });
    return out;
}

class MoveRecorder : public CMoveTarget {
public:
    bool MoveSelectionNow(const LongPoint&, bool, int) override {
        ++moves;
        return true;
    }
    bool GetMoveReference(LongPoint& out) const override {
        out = {0, 0};
        return true;
    }
    int moves = 0;
};

class NumberFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.MakeNewDrawing();
        // decimal inches, two places
        EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    }
    void TearDown() override { DrainThreadMessages(); }

    TestWinApp app;
    CTestKestraneDoc doc;
};

// One dialog, one field: runs it with the text typed and the button pressed, and says whether
// anything was done.
struct FieldCase {
    const char* name;
    std::function<Outcome(CTestKestraneDoc& doc, const char* typed, bool& done)> run;
    // An angle reads "1.2.3" and "1..2" as degrees, minutes and seconds by position.
    bool angle = false;
    // A count is a whole number, refused as the framework refuses one.
    const char* message = "Enter a number.";
};

std::vector<FieldCase> Cases() {
    return {
        {"Move, X",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             MoveRecorder target;
             ScriptedDialog<CMoveObjectDlg> dlg(target, doc);
             const Outcome out = TypeAndPress(dlg, IDC_MO_X, typed, IDOK);
             done = out.result == IDOK || target.moves != 0;
             return out;
         }},
        {"Move, Apply with Y",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             MoveRecorder target;
             ScriptedDialog<CMoveObjectDlg> dlg(target, doc);
             const Outcome out = TypeAndPress(dlg, IDC_MO_Y, typed, IDC_MO_APPLY);
             done = out.result == IDOK || target.moves != 0;
             return out;
         }},
        {"Parallel Line, width",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ParallelModel model;
             model.width = 0x40000;
             ScriptedDialog<CParallelLineDlg> dlg(doc, model);
             const Outcome out = TypeAndPress(dlg, IDC_PL_WIDTH, typed, IDOK);
             done = out.result == IDOK || model.width != 0x40000;
             return out;
         }},
        {"Linear Duplication, distance",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ScriptedDialog<CLinearDupDlg> dlg(&doc);
             const Outcome out = TypeAndPress(dlg, IDC_LD_DISTANCE, typed, IDOK);
             done = out.result == IDOK;
             return out;
         }},
        {"Linear Duplication, angle",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ScriptedDialog<CLinearDupDlg> dlg(&doc);
             const Outcome out = TypeAndPress(dlg, IDC_LD_ANGLE, typed, IDOK);
             done = out.result == IDOK;
             return out;
         },
         true},
        {"Linear Duplication, count",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ScriptedDialog<CLinearDupDlg> dlg(&doc);
             const Outcome out = TypeAndPress(dlg, IDC_LD_COUNT, typed, IDOK);
             done = out.result == IDOK;
             return out;
         },
         false, "Enter an integer."},
        {"Circular Duplication, angle",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ScriptedDialog<CCircleDupDlg> dlg(&doc);
             const Outcome out = TypeAndPress(dlg, IDC_CD_ANGLE, typed, IDOK);
             done = out.result == IDOK;
             return out;
         },
         true},
        {"Circular Duplication, radius",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ScriptedDialog<CCircleDupDlg> dlg(&doc);
             const Outcome out = TypeAndPress(dlg, IDC_CD_RADIUS, typed, IDOK);
             done = out.result == IDOK;
             return out;
         }},
        {"Contract/Expand, factor",
         [](CTestKestraneDoc&, const char* typed, bool& done) {
             ScriptedDialog<CContractExpandDlg> dlg(CContractExpandDlg::kExpand);
             const Outcome out = TypeAndPress(dlg, IDC_CE_X, typed, IDOK);
             done = out.result == IDOK;
             return out;
         }},
        {"Rotate, degrees",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ScriptedDialog<CRotateOptionsDlg> dlg(doc);
             const Outcome out = TypeAndPress(dlg, IDC_RO_DEGREES, typed, IDOK);
             done = out.result == IDOK;
             return out;
         }},
        {"Position, left",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ScriptedDialog<CPositionDlg> dlg(doc);
             const Outcome out = TypeAndPress(dlg, IDC_POS_LEFT, typed, IDOK);
             done = out.result == IDOK;
             return out;
         }},
        {"Fillet, radius",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             CFilletContext context;
             context.m_radius = 0x480000;
             ScriptedDialog<CFilletSetupDlg> dlg(doc, context);
             const Outcome out = TypeAndPress(dlg, IDC_FILLET_RADIUS, typed, IDOK);
             done = out.result == IDOK || context.m_radius != 0x480000;
             return out;
         }},
        {"Chamfer, first line",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             CChamferContext context;
             context.m_distance1 = 0x480000;
             ScriptedDialog<CChamferSetupDlg> dlg(doc, context);
             const Outcome out = TypeAndPress(dlg, IDC_CHAMFER_LINE1, typed, IDOK);
             done = out.result == IDOK || context.m_distance1 != 0x480000;
             return out;
         }},
        {"Dimension Standards, witness extension",
         [](CTestKestraneDoc&, const char* typed, bool& done) {
             DimStandard standard;
             standard.Init(0);
             standard.witnessExtension = 0.125;
             ScriptedDialog<CDimStandardDlg> dlg(&standard);
             const Outcome out = TypeAndPress(dlg, IDC_DS_WITNESS_EXTENSION, typed, IDOK);
             done = out.result == IDOK || standard.witnessExtension != 0.125;
             return out;
         }},
        {"Dimension Format, tolerance",
         [](CTestKestraneDoc&, const char* typed, bool& done) {
             DimFormat formats[3];
             for (int16_t i = 0; i < 3; ++i) formats[i].InitForType(i, 0);
             formats[0].toleranceMode = 2;
             formats[0].tolerance1 = 0.5;
             ScriptedDialog<CDimFormatDlg> dlg(int16_t{0}, 0, formats);
             const Outcome out = TypeAndPress(dlg, IDC_DF_TOLERANCE_1, typed, IDOK);
             done = out.result == IDOK || formats[0].tolerance1 != 0.5;
             return out;
         }},
    };
}

TEST_F(NumberFieldsTest, TextThatIsNoNumberIsRefusedInEveryDialog) {
    const std::vector<const char*> kNoNumbers = {"1.2.3", "7.0.5"};
    const std::vector<const char*> kNoAngles = {"45x", "1/2/3"};
    for (const FieldCase& c : Cases()) {
        for (const char* typed : c.angle ? kNoAngles : kNoNumbers) {
            SCOPED_TRACE(std::string(c.name) + ", \"" + typed + "\"");
            app.m_messages.clear();
            bool done = true;
            const Outcome out = c.run(doc, typed, done);
            EXPECT_EQ(app.m_messages, std::vector<std::string>{c.message});
            EXPECT_TRUE(out.open) << "the dialog stays open";
            EXPECT_TRUE(out.focused) << "on the field";
            EXPECT_EQ(out.shown, typed) << "showing what was typed";
            EXPECT_EQ(out.selStart, 0u);
            EXPECT_EQ(out.selEnd, std::string(typed).size()) << "selected";
            EXPECT_EQ(out.result, IDCANCEL);
            EXPECT_FALSE(done) << "nothing done";
        }
    }
}

}  // namespace
