// The program's resources come in English and Japanese with the same ids; the set of the
// thread's language is the one loaded.
#include <afxwin.h>

#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <string>
#include <vector>

namespace {

const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
// MAKELANGID puts the sublanguage above the low ten bits, so this is 1 << 10 | 0x11 = 0x0411, and
// kEnglish is 0x0409.
const LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// UTF-16 text of a string resource, exactly as stored.
std::u16string LoadWide(UINT nID) {
    WCHAR buffer[512] = {};
    // LoadStringW returns the characters copied without the terminator, at most 511 here, and 0
    // for an id it cannot find. A missing string thus comes back empty and fails the caller's
    // comparison.
    int n = ::LoadStringW(AfxGetResourceHandle(), nID, buffer, 512);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(n > 0 ? n : 0));
}

// Restores the language the test found.
class LanguageScope {
public:
    // The language is state of the whole thread, so it must be put back even when an ASSERT leaves
    // the test early. If none was chosen yet, the getter answers with the thread locale's
    // language, and the destructor then sets that one explicitly.
    LanguageScope() : m_saved(AfxGetResourceLanguage()) {}
    ~LanguageScope() { AfxSetResourceLanguage(m_saved); }

private:
    LANGID m_saved;
};

TEST(ResourceLanguage, StringsFollowTheThreadLanguage) {
    LanguageScope scope;
    AfxSetResourceLanguage(kJapanese);
    EXPECT_EQ(AfxGetResourceLanguage(), kJapanese);
    EXPECT_EQ(LoadWide(AFX_IDP_FAILED_TO_OPEN_DOC), u"ドキュメントを開けませんでした。");
    EXPECT_EQ(LoadWide(IDS_GRID_NONE), u"なし");

    AfxSetResourceLanguage(kEnglish);
    EXPECT_EQ(LoadWide(AFX_IDP_FAILED_TO_OPEN_DOC), u"Failed to open document.");
    CString text;
    // The same id through the framework's own 8-bit loading, which must follow the thread language
    // as LoadStringW does.
    ASSERT_TRUE(text.LoadString(AFX_IDP_FAILED_TO_OPEN_DOC));
    EXPECT_STREQ(text.GetString(), "Failed to open document.");
}

TEST(ResourceLanguage, MenusFollowTheThreadLanguage) {
    LanguageScope scope;
    AfxSetResourceLanguage(kJapanese);
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_DRAWINGTYPE));
    ASSERT_NE(hMenu, nullptr);
    WCHAR text[64] = {};
    ::GetMenuStringW(hMenu, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"ファイル(&F)");
    ::DestroyMenu(hMenu);
    // A loaded menu keeps its texts, so the switch shows only in a menu loaded after it.
    AfxSetResourceLanguage(kEnglish);
    hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_DRAWINGTYPE));
    ::GetMenuStringW(hMenu, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"&File");
    ::DestroyMenu(hMenu);
}

TEST(ResourceLanguage, EnglishTextsOfTheStartUpStrings) {
    LanguageScope scope;
    AfxSetResourceLanguage(kEnglish);
    struct Case {
        UINT id;
        const char* text;
    };
    const Case cases[] = {
        {61443, "Untitled"},
        {61440, "Open"},
        {61442, "All Files (*.*)"},
        {61697, "Failed to open document."},
        {IDS_PRODUCT_NAME, "Kestrane"},
        {IDS_FILTER_DRAWING, "Kestrane/Brevane Drawing (*.k55;*.bvx)"},
        {IDS_LOW_MEMORY, "System memory is low.\nQuit some applications or close some windows to free memory."},
        {IDS_XDRAWING_TYPE,
         "\nUntitled-\nKestrane\nKestrane/Brevane Drawing (*.bvx)\n.bvx\nKestrane.XDrawing\nKestrane/Brevane  Drawing"},
    };
    for (const Case& c : cases) {
        // Names the id in a failure, since the loop shares its assertions. A string that does not
        // load ends the test; a wrong text lets the remaining cases run.
        SCOPED_TRACE(c.id);
        CString text;
        ASSERT_TRUE(text.LoadString(c.id));
        EXPECT_STREQ(text.GetString(), c.text);
    }
}

// Gathers integer ids into the vector passed through lParam. Resources named by text are skipped,
// and TRUE keeps the enumeration going.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR lpName, LONG_PTR lParam) {
    auto* names = reinterpret_cast<std::vector<ULONG_PTR>*>(lParam);
    if (IS_INTRESOURCE(lpName)) names->push_back(reinterpret_cast<ULONG_PTR>(lpName));
    return TRUE;
}

// String resources are enumerated by block of sixteen, not by string: id 61697 lies in block 61697
// / 16 + 1 = 3857. For strings the test therefore compares blocks.
TEST(ResourceLanguage, EveryEnglishResourceHasAJapaneseCounterpart) {
    HMODULE hModule = AfxGetResourceHandle();
    const LPCSTR types[] = {reinterpret_cast<LPCSTR>(RT_STRING), reinterpret_cast<LPCSTR>(RT_MENU),
                            reinterpret_cast<LPCSTR>(RT_ACCELERATOR), reinterpret_cast<LPCSTR>(RT_DIALOG)};
    int checked = 0;
    for (LPCSTR type : types) {
        std::vector<ULONG_PTR> names;
        ::EnumResourceNamesA(hModule, type, &CollectName, reinterpret_cast<LONG_PTR>(&names));
        for (ULONG_PTR name : names) {
            LPCSTR id = MAKEINTRESOURCEA(name);
            if (::FindResourceExA(hModule, type, id, kEnglish) == nullptr) continue;
            SCOPED_TRACE(testing::Message() << "type " << reinterpret_cast<ULONG_PTR>(type) << " id " << name);
            EXPECT_NE(::FindResourceExA(hModule, type, id, kJapanese), nullptr);
            ++checked;
        }
    }
    // Without this the test would pass when the enumeration finds nothing.
    EXPECT_GT(checked, 0);
}

}  // namespace
