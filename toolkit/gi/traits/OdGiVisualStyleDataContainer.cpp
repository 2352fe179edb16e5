/*
 * Stores the properties as typed variants and funnels the typed writes into one checked form. A
 * value given to a typed setTrait is wrapped in a variant and handed to the overload taking a
 * variant pointer, which compares its type with kVsDefaults and then stores value and operation
 * together. The same table seeds a new container, so a change to it alters both the initial values
 * and what is accepted. Colour adapters and the pointer returned by trait go past that check and
 * change the stored variant in place.
 */
#include "gi/traits/OdGiVisualStyleDataContainer.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

#include <bit>
#include <cmath>
#include <limits>

OD_RX_DEFINE_CLASS(OdGiVisualStyleDataContainer, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiVisualStyleDataContainer::OdGiFaceStyleDataContainer, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiVisualStyleDataContainer::OdGiEdgeStyleDataContainer, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiVisualStyleDataContainer::OdGiDisplayStyleDataContainer, OdRxObject)

namespace {

typedef OdGiVariant::VariantType VsType;
constexpr VsType kVsBool = OdGiVariant::kBoolean;
constexpr VsType kVsInt = OdGiVariant::kInt;
constexpr VsType kVsDouble = OdGiVariant::kDouble;
constexpr VsType kVsColor = OdGiVariant::kColor;
constexpr VsType kVsString = OdGiVariant::kString;

// Each property's type and its value in a new container: integers, booleans
// and colour words in word, doubles in real (property 54's string is set apart).
struct VsPropertyDefault {
    // Doubles as the rule for writes: setTrait refuses a variant of another type.
    VsType type;
    OdUInt32 word;
    double real;
};

// Indexed by property number, three entries to a row, so the sixth row starts at property 15. An
// entry left out would still compile but shift every later property to the wrong type and value.
constexpr VsPropertyDefault kVsDefaults[OdGiVisualStyle::kPropertyCount] = {
    {kVsInt, 2, 0},              {kVsInt, 2, 0},           {kVsInt, 0, 0},
    {kVsInt, 0, 0},              {kVsDouble, 0, 0.6},      {kVsDouble, 0, 30.0},
    {kVsColor, 0xC2FFFFFF, 0},   {kVsInt, 1, 0},           {kVsInt, 4, 0},
    {kVsColor, 0xC3000007, 0},   {kVsColor, 0xC8000000, 0}, {kVsInt, 1, 0},
    {kVsInt, 1, 0},              {kVsDouble, 0, 1.0},      {kVsInt, 8, 0},
    {kVsColor, 0xC3000007, 0},   {kVsDouble, 0, 1.0},      {kVsInt, 1, 0},
    {kVsInt, 6, 0},              {kVsInt, 2, 0},           {kVsColor, 0xC3000007, 0},
    {kVsInt, 5, 0},              {kVsInt, 0, 0},           {kVsInt, 0, 0},
    {kVsBool, 0, 0},             {kVsInt, 1, 0},           {kVsDouble, 0, 0.0},
    {kVsInt, 0, 0},              {kVsBool, 0, 0},          {kVsBool, 1, 0},
    {kVsBool, 1, 0},             {kVsBool, 0, 0},          {kVsBool, 0, 0},
    {kVsBool, 0, 0},             {kVsBool, 0, 0},          {kVsBool, 0, 0},
    {kVsBool, 0, 0},             {kVsInt, 50, 0},          {kVsDouble, 0, 0.0},
    {kVsDouble, 0, 1.0},         {kVsInt, 0, 0},           {kVsColor, 0xC2000000, 0},
    {kVsInt, 50, 0},             {kVsInt, 3, 0},           {kVsColor, 0xC20000FF, 0},
    {kVsBool, 0, 0},             {kVsInt, 50, 0},          {kVsInt, 50, 0},
    {kVsInt, 50, 0},             {kVsBool, 0, 0},          {kVsInt, 50, 0},
    {kVsColor, 0xC0000000, 0},   {kVsDouble, 0, 1.0},      {kVsInt, 2, 0},
    {kVsString, 0, 0},           {kVsBool, 0, 0},          {kVsDouble, 0, 1.0},
    {kVsDouble, 0, 1.0},
};

bool vsIsFlagProperty(OdUInt32 index)
{
    return index == 3 || index == 8 || index == 14 || index == 25 || index == 27;
}

// The cast folds both bounds into one comparison: -1 becomes 4294967295 and fails the same test as
// 58.
bool vsInRange(OdInt32 index)
{
    return OdUInt32(index) < OdUInt32(OdGiVisualStyle::kPropertyCount);
}

// A colour word as it stands, without the checks of OdCmEntityColor's setters
// (a visual style keeps whatever word it was given).
OdCmEntityColor vsRawColor(OdUInt32 word)
{
    static_assert(sizeof(OdCmEntityColor) == sizeof(OdUInt32));
    return std::bit_cast<OdCmEntityColor>(word);
}

// Clamped to [0, 1], scaled to 0..255 and rounded half away from zero.
OdUInt8 vsColorComponent(double value)
{
    if (std::isnan(value))
        value = 0.0;
    value = std::fmin(std::fmax(value, 0.0), 1.0) * 255.0;
    // The cast below truncates, so the added half does the rounding: 0.5 gives 127.5, then 128.0,
    // then 128. The top stays within a byte, since 1.0 gives 255.5 and truncates to 255.
    const double rounded = value >= 0.0 ? value + 0.5 : value - 0.5;
    if (rounded >= 2147483648.0 || rounded <= -2147483649.0)
        throwOdError(OdResult(309));
    return OdUInt8(OdInt32(rounded));
}

// Stores value through the form of setTrait that every write ends in.
template <class TValue>
bool vsSetTraitAs(OdGiVisualStyle& style, OdInt32 index, const TValue& value, OdInt32 operation)
{
    // A stack variant is enough, because setTrait assigns its value to the container's own variant
    // before returning. The overload of set chosen for TValue decides the variant's type, and no
    // conversion to the property's type follows.
    OdStaticRxObject<OdGiVariant> variant;
    variant.set(value);
    // The cast names the variant overload outright, as a pointer could also convert to bool.
    return style.setTrait(index, static_cast<const OdGiVariant*>(&variant), operation);
}

}  // namespace

