/*
 * Matches typed file names to the types of a dialog's filter list.
 */
#include "document/FileTypeFilter.h"

#include <afxwin.h>

#include <algorithm>

bool NameHasDot(const CString& path) {
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    // Without a separator slash is -1 and the search starts at 0; dots in folder names don't
    // count.
    return path.Find('.', slash + 1) >= 0;
}

CString TypeExtension(const CString& filter, int type) {
    CString pattern;
    // Names and patterns alternate from field 0, so type 2 has its pattern in field 3; Mid(1) then
    // drops the star.
    if (type < 1 || !AfxExtractSubString(pattern, filter.GetString(), 2 * type - 1, '|')) return CString();
    return pattern.Mid(1);
}

CString NameForType(const CString& filter, const CString& path, int type) {
    const CString wanted = TypeExtension(filter, type);
    if (wanted.IsEmpty()) return path;
    if (!NameHasDot(path)) return path + wanted;
    const CString extension = path.Mid(path.ReverseFind('.'));
    for (int listed = 1;; ++listed) {
        const CString other = TypeExtension(filter, listed);
        // An empty extension marks the end of the list.
        if (other.IsEmpty()) return path;
        if (listed != type && extension.CompareNoCase(other.GetString()) == 0) {
            return path.Left(path.GetLength() - extension.GetLength()) + wanted;
        }
    }
}
