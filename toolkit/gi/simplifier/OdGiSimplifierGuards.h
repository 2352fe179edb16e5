#pragma once
// Scope guards of the geometry simplifier: each makes one change for the length
// of a scope and undoes it on the way out, also when an error passes through.
// Traits guards call the draw context's onTraitsModified after the change and
// after the undo (a null context or traits: they do nothing).

#include "gi/conveyor/OdGiConveyorContext.h"
#include "runtime/OdGiDrawableTraits.h"

// Sets a variable and puts the old value back.
template <class T>
class OdGiValueRestorer {
public:
    OdGiValueRestorer(T& variable, T value) : m_variable(variable), m_saved(variable) { variable = value; }
    ~OdGiValueRestorer() { m_variable = m_saved; }
    OdGiValueRestorer(const OdGiValueRestorer&) = delete;
    OdGiValueRestorer& operator=(const OdGiValueRestorer&) = delete;

private:
    T& m_variable;
    T m_saved;
};

// Adds draw-flag bits the traits lack, and takes them away again. The flags are
// read straight from the traits by the fill decisions, so no notice is given.
class OdGiDrawFlagsAdder {
public:
    OdGiDrawFlagsAdder(OdGiSubEntityTraits* pTraits, OdUInt32 bits) : m_pTraits(pTraits)
    {
        if (pTraits && (pTraits->drawFlags() & bits) != bits) {
            m_saved = pTraits->drawFlags();
            pTraits->setDrawFlags(m_saved | bits);
            m_bChanged = true;
        }
    }
    ~OdGiDrawFlagsAdder()
    {
        if (m_bChanged)
            m_pTraits->setDrawFlags(m_saved);
    }
    OdGiDrawFlagsAdder(const OdGiDrawFlagsAdder&) = delete;
    OdGiDrawFlagsAdder& operator=(const OdGiDrawFlagsAdder&) = delete;

private:
    OdGiSubEntityTraits* m_pTraits;
    OdUInt32 m_saved = 0;
    bool m_bChanged = false;
};

// Draws in the secondary true colour, then the current one again.
class OdGiSecondaryColorSwap {
public:
    OdGiSecondaryColorSwap(OdGiConveyorContext* pContext, OdGiSubEntityTraits* pTraits)
        : m_pContext(pContext), m_pTraits(pTraits)
    {
        if (!pContext || !pTraits)
            return;
        m_saved = pTraits->trueColor();
        pTraits->setTrueColor(pTraits->secondaryTrueColor());
        m_bChanged = true;
        pContext->onTraitsModified();
    }
    ~OdGiSecondaryColorSwap()
    {
        if (!m_bChanged)
            return;
        m_pTraits->setTrueColor(m_saved);
        try {
            m_pContext->onTraitsModified();
        }
        catch (...) {
            // Already unwinding or leaving: the colour itself is back.
        }
    }
    OdGiSecondaryColorSwap(const OdGiSecondaryColorSwap&) = delete;
    OdGiSecondaryColorSwap& operator=(const OdGiSecondaryColorSwap&) = delete;

private:
    OdGiConveyorContext* m_pContext;
    OdGiSubEntityTraits* m_pTraits;
    OdCmEntityColor m_saved;
    bool m_bChanged = false;
};

// Wires of meshes and shells in render mode 0 under draw flag 0x100000 are drawn
// at line weight 0.
class OdGiWireLineWeightGuard {
public:
    OdGiWireLineWeightGuard(OdGiConveyorContext* pContext, OdGiSubEntityTraits* pTraits, OdInt32 renderMode)
        : m_pContext(pContext), m_pTraits(pTraits)
    {
        if (!pContext || !pTraits || renderMode != 0 || !(pTraits->drawFlags() & 0x100000) ||
            pTraits->lineWeight() == 0)
            return;
        m_saved = pTraits->lineWeight();
        pTraits->setLineWeight(0);
        m_bChanged = true;
        pContext->onTraitsModified();
    }
    ~OdGiWireLineWeightGuard()
    {
        if (!m_bChanged)
            return;
        m_pTraits->setLineWeight(m_saved);
        try {
            m_pContext->onTraitsModified();
        }
        catch (...) {
            // Already unwinding or leaving: the line weight itself is back.
        }
    }
    OdGiWireLineWeightGuard(const OdGiWireLineWeightGuard&) = delete;
    OdGiWireLineWeightGuard& operator=(const OdGiWireLineWeightGuard&) = delete;

private:
    OdGiConveyorContext* m_pContext;
    OdGiSubEntityTraits* m_pTraits;
    OdInt32 m_saved = 0;
    bool m_bChanged = false;
};
