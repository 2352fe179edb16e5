#include "shapes/TextMarks.h"

#include "shapes/StyledText.h"

namespace {

const char* PlainSpelling(TextMark mark) {
    switch (mark) {
    case TextMark::kDegree:
        return "d";
    case TextMark::kSuperscriptTwo:
        return "2";
    case TextMark::kRightSingleQuote:
        return "'";
    case TextMark::kRightDoubleQuote:
        return "\"";
    }
    return "";
}

}  // namespace

CString MarkText(TextMark mark) {
    return MarkText(mark, CStyledText::GetCodePage());
}

CString MarkText(TextMark mark, UINT codePage) {
    const WCHAR wide = static_cast<WCHAR>(mark);
    char bytes[8] = {};
    // Neither a best fit (the superscript two as a plain 2 in some code pages, silently) nor the
    // default character: a code page without the mark gets the spelling chosen above.
    const bool utf = codePage == CP_UTF8 || codePage == CP_UTF7;
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(codePage, utf ? 0 : WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes,
                                        nullptr, utf ? nullptr : &usedDefault);
    if (n <= 0 || usedDefault) return CString(PlainSpelling(mark));
    return CString(bytes, n);
}

std::vector<WCHAR> WideText(LPCSTR text, int length) {
    if (text == nullptr || length <= 0) return {};
    const UINT codePage = CStyledText::GetCodePage();
    const int n = ::MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
    if (n <= 0) return {};
    std::vector<WCHAR> wide(static_cast<size_t>(n));
    ::MultiByteToWideChar(codePage, 0, text, length, wide.data(), n);
    return wide;
}
