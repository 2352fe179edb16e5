#include "ui/NumberEdit.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/testing/TestKestraneDoc.h"
#include "document/testing/TestPrompts.h"
#include "shapes/StyledText.h"
#include "resources/resource.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <functional>
#include <string>

namespace {

constexpr int32_t kDegree = 0x10000;

// A dialog whose one edit is a number field (the rename dialog's template lends its edit and
// its default OK button). The test prepares the field in OnInitDialog and then acts.
class NumberHost : public CDialog {
public:
    explicit NumberHost(std::function<void(NumberHost&)> act) : CDialog(IDD_RENAME), m_act(std::move(act)) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_act(*this);
        return FALSE;
    }
    void OnOK() override {
        m_edit.GetWindowText(m_textAtOk);
        CDialog::OnOK();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_RENAME_NAME, m_edit); }

    std::string Text() const {
        CString text;
        m_edit.GetWindowText(text);
        return text.GetString();
    }
    // Types the characters as WM_CHAR messages.
    void Type(const char* chars) {
        for (const char* p = chars; *p != 0; ++p) m_edit.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
    }
    // Puts text into the field as a paste would, then leaves the field.
    std::string Leave(const char* text) {
        m_edit.SetWindowText(text);
        m_edit.OnKillFocus();
        return Text();
    }

    CNumberEdit m_edit;
    CString m_textAtOk;

private:
    std::function<void(NumberHost&)> m_act;
};

