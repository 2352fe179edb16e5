#pragma once
// OdGiTraitsRecorder: writes the records that take a metafile's replay from the
// traits it last recorded to new ones. It keeps a copy of what it recorded; a
// change of up to eight traits becomes one small record per trait (the last of
// them a "TM" record, which on replay also tells the context the traits changed),
// nine or more one complete record. The first recording after a reset is always
// complete. Thickness is not recorded.
//
// Trait bits (the order records are written in): 0x1 true colour, 0x2 fill type,
// 0x4 layer (its record carries the colour too), 0x8 linetype and its scale,
// 0x10 lineweight, 0x20 plot style, 0x40 material, 0x80 mapper, 0x100 visual
// style, 0x200 transparency, 0x400 draw flags, 0x800 selection geometry, 0x1000
// shadow flags, 0x2000 sectionable, 0x4000 selection flags, 0x8000 fill plane
// (of the current traits, compared with the one last seen), 0x10000 secondary
// colour, 0x20000 line-style modifiers.
//
// Two recorders work in a metafiler: the sub-entity one replays onto the
// context's current traits; the by-block one replays onto the context's by-block
// traits object (set by its complete record, which holds a reference to the
// recorder so that the records replay safely after the metafiler is gone).

#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/record/OdGiGeometryMetafile.h"
#include "gi/record/OdGiSubEntityTraitsForData.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdRxObjectImpl.h"

#include <memory>

class OdGiEdgeData;
class OdGiFaceData;
class OdGiMetafiler;
class OdGiVertexData;

