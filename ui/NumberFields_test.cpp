// Every dialog field that takes a length, an angle, a count, a factor or a tolerance refuses text
// it cannot read as a whole: "Enter a number.", the dialog stays open with the text selected in
// its field, and nothing is done. Every edit field of every dialog and palette template, in both
// languages, is a field of text or such a number field, which also refuses letters as they are
// typed, with a beep.
#include "ui/AttribPalette.h"
#include "ui/ChamferSetupDlg.h"
#include "ui/CircleDupDlg.h"
#include "ui/ContractExpandDlg.h"
#include "ui/CustomMiniDockFrameWnd.h"
#include "ui/DimFormatDlg.h"
#include "ui/DimStandardDlg.h"
#include "ui/FilletSetupDlg.h"
#include "ui/GradientDlg.h"
#include "ui/LinearDupDlg.h"
#include "ui/MoveObjectDlg.h"
#include "ui/MoveTarget.h"
#include "ui/OpacityClient.h"
#include "ui/ParallelLineDlg.h"
#include "ui/PositionDlg.h"
#include "ui/RegularPolyDlg.h"
#include "ui/ResizePalette.h"
#include "ui/RotateOptionsDlg.h"
#include "ui/ScaleUnitsDlg.h"
#include "ui/SlideShowDlg.h"

#include "document/testing/DocumentValueEdits.h"
#include "document/testing/TestKestraneDoc.h"
#include "document/testing/TestPrompts.h"
#include "platform/mfc/AfxResourceLanguage.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/LoadText.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/about.h"
#include "resources/dash_gradient_resource.h"
#include "resources/dialogs_resource.h"
#include "resources/dim_dialogs_resource.h"
#include "resources/palettes_resource.h"
#include "resources/report_windows_resource.h"
#include "resources/resource.h"
#include "resources/saved_views_resource.h"
#include "resources/symbols_resource.h"
#include "shapes/ChamferContext.h"
#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"
#include "shapes/FilletContext.h"
#include "shapes/ParallelModel.h"
#include "ui/testing/ScriptedDialog.h"

#include <functional>
#include <map>
#include <set>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps what a field shows each time a message comes up, whether the program's prompts or the
// framework shows it.
class TextBehindMessages {
public:
    // Both casts give null when the current prompts or the application are not the test classes;
    // that source is then left unhooked and its messages go unrecorded.
    TextBehindMessages(HWND field, std::vector<std::string>& out)
        : m_prompts(dynamic_cast<CTestPrompts*>(&CPrompts::Current())), m_app(dynamic_cast<TestWinApp*>(AfxGetApp())) {
        // The lambda holds the window handle by value and the list by reference, and a copy of it
        // goes into both hooks. The caller's list therefore has to outlive this object.
        const auto keep = [field, &out] {
            // Text of 64 characters or more would be cut to 63 and a terminating null; the texts
            // typed in these tests are far shorter.
            char text[64] = {};
            ::GetWindowTextA(field, text, sizeof(text));
            out.push_back(text);
        };
        if (m_prompts != nullptr) m_prompts->onMessage = keep;
        // The application's hook passes the message text, which is dropped here: what counts is
        // the state of the field at that moment, read before the message call returns to the
        // dialog's code.
        if (m_app != nullptr) m_app->m_onMessage = [keep](const std::string&) { keep(); };
    }
    // The hooks write into the caller's list, so they must be gone before it is. They are set to
    // null and not to what they were before, so two of these objects cannot be nested: the inner
    // one would switch off the outer one.
    ~TextBehindMessages() {
        if (m_prompts != nullptr) m_prompts->onMessage = nullptr;
        if (m_app != nullptr) m_app->m_onMessage = nullptr;
    }
    // A copy would clear the shared hooks as soon as either object died, while the other was still
    // meant to be recording.
    TextBehindMessages(const TextBehindMessages&) = delete;
    TextBehindMessages& operator=(const TextBehindMessages&) = delete;

private:
    // Neither pointer is owned; null means that source was not a test class and has nothing to
    // unhook.
    CTestPrompts* m_prompts;
    TestWinApp* m_app;
};

// What the user saw after typing into one field and pressing a button that takes the fields.
struct Outcome {
    // Zero is neither IDOK nor IDCANCEL, so a result that was never set matches neither of the
    // values the tests compare with.
    INT_PTR result = 0;
    bool open = false;
    bool focused = false;
    std::string shown;
    std::vector<std::string> behind;  // the field's text behind each message
    // An empty selection starting at 0 reads as 0, 0. Starting from 1, 0 means that an EM_GETSEL
    // that fills nothing in fails the check on the start.
    DWORD selStart = 1, selEnd = 0;
};

