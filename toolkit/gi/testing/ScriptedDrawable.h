#pragma once
// Test support: a drawable whose world part runs the given script with the world
// draw it is handed, and whose attribute pass answers the given flags.

#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObjectImpl.h"

#include <functional>
#include <utility>

class ScriptedDrawable : public OdGiDrawable {
public:
    using Script = std::function<void(OdGiWorldDraw&)>;
    explicit ScriptedDrawable(Script script, OdUInt32 attributeFlags = 0)
        : m_script(std::move(script)), m_attributeFlags(attributeFlags)
    {
    }

    bool isPersistent() const override { return false; }
    OdDbStub* id() const override { return nullptr; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }

    mutable int m_worldPasses = 0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return m_attributeFlags; }
    bool drawWorldImpl(OdGiWorldDraw* pWorldDraw) const override
    {
        ++m_worldPasses;
        m_script(*pWorldDraw);
        return true;
    }
    void drawViewportImpl(OdGiViewportDraw*) const override {}

private:
    Script m_script;
    OdUInt32 m_attributeFlags;
};

using StaticScriptedDrawable = OdStaticRxObject<ScriptedDrawable>;
