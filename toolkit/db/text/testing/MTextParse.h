#pragma once
// Test support for the MText parser: parses a contents string with the switches a test
// names and gives the fragments, paragraphs and format stack, with helpers to read them.

#include "db/text/OdMTextIterator.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ParseOptions {
    bool plain = false;
    bool fields = false;
    bool wide = false;
    bool keepCodeSpans = false;
    double height = 1.0;
    TextFontPtr pFont;
    TextFontPtr pBigFont;
};

struct Parsed {
    TextPropsList fragments;
    TextPropsStack stack;
    ParagraphPropsArray paragraphs;
    bool forced = false;

    std::vector<const TextProps*> all() const
    {
        std::vector<const TextProps*> out;
        for (const TextProps& p : fragments)
            out.push_back(&p);
        return out;
    }
    // The texts of the fragments that carry text, in order.
    std::vector<std::u16string> texts() const
    {
        std::vector<std::u16string> out;
        for (const TextProps& p : fragments) {
            if (p.m_textStart && p.m_textLength > 0)
                out.emplace_back(reinterpret_cast<const char16_t*>(p.m_textStart), std::size_t(p.m_textLength));
        }
        return out;
    }
    // The fragment whose text is text (null when none).
    const TextProps* find(const std::u16string& text) const
    {
        for (const TextProps& p : fragments) {
            if (p.m_textStart && std::u16string(reinterpret_cast<const char16_t*>(p.m_textStart),
                                     std::size_t(p.m_textLength)) == text)
                return &p;
        }
        return nullptr;
    }
    const TextProps* firstStacked() const
    {
        for (const TextProps& p : fragments) {
            if (p.m_stacked)
                return &p;
        }
        return nullptr;
    }
};

inline void prepare(OdMTextIterator& it, Parsed& out, const ParseOptions& options)
{
    it.setFieldsEnabled(options.fields);
    it.setWideBreaking(options.wide);
    it.setKeepCodeSpans(options.keepCodeSpans);
    TextProps base;
    base.editStyle().setTextSize(options.height);
    if (options.pFont || options.pBigFont)
        base.editStyle().setFontObjects(options.pFont, options.pBigFont);
    out.stack.push(base);
}

inline void parseInto(Parsed& out, const OdString& contents, const ParseOptions& options = ParseOptions())
{
    OdMTextIterator it(contents, 0, options.pFont, options.pBigFont);
    prepare(it, out, options);
    out.forced = it.process(out.fragments, out.stack, out.paragraphs, options.plain);
}

inline std::u16string u16(const TextProps& p)
{
    return std::u16string(reinterpret_cast<const char16_t*>(p.m_textStart), std::size_t(p.m_textLength));
}

// The toolkit with font services, for every parser test.
class MTextTest : public ::testing::Test {
protected:
    FakeSystemServices m_system;
    RegisteredTestFontServices m_fonts;
};
