#include "document/FileTypeFilter.h"

#include <afxwin.h>

#include <algorithm>

bool NameHasDot(const CString& path) {
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Find('.', slash + 1) >= 0;
}

CString TypeExtension(const CString& filter, int type) {
    CString pattern;
    if (type < 1 || !AfxExtractSubString(pattern, filter.GetString(), 2 * type - 1, '|')) return CString();
    return pattern.Mid(1);
}

int TypeOfTypedName(const CString& filter, const CString& path, int chosen) {
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    const int dot = path.ReverseFind('.');
    if (dot <= slash) return chosen;
    const CString extension = path.Mid(dot);
    for (int type = 1;; ++type) {
        const CString listed = TypeExtension(filter, type);
        if (listed.IsEmpty()) return chosen;
        if (extension.CompareNoCase(listed.GetString()) == 0) return type;
    }
}