// Registration of the container and its views, for code that asks for their
// classes; the container works without it.
void OdGiVisualStyleDataContainer::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiVisualStyleDataContainer", OdRxObject::desc(), nullptr);
}

void OdGiVisualStyleDataContainer::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiVisualStyleDataContainer::OdGiFaceStyleDataContainer::rxInit()
{
    // The views are registered directly under OdRxObject, not under the interfaces they implement.
    odgiRegisterNodeClass(g_pDesc, u"OdGiFaceStyleDataContainer", OdRxObject::desc(), nullptr);
}

void OdGiVisualStyleDataContainer::OdGiFaceStyleDataContainer::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiVisualStyleDataContainer::OdGiEdgeStyleDataContainer::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiEdgeStyleDataContainer", OdRxObject::desc(), nullptr);
}

void OdGiVisualStyleDataContainer::OdGiEdgeStyleDataContainer::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiVisualStyleDataContainer::OdGiDisplayStyleDataContainer::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiDisplayStyleDataContainer", OdRxObject::desc(), nullptr);
}

void OdGiVisualStyleDataContainer::OdGiDisplayStyleDataContainer::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

// The views receive the owner's address before m_properties is built, so their constructors may
// only store it. Binding the colours waits for the body, where all members exist.
OdGiVisualStyleDataContainer::OdGiVisualStyleDataContainer()
    : OdStaticRxObject<OdGiVisualStyle>(), m_faceStyle(this), m_edgeStyle(this), m_displayStyle(this)
{
    m_faceStyle.bindColors();
    m_edgeStyle.bindColors();
    // Values go straight into the variants, past setTrait, which leaves the operation codes at 0.
    for (OdInt32 index = 0; index < kPropertyCount; ++index) {
        const VsPropertyDefault& d = kVsDefaults[index];
        OdGiVariant& property = m_properties[index];
        switch (d.type) {
        case OdGiVariant::kBoolean:
            // The comparison yields a bool, which makes the variant kBoolean; the bare word would
            // not select that overload.
            property.set(d.word != 0);
            break;
        case OdGiVariant::kInt:
            property.set(OdInt32(d.word));
            break;
        case OdGiVariant::kDouble:
            property.set(d.real);
            break;
        case OdGiVariant::kColor:
            // The table's word is kept bit for bit, as vsRawColor applies none of the setters'
            // checks.
            property.set(vsRawColor(d.word));
            break;
        // Strings are the one type left in the table, and property 54 is the only entry that has
        // it.
        default:
            property.set(OdString(u"strokes_ogs.tif"));
            break;
        }
    }
}