// Opens the host, lets act run while it is up, then closes it with Cancel.
void WithField(const std::function<void(NumberHost&)>& act) {
    bool ran = false;
    NumberHost host([&](NumberHost& h) {
        ran = true;
        act(h);
        h.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(host.DoModal(), IDCANCEL);
    EXPECT_TRUE(ran);
    DrainThreadMessages();
}

TEST(NumberEdit, TypingDropsLettersAndHighCodes) {
    TestWinApp app;
    WithField([](NumberHost& h) {
        h.m_edit.SetWindowText("");
        h.Type("12a");
        EXPECT_EQ(h.Text(), "12");
        h.Type("\xE9Z-.5 /\"'");
        EXPECT_EQ(h.Text(), "12-.5 /\"'");
        h.Type("\xB0");  // the degree sign of code page 1252 stays: angles are written with it
        EXPECT_EQ(h.Text(), "12-.5 /\"'\xB0");
        h.Type("\b");
        EXPECT_EQ(h.Text(), "12-.5 /\"'");
    });
}

TEST(NumberEdit, ARefusedKeyBeeps) {
    TestWinApp app;
    CTestPrompts prompts;
    WithField([&](NumberHost& h) {
        h.m_edit.SetWindowText("");
        h.Type("7o5");  // a typo for 705
        EXPECT_EQ(h.Text(), "75");
        EXPECT_EQ(prompts.beeps, 1);
        h.Type("-.5\b\xE9Z");
        EXPECT_EQ(h.Text(), "75-.");
        EXPECT_EQ(prompts.beeps, 3);
        h.m_edit.SendMessage(WM_IME_CHAR, 0x82A0, 1);  // a double-byte letter
        EXPECT_EQ(prompts.beeps, 4);
    });
}

// The system's edit drops whatever is no digit from a field of whole numbers without a sound:
// the number field beeps at each such key instead, so "1.2.3" typed is not taken for 123 unheard.
TEST(NumberEdit, AFieldOfWholeNumbersBeepsAtAnyKeyButADigit) {
    TestWinApp app;
    CTestPrompts prompts;
    WithField([&](NumberHost& h) {
        h.m_edit.ModifyStyle(0, ES_NUMBER);
        h.m_edit.SetWindowText("");
        h.Type("1.2.3");
        EXPECT_EQ(h.Text(), "123");
        EXPECT_EQ(prompts.beeps, 2);
        h.Type("-q\b");
        EXPECT_EQ(h.Text(), "12");
        EXPECT_EQ(prompts.beeps, 4);
    });
}

// A field of whole numbers that may be negative takes the minus sign too, and beeps at the rest.
TEST(NumberEdit, AFieldOfWholeNumbersWithASignTakesTheMinus) {
    TestWinApp app;
    CTestPrompts prompts;
    WithField([&](NumberHost& h) {
        h.m_edit.SetWholeNumbers(true);
        EXPECT_TRUE(h.m_edit.TakesWholeNumbers());
        EXPECT_TRUE(h.m_edit.TakesNegatives());
        h.m_edit.SetWindowText("");
        h.Type("-1.5q");
        EXPECT_EQ(h.Text(), "-15");
        EXPECT_EQ(prompts.beeps, 2);
        h.m_edit.SetWholeNumbers(false);
        EXPECT_FALSE(h.m_edit.TakesNegatives());
        h.Type("-");
        EXPECT_EQ(h.Text(), "-15");
        EXPECT_EQ(prompts.beeps, 3);
    });
}

// Under a Japanese system code page the degree sign is two bytes, typed as a lead and a trail
// byte or sent whole by the input method; the Western byte 0xB0 is a katakana mark there.
TEST(NumberEdit, TheDegreeSignOfTheProgramsCodePageIsTaken) {
    TestWinApp app;
    CTestPrompts prompts;
    const UINT saved = CStyledText::GetCodePage();
    CStyledText::SetCodePage(932);
    const bool wholeTaken = CNumberEdit::AcceptsChar(0x818B);
    const bool westernTaken = CNumberEdit::AcceptsChar(0xB0);
    std::string typed;
    int beepsAfterSign = -1;
    WithField([&](NumberHost& h) {
        h.m_edit.SetWindowText("");
        h.Type("12\x81\x8B");
        beepsAfterSign = prompts.beeps;
        h.Type("\x81" "A");  // a lead byte of the sign, then no trail byte of it
        h.Type("\xB0");
        typed = h.Text();
    });
    CStyledText::SetCodePage(saved);
    EXPECT_TRUE(wholeTaken);
    EXPECT_FALSE(westernTaken);
    EXPECT_EQ(beepsAfterSign, 0);
    EXPECT_EQ(typed.substr(0, 4), "12\x81\x8B");
    EXPECT_EQ(prompts.beeps, 2);  // the letter and the Western byte
}

TEST(NumberEdit, ANumberThatIsNotWhollyANumberIsRefused) {
    const char* const kUnreadable[] = {"1.2.3", "7.0.5", "7o5", "12 5", "", "--3", "0x1G"};
    TestWinApp app;
    WithField([&](NumberHost& h) {
        h.m_edit.SetDouble(2.5);
        for (const char* text : kUnreadable) {
            SCOPED_TRACE(text);
            EXPECT_EQ(h.Leave(text), text) << "in view, to be corrected";
            EXPECT_TRUE(h.m_edit.HasRefusedText());
            double value = 0.0;
            h.m_edit.GetDouble(value);
            EXPECT_EQ(value, 2.5);
            int whole = 0;
            h.m_edit.GetInt(whole);
            EXPECT_EQ(whole, 2);
        }
        EXPECT_EQ(h.Leave(" 7.25 "), "7.25");
        EXPECT_FALSE(h.m_edit.HasRefusedText());
    });
}

TEST(NumberEdit, LeavingHoldsTheNumberBetweenItsBounds) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"250", "100.00"}, {"-3", "1.00"}, {"42.126", "42.13"}, {"7", "7.00"},
    };
    TestWinApp app;
    WithField([&](NumberHost& h) {
        h.m_edit.SetBounds(1.0, 100.0);
        h.m_edit.SetDouble(5.0);
        EXPECT_EQ(h.Text(), "5.00");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(h.Leave(c.text), c.shown);
        }
    });
}

TEST(NumberEdit, WithoutBoundsAnyNumberStays) {
    TestWinApp app;
    WithField([](NumberHost& h) {
        h.m_edit.SetDouble(0.0);
        EXPECT_EQ(h.Leave("1e3"), "1000.00");
        EXPECT_EQ(h.Leave("-250"), "-250.00");
        h.m_edit.SetInt(7);  // precision 0 from now on
        EXPECT_EQ(h.Text(), "7");
        h.m_edit.SetDouble(2.6);
        EXPECT_EQ(h.Text(), "3");
        int i = 0;
        h.m_edit.SetWindowText("  12.9x");
        h.m_edit.GetInt(i);
        EXPECT_EQ(i, 12);
    });
}

