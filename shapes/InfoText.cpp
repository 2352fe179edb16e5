/*
 * Both texts are widened to UTF-16 and compared there with case ignored; if either cannot be
 * converted, the decision falls back to an exact comparison of the original bytes.
 */
#include "shapes/InfoText.h"

#include <windows.h>

#include <vector>

namespace {

// The text in UTF-16, or false when it holds a sequence the code page does not define.
bool WideInfoText(const CString& text, UINT codePage, std::vector<WCHAR>& out) {
    out.clear();
    const int length = text.GetLength();
    // MultiByteToWideChar fails on a length of 0, which would make an empty text look invalid.
    if (length == 0) return true;
    // This first call only measures; a broken sequence makes it return 0.
    const int wide = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.GetString(), length, nullptr, 0);
    if (wide <= 0) return false;
    out.resize(static_cast<size_t>(wide));
    return ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.GetString(), length, out.data(), wide) ==
           wide;
}

}  // namespace

bool InfoTextsEqualNoCase(const CString& a, const CString& b, UINT codePage) {
    std::vector<WCHAR> wideA;
    std::vector<WCHAR> wideB;
    if (!WideInfoText(a, codePage, wideA) || !WideInfoText(b, codePage, wideB)) return a.Compare(b) == 0;
    if (wideA.size() != wideB.size()) return false;
    if (wideA.empty()) return true;
    return ::CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                                  static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}