// Runs the dialog and reads everything about the field from inside the script, while the dialog
// may still be up; the handles mean nothing once Run has returned. The result comes from Run
// itself, after the script has ended.
template <class Dialog>
Outcome TypeAndPress(ScriptedDialog<Dialog>& dlg, int field, const char* typed, int button) {
    Outcome out;
    out.result = dlg.Run([&](auto& d) {
        d.Type(field, typed);
        // Set up after the typing and before the click, so what is recorded belongs to the button.
        // It stays hooked until the script ends, which also covers a message raised while the
        // fields are being read.
        const TextBehindMessages watch(d.Item(field), out.behind);
        d.Click(button);
        out.open = d.StillOpen();
        out.focused = d.Focused(field);
        out.shown = d.Text(field);
        ::SendMessageA(d.Item(field), EM_GETSEL, reinterpret_cast<WPARAM>(&out.selStart),
                       reinterpret_cast<LPARAM>(&out.selEnd));
    });
    return out;
}

// Stands in for the selection a move would act on. It moves nothing and counts the calls, so a
// test can tell a refused move from one carried out.
class MoveRecorder : public CMoveTarget {
public:
    // Returns true like a move that was done, so that the dialog goes on as it would after a
    // success and the count alone shows that it got this far.
    bool MoveSelectionNow(const LongPoint&, bool, int) override {
        ++moves;
        return true;
    }
    // Gives a fixed reference point at the origin, so a dialog that asks for one gets an answer
    // without a drawing selection.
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
    // The words of the messages shown: the program's through its prompts, then the framework's
    // own (the integer and text checks of its data exchange).
    std::vector<std::string> Shown() const {
        // The two lists are joined one after the other, not in order of time. Comparing the result
        // with a one-element list thus demands a single message from both sources together: none,
        // two, or one from each all fail.
        std::vector<std::string> out = doc.prompts.Texts();
        out.insert(out.end(), app.m_messages.begin(), app.m_messages.end());
        return out;
    }

    // Declared before the document, so the application object exists when the document is built
    // and is destroyed after it.
    TestWinApp app;
    CTestKestraneDoc doc;
};

// One dialog, one field: runs it with the text typed and the button pressed, and says whether
// anything was done.
struct FieldCase {
    const char* name;
    // Each call builds its own dialog, and its own model where there is one, so a refused text
    // leaves nothing behind for the next. The document is the one thing passed in and shared. The
    // flag is set to true if the dialog ended with IDOK or the model changed.
    std::function<Outcome(CTestKestraneDoc& doc, const char* typed, bool& done)> run;
    // A count is a whole number, refused as the framework refuses one.
    const char* message = "Enter a number.";
};

// In the cases with a model, the model is declared before the dialog that is given it, so it lives
// until the dialog object is gone and can still be compared afterwards.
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
             // Apply need not end the dialog, so the result alone could miss a move; the count of
             // calls catches it.
             done = out.result == IDOK || target.moves != 0;
             return out;
         }},
        {"Parallel Line, width",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ParallelModel model;
             // A known starting width: after the run anything other than this value means the
             // dialog wrote to the model, even if it did not end with IDOK.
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
         }},
        {"Linear Duplication, count",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ScriptedDialog<CLinearDupDlg> dlg(&doc);
             const Outcome out = TypeAndPress(dlg, IDC_LD_COUNT, typed, IDOK);
             done = out.result == IDOK;
             return out;
         },
         "Enter an integer."},
        {"Circular Duplication, angle",
         [](CTestKestraneDoc& doc, const char* typed, bool& done) {
             ScriptedDialog<CCircleDupDlg> dlg(&doc);
             const Outcome out = TypeAndPress(dlg, IDC_CD_ANGLE, typed, IDOK);
             done = out.result == IDOK;
             return out;
         }},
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
             // As with the parallel line's width, the radius starts at a known value and is
             // compared after the run, so a write made before the refusal shows up.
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
             // 0.125 is a power of two and is held exactly in binary, so the plain comparison
             // after the run reports a write and not a rounding difference.
             standard.witnessExtension = 0.125;
             ScriptedDialog<CDimStandardDlg> dlg(&standard);
             const Outcome out = TypeAndPress(dlg, IDC_DS_WITNESS_EXTENSION, typed, IDOK);
             done = out.result == IDOK || standard.witnessExtension != 0.125;
             return out;
         }},
        {"Dimension Format, tolerance",
         [](CTestKestraneDoc&, const char* typed, bool& done) {
             DimFormat formats[3];
             // The dialog gets all three formats, so each is initialised with its own index as
             // type before the first one is adjusted.
             for (int16_t i = 0; i < 3; ++i) formats[i].InitForType(i, 0);
             // The mode is set before the dialog opens so that the tolerance field is in use;
             // without it the typed text might not be read at all.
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
    // An angle is no exception: "1.2.3" is not 1.2 degrees and .3 minutes.
    const std::vector<const char*> kNoNumbers = {"1.2.3", "7.0.5", "1..2"};
    // Fifteen cases with three texts each make 45 runs. Each text begins with something that reads
    // as a number, such as 1.2 in "1.2.3", so a reader that stops at the first character it cannot
    // use would accept it and fail here.
    for (const FieldCase& c : Cases()) {
        for (const char* typed : kNoNumbers) {
            SCOPED_TRACE(std::string(c.name) + ", \"" + typed + "\"");
            // Shown() reads both lists, and the application and document are shared by all the
            // runs, so a message left from the last run would be counted in this one.
            app.m_messages.clear();
            doc.messages.clear();
            // Starts as true so that a case which forgets to set it fails the last check and does
            // not pass by default.
            bool done = true;
            const Outcome out = c.run(doc, typed, done);
            EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
            EXPECT_TRUE(out.open) << "the dialog stays open";
            EXPECT_TRUE(out.focused) << "on the field";
            // The text is checked twice: at the moment of the message and after it. A dialog that
            // rewrites its fields first and puts the typed text back later would pass the second
            // check and fail this one.
            EXPECT_EQ(out.behind, std::vector<std::string>{typed}) << "what was typed, behind the message";
            EXPECT_EQ(out.shown, typed) << "showing what was typed";
            EXPECT_EQ(out.selStart, 0u);
            // For "1.2.3" the selection must run from 0 to 5, the whole text, so that the next key
            // typed replaces it.
            EXPECT_EQ(out.selEnd, std::string(typed).size()) << "selected";
            // The button itself ended nothing. The dialog was still up when the script finished,
            // and IDCANCEL is the result expected from Run in that case.
            EXPECT_EQ(out.result, IDCANCEL);
            EXPECT_FALSE(done) << "nothing done";
        }
    }
}

}  // namespace

