// The show-size palette: its four measurement fields, hidden until the frame shows it, each wide
// enough for the read-outs it shows, in either language.
#include "ui/ShowSizePalette.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <string>

namespace {

TEST(ShowSizePalette, BindsItsFourFieldsAndStartsHidden) {
    TestWinApp app{"ShowSizePaletteApp"};
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = pFrame;
    CShowSizePalette palette;
    ASSERT_TRUE(palette.Create(pFrame));
    EXPECT_FALSE(palette.IsWindowVisible());
    EXPECT_EQ(palette.GetDlgCtrlID(), IDW_SHOWSIZE_PALETTE);
    EXPECT_EQ(palette.m_field1.GetDlgCtrlID(), IDC_MEASURE_FIELD_1);
    EXPECT_EQ(palette.m_field4.GetDlgCtrlID(), IDC_MEASURE_FIELD_4);
    pFrame->DestroyWindow();
    DrainThreadMessages();
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// A static field cuts a text too wide for it at a word, so that "X = 1160.00 cm" read
// "X = 1160.00": the unit went, and the read-out looked formatted unlike the others. The longest
// texts the drawing's read-outs give fit each field whole, in both languages' templates.
TEST(ShowSizePalette, EachFieldHoldsTheLongestReadOutsWhole) {
    TestWinApp app{"ShowSizePaletteApp"};
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 600, 100), nullptr, 0));
    const char* const texts[] = {"X = 1160.00 cm", "Y = 12345.67 mm", "XB = 1234.56 cm", "XA = 100' 11-63/64\"",
                                 "D = 99.9999 dm", "dA\xB0 = -359.99\xB0"};
    const WCHAR japaneseLabel[] = L"\x6CBF\x3044 = 1160.00 cm";  // the "along" label
    for (const WORD language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}) {
        SCOPED_TRACE(language);
        HMODULE module = ::GetModuleHandleA(nullptr);
        HRSRC found = ::FindResourceExA(module, RT_DIALOG, MAKEINTRESOURCEA(IDD_SHOWSIZE_PALETTE), language);
        ASSERT_NE(found, nullptr);
        const auto* dialog = static_cast<const DLGTEMPLATE*>(::LockResource(::LoadResource(module, found)));
        const HWND hDialog = ::CreateDialogIndirectParamW(module, dialog, host.m_hWnd, &QuietDialogProc, 0);
        ASSERT_NE(hDialog, nullptr);
        for (int id = IDC_MEASURE_FIELD_1; id <= IDC_MEASURE_FIELD_4; ++id) {
            const HWND hField = ::GetDlgItem(hDialog, id);
            ASSERT_NE(hField, nullptr);
            CRect client;
            ::GetClientRect(hField, &client);
            const HDC hDC = ::GetDC(hField);
            const HGDIOBJ old = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageA(hField, WM_GETFONT, 0, 0)));
            for (const char* text : texts) {
                SIZE size{};
                ::GetTextExtentPoint32A(hDC, text, lstrlenA(text), &size);
                EXPECT_LE(size.cx, client.Width()) << "field " << id << ": " << text;
            }
            SIZE size{};
            ::GetTextExtentPoint32W(hDC, japaneseLabel, lstrlenW(japaneseLabel), &size);
            EXPECT_LE(size.cx, client.Width()) << "field " << id << ": the along label";
            ::SelectObject(hDC, old);
            ::ReleaseDC(hField, hDC);
        }
        ::DestroyWindow(hDialog);
    }
    host.DestroyWindow();
    DrainThreadMessages();
}

}  // namespace
