#pragma once
// Contextual colours: the colours a drawing context uses for what belongs to no
// entity: fifteen colour roles (0 to 14), three on/off flags paired with roles
// (0 to 2) and a free 32-bit flag mask.
//
// OdGiContextualColorsImpl keeps the values and fills them from one of five
// built-in schemes chosen by a context type (0 to 4; -1 none). A new one answers
// the colour word 0 (no method) for every role and false for every flag.
// OdGiContextualColorsRedir keeps nothing and forwards every question to the
// object it is redirected to, holding a reference on it; without one every
// question throws OdError eNullPtr (20).
//
// Roles and flags outside 0..14 and 0..2 throw OdError_InvalidIndex and change
// nothing. No locking: values may be read from several threads while nobody
// writes them. The classes are registered by the graphics module's start-up.

#include "runtime/OdCmEntityColor.h"
#include "runtime/OdRxObject.h"

class OdGiContextualColors : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiContextualColors)

    static constexpr int kNumColors = 15;
    static constexpr int kNumFlags = 3;

    virtual OdCmEntityColor roleColor0() const = 0;
    virtual OdCmEntityColor roleColor1() const = 0;
    virtual OdCmEntityColor roleColor2() const = 0;
    virtual bool roleFlag0() const = 0;
    virtual bool roleFlag1() const = 0;
    virtual bool roleFlag2() const = 0;
    virtual OdCmEntityColor roleColor3() const = 0;
    virtual OdCmEntityColor roleColor4() const = 0;
    virtual OdCmEntityColor roleColor5() const = 0;
    virtual OdCmEntityColor roleColor6() const = 0;
    virtual OdCmEntityColor roleColor7() const = 0;
    virtual OdCmEntityColor roleColor8() const = 0;
    virtual OdCmEntityColor roleColor9() const = 0;
    virtual OdCmEntityColor roleColor10() const = 0;
    virtual OdCmEntityColor roleColor11() const = 0;
    virtual OdCmEntityColor roleColor12() const = 0;
    virtual OdCmEntityColor roleColor13() const = 0;
    virtual OdCmEntityColor roleColor14() const = 0;
    // On: ORs mask into the flag mask; off: clears those bits.
    virtual void setFlags(OdUInt32 mask, bool on) = 0;
    // True when any bit of mask is set.
    virtual bool testFlags(OdUInt32 mask) const = 0;
    virtual OdCmEntityColor colorAt(int index) const = 0;
    virtual bool flagAt(int index) const = 0;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiContextualColors> OdGiContextualColorsPtr;

class OdGiContextualColorsImpl : public OdGiContextualColors {
    OD_RX_DECLARE_CLASS(OdGiContextualColorsImpl)

    virtual void setContextType(OdInt32 type) = 0;
    virtual OdInt32 contextType() const = 0;
    virtual void setColorAt(int index, const OdCmEntityColor& color) = 0;
    virtual void setFlagAt(int index, bool on) = 0;
    // Writes the scheme of contextType() through setColorAt and setFlagAt, in the
    // order colours 0 to 2, flags 0 to 2, colours 3 to 14; a type outside 0..4
    // changes nothing. The flag mask is left alone.
    virtual void setDefaultsForContext() = 0;

    // The class makes OdGiContextualColorsImplImpl objects (one reference).
    static void rxInit();
    static void rxUninit();
    // A new object through the class (OdError 255 before rxInit).
    static OdSmartPtr<OdGiContextualColorsImpl> createObject();
};
typedef OdSmartPtr<OdGiContextualColorsImpl> OdGiContextualColorsImplPtr;

class OdGiContextualColorsRedir : public OdGiContextualColors {
    OD_RX_DECLARE_CLASS(OdGiContextualColorsRedir)

    // Holds pColors (null allowed) with a reference, dropping the one it held.
    virtual void setRedirection(OdGiContextualColors* pColors) = 0;
    // The held object, no reference added.
    virtual OdGiContextualColors* redirection() = 0;
    virtual const OdGiContextualColors* redirection() const = 0;

    // The class makes OdGiContextualColorsRedirImpl objects (one reference).
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiContextualColorsRedir> createObject();
};
typedef OdSmartPtr<OdGiContextualColorsRedir> OdGiContextualColorsRedirPtr;

class OdGiContextualColorsImplImpl : public OdGiContextualColorsImpl {
public:
    OdGiContextualColorsImplImpl();