// -- Every edit field of every template -----------------------------------------------------------

namespace every_number_field_test {

// One edit field of a template in one language.
struct TemplateField {
    // Template and control together name a field. The language is kept apart, since the same field
    // turns up once for each language its template exists in, and the tables below hold for all of
    // them.
    WORD dialog;
    WORD language;
    int control;
    bool wholeNumbers;  // the edit style ES_NUMBER: digits only
};

// Collects the numbers of the dialog templates. A template named by a string has no number to look
// up later and is passed over. Returning TRUE keeps the enumeration going; FALSE would stop it at
// this one.
BOOL CALLBACK AddDialogId(HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(list)->push_back(LOWORD(name));
    return TRUE;
}

// The second step of the enumeration, run for one template at a time: its list has to start empty
// for each template, or languages of the previous one would be looked up for this one.
BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR list) {
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

// TRUE for WM_INITDIALOG lets the system set the initial focus, and FALSE for everything else
// leaves the message to the dialog's default handling. None of the program's own dialog code runs,
// so the fields are found as the template has them.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The edit fields of every dialog template of the program, made into hidden windows one by one.
std::vector<TemplateField> EditFieldsOfEveryTemplate() {
    // A null name gives the module of the running executable, so the templates listed are those
    // linked into this test program.
    HMODULE module = ::GetModuleHandleA(nullptr);
    std::vector<WORD> dialogs;
    ::EnumResourceNamesA(module, RT_DIALOG, &AddDialogId, reinterpret_cast<LONG_PTR>(&dialogs));
    // A parent for the templates of child windows (the palettes' bars).
    const HWND host = ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::vector<TemplateField> fields;
    for (const WORD dialog : dialogs) {
        std::vector<WORD> languages;
        ::EnumResourceLanguagesA(module, RT_DIALOG, MAKEINTRESOURCEA(dialog), &AddLanguage,
                                 reinterpret_cast<LONG_PTR>(&languages));
        for (const WORD language : languages) {
            // Asks for the template in this exact language. A lookup without a language would give
            // the thread's preferred one, and the others would never be examined.
            const HRSRC found = ::FindResourceExA(module, RT_DIALOG, MAKEINTRESOURCEA(dialog), language);
            // The pointer leads into the loaded module's own memory, so there is nothing to free.
            const auto* resource = static_cast<const DLGTEMPLATE*>(::LockResource(::LoadResource(module, found)));
            const HWND window = ::CreateDialogIndirectParamA(module, resource, host, &QuietDialogProc, 0);
            EXPECT_NE(window, nullptr) << "template " << dialog;
            // The failure is already recorded; going on lets the remaining templates be examined,
            // and there is no window to walk or destroy.
            if (window == nullptr) continue;
            // Walks the dialog's direct children. The edit part of a combo box is a child of the
            // combo box, so it is not counted as a field of its own.
            for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                char name[16] = {};
                ::GetClassNameA(child, name, sizeof(name));
                // The comparison ignores case, as window class names do. A class name too long for
                // the buffer is cut to 15 characters and so can never match by accident.
                if (lstrcmpiA(name, "Edit") != 0) continue;
                const bool whole = (::GetWindowLongA(child, GWL_STYLE) & ES_NUMBER) != 0;
                fields.push_back({dialog, language, ::GetDlgCtrlID(child), whole});
            }
            ::DestroyWindow(window);
        }
    }
    ::DestroyWindow(host);
    // The list holds numbers and no window handles, since all the windows it was read from have
    // been destroyed.
    return fields;
}

