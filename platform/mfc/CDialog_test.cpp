// Dialogs with data exchange: an edit bound to an int with a range check refuses an
// out-of-range value, tells the user and keeps the dialog open on that edit. A modal dialog
// opens centred on its owner unless it places itself.
#include <afxwin.h>
#include <afxext.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

const int kEditId = 100;

// A dialog template in memory: an edit (kEditId) and an OK button.
class DialogTemplate {
public:
    DialogTemplate() {
        Header(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 2, 0, 0, 120, 60);
        Text(L"Range");           // title
        m_words.push_back(8);     // font size
        Text(L"MS Shell Dlg");
        Item(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 60, 12, kEditId, 0x0081);
        Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 30, 40, 14, IDOK, 0x0080);
    }
    LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(m_words.data()); }

private:
    void Dword(DWORD v) {
        m_words.push_back(LOWORD(v));
        m_words.push_back(HIWORD(v));
    }
    void Text(const wchar_t* s) {
        while (*s) m_words.push_back(static_cast<WORD>(*s++));
        m_words.push_back(0);
    }
    void Header(DWORD style, WORD count, short x, short y, short cx, short cy) {
        Dword(style);
        Dword(0);
        m_words.push_back(count);
        for (short v : {x, y, cx, cy}) m_words.push_back(static_cast<WORD>(v));
        m_words.push_back(0);  // no menu
        m_words.push_back(0);  // default class
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom) {
        if (m_words.size() % 2) m_words.push_back(0);  // DWORD alignment
        Dword(style);
        Dword(0);
        for (short v : {x, y, cx, cy}) m_words.push_back(static_cast<WORD>(v));
        m_words.push_back(id);
        m_words.push_back(0xFFFF);
        m_words.push_back(atom);
        m_words.push_back(0);  // no title
        m_words.push_back(0);  // no creation data
    }
    std::vector<WORD> m_words;
};

class RangeDialog : public CDialog {
public:
    int m_value = 5;
    int m_okAttempts = 0;
    std::string m_firstText = "42";
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kEditId, m_value);
        DDV_MinMaxInt(pDX, m_value, 1, 10);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(kEditId, m_firstText.c_str());
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    void OnOK() override {
        ++m_okAttempts;
        CDialog::OnOK();
    }
};

TEST(CDialog, DdvRefusesOutOfRangeValueAndKeepsTheDialogOpen) {
    TestWinApp app;
    DialogTemplate dialogTemplate;
    RangeDialog dlg;
    dlg.InitModalIndirect(dialogTemplate.Get());
    bool dialogStillOpen = false;
    bool focusOnEdit = false;
    app.m_onMessage = [&](const std::string&) {
        // Seen while the message shows: the dialog is there and the bad value is selected.
        dialogStillOpen = dlg.m_hWnd != nullptr && ::IsWindow(dlg.m_hWnd);
        focusOnEdit = ::GetFocus() == ::GetDlgItem(dlg.m_hWnd, kEditId);
        dlg.SetDlgItemText(kEditId, "7");
        dlg.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0], "Enter an integer between 1 and 10.");
    EXPECT_TRUE(dialogStillOpen);
    EXPECT_TRUE(focusOnEdit);
    EXPECT_EQ(dlg.m_okAttempts, 2);
    EXPECT_EQ(dlg.m_value, 7);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    DrainThreadMessages();
}

TEST(CDialog, TextThatIsNoIntegerAsksForAnInteger) {
    TestWinApp app;
    DialogTemplate dialogTemplate;
    RangeDialog dlg;
    dlg.m_firstText = "12abc";
    dlg.InitModalIndirect(dialogTemplate.Get());
    app.m_onMessage = [&](const std::string&) { dlg.PostMessage(WM_COMMAND, IDCANCEL); };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0], "Enter an integer.");
    EXPECT_EQ(dlg.m_value, 5);  // untouched by the failed exchange
    DrainThreadMessages();
}

TEST(CDialog, ModelessDialogLoadsItsValuesIntoTheControls) {
    TestWinApp app;
    DialogTemplate dialogTemplate;
    class Plain : public CDialog {
    public:
        int m_value = 3;
        void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEditId, m_value); }
    } dlg;
    ASSERT_TRUE(dlg.CreateIndirect(dialogTemplate.Get()));
    EXPECT_EQ(dlg.GetDlgItemInt(kEditId), 3u);
    dlg.SetDlgItemText(kEditId, " -12 ");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_value, -12);
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    DrainThreadMessages();
}

// Closes itself at once, noting where it was shown; moves itself first when asked to.
class PlacedDialog : public CDialog {
public:
    CPoint m_moveTo{-1, -1};
    CRect m_shownAt;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (m_moveTo.x >= 0) SetWindowPos(nullptr, m_moveTo.x, m_moveTo.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    void OnOK() override {
        GetWindowRect(&m_shownAt);
        CDialog::OnOK();
    }
};

TEST(CDialog, AModalDialogOpensCentredOnItsOwnerUnlessItPlacesItself) {
    TestWinApp app;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                               CRect(300, 200, 700, 600), nullptr, 0));
    DialogTemplate dialogTemplate;
    {
        PlacedDialog dlg;
        dlg.InitModalIndirect(dialogTemplate.Get(), &owner);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_NEAR(dlg.m_shownAt.CenterPoint().x, 500, 1);
        EXPECT_NEAR(dlg.m_shownAt.CenterPoint().y, 400, 1);
    }
    {
        PlacedDialog dlg;
        dlg.m_moveTo = CPoint(20, 30);
        dlg.InitModalIndirect(dialogTemplate.Get(), &owner);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_shownAt.TopLeft(), CPoint(20, 30));
    }
    owner.DestroyWindow();
    DrainThreadMessages();
}

// A modeless dialog, which the templates do not place, opens centred on its owner as a modal one
// does; a dialog owned by a palette (a mini frame) centres on the window the palette serves.
TEST(CDialog, ModelessDialogsAndDialogsOfPalettesOpenCentredOnTheWindowTheyServe) {
    TestWinApp app;
    CFrameWnd* pOwner = new CFrameWnd;  // deleted by its window
    ASSERT_TRUE(pOwner->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(300, 200, 700, 600)));
    DialogTemplate dialogTemplate;
    CDialog modeless;
    ASSERT_TRUE(modeless.CreateIndirect(dialogTemplate.Get(), pOwner));
    CRect rect;
    modeless.GetWindowRect(&rect);
    EXPECT_NEAR(rect.CenterPoint().x, 500, 1);
    EXPECT_NEAR(rect.CenterPoint().y, 400, 1);
    modeless.DestroyWindow();

    CMiniFrameWnd* pPalette = new CMiniFrameWnd;  // deleted by its window
    ASSERT_TRUE(pPalette->Create(nullptr, "Palette", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(900, 20, 980, 120),
                                 pOwner));
    ASSERT_EQ(::GetWindow(pPalette->m_hWnd, GW_OWNER), pOwner->m_hWnd);
    PlacedDialog modal;
    modal.InitModalIndirect(dialogTemplate.Get(), pPalette);
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_NEAR(modal.m_shownAt.CenterPoint().x, 500, 1);
    EXPECT_NEAR(modal.m_shownAt.CenterPoint().y, 400, 1);
    pOwner->DestroyWindow();
    DrainThreadMessages();
}

}  // namespace
