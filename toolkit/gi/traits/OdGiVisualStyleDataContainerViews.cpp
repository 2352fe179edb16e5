// The face, edge and display views of OdGiVisualStyleDataContainer: each
// reads and writes its properties only through the container's operations.

#include "gi/traits/OdGiVisualStyleDataContainer.h"

typedef OdGiVisualStyleDataContainer VsContainer;

// Ties the adapter to the variant that trait hands out, which is the container's own property and
// not a copy. Writes through the adapter therefore show up in trait(6). If the container ever held
// a different variant object for this property, the adapter would have to be bound again.
void VsContainer::OdGiFaceStyleDataContainer::bindColors()
{
    m_color6.bind(m_pOwner->trait(6).get());
}

// Each adapter gets the variant of its own property, so changing one colour leaves the other three
// alone.
void VsContainer::OdGiEdgeStyleDataContainer::bindColors()
{
    m_color9.bind(m_pOwner->trait(9).get());
    m_color10.bind(m_pOwner->trait(10).get());
    m_color15.bind(m_pOwner->trait(15).get());
    m_color20.bind(m_pOwner->trait(20).get());
}

// The 1 passed to setTrait is the operation code, so a setter of these views marks its property as
// well as changing it. The result of setTrait is not passed on.
void VsContainer::OdGiFaceStyleDataContainer::setProperty0(OdInt32 value)
{
    m_pOwner->setTrait(0, value, 1);
}

// The readers convert nothing: if the variant was changed in place to another type, asInt throws
// eInvalidVariantType. Calling the matching setter stores the expected type again and mends the
// property.
OdInt32 VsContainer::OdGiFaceStyleDataContainer::property0() const
{
    return m_pOwner->trait(0)->asInt();
}

void VsContainer::OdGiFaceStyleDataContainer::setProperty1(OdInt32 value)
{
    m_pOwner->setTrait(1, value, 1);
}

OdInt32 VsContainer::OdGiFaceStyleDataContainer::property1() const
{
    return m_pOwner->trait(1)->asInt();
}

void VsContainer::OdGiFaceStyleDataContainer::setProperty2(OdInt32 value)
{
    m_pOwner->setTrait(2, value, 1);
}

OdInt32 VsContainer::OdGiFaceStyleDataContainer::property2() const
{
    return m_pOwner->trait(2)->asInt();
}

// Replaces the whole number, including bits 0x1 and 0x2 raised by the setters of 4 and 5. Call it
// before those setters when their flags should survive.
void VsContainer::OdGiFaceStyleDataContainer::setProperty3(OdInt32 value)
{
    m_pOwner->setTrait(3, value, 1);
}

OdInt32 VsContainer::OdGiFaceStyleDataContainer::property3() const
{
    return m_pOwner->trait(3)->asInt();
}

// Changes only the given bits and, unlike setProperty3, leaves the operation code of property 3 as
// it was.
void VsContainer::OdGiFaceStyleDataContainer::setPropertyFlag3(OdUInt32 flags, bool bEnable)
{
    m_pOwner->setTraitFlag(3, flags, bEnable);
}

bool VsContainer::OdGiFaceStyleDataContainer::propertyFlag3(OdUInt32 flags) const
{
    return m_pOwner->traitFlag(3, flags);
}

// With bEnable the value is stored and bit 0x1 of property 3 is raised; false leaves the bit as it
// is and does not clear it. From 0, enabling here gives 1, and enabling property 5 after it gives
// 3.
void VsContainer::OdGiFaceStyleDataContainer::setProperty4(double value, bool bEnable)
{
    m_pOwner->setTrait(4, value, 1);
    if (bEnable)
        setPropertyFlag3(0x1, true);
}

double VsContainer::OdGiFaceStyleDataContainer::property4() const
{
    return m_pOwner->trait(4)->asDouble();
}

// Works like setProperty4 but raises 0x2. Preset 8 relies on this bit to turn a cleared property 3
// into 2.
void VsContainer::OdGiFaceStyleDataContainer::setProperty5(double value, bool bEnable)
{
    m_pOwner->setTrait(5, value, 1);
    if (bEnable)
        setPropertyFlag3(0x2, true);
}