// The fields that take words: names, texts to find, labels and info values.
std::set<std::pair<WORD, int>> TextFields() {
    // Whatever is neither listed here nor part of a system dialog is held to be a number field. A
    // new text field in a template has to be added, or the test stops at it: for want of an
    // opener, or because the control is no CNumberEdit.
    std::set<std::pair<WORD, int>> fields = {
        {IDD_LAYER_SETUP, IDC_LS_NAME},        {IDD_EDIT_DIM_FORMAT, IDC_DF_LABEL},
        {IDD_REPORT_FORMATS, IDC_RF_NAME},     {IDD_SAVE_VIEW, IDC_SV_NAME},
        {IDD_RENAME, IDC_RENAME_NAME},         {IDD_SYMBOL_LIBRARY, IDC_SYM_NAME},
        {IDD_SYMBOL_LIBRARY, IDC_SYM_FIELD2},  {IDD_SYMBOL_LIBRARY, IDC_SYM_FIELD3},
        {IDD_SYMBOL_LIBRARY, IDC_SYM_FIELD4},  {IDD_SYMBOL_LIBRARY, IDC_SYM_FIELD5},
    };
    // Relies on the control numbers of each group being consecutive: the first one plus 0 to 4.
    for (int k = 0; k < 5; ++k) {
        fields.insert({IDD_FIELD_NAMES, IDC_FIELD_NAME_FIRST + k});
        fields.insert({IDD_OBJECT_INFO, IDC_INFO_VALUE_FIRST + k});
        fields.insert({IDD_SELECT_OBJECT_INFO, IDC_SOI_VALUE_FIRST + k});
        fields.insert({IDD_FIND_REPLACE, IDC_FR_FIND_FIRST + k});
        fields.insert({IDD_FIND_REPLACE, IDC_FR_REPLACE_FIRST + k});
    }
    return fields;
}

// Templates the system's own common dialogs run (the colour picker, Page Setup): they read their
// fields themselves.
const std::set<WORD> kSystemDialogs = {IDD_CHOOSECOLOR, IDD_PAGE_SETUP};

// A window open on one number field, reachable; take presses what takes the fields (none: the
// drawing view takes them, and its tests try that).
struct OpenField {
    // The handle and the two functions are good only during the check; the window is gone once the
    // opener returns, so a check must not keep them.
    HWND field;
    std::function<void()> take;
    std::function<bool()> open;
};
using FieldCheck = std::function<void(const OpenField&)>;

// Prepares the dialog first and then hands its field to the check, all while the dialog is up.
// Callers that pass a lambda to prepare name the dialog type themselves, because a lambda is not
// yet a std::function and the type cannot be deduced from it.
template <class Dialog>
void RunOn(ScriptedDialog<Dialog>& dlg, int field, int take, const FieldCheck& check,
           const std::function<void(ScriptedDialog<Dialog>&)>& prepare = {}) {
    dlg.Run([&](ScriptedDialog<Dialog>& d) {
        if (prepare) prepare(d);
        // Both functions refer to the dialog and not to copied state, so open() answers for the
        // moment it is called, after any number of presses.
        check({d.Item(field), [&] { d.Click(take); }, [&] { return d.StillOpen(); }});
    });
}

// Takes the place of the drawing view for the attribute palette, so that an opacity typed and
// taken has somewhere to go and changes nothing.
class NoView : public COpacityClient {
public:
    void ApplySliderFillOpacity(uint8_t, int, bool) override {}
    void ApplySliderPenOpacity(uint8_t, bool) override {}
};

