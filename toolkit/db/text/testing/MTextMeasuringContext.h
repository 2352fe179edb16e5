#pragma once
// Test support for measuring and laying out text: a graphics context whose characters have
// fixed advances and ink boxes, so that every expected position is computable by hand, and a
// scope that makes the database's graphics context factory hand it out.
//
// Character metrics are in text heights (x also times the width factor), the baseline at
// y = 0. Unless set otherwise a character advances 1 and inks x 0.1 to 0.9, y 0 to 0.7 (no
// descender); a blank (U+0020, U+00A0, U+3000) advances 0.5 and has no ink. A text's ink box is
// the union of its characters' boxes along the pen, (0, 0) to (0, 0) without ink; its end is
// the pen after the last character. With style flag 0x04 (vertical) the characters stack
// downwards, one text height each. A style whose font is named "missing.shx", or has none,
// measures every text as an empty box at the origin.

#include "db/core/OdDbDatabasePE.h"
#include "gi/context/DummyContext.h"
#include "runtime/OdGiGeometry.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>
#include <map>

struct TestGlyph {
    double advance = 1.0;
    double inkLeft = 0.1;
    double inkRight = 0.9;
    double inkBottom = 0.0;
    double inkTop = 0.7;
    bool inked = true;
};

class MTextMeasuringContext : public DummyContext {
public:
    using DummyContext::drawText;

    MTextMeasuringContext()
    {
        const TestGlyph blank{0.5, 0.0, 0.0, 0.0, 0.0, false};
        m_glyphs[u' '] = blank;
        m_glyphs[0x00A0] = blank;
        m_glyphs[0x3000] = blank;
        m_glyphs[u'.'] = TestGlyph{0.4, 0.1, 0.3, 0.0, 0.1, true};
        m_glyphs[u','] = TestGlyph{0.4, 0.1, 0.3, -0.1, 0.1, true};
        m_glyphs[u'g'] = TestGlyph{1.0, 0.1, 0.9, -0.2, 0.5, true};
    }

    OdDbDatabase* database() const override { return m_pDatabase; }

    TestGlyph glyph(OdChar c) const
    {
        const auto it = m_glyphs.find(c);
        return it == m_glyphs.end() ? TestGlyph() : it->second;
    }

    static bool fontMissing(const OdGiTextStyleData* pStyle)
    {
        return !pStyle || !pStyle->font() || pStyle->font()->fileName() == OdString(u"missing.shx");
    }

    void textExtentsBox(const OdGiTextStyleData* pStyle, const OdChar* msg, OdInt32 length, OdUInt32 flags,
        OdGePoint3d& min, OdGePoint3d& max, OdGePoint3d* pEndPos) const override
    {
        ++m_measured;
        m_lastFlags = flags;
        min = max = OdGePoint3d();
        if (pEndPos)
            *pEndPos = OdGePoint3d();
        if (fontMissing(pStyle) || !msg)
            return;
        if (length < 0)
            length = OdString(msg).getLength();
        const double h = pStyle->textSize();
        const double w = pStyle->xScale();
        const bool vertical = pStyle->isFlagSet(OdGiTextStyleData::kStyleFlag0x04);
        double pen = 0.0;
        bool any = false;
        for (OdInt32 i = 0; i < length; ++i) {
            const TestGlyph g = glyph(msg[i]);
            if (g.inked) {
                OdGePoint3d lo;
                OdGePoint3d hi;
                if (vertical) {
                    lo = OdGePoint3d(g.inkLeft * h * w, -pen - h + g.inkBottom * h, 0.0);
                    hi = OdGePoint3d(g.inkRight * h * w, -pen - h + g.inkTop * h, 0.0);
                } else {
                    lo = OdGePoint3d(pen + g.inkLeft * h * w, g.inkBottom * h, 0.0);
                    hi = OdGePoint3d(pen + g.inkRight * h * w, g.inkTop * h, 0.0);
                }
                if (!any) {
                    min = lo;
                    max = hi;
                    any = true;
                } else {
                    min = OdGePoint3d(std::min(min.x, lo.x), std::min(min.y, lo.y), 0.0);
                    max = OdGePoint3d(std::max(max.x, hi.x), std::max(max.y, hi.y), 0.0);
                }
            }
            pen += vertical ? h : g.advance * h * w;
        }
        if (pEndPos)
            *pEndPos = vertical ? OdGePoint3d(0.0, -pen, 0.0) : OdGePoint3d(pen, 0.0, 0.0);
    }

    // The characters' ink boxes as outlines: u and v carry the size and the slant.
    void drawText(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
        const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool, const OdGiTextStyleData* pStyle,
        const OdGeVector3d*) const override
    {
        ++m_drawn;
        if (fontMissing(pStyle) || !msg)
            return;
        if (length < 0)
            length = OdString(msg).getLength();
        double pen = 0.0;
        for (OdInt32 i = 0; i < length; ++i) {
            const TestGlyph g = glyph(msg[i]);
            if (g.inked) {
                auto at = [&](double x, double y) { return position + u * (pen + x) + v * y; };
                const OdGePoint3d outline[4] = {at(g.inkLeft, g.inkBottom), at(g.inkRight, g.inkBottom),
                    at(g.inkRight, g.inkTop), at(g.inkLeft, g.inkTop)};
                dest.polygon(4, outline);
            }
            pen += g.advance;
        }
    }

    std::map<OdChar, TestGlyph> m_glyphs;
    OdDbDatabase* m_pDatabase = nullptr;
    mutable int m_measured = 0;
    mutable int m_drawn = 0;
    mutable OdUInt32 m_lastFlags = 0;
};

// While it lives, the database's graphics context factory gives the context.
class MeasuringContextScope {
public:
    explicit MeasuringContextScope(MTextMeasuringContext& context)
    {
        current() = &context;
        m_previous = OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::createGiContext, &make);
    }
    ~MeasuringContextScope()
    {
        OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::createGiContext, m_previous);
        current() = nullptr;
    }
    MeasuringContextScope(const MeasuringContextScope&) = delete;
    MeasuringContextScope& operator=(const MeasuringContextScope&) = delete;

private:
    static MTextMeasuringContext*& current()
    {
        static MTextMeasuringContext* pContext = nullptr;
        return pContext;
    }
    static OdSmartPtr<OdGiContext> make(OdRxObject*) { return OdSmartPtr<OdGiContext>(current()); }

    decltype(OdDbDatabasePE::Hooks::createGiContext) m_previous = nullptr;
};
