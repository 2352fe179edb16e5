#pragma once
// Formatting a text that is not the toolkit's own (a host's message, a text read from a
// file) with arguments. Such a text is never handed to the printf-style formatter as it
// stands: its conversions are read here, and each one takes the next argument only when it
// suits the argument's kind (d i o u x X an integer, f F e E g G a real, s S a text), with
// flags "-+ #0", a width and a precision of at most two digits each, and any length
// modifier. A conversion that does not suit ("%n", "*", "%p", a longer width, one past the
// arguments) is copied as it stands and takes nothing; "%%" gives "%".

#include "runtime/OdString.h"

#include <initializer_list>

class OdFormatArg {
public:
    enum Kind { kInteger, kReal, kText };

    OdFormatArg(int value) : m_kind(kInteger), m_integer(value) {}
    OdFormatArg(unsigned value) : m_kind(kInteger), m_integer(value) {}
    OdFormatArg(long long value) : m_kind(kInteger), m_integer(value) {}
    OdFormatArg(double value) : m_kind(kReal), m_real(value) {}
    OdFormatArg(const OdChar* text) : m_kind(kText), m_text(text ? text : u"") {}
    OdFormatArg(const OdString& text) : m_kind(kText), m_text(text.c_str()) {}

    Kind kind() const { return m_kind; }
    long long integer() const { return m_integer; }
    double real() const { return m_real; }
    const OdChar* text() const { return m_text; }

private:
    Kind m_kind;
    long long m_integer = 0;
    double m_real = 0.0;
    const OdChar* m_text = nullptr;
};

OdString odFormatUntrusted(const OdString& text, std::initializer_list<OdFormatArg> args);
