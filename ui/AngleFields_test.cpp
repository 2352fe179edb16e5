// Every field of the dialogs that takes an angle in degrees reads it one way, as the unit
// formatter reads angles: "45 30" is 45 degrees 30 minutes wherever it is typed.
#include "ui/CircleDupDlg.h"
#include "ui/GradientDlg.h"
#include "ui/LinearDupDlg.h"
#include "ui/RotateOptionsDlg.h"

#include "document/testing/DocumentValueEdits.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/dash_gradient_resource.h"
#include "resources/dialogs_resource.h"
#include "shapes/TextMarks.h"
#include "ui/testing/ScriptedDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The field's value in steps of 1/65536, so 45.5 degrees is 2981888. It stays 0 if GetFixedValue
// writes nothing.
int Fixed(const CNumberEdit& edit) {
    int value = 0;
    edit.GetFixedValue(value);
    return value;
}

// One angle field: the dialog run with the text typed and OK pressed; whether OK closed it and
// the angle it then holds, in degrees.
struct AngleField {
    const char* name;
    // The angle is written whether or not OK closed the dialog, so a refused text still shows what
    // the dialog held.
    std::function<bool(CTestKestraneDoc& doc, const std::string& typed, double& degrees)> run;
};

// Each entry builds its own dialog, so nothing typed in one carries over to the next; only the
// document is shared.
const AngleField kAngleFields[] = {
    {"Linear Duplication, angle",
     [](CTestKestraneDoc& doc, const std::string& typed, double& degrees) {
         ScriptedDialog<CLinearDupDlg> dlg(&doc);
         const INT_PTR result = dlg.Run([&](auto& d) {
             d.Type(IDC_LD_DISTANCE, "1");
             d.Type(IDC_LD_ANGLE, typed.c_str());
             d.Click(IDOK);
         });
         // Read after Run has returned, so this is the value the edit object kept, not the text in
         // a window.
         degrees = Fixed(dlg.m_firstAngle) / 65536.0;
         return result == IDOK;
     }},
    {"Linear Duplication, second angle",
     [](CTestKestraneDoc& doc, const std::string& typed, double& degrees) {
         ScriptedDialog<CLinearDupDlg> dlg(&doc);
         const INT_PTR result = dlg.Run([&](auto& d) {
             // One choice is switched off and the other on before the second angle is typed, since
             // that angle belongs to the mode with two directions.
             d.Check(IDC_LD_ONE_DIRECTION, false);
             d.Check(IDC_LD_TWO_DIRECTIONS);
             d.Type(IDC_LD_ANGLE_2, typed.c_str());
             d.Click(IDOK);
         });
         degrees = Fixed(dlg.m_secondAngle) / 65536.0;
         return result == IDOK;
     }},
    {"Circular Duplication, angle",
     [](CTestKestraneDoc& doc, const std::string& typed, double& degrees) {
         ScriptedDialog<CCircleDupDlg> dlg(&doc);
         const INT_PTR result = dlg.Run([&](auto& d) {
             d.Type(IDC_CD_ANGLE, typed.c_str());
             d.Click(IDOK);
         });
         degrees = Fixed(dlg.m_angle) / 65536.0;
         return result == IDOK;
     }},
    {"Circular Duplication, shift",
     [](CTestKestraneDoc& doc, const std::string& typed, double& degrees) {
         ScriptedDialog<CCircleDupDlg> dlg(&doc);
         const INT_PTR result = dlg.Run([&](auto& d) {
             d.Type(IDC_CD_SHIFT, typed.c_str());
             d.Click(IDOK);
         });
         degrees = Fixed(dlg.m_shift) / 65536.0;
         return result == IDOK;
     }},
    {"Rotate Options, degrees",
     [](CTestKestraneDoc& doc, const std::string& typed, double& degrees) {
         ScriptedDialog<CRotateOptionsDlg> dlg(doc);
         const INT_PTR result = dlg.Run([&](auto& d) {
             d.Type(IDC_RO_DEGREES, typed.c_str());
             d.Click(IDOK);
         });
         // This dialog keeps its angle as a plain number instead of an edit object, but in the
         // same steps of 1/65536 degree.
         degrees = dlg.m_angle / 65536.0;
         return result == IDOK;
     }},
    {"Edit Gradient, rotation",
     [](CTestKestraneDoc& doc, const std::string& typed, double& degrees) {
         // Positions and colours are parallel arrays and are filled in pairs, here with one stop
         // at each end of the gradient.
         CGradientPack target;
         target.m_positions.Add(0.0);
         target.m_colors.Add(0x0000FF);
         target.m_positions.Add(1.0);
         target.m_colors.Add(0xFF0000);
         ScriptedDialog<CGradientDlg> dlg(&doc, &target, CGradientDlg::kEditGradient);
         const INT_PTR result = dlg.Run([&](auto& d) {
             d.Type(IDC_GRAD_ROTATION, typed.c_str());
             d.Click(IDOK);
         });
         // Taken from the gradient that was passed in, which shows that OK wrote the angle back.
         // It is already in degrees, so nothing is divided.
         degrees = target.m_angle;
         return result == IDOK;
     }},
};

struct TypedAngle {
    const char* name;
    // A string object, because the marked entry is joined at run time from the degree mark.
    std::string typed;
    double degrees;
};

class AngleFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drawing is made first, because the unit settings are then changed in it.
        doc.MakeNewDrawing();
        // Decimal inches; angles shown as decimal degrees.
        EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 2); });
    }
    void TearDown() override { DrainThreadMessages(); }

    // Static, so one session is built before the tests run and outlasts the application and
    // document of each fixture.
    static GdiplusSession s_gdiplus;
    // Declared before the document, so it is built first and destroyed last.
    TestWinApp app;
    CTestKestraneDoc doc;
};
GdiplusSession AngleFieldsTest::s_gdiplus;

TEST_F(AngleFieldsTest, EveryAngleFieldReadsDegreesMinutesAndSecondsAlike) {
    const std::string degree = MarkText(TextMark::kDegree).GetString();
    // Minutes count as 1/60 and seconds as 1/3600 of a degree: 10 15 36 is 10 + 0.25 + 0.01 =
    // 10.26.
    const TypedAngle typedAngles[] = {
        {"degrees and minutes, blank between", "45 30", 45.5},
        {"degrees, minutes and seconds", "10 15 36", 10.26},
        {"marked", "45" + degree + "30'", 45.5},
        {"minutes alone", "30'", 0.5},
        {"negative decimal degrees", "-12.25", -12.25},
    };
    for (const AngleField& field : kAngleFields) {
        for (const TypedAngle& angle : typedAngles) {
            SCOPED_TRACE(std::string(field.name) + ", " + angle.name);
            // Cleared for each pair, so that a message from one does not fail those after it.
            app.m_messages.clear();
            doc.messages.clear();
            double degrees = 0.0;
            // An expectation rather than an assertion, so one failure does not stop the rest of
            // the 30 pairs of field and angle.
            EXPECT_TRUE(field.run(doc, angle.typed, degrees)) << "OK takes it";
            // One step of the fixed-point fields is allowed, because 10.26 degrees is 672399.36
            // steps and cannot be held exactly. The other angles can.
            EXPECT_NEAR(degrees, angle.degrees, 1.0 / 65536.0);
            // A text that is accepted but brings up a message also counts as a failure.
            EXPECT_TRUE(app.m_messages.empty());
            EXPECT_TRUE(doc.prompts.Texts().empty());
        }
    }
}

}  // namespace