// A palette bar under a frame of its own, gone with the frame.
template <class Palette>
void RunOnPalette(CWinApp& app, int field, bool enterTakes, const FieldCheck& check) {
    auto* frame = new CFrameWnd;  // frames delete themselves with their windows
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    // The frame is the main window just for the length of the check; the same application object
    // serves every field, so this is undone at the end.
    app.m_pMainWnd = frame;
    frame->EnableDocking(CBRS_ALIGN_TOP);
    // Has to follow EnableDocking, which sets the frame's floating class to the framework's own
    // and would overwrite this one.
    frame->m_pFloatingFrameClass = RUNTIME_CLASS(CCustomMiniDockFrameWnd);
    Palette palette;
    NoView view;
    ASSERT_TRUE(palette.Create(frame));
    // The test is made at compile time: SetView is compiled for this palette alone, so the other
    // type need not have such a method.
    if constexpr (std::is_same_v<Palette, CAttribPalette>) palette.SetView(&view);
    // The resize palette starts with its Position section folded away.
    if constexpr (std::is_same_v<Palette, CResizePalette>) palette.ToggleLayout();
    frame->ShowWindow(SW_SHOW);
    palette.ShowWindow(SW_SHOW);
    const HWND hField = palette.GetDlgItem(field)->m_hWnd;
    const auto enter = [&] {
        ::SetFocus(hField);
        // Enter is handed straight to the bar's PreTranslateMessage, where a message loop would
        // offer it before dispatching. No loop runs here, so a posted key would not get there. The
        // focus is set first, since a bar may ask which field has it.
        MSG key{hField, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
        palette.PreTranslateMessage(&key);
    };
    // An empty take tells the check to stop after the typed keys. There is no dialog to end here,
    // so open() simply answers true.
    check({hField, enterTakes ? std::function<void()>(enter) : nullptr, [] { return true; }});
    // Takes the bar's window down with it while the palette and view objects still exist. Left to
    // the end of the function, the objects would go first, with the window still up.
    frame->DestroyWindow();
    // The frame has deleted itself by now, so the pointer left in the application would lead to
    // freed memory.
    app.m_pMainWnd = nullptr;
}

// How to open the window of each template that has number fields, in the thread's language.
using Opener = std::function<void(CWinApp& app, CTestKestraneDoc& doc, int field, const FieldCheck& check)>;

// Keyed by template number. Each opener puts its models and window on its own stack, runs the
// check inside, and closes everything before returning, so each field of each language gets a
// fresh window.
std::map<WORD, Opener> Openers() {
    return {
        {IDD_SCALE_UNITS,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             ScriptedDialog<CScaleUnitsDlg> dlg(doc);
             // The custom scale is taken by its Apply button.
             const bool count = field == IDC_SU_USER_UNITS_COUNT;
             // The check insists on a field that is enabled and visible, so the box belonging to
             // the count is ticked before the check runs. The other fields need no preparation.
             RunOn<CScaleUnitsDlg>(dlg, field, count ? IDOK : IDC_SU_APPLY, check, [&](auto& d) {
                 if (count) d.Check(IDC_SU_USER_UNITS);
             });
         }},
        {IDD_REGULAR_POLYGON,
         [](CWinApp&, CTestKestraneDoc&, int field, const FieldCheck& check) {
             ScriptedDialog<CRegularPolyDlg> dlg;
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_STAR,
         [](CWinApp&, CTestKestraneDoc&, int field, const FieldCheck& check) {
             ScriptedDialog<CStarDialog> dlg;
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_CHAMFER_SETUP,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             CChamferContext context;
             ScriptedDialog<CChamferSetupDlg> dlg(doc, context);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_FILLET_SETUP,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             CFilletContext context;
             ScriptedDialog<CFilletSetupDlg> dlg(doc, context);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_PARALLEL_LINE,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             ParallelModel model;
             model.width = 0x40000;
             ScriptedDialog<CParallelLineDlg> dlg(doc, model);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_CONTRACT_EXPAND,
         [](CWinApp&, CTestKestraneDoc&, int field, const FieldCheck& check) {
             ScriptedDialog<CContractExpandDlg> dlg(CContractExpandDlg::kExpand);
             // Unlinked, what is typed in one factor stays in it.
             RunOn<CContractExpandDlg>(dlg, field, IDOK, check, [](auto& d) { d.Check(IDC_CE_LINKED, false); });
         }},
        {IDD_ROTATE_OPTIONS,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             // Degrees, minutes and seconds: all three fields show.
             EditDimensionSettings(doc, [](DimensionSettings& a) { a.m_dimUnit.angleFormat = 2; });
             // The angle format was changed in a document made for this one field, so it does not
             // carry over to the others.
             ScriptedDialog<CRotateOptionsDlg> dlg(doc);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_MOVE_OBJECT,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             MoveRecorder target;
             ScriptedDialog<CMoveObjectDlg> dlg(target, doc);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_POSITION,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             ScriptedDialog<CPositionDlg> dlg(doc);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_LINEAR_DUPLICATION,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             ScriptedDialog<CLinearDupDlg> dlg(&doc);
             // Ticked for every field of the template, as one opener serves both directions and
             // the check refuses a field that cannot be typed into.
             RunOn<CLinearDupDlg>(dlg, field, IDOK, check, [](auto& d) { d.Check(IDC_LD_TWO_DIRECTIONS); });
         }},
        {IDD_CIRCULAR_DUPLICATION,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             ScriptedDialog<CCircleDupDlg> dlg(&doc);
             RunOn<CCircleDupDlg>(dlg, field, IDOK, check, [](auto& d) { d.Check(IDC_CD_NEXT_CLICK, false); });
         }},
        {IDD_DIM_STANDARD,
         [](CWinApp&, CTestKestraneDoc&, int field, const FieldCheck& check) {
             DimStandard standard;
             standard.Init(0);
             ScriptedDialog<CDimStandardDlg> dlg(&standard);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_EDIT_DIM_STANDARD,
         [](CWinApp&, CTestKestraneDoc&, int field, const FieldCheck& check) {
             DimStandard standard;
             standard.Init(0);
             ScriptedDialog<CEditDimStandardDlg> dlg(&standard);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_DIM_FORMAT,
         [](CWinApp&, CTestKestraneDoc&, int field, const FieldCheck& check) {
             DimFormat formats[3];
             for (int16_t i = 0; i < 3; ++i) formats[i].InitForType(i, 0);
             formats[0].toleranceMode = 2;  // both tolerances
             ScriptedDialog<CDimFormatDlg> dlg(int16_t{0}, 0, formats);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_EDIT_DIM_FORMAT,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             DimFormat format;
             format.InitForType(0, 0);
             format.toleranceMode = 2;
             DimStandard standard;
             standard.Init(0);
             ScriptedDialog<CEditDimFormatDlg> dlg(&format, &standard, &doc);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_GRADIENT,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             // Positions and colours are two parallel arrays, so each stop adds one entry to both:
             // one stop at 0.0 and one at 1.0.
             CGradientPack target;
             target.m_positions.Add(0.0);
             target.m_colors.Add(0x0000FF);
             target.m_positions.Add(1.0);
             target.m_colors.Add(0xFF0000);
             ScriptedDialog<CGradientDlg> dlg(&doc, &target, CGradientDlg::kEditGradient);
             RunOn(dlg, field, IDOK, check);
         }},
        {IDD_SLIDE_SHOW,
         [](CWinApp&, CTestKestraneDoc& doc, int field, const FieldCheck& check) {
             ScriptedDialog<CSlideShowDlg> dlg(&doc);
             RunOn<CSlideShowDlg>(dlg, field, IDOK, check, [](auto& d) { d.Check(IDC_SS_AUTOMATICALLY); });
         }},
        {IDD_ATTRIB_PALETTE,
         [](CWinApp& app, CTestKestraneDoc&, int field, const FieldCheck& check) {
             // Enter takes these fields, so they go through the refusals as well as the keys; the
             // resize palette below passes false and is tried with keys alone.
             RunOnPalette<CAttribPalette>(app, field, true, check);
         }},
        {IDD_RESIZE_PALETTE,
         [](CWinApp& app, CTestKestraneDoc&, int field, const FieldCheck& check) {
             RunOnPalette<CResizePalette>(app, field, false, check);
         }},
    };
}

std::string TextOf(HWND field) {
    char text[64] = {};
    ::GetWindowTextA(field, text, sizeof(text));
    return text;
}

// Reuses the application and messages of the base fixture. The test leaves the resource language
// at that of the last field it tried, and an early ASSERT may leave it at any, so English is put
// back here for tests that compare English messages.
class EveryNumberFieldTest : public NumberFieldsTest {
protected:
    void TearDown() override {
        AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        NumberFieldsTest::TearDown();
    }
    // One session shared by the whole run of the program, as a static member, not one for each
    // test.
    static GdiplusSession s_gdiplus;
};
GdiplusSession EveryNumberFieldTest::s_gdiplus;

// The fields of whole numbers, by template and field, and whether each takes a minus sign.
const std::map<std::pair<WORD, int>, bool> kWholeNumberFields = {
    {{IDD_SCALE_UNITS, IDC_SU_RATIO_FIRST}, false},
    {{IDD_SCALE_UNITS, IDC_SU_RATIO_SECOND}, false},
    {{IDD_SCALE_UNITS, IDC_SU_USER_UNITS_COUNT}, false},
    {{IDD_REGULAR_POLYGON, IDC_TOOL_COUNT}, false},
    {{IDD_STAR, IDC_TOOL_COUNT}, false},
    {{IDD_STAR, IDC_STAR_THICKNESS}, false},
    {{IDD_ROTATE_OPTIONS, IDC_RO_DEGREES}, true},
    {{IDD_ROTATE_OPTIONS, IDC_RO_MINUTES}, false},
    {{IDD_ROTATE_OPTIONS, IDC_RO_SECONDS}, false},
    {{IDD_LINEAR_DUPLICATION, IDC_LD_COUNT}, false},
    {{IDD_LINEAR_DUPLICATION, IDC_LD_COUNT_2}, false},
    {{IDD_CIRCULAR_DUPLICATION, IDC_CD_COUNT}, false},
    {{IDD_CIRCULAR_DUPLICATION, IDC_CD_RINGS}, false},
    {{IDD_SLIDE_SHOW, IDC_SS_SECONDS}, false},
    {{IDD_DIM_STANDARD, IDC_DS_TOLERANCE_TEXT_SCALE}, false},
    {{IDD_DIM_STANDARD, IDC_DS_TOLERANCE_SPACE_SCALE}, false},
    {{IDD_EDIT_DIM_STANDARD, IDC_DS_TOLERANCE_TEXT_SCALE}, false},
    {{IDD_EDIT_DIM_STANDARD, IDC_DS_TOLERANCE_SPACE_SCALE}, false},
    {{IDD_ATTRIB_PALETTE, IDC_FILL_OPACITY_FIELD}, false},
    {{IDD_ATTRIB_PALETTE, IDC_PARALLEL_OPACITY_FIELD}, false},
    {{IDD_ATTRIB_PALETTE, IDC_PEN_OPACITY_FIELD}, false},
};

// Keys typed one by one into an empty field: what a field of numbers, of whole numbers and of
// whole numbers with a sign shows, and the beeps each heard.
struct KeysCase {
    const char* typed;
    // Indexed by kind of field: 0 for numbers, 1 for whole numbers, 2 for whole numbers with a
    // sign. The beeps below use the same index.
    const char* shown[3];
    int beeps[3];
};
// Typing "1.2.3" into a whole-number field refuses the two points, giving "123" and two beeps. A
// number field takes both points, since keys are judged one by one, so that text has to be caught
// when the field is taken.
const KeysCase kKeys[] = {
    {"1.2.3", {"1.2.3", "123", "123"}, {0, 2, 2}},
    {"-", {"-", "", "-"}, {0, 1, 0}},
    {"-8", {"-8", "8", "-8"}, {0, 1, 0}},
    {"8", {"8", "8", "8"}, {0, 0, 0}},
    {"q", {"", "", ""}, {1, 1, 1}},
};

// Texts a field holds when it is taken, none of them a number: one message says so, the text stays
// in view behind the message and after it, selected, and the window stays open.
const char* const kRefused[] = {"1.2.3", "", "-"};

TEST_F(EveryNumberFieldTest, TakesTheKeysOfItsKindAndKeepsTextItRefusesInView) {
    const std::vector<TemplateField> fields = EditFieldsOfEveryTemplate();
    // Guards the loop: if the enumeration found nothing, there would be no field to fail and the
    // test would pass without testing.
    ASSERT_GT(fields.size(), 100u);
    const std::set<std::pair<WORD, int>> textFields = TextFields();
    const std::map<WORD, Opener> openers = Openers();
    std::set<WORD> languages;
    std::set<std::pair<WORD, int>> wholeSeen;
    int numberFields = 0;
    for (const TemplateField& f : fields) {
        if (kSystemDialogs.count(f.dialog) != 0 || textFields.count({f.dialog, f.control}) != 0) continue;
        SCOPED_TRACE("template " + std::to_string(f.dialog) + ", field " + std::to_string(f.control) + ", language " +
                     std::to_string(f.language));
        const auto opener = openers.find(f.dialog);
        // Every template with a number field needs an entry in Openers(). A new dialog without one
        // stops the whole test here and does not slip by untested.
        ASSERT_NE(opener, openers.end()) << "a number field whose window this test cannot open";
        languages.insert(f.language);
        ++numberFields;
        // Set before the refusals are loaded and before the window opens, so that the expected
        // words and the template are both taken in the field's language.
        AfxSetResourceLanguage(f.language);
        // The refusals in the window's language.
        const std::set<std::string> refusals = {LoadText(AFX_IDP_PARSE_REAL).GetString(),
                                                LoadText(AFX_IDP_PARSE_INT).GetString()};
        const auto whole = kWholeNumberFields.find({f.dialog, f.control});
        // A field missing from the table is of kind 0. The polygon's IDC_TOOL_COUNT is listed with
        // false and gives 1; IDC_RO_DEGREES is listed with true and gives 2.
        const int kind = whole == kWholeNumberFields.end() ? 0 : whole->second ? 2 : 1;
        CTestKestraneDoc doc;
        doc.MakeNewDrawing();
        // An opener can fail before it reaches the check, as when a palette cannot be created;
        // this shows that the field was really looked at.
        bool checked = false;
        opener->second(app, doc, f.control, [&](const OpenField& w) {
            checked = true;
            // An ASSERT in here leaves the lambda and not the test: the opener still closes its
            // window and the loop goes on to the next field.
            ASSERT_NE(w.field, nullptr);
            // Reads the field's own style bit. IsWindowVisible would also ask about every parent,
            // which is not the question here.
            const bool visible = (::GetWindowLongA(w.field, GWL_STYLE) & WS_VISIBLE) != 0;
            ASSERT_TRUE(::IsWindowEnabled(w.field) && visible) << "the field can be typed into";
            // FromHandlePermanent gives null for a window no C++ object is attached to, where
            // FromHandle would make up a temporary one. A plain edit control that the dialog never
            // attached thus fails the next check.
            const auto* edit = dynamic_cast<CNumberEdit*>(CWnd::FromHandlePermanent(w.field));
            ASSERT_NE(edit, nullptr) << "a number field";
            // Gathered from what the control itself answers, independently of the table, so that
            // the two can be compared at the end.
            if (edit->TakesWholeNumbers()) wholeSeen.insert({f.dialog, f.control});
            const std::string initial = TextOf(w.field);
            for (const KeysCase& k : kKeys) {
                SCOPED_TRACE(std::string("typed ") + k.typed);
                ::SetWindowTextA(w.field, "");
                doc.prompts.beeps = 0;
                // Each character goes straight to the control as a WM_CHAR with a repeat count of
                // one, so no keyboard state or message loop is involved and each refusal gives its
                // own beep.
                for (const char* c = k.typed; *c != '\0'; ++c) {
                    ::SendMessageA(w.field, WM_CHAR, static_cast<WPARAM>(*c), 1);
                }
                EXPECT_EQ(TextOf(w.field), k.shown[kind]) << "the keys it takes";
                EXPECT_EQ(doc.prompts.beeps, k.beeps[kind]) << "a beep for each key refused";
            }
            if (!w.take) return;
            // Reads this field's own document. The fixture's Shown() would read the prompts of the
            // fixture's document instead.
            const auto shown = [&] {
                std::vector<std::string> out = doc.prompts.Texts();
                out.insert(out.end(), app.m_messages.begin(), app.m_messages.end());
                return out;
            };
            for (const char* text : kRefused) {
                // A length of 0 is shown empty: left as shown, it is that value.
                if (text == initial) continue;
                SCOPED_TRACE(std::string("taken \"") + text + "\"");
                app.m_messages.clear();
                doc.messages.clear();
                ::SetWindowTextA(w.field, text);
                std::vector<std::string> behind;
                {
                    // The inner block ends the recording before the list is read, and before the
                    // list itself goes out of scope at the end of the round.
                    const TextBehindMessages watch(w.field, behind);
                    w.take();
                }
                const std::vector<std::string> said = shown();
                // Stops here unless there is just one message, since the next line reads the first
                // element.
                ASSERT_EQ(said.size(), 1u);
                EXPECT_EQ(refusals.count(said[0]), 1u) << said[0];
                EXPECT_EQ(behind, std::vector<std::string>{text}) << "behind the message, what was typed";
                // Also an ASSERT: once the window has closed, the field's handle is dead and the
                // checks below would be asking about nothing.
                ASSERT_TRUE(w.open()) << "the window stays open";
                EXPECT_EQ(::GetFocus(), w.field) << "on the field";
                EXPECT_EQ(TextOf(w.field), text) << "showing what was typed";
                // For the empty text the expected end is 0, which is also the starting value, so
                // there it is the start, set to 1, that shows whether the control answered.
                DWORD start = 1, end = 0;
                ::SendMessageA(w.field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                EXPECT_EQ(start, 0u);
                EXPECT_EQ(end, std::string(text).size()) << "selected";
            }
            // A number after the refusals is no longer refused (a range may still be).
            app.m_messages.clear();
            doc.messages.clear();
            ::SetWindowTextA(w.field, "8");
            // This may well end the dialog, so from here on the field is left alone and just the
            // messages are read.
            w.take();
            for (const std::string& said : shown()) EXPECT_EQ(refusals.count(said), 0u) << said;
        });
        EXPECT_TRUE(checked);
    }
    std::set<std::pair<WORD, int>> wholeExpected;
    for (const auto& [field, negatives] : kWholeNumberFields) wholeExpected.insert(field);
    // Compared as whole sets, so it fails both for a listed field that does not take whole numbers
    // and for one that does and is not listed.
    EXPECT_EQ(wholeSeen, wholeExpected) << "the fields of whole numbers";
    // Shows that number fields were found in both languages; a program linked with the templates
    // of one alone would fail here.
    EXPECT_EQ(languages.count(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), 1u);
    EXPECT_EQ(languages.count(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)), 1u);
    // A field counts once for each language it was tried in.
    EXPECT_GT(numberFields, 100);
}

}  // namespace every_number_field_test