// Delegating first gives the new container views and adapters that point at its own variants. A
// memberwise copy would carry over the source's pointers, and the new views would then work on the
// source.
OdGiVisualStyleDataContainer::OdGiVisualStyleDataContainer(const OdGiVisualStyleDataContainer& source)
    : OdGiVisualStyleDataContainer()
{
    OdGiVisualStyle::operator=(source);
}

// Calls the base operator by name because it copies type, values and operations while leaving this
// container's view pointers alone.
OdGiVisualStyleDataContainer& OdGiVisualStyleDataContainer::operator=(const OdGiVisualStyleDataContainer& source)
{
    OdGiVisualStyle::operator=(source);
    return *this;
}

// An index outside 0 to 57 yields kUndefined, a type no entry of the table uses.
OdGiVariant::VariantType OdGiVisualStyleDataContainer::expectedType(OdInt32 index)
{
    return vsInRange(index) ? kVsDefaults[index].type : OdGiVariant::kUndefined;
}

// Both refusals come before the first write, so a false result means the old value and the old
// operation are still in place.
bool OdGiVisualStyleDataContainer::setTrait(OdInt32 index, const OdGiVariant* pValue, OdInt32 operation)
{
    if (!vsInRange(index) || !pValue)
        return false;
    if (pValue->type() != kVsDefaults[index].type)
        return false;
    // Assigning through the base type replaces the value while the element stays at its address,
    // which the colour adapters depend on. pValue can be this very element, as in the call from
    // setTraitFlag, so the assignment relies on OdGiVariant accepting itself as the source.
    static_cast<OdGiVariant&>(m_properties[index]) = *pValue;
    m_operations[index] = operation;
    return true;
}

bool OdGiVisualStyleDataContainer::setTrait(OdInt32 index, const OdString& value, OdInt32 operation)
{
    return vsSetTraitAs(*this, index, value, operation);
}

bool OdGiVisualStyleDataContainer::setTrait(OdInt32 index, const OdCmEntityColor& value, OdInt32 operation)
{
    return vsSetTraitAs(*this, index, value, operation);
}

// Only the colour word is taken over, so a colour or book name held by the source is lost. The
// word passes through OdCmEntityColor::setColor and its checks, unlike one handed over as an
// OdCmEntityColor.
bool OdGiVisualStyleDataContainer::setTrait(OdInt32 index, const OdCmColorBase& value, OdInt32 operation)
{
    OdCmEntityColor color;
    color.setColor(value.color());
    return setTrait(index, color, operation);
}

bool OdGiVisualStyleDataContainer::setTrait(OdInt32 index, double red, double green, double blue,
                                            OdInt32 operation)
{
    OdCmEntityColor color;
    // For example, 1.0, 0.5 and 0.0 become the bytes 255, 128 and 0.
    color.setRGB(vsColorComponent(red), vsColorComponent(green), vsColorComponent(blue));
    return setTrait(index, color, operation);
}

// A whole number does not help a double into an integer property: 3.0 for property 2 makes a
// kDouble variant where the table asks for kInt, and the result is false.
bool OdGiVisualStyleDataContainer::setTrait(OdInt32 index, double value, OdInt32 operation)
{
    return vsSetTraitAs(*this, index, value, operation);
}

bool OdGiVisualStyleDataContainer::setTrait(OdInt32 index, bool value, OdInt32 operation)
{
    return vsSetTraitAs(*this, index, value, operation);
}

// Serves the kInt properties only. A 1 meant for boolean property 24 is refused, so the caller has
// to pass a bool.
bool OdGiVisualStyleDataContainer::setTrait(OdInt32 index, OdInt32 value, OdInt32 operation)
{
    return vsSetTraitAs(*this, index, value, operation);
}

// Changes the code without touching the value; the code itself is not checked.
bool OdGiVisualStyleDataContainer::setTraitOperation(OdInt32 index, OdInt32 operation)
{
    if (!vsInRange(index))
        return false;
    m_operations[index] = operation;
    return true;
}

OdGiVariantPtr OdGiVisualStyleDataContainer::trait(OdInt32 index, OdInt32* pOperation) const
{
    if (!vsInRange(index))
        return OdGiVariant::createObject();
    if (pOperation)
        *pOperation = m_operations[index];
    // The const_cast lets a const container hand out a writable property. The pointer refers to an
    // embedded element and must not outlive the container. A set through it skips the type check,
    // so storing another type in a colour property makes its adapter throw.
    return OdGiVariantPtr(const_cast<OdStaticRxObject<OdGiVariant>*>(&m_properties[index]));
}

