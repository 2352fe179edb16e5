// Labels of check boxes and radio buttons that must show whole in the Japanese dialogs: each
// text fits beside its mark in the face that stands in for the Japanese dialog font here (the
// program's run set-up maps the Japanese Windows faces to IPA Gothic; the tests' prefix does not,
// so the dialog is measured as it lays out there: its units from that face, its text in it).
#include "platform/testing/gtest_wine.h"
#include "resources/dash_gradient_resource.h"
#include "resources/dialogs_resource.h"

#include <windows.h>

#include <string>

namespace dialog_labels_test {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr int kDialogPoints = 9;  // the Japanese dialogs' font size

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// A dialog made from one language's template, hidden; destroyed with the object.
class LanguageDialog {
public:
    LanguageDialog(WORD id, WORD language) {
        HMODULE module = ::GetModuleHandleA(nullptr);
        if (HRSRC found = ::FindResourceExA(module, RT_DIALOG, MAKEINTRESOURCEA(id), language)) {
            const auto* dialog = static_cast<const DLGTEMPLATE*>(::LockResource(::LoadResource(module, found)));
            m_hWnd = ::CreateDialogIndirectParamW(module, dialog, nullptr, &QuietDialogProc, 0);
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
        // The control's width in dialog units, from its pixels here and this dialog's units.
        RECT client{};
        ::GetClientRect(control, &client);
        RECT unit = {0, 0, 4, 8};
        ::MapDialogRect(dialog.get(), &unit);
        ASSERT_GT(unit.right, 0);
        const int units = ::MulDiv(client.right, 4, unit.right);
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
        EXPECT_LE(needed, ::MulDiv(units, font.AverageLetterWidth(), 4)) << units << " dialog units";
    }
}

}  // namespace dialog_labels_test