namespace OdGiTraitsRecording {

// An owned copy of a block, or none.
template <class TBlock>
class BlockCopy {
public:
    explicit BlockCopy(const TBlock* pSource) : m_pBlock(pSource ? new TBlock(*pSource) : nullptr) {}
    const TBlock* get() const { return m_pBlock.get(); }

private:
    std::unique_ptr<TBlock> m_pBlock;
};

using Data = OdGiSubEntityTraitsData;

// One trait: its bit, how it is compared and copied, and what its record keeps
// and replays.
#define OD_GI_SIMPLE_TRAIT(Name, bit, ValueType, field, setter)                                     \
    struct Name {                                                                                    \
        static constexpr OdUInt32 kBit = bit;                                                        \
        using Value = ValueType;                                                                     \
        static Value value(const Data& d) { return d.field; }                                        \
        static bool differs(const Data& a, const Data& b) { return !(a.field == b.field); }          \
        static void store(Data& copy, const Data& t) { copy.field = t.field; }                       \
        static void apply(OdGiSubEntityTraits& traits, const Value& v) { traits.setter(v); }         \
    };

OD_GI_SIMPLE_TRAIT(TrueColor, 0x1, OdCmEntityColor, color, setTrueColor)
OD_GI_SIMPLE_TRAIT(FillType, 0x2, OdInt32, fillType, setFillType)
OD_GI_SIMPLE_TRAIT(LineWeight, 0x10, OdInt32, lineWeight, setLineWeight)
OD_GI_SIMPLE_TRAIT(Material, 0x40, OdDbStub*, material, setMaterial)
OD_GI_SIMPLE_TRAIT(VisualStyle, 0x100, OdDbStub*, visualStyle, setVisualStyle)
OD_GI_SIMPLE_TRAIT(Transparency, 0x200, OdUInt32, transparency, setTransparency)
OD_GI_SIMPLE_TRAIT(DrawFlags, 0x400, OdUInt32, drawFlags, setDrawFlags)
OD_GI_SIMPLE_TRAIT(ShadowFlags, 0x1000, OdUInt32, shadowFlags, setShadowFlags)
OD_GI_SIMPLE_TRAIT(SecondaryTrueColor, 0x10000, OdCmEntityColor, secondaryColor, setSecondaryTrueColor)
#undef OD_GI_SIMPLE_TRAIT

struct Layer {
    static constexpr OdUInt32 kBit = 0x4;
    struct Value {
        OdDbStub* layer;
        OdCmEntityColor color;
    };
    static Value value(const Data& d) { return {d.layer, d.color}; }
    static bool differs(const Data& a, const Data& b) { return a.layer != b.layer; }
    static void store(Data& copy, const Data& t)
    {
        copy.layer = t.layer;
        copy.color = t.color;
    }
    static void apply(OdGiSubEntityTraits& traits, const Value& v)
    {
        traits.setLayer(v.layer);
        traits.setTrueColor(v.color);
    }
};

struct LineType {
    static constexpr OdUInt32 kBit = 0x8;
    struct Value {
        OdDbStub* lineType;
        double scale;
    };
    static Value value(const Data& d) { return {d.lineType, d.lineTypeScale}; }
    // Exact comparison of the scale: a NaN always counts as a change.
    static bool differs(const Data& a, const Data& b)
    {
        return a.lineType != b.lineType || !(a.lineTypeScale == b.lineTypeScale);
    }
    static void store(Data& copy, const Data& t)
    {
        copy.lineType = t.lineType;
        copy.lineTypeScale = t.lineTypeScale;
    }
    static void apply(OdGiSubEntityTraits& traits, const Value& v)
    {
        traits.setLineType(v.lineType);
        traits.setLineTypeScale(v.scale);
    }
};

struct PlotStyle {
    static constexpr OdUInt32 kBit = 0x20;
    struct Value {
        OdInt32 type;
        OdDbStub* id;
    };
    static Value value(const Data& d) { return {d.plotStyleNameType, d.plotStyleNameId}; }
    static bool differs(const Data& a, const Data& b)
    {
        return a.plotStyleNameType != b.plotStyleNameType || a.plotStyleNameId != b.plotStyleNameId;
    }
    static void store(Data& copy, const Data& t)
    {
        copy.plotStyleNameType = t.plotStyleNameType;
        copy.plotStyleNameId = t.plotStyleNameId;
    }
    static void apply(OdGiSubEntityTraits& traits, const Value& v) { traits.setPlotStyleName(v.type, v.id); }
};

struct Mapper {
    static constexpr OdUInt32 kBit = 0x80;
    using Value = BlockCopy<OdGiMapper>;
    static Value value(const Data& d) { return Value(d.mapper); }
    static bool differs(const Data& a, const Data& b)
    {
        if (!a.mapper || !b.mapper)
            return (a.mapper == nullptr) != (b.mapper == nullptr);
        return a.mapper->isDifferent(*b.mapper);
    }
    static void store(Data& copy, const Data& t) { copy.setMapper(t.mapper); }
    static void apply(OdGiSubEntityTraits& traits, const Value& v) { traits.setMapper(v.get()); }
};

struct LineStyleModifiers {
    static constexpr OdUInt32 kBit = 0x20000;
    using Value = BlockCopy<OdGiLineStyleModifiersData>;
    static Value value(const Data& d) { return Value(d.lineStyleModifiers); }
    static bool differs(const Data& a, const Data& b)
    {
        if (!a.lineStyleModifiers || !b.lineStyleModifiers)
            return (a.lineStyleModifiers == nullptr) != (b.lineStyleModifiers == nullptr);
        return a.lineStyleModifiers->isDifferent(*b.lineStyleModifiers);
    }
    static void store(Data& copy, const Data& t) { copy.setLineStyleModifiers(t.lineStyleModifiers); }
    static void apply(OdGiSubEntityTraits& traits, const Value& v) { traits.setLineStyleModifiers(v.get()); }
};

// A bit of selectionBits (selection geometry, sectionable) as a trait.
template <OdUInt32 bit, OdUInt16 dataBit, void (OdGiSubEntityTraits::*setter)(bool)>
struct SelectionBit {
    static constexpr OdUInt32 kBit = bit;
    using Value = bool;
    static Value value(const Data& d) { return (d.selectionBits & dataBit) != 0; }
    static bool differs(const Data& a, const Data& b) { return value(a) != value(b); }
    static void store(Data& copy, const Data& t)
    {
        copy.selectionBits = OdUInt16((copy.selectionBits & ~dataBit) | (t.selectionBits & dataBit));
    }
    static void apply(OdGiSubEntityTraits& traits, const Value& v) { (traits.*setter)(v); }
};
using SelectionGeom = SelectionBit<0x800, Data::kSelectionGeomBit, &OdGiSubEntityTraits::setSelectionGeom>;
using Sectionable = SelectionBit<0x2000, Data::kSectionableBit, &OdGiSubEntityTraits::setSectionable>;

struct SelectionFlags {
    static constexpr OdUInt32 kBit = 0x4000;
    using Value = OdUInt32;
    static Value value(const Data& d) { return d.selectionBits & Data::kSelectionFlagsMask; }
    static bool differs(const Data& a, const Data& b) { return value(a) != value(b); }
    static void store(Data& copy, const Data& t)
    {
        copy.selectionBits =
            OdUInt16((copy.selectionBits & ~Data::kSelectionFlagsMask) | (t.selectionBits & Data::kSelectionFlagsMask));
    }
    static void apply(OdGiSubEntityTraits& traits, const Value& v) { traits.setSelectionFlags(OdUInt8(v)); }
};

constexpr OdUInt32 kFillPlaneBit = 0x8000;

// Replays onto the context's current traits; TM records tell the context.
struct SubEntityTarget {
    static OdGiSubEntityTraits* traits(OdGiConveyorContext& context) { return &context.subEntityTraits(); }
    static constexpr bool kNotifies = true;
};

// Replays onto the by-block traits object; nothing is told.
struct ByBlockTarget {
    static OdGiSubEntityTraits* traits(OdGiConveyorContext& context) { return context.byBlockTraitsObject(); }
    static constexpr bool kNotifies = false;
};

// The record of one trait; TM adds the notification on replay. It keeps the
// object that must outlive it (the by-block recorder), or nothing.
template <class TTarget, class TTrait, bool TM>
class TraitRecord : public CBaseRecord {
public:
    TraitRecord(const Data& traits, OdRxObject* pKeep) : m_value(TTrait::value(traits)), m_pKeep(pKeep) {}
    void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
    {
        OdGiSubEntityTraits* pTraits = TTarget::traits(context);
        if (!pTraits)
            return;
        TTrait::apply(*pTraits, m_value);
        if constexpr (TM && TTarget::kNotifies)
            context.onTraitsModified();
    }
    const typename TTrait::Value& value() const { return m_value; }

private:
    typename TTrait::Value m_value;
    OdRxObjectPtr m_pKeep;
};

// The fill plane of the current traits, or none.
template <class TTarget>
class FillPlaneRecord : public CBaseRecord {
public:
    explicit FillPlaneRecord(const OdGeVector3d* pNormal)
    {
        if (pNormal) {
            m_normalStorage = *pNormal;
            m_pNormal = &m_normalStorage;
        }
    }
    void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
    {
        if (OdGiSubEntityTraits* pTraits = TTarget::traits(context))
            pTraits->setFillPlane(m_pNormal ? &m_normalStorage : nullptr);
    }
    const OdGeVector3d* normal() const { return m_pNormal ? &m_normalStorage : nullptr; }

private:
    OdGeVector3d m_normalStorage;
    const OdGeVector3d* m_pNormal = nullptr;
};

}  // namespace OdGiTraitsRecording

