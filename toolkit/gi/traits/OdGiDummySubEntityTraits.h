#pragma once
// Sub-entity traits that take nothing and answer neutral values, for traits
// objects that must offer the sub-entity interface without keeping its values:
// colour index 0, the shared default colour (by-colour black), no ids, not filled (2), no fill plane,
// lineweight 0, scales 0.0, plot-style kind 1, no mapper, no modifiers, flags 0.
// The visual style is left to the derived class.

#include "gi/traits/OdGiBackgroundTraitsData.h"
#include "runtime/OdGiDrawableTraits.h"

template <class TInterface>
class OdGiDummySubEntityTraits : public TInterface {
public:
    void setColor(OdUInt16) override {}
    void setTrueColor(const OdCmEntityColor&) override {}
    void setLayer(OdDbStub*) override {}
    void setLineType(OdDbStub*) override {}
    void setSelectionMarker(OdInt32) override {}
    void setFillType(OdInt32) override {}
    void setFillPlane(const OdGeVector3d*) override {}
    void setLineWeight(OdInt32) override {}
    void setLineTypeScale(double) override {}
    void setThickness(double) override {}
    void setPlotStyleName(OdInt32, OdDbStub*) override {}
    void setMaterial(OdDbStub*) override {}
    void setMapper(const OdGiMapper*) override {}
    void setTransparency(OdUInt32) override {}
    void setDrawFlags(OdUInt32) override {}
    void setSelectionGeom(bool) override {}
    void setShadowFlags(OdUInt32) override {}
    void setSectionable(bool) override {}
    void setSelectionFlags(OdUInt8) override {}

    OdUInt16 color() const override { return 0; }
    OdCmEntityColor trueColor() const override { return odGiDefaultColorQuery(); }
    OdDbStub* layer() const override { return nullptr; }
    OdDbStub* lineType() const override { return nullptr; }
    OdInt32 fillType() const override { return 2; }
    bool fillPlane(OdGeVector3d&) override { return false; }
    OdInt32 lineWeight() const override { return 0; }
    double lineTypeScale() const override { return 0.0; }
    double thickness() const override { return 0.0; }
    OdInt32 plotStyleNameType() const override { return 1; }
    OdDbStub* plotStyleNameId() const override { return nullptr; }
    OdDbStub* material() const override { return nullptr; }
    const OdGiMapper* mapper() const override { return nullptr; }
    OdUInt32 transparency() const override { return 0; }
    OdUInt32 drawFlags() const override { return 0; }
    bool selectionGeom() const override { return false; }
    OdUInt32 shadowFlags() const override { return 0; }
    bool sectionable() const override { return false; }
    OdUInt8 selectionFlags() const override { return 0; }

    void setSecondaryTrueColor(const OdCmEntityColor&) override {}
    OdCmEntityColor secondaryTrueColor() const override { return odGiDefaultColorQuery(); }
    void setLineStyleModifiers(const OdGiLineStyleModifiersData*) override {}
    const OdGiLineStyleModifiersData* lineStyleModifiers() const override { return nullptr; }
    OdInt32 extraTraitsQuery() const override { return 3; }
    void setExtraTraits(OdInt32) override {}
};