TEST(NumberEdit, FixedBoundsAreOnlyStored) {
    TestWinApp app;
    WithField([](NumberHost& h) {
        h.m_edit.SetFixedBounds(0, 256);
        h.m_edit.SetDouble(-4.0);
        EXPECT_EQ(h.Leave("300"), "0.00");  // the double bounds are still 0 and 0
    });
}

TEST(NumberEdit, AnAngleThatDoesNotParseStaysInViewAndKeepsThePreviousValue) {
    TestWinApp app;
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    WithField([&](NumberHost& h) {
        h.m_edit.m_pDoc = &doc;
        h.m_edit.SetFixedValue(CNumberEdit::kAngle, 45 * kDegree);
        const std::string shown = h.Text();
        EXPECT_NE(shown.find("45"), std::string::npos);
        int value = 0;
        for (const char* text : {"4x5\xB0\xB0", "1.2.3", "1..2"}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(h.Leave(text), text);
            EXPECT_TRUE(h.m_edit.HasRefusedText());
            h.m_edit.GetFixedValue(value);
            EXPECT_EQ(value, 45 * kDegree);
        }
        h.Leave("30");
        h.m_edit.GetFixedValue(value);
        EXPECT_EQ(value, 30 * kDegree);
    });
}

TEST(NumberEdit, LengthsAreReadInTheDocumentsUnits) {
    TestWinApp app;
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    // decimal inches, two places
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    WithField([&](NumberHost& h) {
        h.m_edit.m_pDoc = &doc;
        h.m_edit.SetFixedValue(CNumberEdit::kLength, 72 * 0x10000);  // one inch at 1 : 1
        EXPECT_EQ(h.Text(), "1.00\"");
        h.Leave("2");
        int value = 0;
        h.m_edit.GetFixedValue(value);
        EXPECT_EQ(value, 144 * 0x10000);
        h.Leave("not a length");
        h.m_edit.GetFixedValue(value);
        EXPECT_EQ(value, 144 * 0x10000);
    });
}

TEST(NumberEdit, LeavingALengthAsShownKeepsTheValueTheDisplayRounds) {
    TestWinApp app;
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    // decimal inches, two places
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    WithField([&](NumberHost& h) {
        h.m_edit.m_pDoc = &doc;
        h.m_edit.SetFixedValue(CNumberEdit::kLength, 13 * 0x10000);  // 0.1805...
        EXPECT_EQ(h.Text(), "0.18\"");
        h.m_edit.OnKillFocus();
        int value = 0;
        h.m_edit.GetFixedValue(value);
        EXPECT_EQ(value, 13 * 0x10000);
        h.Leave("0.18");  // typed: read as typed
        h.m_edit.GetFixedValue(value);
        EXPECT_NE(value, 13 * 0x10000);
    });
}

TEST(NumberEdit, FixedBoundsHoldALength) {
    TestWinApp app;
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    WithField([&](NumberHost& h) {
        h.m_edit.m_pDoc = &doc;
        h.m_edit.SetFixedBounds(0, 256 * 0x10000);
        h.m_edit.SetFixedValue(CNumberEdit::kLength, 72 * 0x10000);
        struct Case {
            const char* typed;
            int32_t value;
        };
        for (const Case& c : {Case{"999", 256 * 0x10000}, Case{"-1", 0}, Case{"2", 144 * 0x10000}}) {
            SCOPED_TRACE(c.typed);
            h.Leave(c.typed);
            int value = 0;
            h.m_edit.GetFixedValue(value);
            EXPECT_EQ(value, c.value);
        }
    });
}

TEST(NumberEdit, EnterClosesTheDialogWithTheConvertedValue) {
    TestWinApp app;
    NumberHost host([](NumberHost& h) {
        h.m_edit.SetBounds(1.0, 100.0);
        h.m_edit.SetDouble(5.0);
        h.m_edit.SetWindowText("250");
        h.GotoDlgCtrl(&h.m_edit);
        h.m_edit.PostMessage(WM_KEYDOWN, VK_RETURN, 1);
    });
    EXPECT_EQ(host.DoModal(), IDOK);
    EXPECT_STREQ(host.m_textAtOk.GetString(), "100.00");
    DrainThreadMessages();
}

}  // namespace
