/*
 * Keeps a set of role colours and role flags, fills it from built-in schemes or from another
 * object, and registers the classes involved. In the storing class, named getters, schemes and
 * copies all end in the indexed accessors, which check the index before touching the arrays. The
 * redirecting class stores only a counted pointer and resolves it on each call through target(). A
 * scheme is applied in two steps: set the context type, then call setDefaultsForContext, since the
 * type alone changes no colour.
 */
#include "gi/context/OdGiContextualColors.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdGiContextualColors, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiContextualColorsImpl, OdGiContextualColors)
OD_RX_DEFINE_CLASS(OdGiContextualColorsRedir, OdGiContextualColors)

void OdGiContextualColors::rxInit()
{
    // The null creator leaves this abstract class without a way to make objects, so create() on
    // its descriptor fails with eNotApplicable.
    odgiRegisterNodeClass(g_pDesc, u"OdGiContextualColors", OdRxObject::desc(), nullptr);
}

void OdGiContextualColors::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiContextualColorsImpl::rxInit()
{
    // The base descriptor is passed as parent, so OdGiContextualColors is to be registered before
    // this class and unregistered after it.
    odgiRegisterNodeClass(g_pDesc, u"OdGiContextualColorsImpl", OdGiContextualColors::desc(),
                          &odgiNodePseudoConstructor<OdGiContextualColorsImplImpl, OdGiContextualColorsImplImpl>);
}

void OdGiContextualColorsImpl::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiContextualColorsImpl> OdGiContextualColorsImpl::createObject()
{
    return odgiCreateNode<OdGiContextualColorsImpl>();
}

void OdGiContextualColorsRedir::rxInit()
{
    // Same order as for the storing class: the base is registered first.
    odgiRegisterNodeClass(g_pDesc, u"OdGiContextualColorsRedir", OdGiContextualColors::desc(),
                          &odgiNodePseudoConstructor<OdGiContextualColorsRedirImpl, OdGiContextualColorsRedirImpl>);
}

void OdGiContextualColorsRedir::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiContextualColorsRedir> OdGiContextualColorsRedir::createObject()
{
    return odgiCreateNode<OdGiContextualColorsRedir>();
}

namespace {

// Accepts 0 to count - 1. With 15 colours, 14 passes while 15 and -1 throw; callers run it before
// reading or writing, so a refused index leaves the arrays as they were.
void checkIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw OdError_InvalidIndex();
}

// One scheme entry: a true colour, or an index when isIndex is set.
struct SchemeColor {
    // Decides which of the members below count; the helpers rgb and idx zero the unused ones.
    bool isIndex;
    OdUInt8 red, green, blue;
    OdInt16 index;
};

constexpr SchemeColor rgb(OdUInt8 r, OdUInt8 g, OdUInt8 b) { return {false, r, g, b, 0}; }
constexpr SchemeColor idx(OdInt16 i) { return {true, 0, 0, 0, i}; }

// The position in each array is the role number. A row with too few entries would still compile,
// and the missing roles would become true-colour black and the missing flags false.
struct Scheme {
    SchemeColor colors[OdGiContextualColors::kNumColors];
    bool flags[OdGiContextualColors::kNumFlags];
};

// Context types 0 to 4.
const Scheme kSchemes[5] = {
    {{rgb(73, 79, 105), rgb(50, 55, 72), rgb(71, 77, 93), rgb(32, 105, 160), rgb(255, 229, 0), idx(153),
      idx(153), idx(153), rgb(255, 229, 0), idx(43), rgb(32, 105, 160), idx(1), rgb(32, 105, 160),
      rgb(255, 102, 102), idx(153)},
     {false, false, true}},
    {{rgb(157, 176, 234), rgb(157, 176, 234), rgb(157, 176, 234), idx(153), idx(153), rgb(102, 102, 153),
      rgb(102, 102, 153), rgb(102, 102, 153), rgb(255, 229, 0), idx(43), rgb(255, 229, 0), idx(1),
      rgb(51, 102, 255), rgb(255, 102, 102), rgb(166, 202, 240)},
     {false, false, false}},
    {{rgb(220, 220, 220), rgb(202, 202, 202), idx(7), idx(7), idx(7), idx(153), idx(153), idx(153),
      rgb(255, 229, 0), idx(43), rgb(255, 229, 0), idx(1), rgb(51, 102, 255), rgb(255, 102, 102),
      rgb(166, 202, 240)},
     {false, false, true}},
    {{rgb(230, 230, 230), rgb(215, 215, 215), idx(7), idx(153), idx(153), rgb(102, 102, 153),
      rgb(102, 102, 153), rgb(102, 102, 153), rgb(255, 229, 0), idx(43), rgb(255, 229, 0), idx(1),
      rgb(51, 102, 255), rgb(255, 102, 102), rgb(166, 202, 240)},
     {false, false, true}},
    {{rgb(157, 176, 234), rgb(157, 176, 234), rgb(140, 140, 140), idx(153), idx(153), rgb(102, 102, 153),
      rgb(102, 102, 153), rgb(102, 102, 153), rgb(255, 229, 0), idx(43), rgb(255, 229, 0), idx(1),
      rgb(51, 102, 255), rgb(255, 102, 102), rgb(166, 202, 240)},
     {false, false, true}},
};

