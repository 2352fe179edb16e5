/*
 * Keeps a whole visual style inside one object: the property variants, the operation codes, and
 * three view objects that point back at their owner. A caller either addresses properties by index
 * through setTrait and trait, or takes a view and uses its typed methods, and both ways end at the
 * same stored variants. A change made one way is therefore visible at once the other way. Since
 * views and adapters hold plain addresses into the container, none of them may be used after it is
 * gone.
 */
#pragma once
// OdGiVisualStyleDataContainer: the toolkit's visual style, a value object
// (built on the stack or embedded; counting does nothing, release never
// deletes). It keeps the 58 properties as embedded variants with their
// operation codes (0 until something sets them) and refuses every write whose
// value is not of the property's type. A new container holds the values of
// preset 15 and type 10.
//
// The face, edge and display views reach the properties only through the
// container's own operations; their setters store operation 1 and drop a value
// the container refuses. Colour properties are offered through adapters bound
// to the property's variant: they read and write its colour word in place and
// throw OdError_InvalidVariantType (68) once the property holds no colour.

#include "gi/traits/OdGiVisualStyle.h"
#include "runtime/OdRxObjectImpl.h"

// Must not be moved bytewise, since its views hold the owner's address and their adapters hold
// addresses of its variants. Copying goes through the constructor and operator= declared below,
// which transfer values and leave those pointers alone.
class OdGiVisualStyleDataContainer : public OdStaticRxObject<OdGiVisualStyle> {
    OD_RX_DECLARE_CLASS(OdGiVisualStyleDataContainer)
    static void rxInit();
    static void rxUninit();

    // One colour property seen as an OdCmColorBase. Names are not kept.
    class OdCmColorBaseAdapt : public OdCmColorBase {
    public:
        // The null default lets a view build its adapters before the owner's variants exist; bind
        // supplies the address later.
        explicit OdCmColorBaseAdapt(OdGiVariant* pVariant = nullptr) : m_pVariant(pVariant) {}
        void bind(OdGiVariant* pVariant) { m_pVariant = pVariant; }

        OdUInt8 colorMethod() const override;
        // By OdCmEntityColor's rules (OdError 5 for a method it refuses).
        void setColorMethod(OdUInt8 method) override;
        bool isByColor() const override;
        bool isByLayer() const override;
        bool isByBlock() const override;
        bool isByColorIndex() const override;
        bool isForeground() const override;
        bool isByMethodC7() const override;
        OdUInt32 color() const override;
        // Writes the property's word directly, without going through setTrait, so the property's
        // operation code stays as it was.
        void setColor(OdUInt32 color) override;
        void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) override;
        // Replace one byte whatever the method.
        void setRed(OdUInt8 red) override;
        void setGreen(OdUInt8 green) override;
        void setBlue(OdUInt8 blue) override;
        OdUInt8 red() const override;
        OdUInt8 green() const override;
        OdUInt8 blue() const override;
        OdUInt16 colorIndex() const override;
        // Shares the word with the byte setters, so setting an index and then a green or blue byte
        // changes the index again.
        void setColorIndex(OdUInt16 index) override;
        bool setNames(const OdString& colorName, const OdString& bookName = OdString()) override;
        OdString colorName() const override;
        OdString bookName() const override;
        OdString description() const override;

    private:
        OdCmEntityColor& word() const;
        // Keeps the method byte, which is why the three colour setters work on a word of any
        // method.
        void setByte(int shift, OdUInt8 value);

