/*
 * Converts handles from and to hexadecimal text. Text constructors go through parse, and ascii
 * goes through toHexText.
 */
#include "db/core/OdDbHandle.h"

OdDbHandle::OdDbHandle(const OdString& text) : m_value(parse(text.c_str())) {}

OdUInt64 OdDbHandle::parse(const OdChar* pText)
{
    if (!pText)
        return 0;
    const OdChar* p = pText;
    while (*p == u' ' || *p == u'\t')
        ++p;
    OdUInt64 value = 0;
    for (; *p; ++p) {
        int digit;
        if (*p >= u'0' && *p <= u'9')
            digit = *p - u'0';
        else if (*p >= u'A' && *p <= u'F')
            digit = *p - u'A' + 10;
        else if (*p >= u'a' && *p <= u'f')
            digit = *p - u'a' + 10;
        else
            return 0;
        // Each digit moves the value up four bits: "1A" gives 1, then 1 * 16 + 10 = 26.
        value = value << 4 | OdUInt64(digit);
    }
    return value;
}

void OdDbHandle::toHexText(OdChar* buffer) const
{
    OdChar text[kHexTextSize];
    int n = kHexTextSize - 1;
    text[n] = 0;
    OdUInt64 value = m_value;
    // Digits fill text from its end, so 255 lands at 15 and 14; testing after the body gives 0 one
    // digit.
    do {
        text[--n] = u"0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value);
    for (int i = n; i < kHexTextSize; ++i)
        buffer[i - n] = text[i];
}

OdString OdDbHandle::ascii() const
{
    OdChar text[kHexTextSize];
    toHexText(text);
    return OdString(text);
}
