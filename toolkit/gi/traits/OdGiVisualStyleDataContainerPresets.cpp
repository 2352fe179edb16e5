// The presets that setType applies: every type from 0 to 31 but 10 writes the
// values below (differences from the base, which is preset 15 and the values
// of a new container) and its operation codes. Property 54 is never written.

#include "gi/traits/OdGiVisualStyleDataContainer.h"

namespace {

// The values a preset writes through the three views, starting from the base.
struct VsPresetValues {
    // Each default is the base value, so a case in vsPresetValues lists only its differences, and
    // a changed default reaches every preset that does not name that field.
    OdInt32 p0 = 2, p1 = 2, p2 = 0, p3 = 0;
    double p4 = 0.6, p5 = 30.0;
    OdUInt32 c6 = 0xC2FFFFFF;
    OdInt32 p7 = 1, p8 = 4;
    OdUInt32 c9 = 0xC3000007, c10 = 0xC8000000;
    OdInt32 p11 = 1, p12 = 1;
    double p13 = 1.0;
    OdInt32 p14 = 8;
    OdUInt32 c15 = 0xC3000007;
    double p16 = 1.0;
    OdInt32 p17 = 1, p18 = 6, p19 = 2;
    OdUInt32 c20 = 0xC3000007;
    OdInt16 p21 = 5;
    OdInt32 p22 = 0;
    OdUInt16 p23 = 0;
    bool p24 = false;
    OdInt32 p25 = 1;
    double p26 = 0.0;
    OdInt32 p27 = 0, p53 = 2;
    // Property 28, and the opposite of property 30.
    bool tail = false;
};

// The base already holds this word in c10, so the presets that need it elsewhere assign it to c15.
constexpr OdUInt32 kVsNoColor = 0xC8000000;

// Types 28, 29 and 30 share one preset with type 8.
void vsShadedWithEdges(VsPresetValues& v)
{
    v.p1 = 3, v.p3 = 2, v.p7 = 0, v.p8 = 0, v.c15 = kVsNoColor, v.p21 = 3, v.p25 = 13;
}

// The values of a preset that has values; false for 10 and types outside 0..31.
bool vsPresetValues(OdInt32 type, VsPresetValues& v)
{
    switch (type) {
    case 0: v.p1 = 1, v.p2 = 1, v.p3 = 2, v.p7 = 0, v.p8 = 0, v.p25 = 13; break;
    case 1: v.p1 = 1, v.p2 = 1, v.p3 = 2, v.p8 = 0, v.p14 = 0, v.c15 = kVsNoColor, v.p25 = 13; break;
    case 2: v.p2 = 1, v.p3 = 2, v.p7 = 0, v.p8 = 0, v.p14 = 0, v.p25 = 13; break;
    case 3: v.p2 = 1, v.p3 = 2, v.p8 = 0, v.p14 = 0, v.c15 = kVsNoColor, v.p25 = 13; break;
    case 4: v.p0 = 0, v.p14 = 0, v.c15 = kVsNoColor, v.tail = true; break;
    case 5: v.p0 = 0, v.p14 = 0, v.c15 = kVsNoColor, v.p21 = 3; break;
    case 6:
        v.p0 = 1, v.p2 = 2, v.p7 = 2, v.p8 = 2, v.p11 = 2, v.p13 = 40.0, v.p14 = 0, v.c15 = kVsNoColor, v.p21 = 3;
        break;
    case 7: v.p0 = 1, v.p1 = 0, v.p2 = 1, v.p7 = 0; break;
    case 8: vsShadedWithEdges(v); break;
    case 9: v.p0 = 3, v.p7 = 2, v.p8 = 2, v.p13 = 179.0, v.p21 = 3; break;
    case 11: v.p26 = -50.0; break;
    case 12: v.p26 = 50.0; break;
    case 13: v.p14 = 12; break;
    case 14: v.p11 = 7, v.p12 = 7; break;
    case 16: v.p2 = 3, v.c6 = 0xC2808080, v.c15 = 0xC2808080; break;
    case 20: v.p14 = 10; break;
    case 21: v.p14 = 9; break;
    case 23: v.p2 = 3, v.p7 = 2, v.p8 = 2, v.c10 = 0xC3000007, v.p13 = 40.0, v.p21 = 3; break;
    case 24:
        v.p0 = 1, v.p2 = 2, v.p7 = 2, v.p8 = 2, v.c10 = 0xC3000007, v.p13 = 40.0, v.p14 = 11, v.p21 = 6;
        break;
    case 25: v.p2 = 1, v.p3 = 1, v.p4 = 0.5, v.p8 = 0, v.p21 = 3, v.p25 = 13; break;
    case 26: v.p2 = 1, v.p3 = 2, v.p8 = 10, v.p11 = 2, v.c15 = kVsNoColor, v.p21 = 3, v.p25 = 5; break;
    case 27:
        v.p2 = 1, v.p3 = 2, v.p7 = 0, v.c15 = kVsNoColor, v.c20 = 0xC2787878, v.p21 = 3, v.p25 = 5;
        break;
    case 28:
    case 29:
    case 30: vsShadedWithEdges(v); break;
    // These types have no differences but must still answer true, because false makes applyPreset
    // return before it writes anything. Types 17, 18, 19, 22 and 31 get their own operation codes
    // at the end of applyPreset.
    case 15:
    case 17:
    case 18:
    case 19:
    case 22:
    case 31: break;
    default: return false;
    }
    return true;
}

}  // namespace

