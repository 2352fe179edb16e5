#include "runtime/OdUntrustedFormat.h"

#include <string>

namespace {

// The kind of argument a conversion character takes; false for any other character.
bool kindOf(OdChar conversion, OdFormatArg::Kind& kind)
{
    switch (conversion) {
    case u'd': case u'i': case u'o': case u'u': case u'x': case u'X':
        kind = OdFormatArg::kInteger;
        return true;
    case u'f': case u'F': case u'e': case u'E': case u'g': case u'G':
        kind = OdFormatArg::kReal;
        return true;
    case u's': case u'S':
        kind = OdFormatArg::kText;
        return true;
    default:
        return false;
    }
}

bool isDigit(OdChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Up to two digits at p, copied into rebuilt; false for a third.
bool takeDigits(const OdChar*& p, std::u16string& rebuilt)
{
    for (int n = 0; isDigit(*p); ++n, ++p) {
        if (n == 2)
            return false;
        rebuilt.push_back(*p);
    }
    return true;
}

// Reads the conversion that starts after the "%" at p into a rebuilt directive
// (without length modifiers) and its conversion character; p ends after what was read.
bool readConversion(const OdChar*& p, std::u16string& rebuilt, OdChar& conversion)
{
    rebuilt = u"%";
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0')
        rebuilt.push_back(*p++);
    if (!takeDigits(p, rebuilt))
        return false;
    if (*p == u'.') {
        rebuilt.push_back(*p++);
        if (!takeDigits(p, rebuilt))
            return false;
    }
    if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4')
        p += 3;
    else
        while (*p == u'h' || *p == u'l' || *p == u'L')
            ++p;
    conversion = *p;
    if (conversion == 0)
        return false;
    ++p;
    return true;
}

}  // namespace

OdString odFormatUntrusted(const OdString& text, std::initializer_list<OdFormatArg> args)
{
    const OdFormatArg* pNext = args.begin();
    std::u16string out;
    const OdChar* p = text.c_str();
    while (*p) {
        if (*p != u'%') {
            out.push_back(*p++);
            continue;
        }
        if (p[1] == u'%') {
            out.push_back(u'%');
            p += 2;
            continue;
        }
        const OdChar* pStart = p++;
        std::u16string rebuilt;
        OdChar conversion = 0;
        OdFormatArg::Kind kind = OdFormatArg::kText;
        const bool bRead = readConversion(p, rebuilt, conversion);
        if (!bRead || !kindOf(conversion, kind) || pNext == args.end() || pNext->kind() != kind) {
            // Copied as it stands: up to where the reading stopped, at least the "%".
            if (p == pStart + 1 && *p)
                ++p;
            out.append(pStart, std::size_t(p - pStart));
            continue;
        }
        OdString value;
        switch (kind) {
        case OdFormatArg::kInteger:
            rebuilt += u"ll";
            rebuilt.push_back(conversion);
            value.format(rebuilt.c_str(), pNext->integer());
            break;
        case OdFormatArg::kReal:
            rebuilt.push_back(conversion);
            value.format(rebuilt.c_str(), pNext->real());
            break;
        case OdFormatArg::kText:
            rebuilt.push_back(u's');
            value.format(rebuilt.c_str(), pNext->text());
            break;
        }
        out.append(value.c_str(), std::size_t(value.getLength()));
        ++pNext;
    }
    return OdString(out.c_str(), int(out.size()));
}