// The result -1 is ambiguous for a valid index, because setTrait and setTraitOperation accept -1
// as a code too.
OdInt32 OdGiVisualStyleDataContainer::traitOperation(OdInt32 index) const
{
    return vsInRange(index) ? m_operations[index] : -1;
}

bool OdGiVisualStyleDataContainer::setTraitFlag(OdInt32 index, OdUInt32 flags, bool bEnable)
{
    // A bad index throws here, whereas setTrait answers it with false.
    if (!vsInRange(index))
        throwOdError(eInvalidInput);
    if (kVsDefaults[index].type != OdGiVariant::kInt || !vsIsFlagProperty(OdUInt32(index)))
        return false;
    // The current operation is read first so that it can be written back: changing a flag leaves
    // the property's code as it was.
    OdInt32 operation = 0;
    OdGiVariantPtr pProperty = trait(index, &operation);
    const OdUInt32 value = OdUInt32(pProperty->asInt());
    // trait returned the stored property, so this already changes the container. With property 8
    // at its initial 4, enabling 3 gives 7, and disabling 4 after that gives 3.
    pProperty->set(OdInt32(bEnable ? value | flags : value & ~flags));
    setTrait(index, pProperty.get(), operation);
    return true;
}

bool OdGiVisualStyleDataContainer::traitFlag(OdInt32 index, OdUInt32 flags) const
{
    if (!vsInRange(index))
        throwOdError(eInvalidInput);
    if (kVsDefaults[index].type != OdGiVariant::kInt || !vsIsFlagProperty(OdUInt32(index)))
        return false;
    // One matching bit is enough. With property 8 at 4, flags 6 give true and flags 3 give false;
    // flags 0 always give false.
    return (OdUInt32(trait(index)->asInt()) & flags) != 0;
}

bool OdGiVisualStyleDataContainer::setType(OdInt32 type)
{
    // Only an OdError counts as a failed preset. Any other exception leaves this method, with the
    // assignment to m_type below not reached.
    try {
        applyPreset(type);
    } catch (const OdError&) {
        return false;
    }
    m_type = type;
    return true;
}

// The copy runs through the view's setters, so the copied properties end with operation 1 whatever
// codes the source held; the OdGiFaceStyle interface has no way to report them.
void OdGiVisualStyleDataContainer::setFaceStyle(const OdGiFaceStyle& style)
{
    m_faceStyle.setProperty0(style.property0());
    m_faceStyle.setProperty1(style.property1());
    m_faceStyle.setProperty2(style.property2());
    m_faceStyle.setProperty4(style.property4(), false);
    m_faceStyle.setProperty5(style.property5(), false);
    // With true, the setter would replace the property 2 copied above with 3.
    m_faceStyle.setProperty6(style.propertyColor6(), false);
    // Last, so that the source's flag bits arrive whole.
    m_faceStyle.setProperty3(style.property3());
}

void OdGiVisualStyleDataContainer::setEdgeStyle(const OdGiEdgeStyle& style)
{
    OdGiEdgeStyleDataContainer& edge = m_edgeStyle;
    edge.setProperty7(style.property7());
    edge.setProperty8(style.property8());
    edge.setProperty9(style.propertyColor9());
    edge.setProperty10(style.propertyColor10());
    edge.setProperty11(style.property11());
    edge.setProperty13(style.property13());
    edge.setProperty15(style.propertyColor15(), false);
    edge.setProperty16(style.property16(), false);
    edge.setProperty17(style.property17(), false);
    edge.setProperty18(style.property18(), false);
    edge.setProperty19(style.property19(), false);
    edge.setProperty53(style.property53(), false);
    edge.setProperty20(style.propertyColor20());
    // property21 returns the low 16 bits unsigned, and the cast restores the sign: a stored -2 is
    // read as 65534 and goes back in as -2.
    edge.setProperty21(OdInt16(style.property21()));
    edge.setProperty22(style.property22(), false);
    edge.setProperty23(style.property23());
    edge.setProperty24(style.property24());
    edge.setExtraValue(style.extraValue());
    edge.setProperty12(style.property12());
    edge.setProperty53(style.property53(), false);
    // Comes after the setters that take bEnable, since they are the ones that can add bits to
    // property 14; the source's bits then stand unmixed.
    edge.setProperty14(style.property14());
}

