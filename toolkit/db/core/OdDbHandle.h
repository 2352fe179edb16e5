#pragma once
// OdDbHandle: the 64-bit number that names an object inside its database. Handles
// order as unsigned numbers; 0 is the null handle. As text a handle is written in
// upper-case hexadecimal without leading zeros.

#include "runtime/OdString.h"
#include "runtime/OdaCommon.h"

class OdDbHandle {
public:
    constexpr OdDbHandle() = default;
    constexpr OdDbHandle(OdUInt64 value) : m_value(value) {}
    // Reads hexadecimal text after leading blanks and tabs; any character that is
    // not a hexadecimal digit gives the null handle.
    explicit OdDbHandle(const OdString& text);

    constexpr operator OdUInt64() const { return m_value; }
    constexpr bool isNull() const { return m_value == 0; }
    OdString ascii() const;

private:
    OdUInt64 m_value = 0;
};
