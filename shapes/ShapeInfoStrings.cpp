/*
 * Allocates the strings' block when Set gets a first non-empty value, and looks for a reason to
 * keep it each time an empty one is stored.
 */
#include "shapes/ShapeInfoStrings.h"

const CString& ShapeInfoStrings::operator[](int i) const {
    static const CString kEmpty;
    // The empty string is static because a reference to it outlives the call.
    return m_strings != nullptr ? (*m_strings)[i] : kEmpty;
}

void ShapeInfoStrings::Set(int i, const CString& value) {
    if (m_strings == nullptr) {
        if (value.IsEmpty()) return;
        m_strings = std::make_unique<Strings>();
    }
    (*m_strings)[i] = value;
    if (value.IsEmpty()) DropIfEmpty();
}

void ShapeInfoStrings::Assign(const CString strings[kCount]) {
    for (int i = 0; i < kCount; ++i) Set(i, strings[i]);
}

void ShapeInfoStrings::DropIfEmpty() {
    for (const CString& s : *m_strings)
        if (!s.IsEmpty()) return;
    m_strings.reset();
}
