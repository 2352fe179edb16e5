#pragma once
// Test support: small font services for text-style records. The services "load" a font
// object of the kind the style names (a file font when the style has a font file name,
// a typeface font otherwise, and a big font when it names one) and count their calls.
// RegisteredTestFontServices puts them into the system registry for its lifetime.

#include "runtime/OdFontServices.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"

class TestFont : public TextFont {
public:
    bool isFileFont() const override { return m_fileFont; }
    bool m_fileFont = false;
    OdString m_name;
};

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