        // Not owned. Nothing of the colour is cached beside it, so the adapter also shows values
        // written later by setTrait.
        OdGiVariant* m_pVariant;
    };

    class OdGiFaceStyleDataContainer : public OdStaticRxObject<OdGiFaceStyle> {
        OD_RX_DECLARE_CLASS(OdGiFaceStyleDataContainer)
        static void rxInit();
        static void rxUninit();

        // Runs while the owner is still being built, so it may store the pointer but not use it.
        explicit OdGiFaceStyleDataContainer(OdGiVisualStyleDataContainer* pOwner) : m_pOwner(pOwner) {}
        // To be called once the owner's variants exist; until then m_color6 has no variant to work
        // on.
        void bindColors();

        void setProperty0(OdInt32 value) override;
        OdInt32 property0() const override;
        void setProperty1(OdInt32 value) override;
        OdInt32 property1() const override;
        void setProperty2(OdInt32 value) override;
        OdInt32 property2() const override;
        void setProperty3(OdInt32 value) override;
        void setPropertyFlag3(OdUInt32 flags, bool bEnable) override;
        OdInt32 property3() const override;
        bool propertyFlag3(OdUInt32 flags) const override;
        void setProperty4(double value, bool bEnable) override;
        double property4() const override;
        void setProperty5(double value, bool bEnable) override;
        double property5() const override;
        void setProperty6(const OdCmColorBase& color, bool bSetProperty2) override;
        const OdCmColorBase& propertyColor6() const override { return m_color6; }
        // The reference is live, not a copy. Changing the colour through it keeps the operation
        // code of property 6, while setProperty6 stores operation 1.
        OdCmColorBase& propertyColor6() override { return m_color6; }

    private:
        // A plain back pointer: the view is a member of the object it points to, so neither has to
        // free the other.
        OdGiVisualStyleDataContainer* m_pOwner;
        OdCmColorBaseAdapt m_color6;
    };

    class OdGiEdgeStyleDataContainer : public OdStaticRxObject<OdGiEdgeStyle> {
        OD_RX_DECLARE_CLASS(OdGiEdgeStyleDataContainer)
        static void rxInit();
        static void rxUninit();

        explicit OdGiEdgeStyleDataContainer(OdGiVisualStyleDataContainer* pOwner) : m_pOwner(pOwner) {}
        // Binds the four colour adapters of this view, for properties 9, 10, 15 and 20; a colour
        // property added to the view needs its binding here as well.
        void bindColors();

        void setProperty7(OdInt32 value) override;
        OdInt32 property7() const override;
        void setProperty8(OdInt32 value) override;
        void setPropertyFlag8(OdUInt32 flags, bool bEnable) override;
        OdInt32 property8() const override;
        bool propertyFlag8(OdUInt32 flags) const override;
        void setProperty9(const OdCmColorBase& color) override;
        const OdCmColorBase& propertyColor9() const override { return m_color9; }
        OdCmColorBase& propertyColor9() override { return m_color9; }
        void setProperty10(const OdCmColorBase& color) override;
        const OdCmColorBase& propertyColor10() const override { return m_color10; }
        OdCmColorBase& propertyColor10() override { return m_color10; }
        void setProperty11(OdInt32 value) override;
        OdInt32 property11() const override;
        void setProperty12(OdInt32 value) override;
        OdInt32 property12() const override;
        void setProperty13(double value) override;
        double property13() const override;
        // Replaces the whole value, so bits set earlier through bEnable are lost. Enabling
        // property 17 on the initial 8 gives 12, and a later setProperty14(8) takes that bit away
        // again.
        void setProperty14(OdInt32 value) override;
        void setPropertyFlag14(OdUInt32 flags, bool bEnable) override;
        OdInt32 property14() const override;
        bool propertyFlag14(OdUInt32 flags) const override;
        void setProperty15(const OdCmColorBase& color, bool bUnused) override;
        const OdCmColorBase& propertyColor15() const override { return m_color15; }
        OdCmColorBase& propertyColor15() override { return m_color15; }
        void setProperty16(double value, bool bEnable) override;
        double property16() const override;
        void setProperty17(OdInt32 value, bool bEnable) override;
        OdInt32 property17() const override;
        void setProperty18(OdInt32 value, bool bEnable) override;
        OdInt32 property18() const override;
        void setProperty19(OdInt32 value, bool bEnable) override;
        OdInt32 property19() const override;
        void setProperty53(OdInt32 value, bool bEnable) override;
        OdInt32 property53() const override;
        void setProperty20(const OdCmColorBase& color) override;
        const OdCmColorBase& propertyColor20() const override { return m_color20; }
        OdCmColorBase& propertyColor20() override { return m_color20; }
        void setProperty21(OdInt16 value) override;
        OdUInt16 property21() const override;
        void setProperty22(OdInt32 value, bool bEnable) override;
        OdInt32 property22() const override;
        void setProperty23(OdUInt16 value) override;
        OdUInt16 property23() const override;
        void setProperty24(bool value) override;
        bool property24() const override;
        // Goes into the view itself, so no index reaches it and it has no operation code.
        void setExtraValue(OdUInt32 value) override { m_extraValue = value; }
        OdUInt32 extraValue() const override { return m_extraValue; }

    private:
        OdGiVisualStyleDataContainer* m_pOwner;
        OdCmColorBaseAdapt m_color9;
        OdCmColorBaseAdapt m_color10;
        OdCmColorBaseAdapt m_color15;
        OdCmColorBaseAdapt m_color20;
        // Of the container's copying operations only setEdgeStyle carries it over. Assigning a
        // whole container leaves the target's old value here.
        OdUInt32 m_extraValue = 0;
    };

    class OdGiDisplayStyleDataContainer : public OdStaticRxObject<OdGiDisplayStyle> {
        OD_RX_DECLARE_CLASS(OdGiDisplayStyleDataContainer)
        static void rxInit();
        static void rxUninit();

        // Needs no binding step like the other two views, as properties 25 to 27 are two integers
        // and a double, with no colour among them.
        explicit OdGiDisplayStyleDataContainer(OdGiVisualStyleDataContainer* pOwner) : m_pOwner(pOwner) {}

        void setProperty25(OdInt32 value) override;
        void setPropertyFlag25(OdUInt32 flags, bool bEnable) override;
        OdInt32 property25() const override;
        bool propertyFlag25(OdUInt32 flags) const override;
        void setProperty26(double value) override;
        double property26() const override;
        // Sets the whole value. This view has no flag setter for property 27, so single bits are
        // changed with the container's setTraitFlag.
        void setProperty27(OdInt32 value) override;
        OdInt32 property27() const override;

    private:
        OdGiVisualStyleDataContainer* m_pOwner;
    };

    OdGiVisualStyleDataContainer();
    // A container equal to the source (extra value 0).
    OdGiVisualStyleDataContainer(const OdGiVisualStyleDataContainer& source);
    // Fills the existing variants instead of replacing them, so views and adapters handed out
    // earlier remain bound and show the new values.
    OdGiVisualStyleDataContainer& operator=(const OdGiVisualStyleDataContainer& source);
    ~OdGiVisualStyleDataContainer() override = default;

    const OdGiFaceStyle& faceStyle() const override { return m_faceStyle; }
    // Hands out the embedded view, so changes made through it change this container. To take over
    // another style's face properties, use setFaceStyle.
    OdGiFaceStyle& faceStyle() override { return m_faceStyle; }
    const OdGiEdgeStyle& edgeStyle() const override { return m_edgeStyle; }
    OdGiEdgeStyle& edgeStyle() override { return m_edgeStyle; }
    const OdGiDisplayStyle& displayStyle() const override { return m_displayStyle; }
    OdGiDisplayStyle& displayStyle() override { return m_displayStyle; }
    void setFaceStyle(const OdGiFaceStyle& style) override;
    void setEdgeStyle(const OdGiEdgeStyle& style) override;
    void setDisplayStyle(const OdGiDisplayStyle& style) override;

    bool setType(OdInt32 type) override;
    OdInt32 type() const override { return m_type; }

    using OdGiVisualStyle::setTrait;
    // The argument's C++ type picks the overload and with it the variant type. An OdUInt32 fits
    // several of them equally well and does not compile without a cast, and a string literal
    // prefers the bool form, so build the OdString explicitly.
    bool setTrait(OdInt32 index, const OdString& value, OdInt32 operation) override;
    bool setTrait(OdInt32 index, const OdCmEntityColor& value, OdInt32 operation) override;
    bool setTrait(OdInt32 index, const OdCmColorBase& value, OdInt32 operation) override;
    bool setTrait(OdInt32 index, double red, double green, double blue, OdInt32 operation) override;
    bool setTrait(OdInt32 index, double value, OdInt32 operation) override;
    bool setTrait(OdInt32 index, bool value, OdInt32 operation) override;
    bool setTrait(OdInt32 index, OdInt32 value, OdInt32 operation) override;
    bool setTrait(OdInt32 index, const OdGiVariant* pValue, OdInt32 operation) override;
    bool setTraitOperation(OdInt32 index, OdInt32 operation) override;
    OdGiVariantPtr trait(OdInt32 index, OdInt32* pOperation = nullptr) const override;
    OdInt32 traitOperation(OdInt32 index) const override;
    bool setTraitFlag(OdInt32 index, OdUInt32 flags, bool bEnable) override;
    bool traitFlag(OdInt32 index, OdUInt32 flags) const override;

    // The value type each property must hold (OdGiVariant::VariantType).
    static OdGiVariant::VariantType expectedType(OdInt32 index);

private:
    // Reports failure by throwing OdError, which setType turns into false; a direct call has to
    // expect the exception.
    void applyPreset(OdInt32 type);

    // The views are declared ahead of m_properties, so they are built before the variants and
    // destroyed after them. Their constructors and destructors must therefore not touch a
    // property.
    OdGiFaceStyleDataContainer m_faceStyle;
    OdGiEdgeStyleDataContainer m_edgeStyle;
    OdGiDisplayStyleDataContainer m_displayStyle;
    // Names the preset last applied, not what the properties hold now: setTrait leaves it alone,
    // and two styles with equal properties but different types compare unequal.
    OdInt32 m_type = 10;
    // Embedded elements keep fixed addresses for the container's whole life, which the adapters
    // and the pointers from trait rely on.
    OdStaticRxObject<OdGiVariant> m_properties[kPropertyCount];
    // Runs parallel to m_properties: the same index gives a value and its code.
    OdInt32 m_operations[kPropertyCount] = {};
};
