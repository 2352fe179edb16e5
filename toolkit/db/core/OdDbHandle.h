#pragma once
// OdDbHandle: the 64-bit number that names an object inside its database. Handles
// order as unsigned numbers; 0 is the null handle. As text a handle is written in
// upper-case hexadecimal without leading zeros.

#include "runtime/OdString.h"
#include "runtime/OdaCommon.h"

#include <type_traits>

class OdDbHandle {
public:
    constexpr OdDbHandle() = default;
    constexpr OdDbHandle(OdUInt64 value) : m_value(value) {}
    // Reads hexadecimal text after leading blanks and tabs; any character that is
    // not a hexadecimal digit gives the null handle.
    explicit OdDbHandle(const OdString& text);
    // The same from zero-terminated text; null reads as the null handle. Digits
    // beyond sixteen shift the high ones out. (A template, so that the literal 0
    // still means the number.)
    template <class TChar, std::enable_if_t<std::is_same_v<TChar, OdChar>, int> = 0>
    explicit OdDbHandle(const TChar* pText) : m_value(parse(pText))
    {
    }

    constexpr operator OdUInt64() const { return m_value; }
    constexpr bool isNull() const { return m_value == 0; }
    OdString ascii() const;
    // The text form and a terminating zero into buffer, which holds at least
    // kHexTextSize characters.
    void toHexText(OdChar* buffer) const;
    static constexpr int kHexTextSize = 17;

private:
    static OdUInt64 parse(const OdChar* pText);

    OdUInt64 m_value = 0;
};
