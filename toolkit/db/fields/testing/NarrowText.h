#pragma once
// Test support: toolkit text as a narrow string, for comparing ASCII results.

#include "runtime/OdString.h"

#include <string>

inline std::string narrowText(const OdString& text)
{
    std::string s;
    for (int i = 0; i < text.getLength(); ++i)
        s += char(text.getAt(i));
    return s;
}
