#pragma once
// Test support: an outline font for the text services, whose every answer is computable by
// hand. Font units, height 10 unless set otherwise: each character inks the box x 1 to
// advance - 1, y 0 to 10 (drawn as one closed polyline) and advances by its advance (8 unless
// set per code) times the tracking. It counts and records every character it draws with the
// rendering flags it was given.
//
// Optional behaviours: surrogate pairs (drawn as one character recorded as the code point
// they make), whole-string conversion (each code becomes code + kConvertedOffset), and acting
// as a stroke font (isFileFont).

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"
#include "gi/context/OdGiTextFont.h"
#include "gi/context/OdGiTextRenderState.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiGeometry.h"
#include "runtime/OdRxObjectImpl.h"

#include <map>
#include <vector>

class TestOutlineFont : public OdGiTextFont {
public:
    static constexpr OdUInt32 kConvertedOffset = 0x100;

    struct Drawn {
        OdUInt32 code;
        OdUInt16 flags;
    };

    static OdSmartPtr<TestOutlineFont> create(double height = 10.0)
    {
        OdSmartPtr<TestOutlineFont> p = OdRxObjectImpl<TestOutlineFont>::createObject();
        p->m_height = height;
        return p;
    }

    bool isFileFont() const override { return m_stroke; }
    double height() const override { return m_height; }

    OdInt32 drawCharacter(OdUInt16 code, OdGeVector2d& advance, OdGiConveyorGeometry& geometry,
                          const OdGiTextRenderState& state) override
    {
        const Outline o = outline(code, code, state, advance);
        geometry.polylineProc(5, o.points, nullptr, nullptr, -1);
        return 0;
    }
    OdInt32 drawCharacter(OdUInt16 code, OdGeVector2d& advance, OdGiWorldDraw& draw,
                          const OdGiTextRenderState& state) override
    {
        const Outline o = outline(code, code, state, advance);
        draw.geometry().polyline(5, o.points, nullptr, -1);
        return 0;
    }
    void measureCharacter(OdUInt16 code, OdGePoint2d& boxMin, OdGePoint2d& boxMax,
                          const OdGiTextRenderState&) override
    {
        boxMin = OdGePoint2d(1.0, 0.0);
        boxMax = OdGePoint2d(advanceOf(code) - 1.0, 10.0);
    }

    bool supportsSurrogatePairs() const override { return m_pairs; }
    void drawSurrogatePair(OdUInt16 high, OdUInt16 low, OdGeVector2d& advance, OdGiConveyorGeometry& geometry,
                           const OdGiTextRenderState& state) override
    {
        const Outline o = outline(pairCode(high, low), high, state, advance);
        geometry.polylineProc(5, o.points, nullptr, nullptr, -1);
    }
    void drawSurrogatePair(OdUInt16 high, OdUInt16 low, OdGeVector2d& advance, OdGiWorldDraw& draw,
                           const OdGiTextRenderState& state) override
    {
        const Outline o = outline(pairCode(high, low), high, state, advance);
        draw.geometry().polyline(5, o.points, nullptr, -1);
    }

    bool convertsWholeString() const override { return m_wholeString; }
    void convertString(const OdChar* text, OdUInt32 count, OdGiGlyphCodes& codes) const override
    {
        ++m_conversions;
        codes.clear();
        for (OdUInt32 i = 0; i < count; ++i)
            codes.append(OdUInt16(text[i] + kConvertedOffset));
    }

    double advanceOf(OdUInt32 code) const
    {
        const auto it = m_advances.find(code);
        return it == m_advances.end() ? 8.0 : it->second;
    }

    double m_height = 10.0;
    bool m_stroke = false;
    bool m_pairs = false;
    bool m_wholeString = false;
    std::map<OdUInt32, double> m_advances;
    std::vector<Drawn> m_drawn;
    mutable int m_conversions = 0;

private:
    struct Outline {
        OdGePoint3d points[5];
    };

    static OdUInt32 pairCode(OdUInt16 high, OdUInt16 low)
    {
        return 0x10000 + ((OdUInt32(high) - 0xD800) << 10) + (OdUInt32(low) - 0xDC00);
    }

    Outline outline(OdUInt32 recorded, OdUInt32 code, const OdGiTextRenderState& state, OdGeVector2d& advance)
    {
        m_drawn.push_back(Drawn{recorded, state.flags});
        const double a = advanceOf(code);
        advance = OdGeVector2d(a * state.tracking, 0.0);
        return Outline{{OdGePoint3d(1.0, 0.0, 0.0), OdGePoint3d(a - 1.0, 0.0, 0.0), OdGePoint3d(a - 1.0, 10.0, 0.0),
                        OdGePoint3d(1.0, 10.0, 0.0), OdGePoint3d(1.0, 0.0, 0.0)}};
    }
};