// A complete set of traits replayed onto the context's current traits, then
// announced. It owns copies of the mapper and line-style modifiers.
class RecTraits : public CBaseRecord {
public:
    explicit RecTraits(const OdGiSubEntityTraitsData& traits);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;
    const OdGiSubEntityTraitsData& traits() const { return m_traits; }

private:
    OdGiSubEntityTraitsData m_traits;
};

class OdGiTraitsRecorderBase : public OdRxObject {
public:
    // Whether the recorder writes records at all.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool bEnabled) { m_enabled = bEnabled; }
    bool hasRecorded() const { return m_hasRecorded; }
    OdUInt32 pendingMask() const { return m_pendingMask; }
    void setPendingMask(OdUInt32 mask) { m_pendingMask = mask; }
    // After a new metafile: the next recording is complete.
    void reset()
    {
        m_hasRecorded = false;
        m_hasFillPlane = false;
    }

    // The traits that differ from the recorded copy (with the pending ones and the
    // fill plane of pCurrent); updates the fill plane seen and nothing else.
    OdUInt32 changedMask(const OdGiSubEntityTraitsData& traits, OdGiSubEntityTraits* pCurrent);
    // True, remembering it, when pCurrent's fill plane differs from the one seen.
    bool updateFillPlane(OdGiSubEntityTraits& current);
    // The traits that edge, face and vertex data will change on replay; kept as
    // the pending mask.
    OdUInt32 setDataOverrides(const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                              const OdGiVertexData* pVertexData);
    // Appends the records for traits; true when it appended any.
    bool recordTraits(OdGiMetafiler& metafiler, const OdGiSubEntityTraitsData& traits, OdGiSubEntityTraits* pCurrent);