// Looks up the values, writes them through the views, writes the remaining properties directly,
// and settles the operation codes last, because the writes above store codes of their own. Nothing
// is rolled back if a write throws, so the properties written before it keep their new values.
void OdGiVisualStyleDataContainer::applyPreset(OdInt32 type)
{
    VsPresetValues v;
    // Leaving before the first write keeps the values, the operation codes and the extra value as
    // they were for type 10 and unknown types.
    if (!vsPresetValues(type, v))
        return;

    OdGiFaceStyleDataContainer& face = m_faceStyle;
    if (type == 8) {
        // Property 3 is built from its flag: bit 2 comes from the writer of 5.
        face.setProperty0(v.p0);
        face.setProperty1(v.p1);
        // Clearing first removes bits left by an earlier preset. The enabling call for property 5
        // then gives 0 | 0x2 = 2, the same number that types 28 to 30 store directly from v.p3.
        face.setProperty3(0);
        face.setProperty4(v.p4, false);
        face.setProperty5(v.p5, true);
        face.setProperty2(v.p2);
        face.propertyColor6().setColor(v.c6);
    } else {
        face.setProperty0(v.p0);
        face.setProperty1(v.p1);
        face.setProperty2(v.p2);
        face.setProperty4(v.p4, false);
        face.setProperty5(v.p5, false);
        face.propertyColor6().setColor(v.c6);
        // Passing false above raises no flags, so this plain write alone decides property 3 and
        // replaces all its old bits.
        face.setProperty3(v.p3);
    }

    OdGiEdgeStyleDataContainer& edge = m_edgeStyle;
    edge.setProperty7(v.p7);
    edge.setProperty8(v.p8);
    edge.propertyColor9().setColor(v.c9);
    edge.propertyColor10().setColor(v.c10);
    edge.setProperty11(v.p11);
    edge.setProperty13(v.p13);
    edge.setProperty14(v.p14);
    edge.propertyColor15().setColor(v.c15);
    // False keeps property 14 exactly as written above. With true, this call would add 0x80 and
    // turn the base value 8 into 0x88.
    edge.setProperty16(v.p16, false);
    edge.setProperty17(v.p17, false);
    edge.setProperty18(v.p18, false);
    edge.setProperty19(v.p19, false);
    edge.setProperty53(v.p53, false);
    edge.propertyColor20().setColor(v.c20);
    edge.setProperty21(v.p21);
    edge.setProperty22(v.p22, false);
    edge.setProperty23(v.p23);
    edge.setProperty24(v.p24);
    // The extra value has no property number, so no loop over the properties would reset it.
    edge.setExtraValue(0);
    edge.setProperty12(v.p12);

    m_displayStyle.setProperty25(v.p25);
    m_displayStyle.setProperty26(v.p26);
    m_displayStyle.setProperty27(v.p27);

    // Only type 4 sets tail, which gives 28 = true and 30 = false; the other presets write the
    // reverse.
    setTrait(28, v.tail, 1);
    setTrait(29, true, 1);
    setTrait(30, !v.tail, 1);
    for (OdInt32 index = 31; index <= 36; ++index)
        setTrait(index, false, 1);
    // The C++ type of each value matters here: setTrait refuses a value that is not of the
    // property's expected type, so an integer property needs OdInt32 and a double property needs
    // 0.0 or 1.0.
    setTrait(37, OdInt32(50), 1);
    setTrait(38, 0.0, 1);
    setTrait(39, 1.0, 1);
    setTrait(40, OdInt32(0), 1);
    OdCmEntityColor black;
    black.setRGB(0, 0, 0);
    setTrait(41, black, 1);
    setTrait(42, OdInt32(50), 1);
    setTrait(43, OdInt32(3), 1);
    OdCmEntityColor blue;
    blue.setRGB(0, 0, 255);
    setTrait(44, blue, 1);
    setTrait(45, false, 1);
    setTrait(46, OdInt32(50), 1);
    setTrait(47, OdInt32(50), 1);
    setTrait(48, OdInt32(50), 1);
    setTrait(49, false, 1);
    setTrait(50, OdInt32(50), 1);
    OdCmEntityColor byLayer;
    byLayer.setColorIndex(256);
    // Properties 51 and 52 are written with operation 0, and the loop below stops at 27, so a full
    // preset leaves them unmarked.
    setTrait(51, byLayer, 0);
    setTrait(52, 1.0, 0);
    // The numbers jump from 52 to 55 because the edge view has already written 53.
    setTrait(55, false, 1);
    setTrait(56, 1.0, 1);
    setTrait(57, 1.0, 1);
    // Colour adapters change the value in place without giving it an operation code, so this loop
    // is what marks 6, 9, 10, 15 and 20.
    for (OdInt32 index = 0; index <= 27; ++index)
        setTraitOperation(index, 1);

    // The partial presets keep the values above and mark only their own properties.
    auto markOnly = [this](OdInt32 first, OdInt32 last, OdInt32 operation) {
        for (OdInt32 index = 0; index < kPropertyCount; ++index)
            setTraitOperation(index, 0);
        for (OdInt32 index = first; index <= last; ++index)
            setTraitOperation(index, operation);
    };
    switch (type) {
    case 17: markOnly(0, 6, 1); break;
    case 18:
        markOnly(7, 24, 1);
        // Property 53 belongs to the edge view but lies outside 7 to 24. It has to be marked after
        // markOnly, which would clear it again.
        setTraitOperation(53, 1);
        break;
    case 19: markOnly(25, 27, 1); break;
    case 20:
    case 21:
    // These three differ in the value of property 14, which is 10, 9 and the base 8, and share
    // operation 2 instead of 1.
    case 22: markOnly(14, 14, 2); break;
    // The empty range 0 to -1 leaves every operation at 0 while the base values stay written.
    case 31: markOnly(0, -1, 0); break;
    default: break;
    }
}