// None of these setters touches a second property, so their order is free. The three views
// together reach properties 0 to 27 and 53, so copying all three does not copy a whole style: 28
// to 52 and 54 to 57 need setTrait.
void OdGiVisualStyleDataContainer::setDisplayStyle(const OdGiDisplayStyle& style)
{
    m_displayStyle.setProperty25(style.property25());
    m_displayStyle.setProperty26(style.property26());
    m_displayStyle.setProperty27(style.property27());
}

// The colour adapter.

OdCmEntityColor& OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::word() const
{
    return m_pVariant->asColor();
}

// Replaces the byte at bit position shift (0, 8 or 16) and keeps the other three, the method byte
// included. With 0xC2FFFFFF, shift 8 and value 0, the mask is 0xFF00 and the result 0xC2FF00FF.
void OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::setByte(int shift, OdUInt8 value)
{
    OdCmEntityColor& color = word();
    const OdUInt32 mask = OdUInt32(0xFF) << shift;
    color = vsRawColor((color.color() & ~mask) | OdUInt32(value) << shift);
}

OdUInt8 OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::colorMethod() const
{
    return OdUInt8(word().color() >> 24);
}

void OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::setColorMethod(OdUInt8 method)
{
    word().setColorMethod(method);
}

bool OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::isByColor() const
{
    return colorMethod() == OdCmEntityColor::kTrueColor;
}

// By-layer has two spellings: its own method, or kByIndex with index 256. The index is masked to
// 16 bits because 256 does not fit in the low byte.
bool OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::isByLayer() const
{
    const OdUInt32 value = word().color();
    return value >> 24 == OdCmEntityColor::kByLayer ||
           (value >> 24 == OdCmEntityColor::kByIndex && (value & 0xFFFF) == 256);
}

// A kByIndex word with index 0 counts as by-block and still answers true to isByColorIndex, so the
// order in which a caller asks matters.
bool OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::isByBlock() const
{
    const OdUInt32 value = word().color();
    return value >> 24 == OdCmEntityColor::kByBlock ||
           (value >> 24 == OdCmEntityColor::kByIndex && (value & 0xFFFF) == 0);
}

bool OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::isByColorIndex() const
{
    return colorMethod() == OdCmEntityColor::kByIndex;
}

bool OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::isForeground() const
{
    const OdUInt32 value = word().color();
    return value >> 24 == OdCmEntityColor::kIndexSeven ||
           (value >> 24 == OdCmEntityColor::kByIndex && (value & 0xFFFF) == 7);
}

bool OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::isByMethodC7() const
{
    return colorMethod() == OdCmEntityColor::kByIndexBased;
}

OdUInt32 OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::color() const
{
    return word().color();
}

// Uses the checked setter, while the single-byte setters below rebuild the word through
// vsRawColor.
void OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::setColor(OdUInt32 color)
{
    word().setColor(color);
}

void OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
    word().setRGB(red, green, blue);
}

void OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::setRed(OdUInt8 red)
{
    setByte(16, red);
}

void OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::setGreen(OdUInt8 green)
{
    setByte(8, green);
}

// On a kByIndex word the low byte belongs to the index: with index 7, setBlue(5) turns it into
// index 5.
void OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::setBlue(OdUInt8 blue)
{
    setByte(0, blue);
}

OdUInt8 OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::red() const
{
    // The narrowing cast drops the method byte: 0xC2336699 shifted by 16 is 0xC233, which leaves
    // 0x33.
    return OdUInt8(word().color() >> 16);
}

OdUInt8 OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::green() const
{
    return OdUInt8(word().color() >> 8);
}

OdUInt8 OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::blue() const
{
    return OdUInt8(word().color());
}

OdUInt16 OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::colorIndex() const
{
    return word().colorIndex();
}

void OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::setColorIndex(OdUInt16 index)
{
    // The index is passed as a signed 16-bit number, so 256 arrives unchanged but values above
    // 32767 arrive negative.
    word().setColorIndex(OdInt16(index));
}

// A 32-bit colour word has no room for names, so false tells the caller that nothing was stored.
bool OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::setNames(const OdString&, const OdString&)
{
    return false;
}

OdString OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::colorName() const
{
    return OdString();
}

OdString OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::bookName() const
{
    return OdString();
}

OdString OdGiVisualStyleDataContainer::OdCmColorBaseAdapt::description() const
{
    return OdString();
}