    const OdGiSubEntityTraitsData& recorded() const { return copy(); }

protected:
    OdGiTraitsRecorderBase() = default;
    virtual OdGiSubEntityTraitsData& copy() = 0;
    virtual const OdGiSubEntityTraitsData& copy() const = 0;
    // The per-trait records for the bits of mask, in bit order.
    virtual void appendTraitRecords(OdGiMetafiler& metafiler, const OdGiSubEntityTraitsData& traits,
                                    OdUInt32 mask) = 0;
    virtual void appendFillPlane(OdGiMetafiler& metafiler, const OdGeVector3d* pNormal) = 0;
    virtual void appendComplete(OdGiMetafiler& metafiler) = 0;

    template <class TTarget, class... TTraits>
    void appendEach(OdGiMetafiler& metafiler, const OdGiSubEntityTraitsData& traits, OdUInt32 mask,
                    OdRxObject* pKeep);

private:
    bool m_enabled = true;
    bool m_hasRecorded = false;
    OdUInt32 m_pendingMask = 0;
    OdGeVector3d m_fillPlane;
    bool m_hasFillPlane = false;
};

// The trait list in the order records are written.
#define OD_GI_RECORDED_TRAITS                                                                                   \
    OdGiTraitsRecording::TrueColor, OdGiTraitsRecording::FillType, OdGiTraitsRecording::Layer,                 \
        OdGiTraitsRecording::LineType, OdGiTraitsRecording::LineWeight, OdGiTraitsRecording::PlotStyle,       \
        OdGiTraitsRecording::Material, OdGiTraitsRecording::Mapper, OdGiTraitsRecording::VisualStyle,         \
        OdGiTraitsRecording::Transparency, OdGiTraitsRecording::DrawFlags, OdGiTraitsRecording::SelectionGeom, \
        OdGiTraitsRecording::ShadowFlags, OdGiTraitsRecording::Sectionable, OdGiTraitsRecording::SelectionFlags, \
        OdGiTraitsRecording::SecondaryTrueColor, OdGiTraitsRecording::LineStyleModifiers

// The record classes of one recorder, named by trait.
template <class TTarget>
struct OdGiTraitsRecordClasses {
    template <class TTrait, bool TM>
    using Rec = OdGiTraitsRecording::TraitRecord<TTarget, TTrait, TM>;
    using RecTraitsSubTrueColor = Rec<OdGiTraitsRecording::TrueColor, false>;
    using RecTraitsSubTrueColorTM = Rec<OdGiTraitsRecording::TrueColor, true>;
    using RecTraitsSubFillType = Rec<OdGiTraitsRecording::FillType, false>;
    using RecTraitsSubFillTypeTM = Rec<OdGiTraitsRecording::FillType, true>;
    using RecTraitsSubLayer = Rec<OdGiTraitsRecording::Layer, false>;
    using RecTraitsSubLayerTM = Rec<OdGiTraitsRecording::Layer, true>;
    using RecTraitsSubLineType = Rec<OdGiTraitsRecording::LineType, false>;
    using RecTraitsSubLineTypeTM = Rec<OdGiTraitsRecording::LineType, true>;
    using RecTraitsSubLineWeight = Rec<OdGiTraitsRecording::LineWeight, false>;
    using RecTraitsSubLineWeightTM = Rec<OdGiTraitsRecording::LineWeight, true>;
    using RecTraitsSubPlotStyle = Rec<OdGiTraitsRecording::PlotStyle, false>;
    using RecTraitsSubPlotStyleTM = Rec<OdGiTraitsRecording::PlotStyle, true>;
    using RecTraitsSubMaterial = Rec<OdGiTraitsRecording::Material, false>;
    using RecTraitsSubMaterialTM = Rec<OdGiTraitsRecording::Material, true>;
    using RecTraitsSubMapper = Rec<OdGiTraitsRecording::Mapper, false>;
    using RecTraitsSubMapperTM = Rec<OdGiTraitsRecording::Mapper, true>;
    using RecTraitsSubVisualStyle = Rec<OdGiTraitsRecording::VisualStyle, false>;
    using RecTraitsSubVisualStyleTM = Rec<OdGiTraitsRecording::VisualStyle, true>;
    using RecTraitsSubTransparency = Rec<OdGiTraitsRecording::Transparency, false>;
    using RecTraitsSubTransparencyTM = Rec<OdGiTraitsRecording::Transparency, true>;
    using RecTraitsSubDrawFlags = Rec<OdGiTraitsRecording::DrawFlags, false>;
    using RecTraitsSubDrawFlagsTM = Rec<OdGiTraitsRecording::DrawFlags, true>;
    using RecTraitsSubSelectionGeom = Rec<OdGiTraitsRecording::SelectionGeom, false>;
    using RecTraitsSubSelectionGeomTM = Rec<OdGiTraitsRecording::SelectionGeom, true>;
    using RecTraitsSubShadowFlags = Rec<OdGiTraitsRecording::ShadowFlags, false>;
    using RecTraitsSubShadowFlagsTM = Rec<OdGiTraitsRecording::ShadowFlags, true>;
    using RecTraitsSubSectionable = Rec<OdGiTraitsRecording::Sectionable, false>;
    using RecTraitsSubSectionableTM = Rec<OdGiTraitsRecording::Sectionable, true>;
    using RecTraitsSubSelectionFlags = Rec<OdGiTraitsRecording::SelectionFlags, false>;
    using RecTraitsSubSelectionFlagsTM = Rec<OdGiTraitsRecording::SelectionFlags, true>;
    using RecTraitsSubSecondaryTrueColor = Rec<OdGiTraitsRecording::SecondaryTrueColor, false>;
    using RecTraitsSubSecondaryTrueColorTM = Rec<OdGiTraitsRecording::SecondaryTrueColor, true>;
    using RecTraitsSubLineStyleModifiers = Rec<OdGiTraitsRecording::LineStyleModifiers, false>;
    using RecTraitsSubLineStyleModifiersTM = Rec<OdGiTraitsRecording::LineStyleModifiers, true>;
    using RecTraitsSubFillPlane = OdGiTraitsRecording::FillPlaneRecord<TTarget>;
};

