#pragma once
// The combined render settings: one traits object that answers both renderers'
// interfaces over one record, for a reader that does not know which interface a
// drawable will ask for. The record notes which was asked for.
//
// The traits object is a static object (counting does nothing) built on the
// stack for one read: construct it, let one drawable fill it, copy or compare its
// record, destroy it. Its class is never registered: rxClass answers the
// description of OdRxObject.

#include "gi/traits/OdGiRenderSettingsTraitsImpl.h"
#include "runtime/OdRxObjectImpl.h"

class OdGiCombinedRenderSettingsTraitsData : public OdGiMentalRayRenderSettingsTraitsData,
                                             public OdGiRapidRTRenderSettingsTraitsData {
public:
    // Bits of queriedInterfaces.
    enum { kMentalRayQueried = 1, kRapidRTQueried = 2 };

    OdGiCombinedRenderSettingsTraitsData() = default;
    OdGiCombinedRenderSettingsTraitsData(const OdGiCombinedRenderSettingsTraitsData&) = default;
    // The first renderer's copy, the second's (the shared base once more), then
    // queriedInterfaces.
    OdGiCombinedRenderSettingsTraitsData& operator=(const OdGiCombinedRenderSettingsTraitsData& other);

    // Either renderer's test, or queriedInterfaces differs.
    bool isDifferent(const OdGiCombinedRenderSettingsTraitsData& other) const;

    // Cleared when the plain settings interface is asked for.
    OdUInt32 queriedInterfaces = 0;
};

// The record's address, through which queries note what was asked.
class OdGiCombinedRenderSettingsTraitsDataImplBase {
public:
    OdGiCombinedRenderSettingsTraitsData* m_pRecord = nullptr;
};

// One interface of the combined object over the shared record.
template <class TInterface>
class OdGiCombinedRenderSettingsPart
    : public TInterface,
      public virtual OdGiBackgroundTraitsImpl<OdGiCombinedRenderSettingsTraitsDataImplBase,
                                              OdGiCombinedRenderSettingsTraitsData> {
public:
    using RecordBase =
        OdGiBackgroundTraitsImpl<OdGiCombinedRenderSettingsTraitsDataImplBase, OdGiCombinedRenderSettingsTraitsData>;
    OdGiCombinedRenderSettingsTraitsData& traitsData() { return RecordBase::traitsData(); }
    const OdGiCombinedRenderSettingsTraitsData& traitsData() const { return RecordBase::traitsData(); }
};

class OdGiCombinedRenderSettingsTraitsImpl
    : public OdGiMentalRayRenderSettingsTraitsImplBase<
          OdGiRenderSettingsTraitsImplBase<OdGiCombinedRenderSettingsPart<OdGiMentalRayRenderSettingsTraits>>>,
      public OdGiRapidRTRenderSettingsTraitsImplBase<
          OdGiRenderSettingsTraitsImplBase<OdGiCombinedRenderSettingsPart<OdGiRapidRTRenderSettingsTraits>>> {
    using MentalRaySide = OdGiMentalRayRenderSettingsTraitsImplBase<
        OdGiRenderSettingsTraitsImplBase<OdGiCombinedRenderSettingsPart<OdGiMentalRayRenderSettingsTraits>>>;

public:
    OdGiCombinedRenderSettingsTraitsImpl() { m_pRecord = &record(); }
    OdGiCombinedRenderSettingsTraitsImpl(const OdGiCombinedRenderSettingsTraitsImpl&) = delete;
    OdGiCombinedRenderSettingsTraitsImpl& operator=(const OdGiCombinedRenderSettingsTraitsImpl&) = delete;

    OdGiCombinedRenderSettingsTraitsData& record() { return MentalRaySide::traitsData(); }
    const OdGiCombinedRenderSettingsTraitsData& record() const { return MentalRaySide::traitsData(); }

    // The plain settings interface clears queriedInterfaces; the first renderer's
    // interface (and its bases, OdRxObject included) sets bit 1, the second's
    // bit 2; the answer is the side that was asked, or null.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override;
    // Neither is supported: OdError 4.
    OdRxObjectPtr clone() const override;
    void copyFrom(const OdRxObject* pSource) override;
    OdRx::Ordering compareOrder(const OdRxObject* pOther) const override;
    bool isEqualTo(const OdRxObject* pOther) const override;
};

// The form in which the combined traits are used.
using OdGiCombinedRenderSettingsTraits = OdStaticRxObject<OdGiCombinedRenderSettingsTraitsImpl>;