double VsContainer::OdGiFaceStyleDataContainer::property5() const
{
    return m_pOwner->trait(5)->asDouble();
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty7(OdInt32 value)
{
    m_pOwner->setTrait(7, value, 1);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property7() const
{
    return m_pOwner->trait(7)->asInt();
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty8(OdInt32 value)
{
    m_pOwner->setTrait(8, value, 1);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property8() const
{
    return m_pOwner->trait(8)->asInt();
}

// Keeps the other bits of property 8, whereas setProperty8 replaces them all.
void VsContainer::OdGiEdgeStyleDataContainer::setPropertyFlag8(OdUInt32 flags, bool bEnable)
{
    m_pOwner->setTraitFlag(8, flags, bEnable);
}

bool VsContainer::OdGiEdgeStyleDataContainer::propertyFlag8(OdUInt32 flags) const
{
    return m_pOwner->traitFlag(8, flags);
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty11(OdInt32 value)
{
    m_pOwner->setTrait(11, value, 1);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property11() const
{
    return m_pOwner->trait(11)->asInt();
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty12(OdInt32 value)
{
    m_pOwner->setTrait(12, value, 1);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property12() const
{
    return m_pOwner->trait(12)->asInt();
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty13(double value)
{
    m_pOwner->setTrait(13, value, 1);
}

double VsContainer::OdGiEdgeStyleDataContainer::property13() const
{
    return m_pOwner->trait(13)->asDouble();
}

// Overwrites the bits that the setters of 16, 17, 18, 19, 22 and 53 raise in this same property.
// If it holds 0x88, writing 8 drops the 0x80, so whole values have to be written before those
// setters are called with true.
void VsContainer::OdGiEdgeStyleDataContainer::setProperty14(OdInt32 value)
{
    m_pOwner->setTrait(14, value, 1);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property14() const
{
    return m_pOwner->trait(14)->asInt();
}

void VsContainer::OdGiEdgeStyleDataContainer::setPropertyFlag14(OdUInt32 flags, bool bEnable)
{
    m_pOwner->setTraitFlag(14, flags, bEnable);
}

bool VsContainer::OdGiEdgeStyleDataContainer::propertyFlag14(OdUInt32 flags) const
{
    return m_pOwner->traitFlag(14, flags);
}

// Property 14 gathers the enable bits of six edge properties, and this one owns 0x80. As with the
// others, false changes only the value, and a bit raised earlier stays.
void VsContainer::OdGiEdgeStyleDataContainer::setProperty16(double value, bool bEnable)
{
    m_pOwner->setTrait(16, value, 1);
    if (bEnable)
        setPropertyFlag14(0x80, true);
}

double VsContainer::OdGiEdgeStyleDataContainer::property16() const
{
    return m_pOwner->trait(16)->asDouble();
}

// The bits do not follow the order of the property numbers: 17 owns 0x4, while 18 owns 0x1 and 19
// owns 0x2.
void VsContainer::OdGiEdgeStyleDataContainer::setProperty17(OdInt32 value, bool bEnable)
{
    m_pOwner->setTrait(17, value, 1);
    if (bEnable)
        setPropertyFlag14(0x4, true);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property17() const
{
    return m_pOwner->trait(17)->asInt();
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty18(OdInt32 value, bool bEnable)
{
    m_pOwner->setTrait(18, value, 1);
    if (bEnable)
        setPropertyFlag14(0x1, true);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property18() const
{
    return m_pOwner->trait(18)->asInt();
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty19(OdInt32 value, bool bEnable)
{
    m_pOwner->setTrait(19, value, 1);
    if (bEnable)
        setPropertyFlag14(0x2, true);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property19() const
{
    return m_pOwner->trait(19)->asInt();
}

// Owns 0x100, the highest of the six bits. Enabling all six from 0 gives 0x197.
void VsContainer::OdGiEdgeStyleDataContainer::setProperty53(OdInt32 value, bool bEnable)
{
    m_pOwner->setTrait(53, value, 1);
    if (bEnable)
        setPropertyFlag14(0x100, true);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property53() const
{
    return m_pOwner->trait(53)->asInt();
}

// Owns 0x10, which none of the other five setters touches.
void VsContainer::OdGiEdgeStyleDataContainer::setProperty22(OdInt32 value, bool bEnable)
{
    m_pOwner->setTrait(22, value, 1);
    if (bEnable)
        setPropertyFlag14(0x10, true);
}

OdInt32 VsContainer::OdGiEdgeStyleDataContainer::property22() const
{
    return m_pOwner->trait(22)->asInt();
}

// The bool argument keeps the stored type boolean, which is the only type property 24 accepts.
void VsContainer::OdGiEdgeStyleDataContainer::setProperty24(bool value)
{
    m_pOwner->setTrait(24, value, 1);
}

bool VsContainer::OdGiEdgeStyleDataContainer::property24() const
{
    return m_pOwner->trait(24)->asBoolean();
}

void VsContainer::OdGiDisplayStyleDataContainer::setProperty25(OdInt32 value)
{
    m_pOwner->setTrait(25, value, 1);
}

OdInt32 VsContainer::OdGiDisplayStyleDataContainer::property25() const
{
    return m_pOwner->trait(25)->asInt();
}

// Property 25 is a number and a set of flags at once: with the default 1, raising 0x10 gives 0x11.
void VsContainer::OdGiDisplayStyleDataContainer::setPropertyFlag25(OdUInt32 flags, bool bEnable)
{
    m_pOwner->setTraitFlag(25, flags, bEnable);
}

bool VsContainer::OdGiDisplayStyleDataContainer::propertyFlag25(OdUInt32 flags) const
{
    return m_pOwner->traitFlag(25, flags);
}

void VsContainer::OdGiDisplayStyleDataContainer::setProperty26(double value)
{
    m_pOwner->setTrait(26, value, 1);
}

double VsContainer::OdGiDisplayStyleDataContainer::property26() const
{
    return m_pOwner->trait(26)->asDouble();
}

void VsContainer::OdGiDisplayStyleDataContainer::setProperty27(OdInt32 value)
{
    m_pOwner->setTrait(27, value, 1);
}

OdInt32 VsContainer::OdGiDisplayStyleDataContainer::property27() const
{
    return m_pOwner->trait(27)->asInt();
}

// With bSetProperty2 the colour write also forces property 2 to 3, whatever it held, and marks it
// with operation 1. With false, property 2 keeps both its value and its code.
void VsContainer::OdGiFaceStyleDataContainer::setProperty6(const OdCmColorBase& color, bool bSetProperty2)
{
    m_pOwner->setTrait(6, color, 1);
    if (bSetProperty2)
        setProperty2(3);
}

// Goes through setTrait and so marks the property with operation 1, whereas a change through the
// colour adapter leaves the code alone.
void VsContainer::OdGiEdgeStyleDataContainer::setProperty9(const OdCmColorBase& color)
{
    m_pOwner->setTrait(9, color, 1);
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty10(const OdCmColorBase& color)
{
    m_pOwner->setTrait(10, color, 1);
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty15(const OdCmColorBase& color, bool)
{
    m_pOwner->setTrait(15, color, 1);
}

void VsContainer::OdGiEdgeStyleDataContainer::setProperty20(const OdCmColorBase& color)
{
    m_pOwner->setTrait(20, color, 1);
}

// Widening keeps the sign, so -1 is stored as the integer -1 and not as 65535.
void VsContainer::OdGiEdgeStyleDataContainer::setProperty21(OdInt16 value)
{
    m_pOwner->setTrait(21, OdInt32(value), 1);
}

// Returns the low 16 bits as an unsigned number: a stored -1 reads as 65535, and 0x12345, which
// setTrait can store directly, reads as 0x2345.
OdUInt16 VsContainer::OdGiEdgeStyleDataContainer::property21() const
{
    return OdUInt16(m_pOwner->trait(21)->asInt());
}

// The argument is unsigned, so 0xFFFF is stored as 65535 and never turns negative, unlike in
// setProperty21.
void VsContainer::OdGiEdgeStyleDataContainer::setProperty23(OdUInt16 value)
{
    m_pOwner->setTrait(23, OdInt32(value), 1);
}

// Cuts the stored integer to its low 16 bits, which loses nothing for values written by
// setProperty23.
OdUInt16 VsContainer::OdGiEdgeStyleDataContainer::property23() const
{
    return OdUInt16(m_pOwner->trait(23)->asInt());
}