// Records the entity's own traits; its complete record is RecTraits.
class OdGiTraitsRecorderForSubEntityTraits : public OdGiTraitsRecorderBase,
                                              public OdGiTraitsRecordClasses<OdGiTraitsRecording::SubEntityTarget> {
protected:
    OdGiSubEntityTraitsData& copy() override { return m_copy; }
    const OdGiSubEntityTraitsData& copy() const override { return m_copy; }
    void appendTraitRecords(OdGiMetafiler& metafiler, const OdGiSubEntityTraitsData& traits, OdUInt32 mask) override;
    void appendFillPlane(OdGiMetafiler& metafiler, const OdGeVector3d* pNormal) override;
    void appendComplete(OdGiMetafiler& metafiler) override;

private:
    OdGiSubEntityTraitsData m_copy;
};

// Records the by-block traits; its complete record, RecByLayerTraits, makes the
// recorder's traits object the context's by-block traits on replay.
class OdGiTraitsRecorderForByBlockTraits : public OdGiTraitsRecorderBase,
                                            public OdGiTraitsRecordClasses<OdGiTraitsRecording::ByBlockTarget> {
public:
    class RecByLayerTraits : public CBaseRecord {
    public:
        RecByLayerTraits(OdGiTraitsRecorderForByBlockTraits& recorder, const OdGiSubEntityTraitsData& traits);
        void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;
        const OdGiSubEntityTraitsData& traits() const { return m_traits; }

    private:
        OdSmartPtr<OdGiTraitsRecorderForByBlockTraits> m_pRecorder;
        OdGiSubEntityTraitsData m_traits;
    };

    OdGiSubEntityTraitsForData& traitsObject() { return m_traitsObject; }

protected:
    OdGiSubEntityTraitsData& copy() override { return m_traitsObject.data(); }
    const OdGiSubEntityTraitsData& copy() const override { return m_traitsObject.data(); }
    void appendTraitRecords(OdGiMetafiler& metafiler, const OdGiSubEntityTraitsData& traits, OdUInt32 mask) override;
    void appendFillPlane(OdGiMetafiler& metafiler, const OdGeVector3d* pNormal) override;
    void appendComplete(OdGiMetafiler& metafiler) override;

private:
    OdGiSubEntityTraitsForData m_traitsObject;
};

typedef OdSmartPtr<OdGiTraitsRecorderForSubEntityTraits> OdGiTraitsRecorderForSubEntityTraitsPtr;
typedef OdSmartPtr<OdGiTraitsRecorderForByBlockTraits> OdGiTraitsRecorderForByBlockTraitsPtr;

// A copy of traits that owns its own mapper and line-style modifiers.
void odgiCopyTraitsOwned(OdGiSubEntityTraitsData& target, const OdGiSubEntityTraitsData& source);
