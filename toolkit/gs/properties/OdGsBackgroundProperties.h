#pragma once
// OdGsBackgroundProperties: the view's background bridge (kind 2). It keeps its own
// copy of the record a background drawable writes into the traits of its kind, the
// graphics-system background that draws that record and, for an image-based-lighting
// background, a nested bridge for its secondary background (one level at most: a
// secondary background that is itself image-based lighting gets none).
//
// update re-reads the drawable only when it is another drawable or its record
// changed (doubles within kOdGeDefaultTol, names case-sensitively); display draws the
// background at the start of a view's drawing unless the view's visual style turns
// backgrounds off. A heap object made by its class ("OdGsBackgroundProperties",
// parent OdGsProperties) with one reference; copyFrom is not supported (OdError 4).

#include "gi/context/OdGsProperties.h"
#include "gi/traits/OdGiBackgroundTraitsData.h"
#include "gs/properties/OdGsBackground.h"

#include <variant>

class OdGsBackgroundProperties : public OdGsProperties, public OdGsNestedBackground {
    OD_RX_DECLARE_CLASS(OdGsBackgroundProperties)

public:
    OdGsBackgroundProperties() = default;
    ~OdGsBackgroundProperties() override;

    OdInt32 propertiesType() const override { return kBackground; }
    OdSmartPtr<OdGsProperties> propertiesForType(OdInt32 type) const override;
    // Only with flag bit 2. A drawable of a type that is no background kind throws
    // OdError 5 and leaves the bridge holding the drawable without a record, so
    // that the next update reads it again.
    void update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags) override;
    // Only with flag bit 2; pView must be the vectorizer drawing the view (another
    // object: OdError 5).
    void display(OdRxObject* pView, OdGsBackgroundCallback* pCallback, OdUInt32 flags) override;
    // Its own record goes on to the nested bridge; any other record makes the held
    // background draw this bridge's record.
    void draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
              OdGsBackgroundCallback* pCallback) override;

    // The held record (of the held drawable's type), or null.
    const void* record() const;
    OdGsBackground* background() const { return m_pBackground.get(); }
    OdGsBackgroundProperties* nestedProperties() const { return m_pNested.get(); }
    // The type of the drawable last given (-1 before any).
    OdInt32 drawableType() const { return m_drawableType; }

    // Registers "OdGsBackgroundProperties" (OdError 313 when registered, 255 when
    // removed while not registered).
    static void rxInit();
    static void rxUninit();

private:
    using Record = std::variant<std::monostate, OdGiSolidBackgroundTraitsData, OdGiGradientBackgroundTraitsData,
                                OdGiImageBackgroundTraitsData, OdGiGroundPlaneBackgroundTraitsData,
                                OdGiSkyBackgroundTraitsData, OdGiIBLBackgroundTraitsData>;

    void clear();
    bool backgroundChanged() const;
    // The record the drawable writes into fresh traits of the kind.
    static Record readRecord(const OdGiDrawable& drawable, OdInt32 kind);

    Record m_record;
    OdGsBackgroundPtr m_pBackground;
    OdSmartPtr<OdGsBackgroundProperties> m_pNested;
    OdInt32 m_drawableType = -1;
};
typedef OdSmartPtr<OdGsBackgroundProperties> OdGsBackgroundPropertiesPtr;
