#pragma once
// OdGsVisualStyleProperties: the visual-style kind of view property object (kind 4).
// It keeps its own copy of the visual style its drawable last supplied and the id a
// view set as its visual style; update re-reads the drawable only when it changed.

#include "gi/context/OdGsProperties.h"

#include <memory>

class OdGiVisualStyle;
class OdGiVisualStyleDataContainer;

class OdGsVisualStyleProperties : public OdGsProperties {
    OD_RX_DECLARE_CLASS(OdGsVisualStyleProperties)

public:
    OdGsVisualStyleProperties();
    ~OdGsVisualStyleProperties() override;

    // The object as visual-style properties: null for null, else
    // OdError_NotThatKindOfClass for another class.
    static OdSmartPtr<OdGsVisualStyleProperties> castOrThrow(const OdRxObject* pObject);

    OdInt32 propertiesType() const override { return kVisualStyle; }
    OdSmartPtr<OdGsProperties> propertiesForType(OdInt32 type) const override;
    // Only with flag bit 0x4: drops the cached style when the drawable or its style
    // changed, then (re)reads it from the drawable.
    void update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags) override;
    // With flag bit 0x4 and a cached style: hands the style to the target's
    // visual-style operation (a target that takes none ignores it).
    void display(OdRxObject* pTarget, OdGsBackgroundCallback* pCallback, OdUInt32 flags) override;

    const OdGiVisualStyle* cachedVisualStyle() const;
    void setVisualStyleId(OdDbStub* visualStyleId) { m_visualStyleId = visualStyleId; }
    OdDbStub* visualStyleId() const { return m_visualStyleId; }

private:
    // The style the drawable writes into a fresh traits object (null when none).
    static std::unique_ptr<OdGiVisualStyleDataContainer> readStyle(const OdGiDrawable* pDrawable);
    bool styleChanged() const;

    std::unique_ptr<OdGiVisualStyleDataContainer> m_pCached;
    OdDbStub* m_visualStyleId = nullptr;
};
typedef OdSmartPtr<OdGsVisualStyleProperties> OdGsVisualStylePropertiesPtr;

// A target that takes a visual style from view property objects.
class OdGsVisualStyleTarget {
public:
    virtual ~OdGsVisualStyleTarget() = default;
    virtual void setVisualStyle(const OdGiVisualStyle& style) = 0;
};
