#include "db/objects/OdUnicodeEscape.h"

namespace {

int hexDigit(OdChar c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

}  // namespace

bool decodeUnicodeEscape(const OdChar* text, OdUInt16& code)
{
    // Each test fails on the terminator, so a short text is never read past.
    if (!text || text[0] != u'\\' || (text[1] != u'U' && text[1] != u'u') || text[2] != u'+')
        return false;
    unsigned value = 0;
    for (int i = 3; i < 7; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return false;
        value = value * 16 + unsigned(digit);
    }
    code = OdUInt16(value);
    return true;
}
