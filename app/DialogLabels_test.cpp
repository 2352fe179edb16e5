// Labels of check boxes and radio buttons, and texts the program puts in fields, that must show
// whole in the Japanese dialogs: each text fits beside its mark or in its field in the face that
// stands in for the Japanese dialog font here (the program's run set-up maps the Japanese Windows
// faces to IPA Gothic; the tests' prefix does not, so the dialog is measured as it lays out there:
// its units from that face, its text in it).
#include "platform/testing/gtest_wine.h"
#include "resources/dash_gradient_resource.h"
#include "resources/dialogs_resource.h"
#include "resources/symbols_resource.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dialog_labels_test {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr int kDialogPoints = 9;  // the Japanese dialogs' font size

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// A dialog made from one language's template, hidden; destroyed with the object.
class LanguageDialog {
public:
    // parent: the window a child dialog (a form) is made in.
    LanguageDialog(WORD id, WORD language, HWND parent = nullptr) {
        HMODULE module = ::GetModuleHandleA(nullptr);
        if (HRSRC found = ::FindResourceExA(module, RT_DIALOG, MAKEINTRESOURCEA(id), language)) {
            const auto* dialog = static_cast<const DLGTEMPLATE*>(::LockResource(::LoadResource(module, found)));
            m_hWnd = ::CreateDialogIndirectParamW(module, dialog, parent, &QuietDialogProc, 0);
        }
    }
    ~LanguageDialog() {
        if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
    }
    LanguageDialog(const LanguageDialog&) = delete;
    LanguageDialog& operator=(const LanguageDialog&) = delete;
    HWND get() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

// The stand-in face at the dialogs' size, on a screen context; released with the object.
class StandInFont {
public:
    StandInFont() {
        m_dc = ::GetDC(nullptr);
        m_font = ::CreateFontA(-::MulDiv(kDialogPoints, ::GetDeviceCaps(m_dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0,
                               0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "IPAGothic");
        m_old = ::SelectObject(m_dc, m_font);
    }
    ~StandInFont() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_font);
        ::ReleaseDC(nullptr, m_dc);
    }
    StandInFont(const StandInFont&) = delete;
    StandInFont& operator=(const StandInFont&) = delete;

    std::string Face() const {
        char face[LF_FACESIZE] = {};
        ::GetTextFaceA(m_dc, LF_FACESIZE, face);
        return face;
    }
    // The horizontal dialog unit of a dialog in this face: a quarter of its average letter width.
    int AverageLetterWidth() const {
        const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        SIZE size{};
        ::GetTextExtentPoint32A(m_dc, letters, 52, &size);
        return (size.cx / 26 + 1) / 2;
    }
    int TextWidth(const WCHAR* text, int length) const {
        SIZE size{};
        ::GetTextExtentPoint32W(m_dc, text, length, &size);
        return size.cx;
    }

private:
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
};

// The width of a control in pixels of the stand-in face: its width in the dialog's units, from
// its pixels here and this dialog's units, at that face's units.
int StandInWidth(HWND dialog, HWND control, const StandInFont& font) {
    RECT client{};
    ::GetClientRect(control, &client);
    RECT unit = {0, 0, 4, 8};
    ::MapDialogRect(dialog, &unit);
    if (unit.right <= 0) return 0;
    const int units = ::MulDiv(client.right, 4, unit.right);
    return ::MulDiv(units, font.AverageLetterWidth(), 4);
}

// The Japanese string id, formatted with number as the program formats it. (Plain arrays: the
// standard wide strings here count in units of another size than the program's characters.)
std::vector<WCHAR> JapaneseString(UINT id, int number) {
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceExW(module, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(id / 16 + 1), kJapanese);
    if (found == nullptr) return {};
    const auto* entry = static_cast<const WCHAR*>(::LockResource(::LoadResource(module, found)));
    for (UINT i = 0; i < id % 16; ++i) entry += 1 + *entry;
    WCHAR format[128] = {};
    std::copy(entry + 1, entry + 1 + std::min<int>(*entry, 127), format);
    WCHAR text[128] = {};
    const int length = ::wsprintfW(text, format, number);
    return std::vector<WCHAR>(text, text + std::max(length, 0));
}

TEST(DialogLabels, JapaneseCheckAndRadioTextsFitBesideTheirMarks) {
    StandInFont font;
    ASSERT_EQ(font.Face(), "IPAGothic");
    const struct {
        const char* name;
        WORD dialog;
        int control;
    } labels[] = {
        {"Find/Replace, all layers", IDD_FIND_REPLACE, IDC_FR_ALL_LAYERS},
        {"dash editor, inch", IDD_EDIT_LINE_STYLE, IDC_DASH_INCH},
        {"dash editor, cm", IDD_EDIT_LINE_STYLE, IDC_DASH_CM},
    };
    for (const auto& label : labels) {
        SCOPED_TRACE(label.name);
        LanguageDialog dialog(label.dialog, kJapanese);
        ASSERT_NE(dialog.get(), nullptr);
        HWND control = ::GetDlgItem(dialog.get(), label.control);
        ASSERT_NE(control, nullptr);
        // Its text without the access-key marker.
        WCHAR text[128] = {};
        ::GetWindowTextW(control, text, 128);
        WCHAR shown[128] = {};
        int length = 0;
        for (const WCHAR* p = text; *p != 0; ++p) {
            if (*p == '&' && p[1] != 0) ++p;
            shown[length++] = *p;
        }
        // The mark and the gap after it, then the text.
        const int needed = ::GetSystemMetrics(SM_CXMENUCHECK) + 4 + font.TextWidth(shown, length);
        EXPECT_LE(needed, StandInWidth(dialog.get(), control, font));
    }
}

// A new symbol's name (the thousandth, four digits) shows whole in the library's list and in its
// Name field.
TEST(DialogLabels, JapaneseSymbolLibraryShowsANewSymbolsNameWhole) {
    StandInFont font;
    ASSERT_EQ(font.Face(), "IPAGothic");
    const std::vector<WCHAR> name = JapaneseString(IDS_NEW_SYMBOL_NAME, 1000);
    ASSERT_EQ(name.size(), 11u);
    const int needed = font.TextWidth(name.data(), static_cast<int>(name.size()));
    // The form is a child window: it is made in a hidden window of its own.
    HWND host = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    LanguageDialog dialog(IDD_SYMBOL_LIBRARY, kJapanese, host);
    ASSERT_NE(dialog.get(), nullptr);
    // The field's margins, and the list's vertical bar (there once the list is long).
    const int field = StandInWidth(dialog.get(), ::GetDlgItem(dialog.get(), IDC_SYM_NAME), font);
    EXPECT_LE(needed + 6, field);
    const int list = StandInWidth(dialog.get(), ::GetDlgItem(dialog.get(), IDC_SYM_LIST), font);
    EXPECT_LE(needed + 4 + ::GetSystemMetrics(SM_CXVSCROLL), list);
    ::DestroyWindow(host);
}

}  // namespace dialog_labels_test
