#pragma once
// Test support: drawables that write a linetype pattern or a text style into the
// traits they are given, and a graphics context that opens the drawables filed
// under fake object ids (counting the opens).

#include "gi/linetype/OdGiLinetype.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiTextStyleData.h"

#include <cstdint>
#include <map>

inline OdDbStub* fakeId(std::uintptr_t n)
{
    return reinterpret_cast<OdDbStub*>(n * 16);
}

class LinetypeTestDrawable : public OdGiDrawable {
public:
    bool isPersistent() const override { return true; }
    OdDbStub* id() const override { return nullptr; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }

protected:
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}
};

// Writes its pattern (and, when set, a scale) into the linetype traits.
class TestLinetypeDrawable : public LinetypeTestDrawable {
public:
    OdGiLinetype pattern;
    OdUInt32 flags = 0;
    double scaleOverride = 0.0;
    mutable int passes = 0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        ++passes;
        auto* pLinetype = dynamic_cast<OdGiLinetypeTraits*>(pTraits);
        if (pLinetype) {
            pLinetype->setDashes(pattern.dashes);
            pLinetype->setPatternLength(pattern.flags & OdGiLinetype::kPatternLengthValid ? pattern.patternLengthValue
                                                                                           : 0.0);
            if (scaleOverride != 0.0)
                pLinetype->setScale(scaleOverride);
        }
        return flags;
    }
};

class TestTextStyleDrawable : public LinetypeTestDrawable {
public:
    OdGiTextStyleData style;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        if (auto* pStyle = dynamic_cast<OdGiTextStyleTraits*>(pTraits))
            pStyle->setTextStyle(style);
        return 0;
    }
};

class LinetypeGiContext : public TestGiContext {
public:
    OdGiDrawablePtr openDrawable(OdDbStub* id) const override
    {
        ++opens[id];
        const auto it = drawables.find(id);
        return it == drawables.end() ? OdGiDrawablePtr() : OdGiDrawablePtr(it->second);
    }
    std::map<OdDbStub*, OdGiDrawable*> drawables;
    mutable std::map<OdDbStub*, int> opens;
};
