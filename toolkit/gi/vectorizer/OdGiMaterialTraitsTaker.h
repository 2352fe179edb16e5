/*
 * Keeps one material record that a material fills through the setters and the vectorizer then
 * reads, through the getters or directly through currentRecord(). Both routes reach the same
 * m_current, so a change made by one is seen at once by the other. The record is not cleared
 * between materials by the setters: call resetCurrentRecord() before loading the next one, or
 * properties it leaves unset keep the values of the previous material.
 */
#pragma once
// OdGiMaterialTraitsTaker: what a material writes its traits into while a
// vectorizer reads them: the current material traits record. It lives inside its
// owner: reference counting does nothing.

#include "gi/material/OdGiMaterialTraitsData.h"
#include "runtime/OdGiDrawableTraits.h"

class OdGiMaterialTraitsTaker : public OdGiMaterialTraits {
public:
    OdGiMaterialTraitsTaker() = default;
    // With copying deleted, passing the taker by value does not compile, so a material cannot
    // write into a second record by mistake. A class that holds a taker as a member loses its
    // implicit copy operations too.
    OdGiMaterialTraitsTaker(const OdGiMaterialTraitsTaker&) = delete;
    OdGiMaterialTraitsTaker& operator=(const OdGiMaterialTraitsTaker&) = delete;

    // A smart pointer to the taker does not keep it alive; it must not be used once the owner is
    // gone.
    void addRef() override {}
    void release() override {}

    // Gives write access that bypasses the setters. The reference stays valid after
    // resetCurrentRecord(), which assigns to the record in place, but the values seen through it
    // change.
    OdGiMaterialTraitsData& currentRecord() { return m_current; }
    const OdGiMaterialTraitsData& currentRecord() const { return m_current; }
    // Back to a fresh record.
    void resetCurrentRecord() { m_current = OdGiMaterialTraitsData(); }

    // The material's properties: plain gets and sets of the record's members.
    void color1(OdGiMaterialColorRecord& color) const override;
    void color2(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map) const override;
    void color3(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map, double& value) const override;
    void map4(OdGiMaterialMapRecord& map) const override;
    void map5(double& value, OdGiMaterialMapRecord& map) const override;
    void map6(OdGiMaterialMapRecord& map) const override;
    void map7(double& value, OdGiMaterialMapRecord& map) const override;
    double real1() const override { return m_current.real1; }
    double real2() const override { return m_current.real2; }
    double real3() const override { return m_current.real3; }
    OdInt32 integer1() const override { return m_current.integer1; }
    OdInt32 integer2() const override { return m_current.integer2; }
    OdInt32 integer3() const override { return m_current.integer3; }
    void setColor1(const OdGiMaterialColorRecord& color) override;
    void setColor2(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map) override;
    void setColor3(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map, double value) override;
    // Setters that touch a single member are written here; those that store a group are in the
    // source file.
    void setMap4(const OdGiMaterialMapRecord& map) override { m_current.map4 = map; }
    void setMap5(double value, const OdGiMaterialMapRecord& map) override;
    void setMap6(const OdGiMaterialMapRecord& map) override { m_current.map6 = map; }
    void setMap7(double value, const OdGiMaterialMapRecord& map) override;
    void setReal1(double value) override { m_current.real1 = value; }
    void setReal2(double value) override { m_current.real2 = value; }
    void setReal3(double value) override { m_current.real3 = value; }
    void setInteger1(OdInt32 value) override { m_current.integer1 = value; }
    void setInteger2(OdInt32 value) override { m_current.integer2 = value; }
    void setInteger3(OdInt32 value) override { m_current.integer3 = value; }
    void setReal4(double value) override { m_current.real4 = value; }
    double real4() const override { return m_current.real4; }
    void setReal5(double value) override { m_current.real5 = value; }
    double real5() const override { return m_current.real5; }
    void setReal6(double value) override { m_current.real6 = value; }
    double real6() const override { return m_current.real6; }
    void setReal7(double value) override { m_current.real7 = value; }
    double real7() const override { return m_current.real7; }
    void setSwitchValue(OdInt32 value) override { m_current.switchValue = value; }
    // The setter takes an integer and this narrows it to a yes or no: 0 reads as false, while 1, 2
    // and -1 read as true. Code that needs the stored number takes it from currentRecord().
    bool switchValue() const override { return m_current.switchValue != 0; }
    void setInteger4(OdInt32 value) override { m_current.integer4 = value; }
    OdInt32 integer4() const override { return m_current.integer4; }
    void setReal8(double value) override { m_current.real8 = value; }
    double real8() const override { return m_current.real8; }
    // integer5 and real9 are reached through this pair alone, apart from currentRecord(), which is
    // why the single accessors go from integer4 to integer6 and stop at real8.
    void setMap8(const OdGiMaterialMapRecord& map, OdInt32 integer5, double real9) override;
    void map8(OdGiMaterialMapRecord& map, OdInt32& integer5, double& real9) const override;
    void setInteger6(OdInt32 value) override { m_current.integer6 = value; }
    OdInt32 integer6() const override { return m_current.integer6; }
    void setInteger7(OdInt32 value) override { m_current.integer7 = value; }
    OdInt32 integer7() const override { return m_current.integer7; }

private:
    // Held by value, so it lives and dies with the taker and starts out as a fresh record.
    OdGiMaterialTraitsData m_current;
};
