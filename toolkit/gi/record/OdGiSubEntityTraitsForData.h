/*
 * Puts a plain data record behind the virtual traits interface, so that code knowing just the
 * interface can fill the record and read it back. Setters write straight through without telling
 * anyone, and data() opens the same record to the owner for whole-record work. In the by-block
 * recorder this one record is both the copy that new traits are compared with and the target of
 * replay, so playing a by-block record also moves what the next comparison starts from.
 */
#pragma once
// OdGiSubEntityTraitsForData: a plain traits object over one embedded traits
// record; it holds the by-block traits that a metafile replays. Setters store
// into the record (an index colour as the true colour; the selection marker and
// the fill plane are not kept), getters read it (no fill plane). The mapper and
// the line-style modifiers are owned copies, freed when replaced and with the
// object. Reference counting does nothing: the object lives inside its owner.

#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "runtime/OdGiDrawableTraits.h"

class OdGiSubEntityTraitsForData : public OdGiSubEntityTraits {
public:
    OdGiSubEntityTraitsForData() = default;
    // A copied record may share its mapper and modifier blocks until deepCopyOwned runs, and
    // contexts keep this object's address, so values are copied with odgiCopyTraitsOwned on data()
    // instead.
    OdGiSubEntityTraitsForData(const OdGiSubEntityTraitsForData&) = delete;
    OdGiSubEntityTraitsForData& operator=(const OdGiSubEntityTraitsForData&) = delete;

    void addRef() override {}
    // Dropping the last smart pointer deletes nothing, and holding one keeps nothing alive; a
    // holder has to keep the owner alive instead.
    void release() override {}

    OdGiSubEntityTraitsData& data() { return m_data; }
    const OdGiSubEntityTraitsData& data() const { return m_data; }

    // Shares one field with setTrueColor, so the later call wins. The index arrives unsigned and
    // is stored signed: 256 stays 256, while 40000 becomes -25536.
    void setColor(OdUInt16 color) override { m_data.color.setColorIndex(OdInt16(color)); }
    void setTrueColor(const OdCmEntityColor& color) override { m_data.color = color; }
    void setLayer(OdDbStub* layerId) override { m_data.layer = layerId; }
    void setLineType(OdDbStub* lineTypeId) override { m_data.lineType = lineTypeId; }
    void setSelectionMarker(OdInt32) override {}
    void setFillType(OdInt32 fillType) override { m_data.fillType = fillType; }
    void setFillPlane(const OdGeVector3d* = nullptr) override {}
    void setLineWeight(OdInt32 lineWeight) override { m_data.lineWeight = lineWeight; }
    void setLineTypeScale(double lineTypeScale) override { m_data.lineTypeScale = lineTypeScale; }
    void setThickness(double thickness) override { m_data.thickness = thickness; }
    void setPlotStyleName(OdInt32 plotStyleNameType, OdDbStub* plotStyleNameId) override
    {
        m_data.plotStyleNameType = plotStyleNameType;
        m_data.plotStyleNameId = plotStyleNameId;
    }
    void setMaterial(OdDbStub* materialId) override { m_data.material = materialId; }
    // Goes through the record's own setter because the record owns its block; a plain pointer
    // store would leave it pointing at the caller's mapper.
    void setMapper(const OdGiMapper* pMapper) override { m_data.setMapper(pMapper); }
    void setVisualStyle(OdDbStub* visualStyleId) override { m_data.visualStyle = visualStyleId; }
    void setTransparency(OdUInt32 transparency) override { m_data.transparency = transparency; }
    void setDrawFlags(OdUInt32 drawFlags) override { m_data.drawFlags = drawFlags; }
    void setSelectionGeom(bool bSelectionFlag) override { m_data.setSelectionGeomBit(bSelectionFlag); }
    void setShadowFlags(OdUInt32 shadowFlags) override { m_data.shadowFlags = shadowFlags; }
    void setSectionable(bool bSectionableFlag) override { m_data.setSectionableBit(bSectionableFlag); }
    void setSelectionFlags(OdUInt8 selectionFlags) override
    {
        // The old flags are cleared first because an OR alone could only add bits: going from 3 to
        // 1 would leave 3. The rest of the word is kept, since selection geometry and sectionable
        // are stored there too.
        m_data.selectionBits = OdUInt16((m_data.selectionBits & ~OdGiSubEntityTraitsData::kSelectionFlagsMask) |
                                        selectionFlags);
    }

    // No index is stored apart from the colour, so after setTrueColor the result is whatever index
    // that colour reports.
    OdUInt16 color() const override { return m_data.color.colorIndex(); }
    OdCmEntityColor trueColor() const override { return m_data.color; }
    OdDbStub* layer() const override { return m_data.layer; }
    OdDbStub* lineType() const override { return m_data.lineType; }
    OdInt32 fillType() const override { return m_data.fillType; }
    // The argument is left untouched, so a caller must check the result before using the vector,
    // even after a call to setFillPlane.
    bool fillPlane(OdGeVector3d&) override { return false; }
    OdInt32 lineWeight() const override { return m_data.lineWeight; }
    double lineTypeScale() const override { return m_data.lineTypeScale; }
    double thickness() const override { return m_data.thickness; }
    OdInt32 plotStyleNameType() const override { return m_data.plotStyleNameType; }
    OdDbStub* plotStyleNameId() const override { return m_data.plotStyleNameId; }
    OdDbStub* material() const override { return m_data.material; }
    // The pointer is borrowed from the record and must not be kept across a setMapper call or a
    // copy over the whole record.
    const OdGiMapper* mapper() const override { return m_data.mapper; }
    OdDbStub* visualStyle() const override { return m_data.visualStyle; }
    OdUInt32 transparency() const override { return m_data.transparency; }
    OdUInt32 drawFlags() const override { return m_data.drawFlags; }
    bool selectionGeom() const override
    {
        return (m_data.selectionBits & OdGiSubEntityTraitsData::kSelectionGeomBit) != 0;
    }
    OdUInt32 shadowFlags() const override { return m_data.shadowFlags; }
    bool sectionable() const override { return (m_data.selectionBits & OdGiSubEntityTraitsData::kSectionableBit) != 0; }
    OdUInt8 selectionFlags() const override
    {
        return OdUInt8(m_data.selectionBits & OdGiSubEntityTraitsData::kSelectionFlagsMask);
    }

    void setSecondaryTrueColor(const OdCmEntityColor& color) override { m_data.secondaryColor = color; }
    OdCmEntityColor secondaryTrueColor() const override { return m_data.secondaryColor; }
    void setLineStyleModifiers(const OdGiLineStyleModifiersData* pModifiers) override
    {
        m_data.setLineStyleModifiers(pModifiers);
    }
    const OdGiLineStyleModifiersData* lineStyleModifiers() const override { return m_data.lineStyleModifiers; }

private:
    OdGiSubEntityTraitsData m_data;
};
