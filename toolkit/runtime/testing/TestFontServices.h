#pragma once
// Test support: small font services for text-style records. The services "load" a font
// object of the kind the style names (a file font when the style has a font file name,
// a typeface font otherwise, and a big font when it names one) and count their calls.
// RegisteredTestFontServices puts them into the system registry for its lifetime.

#include "runtime/OdFontServices.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"

#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

// A font whose answers are set by the test: its flag word, the codes it has glyphs for
// (every code when m_allGlyphs is set) and its lead-byte ranges (low and high, inclusive).
// Its file name is its name, so a big font named "whgtxt.shx" has a double-byte code page.
class TestFont : public TextFont {
public:
    bool isFileFont() const override { return m_fileFont; }
    OdUInt16 flags() const override { return m_flags; }
    bool hasCharacter(OdUInt16 code) const override { return m_allGlyphs || m_glyphs.count(code) != 0; }
    bool isLeadByte(OdUInt16 code) const override
    {
        for (const auto& range : m_leadBytes) {
            if (range.first <= code && code <= range.second)
                return true;
        }
        return false;
    }
    OdString fileName() const override { return m_name; }

    bool m_fileFont = false;
    OdString m_name;
    OdUInt16 m_flags = 0;
    bool m_allGlyphs = false;
    std::set<OdUInt16> m_glyphs;
    std::vector<std::pair<OdUInt16, OdUInt16>> m_leadBytes;
};

// A big font over a double-byte code page: "whgtxt.shx" (ansi_949), lead bytes 0x81 to
// 0xFE, with glyphs for the given double-byte codes.
inline OdSmartPtr<TestFont> makeTestBigFont(std::initializer_list<OdUInt16> glyphs,
    const OdString& name = OdString(u"whgtxt.shx"))
{
    OdSmartPtr<TestFont> p = OdRxObjectImpl<TestFont>::createObject();
    p->m_fileFont = true;
    p->m_name = name;
    p->m_glyphs = glyphs;
    p->m_leadBytes.push_back({0x81, 0xFE});
    return p;
}

// A main font with the given flag word and glyphs for every code.
inline OdSmartPtr<TestFont> makeTestFont(OdUInt16 flags, bool fileFont = true)
{
    OdSmartPtr<TestFont> p = OdRxObjectImpl<TestFont>::createObject();
    p->m_fileFont = fileFont;
    p->m_flags = flags;
    p->m_allGlyphs = true;
    return p;
}

class TestFontServices : public OdDbFontServices {
public:
    void loadStyleFont(OdGiTextStyleData& style, OdDbDatabase* pDb) override
    {
        ++m_loads;
        m_pLastDatabase = pDb;
        const bool fromFile = !style.fontFileName().isEmpty();
        TextFontPtr pFont = makeFont(fromFile, fromFile ? style.fontFileName() : style.typeface());
        TextFontPtr pBigFont;
        if (!style.bigFontFileName().isEmpty())
            pBigFont = makeFont(true, style.bigFontFileName());
        style.setFontObjects(pFont, pBigFont);
    }
    TextFontPtr defaultFont() override { return m_pDefault; }

    static TextFontPtr makeFont(bool fileFont, const OdString& name)
    {
        OdSmartPtr<TestFont> p = OdRxObjectImpl<TestFont>::createObject();
        p->m_fileFont = fileFont;
        p->m_name = name;
        return TextFontPtr(p.get());
    }

    int m_loads = 0;
    OdDbDatabase* m_pLastDatabase = nullptr;
    TextFontPtr m_pDefault = makeFont(true, u"default");
};

// Registers the services under "OdDbFontServices" and removes them again.
class RegisteredTestFontServices {
public:
    RegisteredTestFontServices() { odrxSysRegistry()->putAt(odFontServicesName, m_pServices.get()); }
    ~RegisteredTestFontServices() { odrxSysRegistry()->remove(odFontServicesName); }
    RegisteredTestFontServices(const RegisteredTestFontServices&) = delete;
    RegisteredTestFontServices& operator=(const RegisteredTestFontServices&) = delete;

    TestFontServices& services() { return *m_pServices; }

private:
    OdSmartPtr<TestFontServices> m_pServices = OdRxObjectImpl<TestFontServices>::createObject();
};