    OdCmEntityColor roleColor0() const override { return colorAt(0); }
    OdCmEntityColor roleColor1() const override { return colorAt(1); }
    OdCmEntityColor roleColor2() const override { return colorAt(2); }
    bool roleFlag0() const override { return flagAt(0); }
    bool roleFlag1() const override { return flagAt(1); }
    bool roleFlag2() const override { return flagAt(2); }
    OdCmEntityColor roleColor3() const override { return colorAt(3); }
    OdCmEntityColor roleColor4() const override { return colorAt(4); }
    OdCmEntityColor roleColor5() const override { return colorAt(5); }
    OdCmEntityColor roleColor6() const override { return colorAt(6); }
    OdCmEntityColor roleColor7() const override { return colorAt(7); }
    OdCmEntityColor roleColor8() const override { return colorAt(8); }
    OdCmEntityColor roleColor9() const override { return colorAt(9); }
    OdCmEntityColor roleColor10() const override { return colorAt(10); }
    OdCmEntityColor roleColor11() const override { return colorAt(11); }
    OdCmEntityColor roleColor12() const override { return colorAt(12); }
    OdCmEntityColor roleColor13() const override { return colorAt(13); }
    OdCmEntityColor roleColor14() const override { return colorAt(14); }
    void setFlags(OdUInt32 mask, bool on) override;
    bool testFlags(OdUInt32 mask) const override { return (m_flagMask & mask) != 0; }
    OdCmEntityColor colorAt(int index) const override;
    bool flagAt(int index) const override;

    void setContextType(OdInt32 type) override { m_contextType = type; }
    OdInt32 contextType() const override { return m_contextType; }
    void setColorAt(int index, const OdCmEntityColor& color) override;
    void setFlagAt(int index, bool on) override;
    void setDefaultsForContext() override;

    // Reads the values through the source's getters (a redirecting source gives
    // its target's); the flag mask and context type are not copied. A null source
    // or one without the interface throws OdError eNotApplicable (4).
    void copyFrom(const OdRxObject* pSource) override;

private:
    OdCmEntityColor m_colors[kNumColors];
    bool m_roleFlags[kNumFlags] = {false, false, false};
    OdUInt32 m_flagMask = 0;
    OdInt32 m_contextType = -1;
};

class OdGiContextualColorsRedirImpl : public OdGiContextualColorsRedir {
public:
    OdCmEntityColor roleColor0() const override { return target().roleColor0(); }
    OdCmEntityColor roleColor1() const override { return target().roleColor1(); }
    OdCmEntityColor roleColor2() const override { return target().roleColor2(); }
    bool roleFlag0() const override { return target().roleFlag0(); }
    bool roleFlag1() const override { return target().roleFlag1(); }
    bool roleFlag2() const override { return target().roleFlag2(); }
    OdCmEntityColor roleColor3() const override { return target().roleColor3(); }
    OdCmEntityColor roleColor4() const override { return target().roleColor4(); }
    OdCmEntityColor roleColor5() const override { return target().roleColor5(); }
    OdCmEntityColor roleColor6() const override { return target().roleColor6(); }
    OdCmEntityColor roleColor7() const override { return target().roleColor7(); }
    OdCmEntityColor roleColor8() const override { return target().roleColor8(); }
    OdCmEntityColor roleColor9() const override { return target().roleColor9(); }
    OdCmEntityColor roleColor10() const override { return target().roleColor10(); }
    OdCmEntityColor roleColor11() const override { return target().roleColor11(); }
    OdCmEntityColor roleColor12() const override { return target().roleColor12(); }
    OdCmEntityColor roleColor13() const override { return target().roleColor13(); }
    OdCmEntityColor roleColor14() const override { return target().roleColor14(); }
    void setFlags(OdUInt32 mask, bool on) override { target().setFlags(mask, on); }
    bool testFlags(OdUInt32 mask) const override { return target().testFlags(mask); }
    OdCmEntityColor colorAt(int index) const override { return target().colorAt(index); }
    bool flagAt(int index) const override { return target().flagAt(index); }

    void setRedirection(OdGiContextualColors* pColors) override;
    OdGiContextualColors* redirection() override { return m_pRedirection.get(); }
    const OdGiContextualColors* redirection() const override { return m_pRedirection.get(); }

private:
    // The held object; OdError eNullPtr without one.
    OdGiContextualColors& target() const;

    OdGiContextualColorsPtr m_pRedirection;
};