// Picks the setter by entry kind, which also shows in the resulting word: rgb(73, 79, 105) gives
// 0xC2494F69 and idx(43) gives 0xC300002B.
OdCmEntityColor toColor(const SchemeColor& entry)
{
    OdCmEntityColor color;
    if (entry.isIndex)
        color.setColorIndex(entry.index);
    else
        color.setRGB(entry.red, entry.green, entry.blue);
    return color;
}

}  // namespace

OdGiContextualColorsImplImpl::OdGiContextualColorsImplImpl()
{
    // Sets the cleared colour explicitly, so a new object answers the word 0 for each role
    // whatever the colour's default constructor leaves.
    for (OdCmEntityColor& color : m_colors)
        color = OdCmEntityColor::cleared();
}

// Bits outside mask keep their state: with 0x6 set, switching off 0x2 leaves 0x4.
void OdGiContextualColorsImplImpl::setFlags(OdUInt32 mask, bool on)
{
    if (on)
        m_flagMask |= mask;
    else
        m_flagMask &= ~mask;
}

OdCmEntityColor OdGiContextualColorsImplImpl::colorAt(int index) const
{
    checkIndex(index, kNumColors);
    return m_colors[index];
}

bool OdGiContextualColorsImplImpl::flagAt(int index) const
{
    checkIndex(index, kNumFlags);
    return m_roleFlags[index];
}

void OdGiContextualColorsImplImpl::setColorAt(int index, const OdCmEntityColor& color)
{
    checkIndex(index, kNumColors);
    m_colors[index] = color;
}

void OdGiContextualColorsImplImpl::setFlagAt(int index, bool on)
{
    checkIndex(index, kNumFlags);
    m_roleFlags[index] = on;
}

void OdGiContextualColorsImplImpl::setDefaultsForContext()
{
    const OdInt32 type = contextType();
    // Types such as -1 (none chosen) or 5 return before the table is indexed, and the values of an
    // earlier scheme stay in place.
    if (type < 0 || type > 4)
        return;
    const Scheme& scheme = kSchemes[type];
    // Through the object's own setters, so that a class overriding them sees every value.
    for (int i = 0; i < 3; ++i)
        setColorAt(i, toColor(scheme.colors[i]));
    // The flags go between colours 2 and 3, the same order copyFrom uses; an overriding setter
    // sees this sequence.
    for (int i = 0; i < kNumFlags; ++i)
        setFlagAt(i, scheme.flags[i]);
    for (int i = 3; i < kNumColors; ++i)
        setColorAt(i, toColor(scheme.colors[i]));
}

// Values pass from the source's named getters to this object's own setters, so overrides on both
// sides take part. The copy is not atomic: if a getter or setter throws midway, the values already
// written remain.
void OdGiContextualColorsImplImpl::copyFrom(const OdRxObject* pSource)
{
    OdGiContextualColorsPtr pColors = OdGiContextualColors::query(pSource);
    // A null source ends here too, before anything is written.
    if (pColors.isNull())
        throw OdError(eNotApplicable);
    const OdGiContextualColors& source = *pColors;
    // The argument is read before the setter runs, so a redirecting source without a target throws
    // eNullPtr here with nothing changed.
    setColorAt(0, source.roleColor0());
    setColorAt(1, source.roleColor1());
    setColorAt(2, source.roleColor2());
    setFlagAt(0, source.roleFlag0());
    setFlagAt(1, source.roleFlag1());
    setFlagAt(2, source.roleFlag2());
    setColorAt(3, source.roleColor3());
    setColorAt(4, source.roleColor4());
    setColorAt(5, source.roleColor5());
    setColorAt(6, source.roleColor6());
    setColorAt(7, source.roleColor7());
    setColorAt(8, source.roleColor8());
    setColorAt(9, source.roleColor9());
    setColorAt(10, source.roleColor10());
    setColorAt(11, source.roleColor11());
    setColorAt(12, source.roleColor12());
    setColorAt(13, source.roleColor13());
    setColorAt(14, source.roleColor14());
}

void OdGiContextualColorsRedirImpl::setRedirection(OdGiContextualColors* pColors)
{
    // Setting the held object again leaves its reference count alone.
    if (m_pRedirection.get() == pColors)
        return;
    // The smart pointer assignment takes a reference on the new object and releases the old one;
    // null only releases.
    m_pRedirection = pColors;
}

// Const, yet hands out a modifiable object, because the pointer is const here and not what it
// points to. That lets the const getters and setFlags share this one check.
OdGiContextualColors& OdGiContextualColorsRedirImpl::target() const
{
    if (m_pRedirection.isNull())
        throw OdError(eNullPtr);
    return *m_pRedirection;
}
