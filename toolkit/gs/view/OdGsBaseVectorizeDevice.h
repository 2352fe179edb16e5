#pragma once
// OdGsBaseVectorizeDevice: a device that draws its views through vectorizers. It owns
// its views (one reference each), keeps the areas of its surface that need repainting,
// numbers its views (returned numbers are reused, last returned first), counts the
// vectorizers working in an update, and keeps the transient manager and the
// section-geometry manager and map its views use.
//
// Operations after OdGsDevice's (39 to 43) are what its vectorizing views ask; here
// they give plain answers that a concrete device refines. createView is left to the
// concrete device, which knows its view class.

#include "gi/context/OdGsDevice.h"
#include "runtime/OdMutex.h"

#include <atomic>
#include <vector>

class OdGiContext;
class OdGiSectionGeometryManager;
class OdGiSectionGeometryMap;

class OdGsBaseVectorizeDevice : public OdGsDevice {
    OD_RX_DECLARE_CLASS(OdGsBaseVectorizeDevice)

public:
    enum Flags : OdUInt32 {
        kInvalid = 0x1,
        kSortsDrawables = 0x2,
        // The device highlights selected sub-entities itself.
        kHighlightsItself = 0x10,
        // Every drawable of a highlighted node takes the highlight, nested ones too.
        kHighlightsWholeNode = 0x20,
        kKeepsVectorizerCounter = 0x200,
        kHasSections = 0x400,
        kCulls = 0x2000,
    };

    OdGsBaseVectorizeDevice();
    ~OdGsBaseVectorizeDevice() override;

    // Registers "OdGsBaseVectorizeDevice" (parent "OdGsDevice", which is registered
    // too when it is not): OdError 313 when registered, 255 on unregistering an
    // unregistered class.
    static void rxInit();
    static void rxUninit();

    OdRxObjectPtr properties() override { return OdRxObjectPtr(); }
    OdGiContext* userGiContext() const override;
    void setUserGiContext(OdGiContext* pContext) override;
    // Adds the rectangle to the invalid list (a whole-device invalidation needs none).
    void invalidate(const OdGsDCRect& rect) override;
    void invalidate() override;
    bool isValid() const override;
    // Updates every visible view, then counts the device as valid.
    void update(OdGsDCRect* pUpdatedRect = nullptr) override;
    void onSize(const OdGsDCRect& rect) override;
    void onSize(const OdGsDCRectDouble& rect) override;
    void onRealizeForegroundPalette() override {}
    void onRealizeBackgroundPalette() override {}
    void onDisplayChange(OdInt32, OdInt32, OdInt32) override {}
    void addView(OdGsView* pView) override;
    OdSmartPtr<OdGsModel> createModel() override;
    bool isModelCompatible(OdGsModel*) const override { return false; }
    bool saveDeviceState(OdGsFiler*) const override { return false; }
    bool loadDeviceState(OdGsFiler*) override { return false; }
    // An index out of range raises OdError_InvalidIndex (insert: beyond the end).
    void insertView(OdInt32 index, OdGsView* pView) override;
    bool eraseView(OdInt32 index) override;
    bool eraseView(OdGsView* pView) override;
    void eraseAllViews() override;
    OdInt32 numViews() const override { return OdInt32(m_views.size()); }
    OdGsView* viewAt(OdInt32 index) override;
    bool setBackgroundColor(OdUInt32 color) override;
    OdUInt32 getBackgroundColor() override { return m_backgroundColor; }
    void setLogicalPalette(const OdUInt32* pColors, OdInt32 count) override;
    const OdUInt32* getLogicalPalette(OdInt32& count) const override;

    // 39: whether a view must bring the device up to date before it selects or
    // measures while invalid; 40: that bringing up to date.
    virtual bool needsUpdateBeforeQueries() const { return false; }
    virtual void updateGeometry() {}
    // 41: kept free.
    virtual void reserved41() {}
    // 42: the sort key of a style object (drawing priority); 43: the style object of
    // drawables added without a model.
    virtual OdUInt32 priorityKey(const OdRxObject* pStyle) const;
    virtual OdRxObject* defaultStyleObject() const { return nullptr; }

    // Device services of the views.
    OdUInt32 deviceFlags() const { return m_flags; }
    void setDeviceFlag(OdUInt32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    // A second flag word, for the updates of cached containers: with kMarkMultiWorkerUpdates
    // an update that runs on several workers marks its model while it runs.
    enum SecondFlags : OdUInt32 { kMarkMultiWorkerUpdates = 0x1 };
    OdUInt32 secondFlags() const { return m_secondFlags; }
    void setSecondFlag(OdUInt32 flag, bool on)
    {
        m_secondFlags = on ? (m_secondFlags | flag) : (m_secondFlags & ~flag);
    }
    const std::vector<OdGsDCRect>& invalidRects() const { return m_invalidRects; }
    void clearInvalidRects() { m_invalidRects.clear(); }
    // Empties the invalid list; true marks the device valid, false invalid.
    void setValid(bool bValid);
    OdInt32 validityWord() const { return m_validityWord; }
    // A view number: the last returned one, else the next new one.
    OdInt32 takeViewNumber();
    void returnViewNumber(OdInt32 number);
    OdInt32 nextViewNumber() const { return m_nextViewNumber; }
    const std::vector<OdInt32>& releasedViewNumbers() const { return m_releasedViewNumbers; }
    std::atomic<OdUInt32>& vectorizerCounter() { return m_vectorizerCounter; }
    // The first view whose client flags mark it as the overall view, or null.
    OdGsView* overallView();
    OdRxObject* transientManager() const { return m_pTransientManager.get(); }
    void setTransientManager(OdRxObject* pManager);
    // Fetched once from the graphics context; null without one.
    OdSmartPtr<OdGiSectionGeometryManager> sectionGeometryManager();
    // Only with kHasSections: the kept map, made by the manager on first use.
    OdSmartPtr<OdGiSectionGeometryMap> sectionGeometryMap();
    const OdGsDCRectDouble& outputRect() const { return m_outputRect; }

protected:
    OdUInt32 m_flags = 0;

private:
    OdUInt32 m_secondFlags = 0;
    std::vector<OdGsViewPtr> m_views;
    std::vector<OdGsDCRect> m_invalidRects;
    std::vector<OdInt32> m_releasedViewNumbers;
    OdInt32 m_nextViewNumber = 0;
    OdInt32 m_validityWord = 0;
    std::atomic<OdUInt32> m_vectorizerCounter{0};
    OdSmartPtr<OdGiContext> m_pUserContext;
    OdRxObjectPtr m_pTransientManager;
    OdRxObjectPtr m_pSectionManager;
    OdRxObjectPtr m_pSectionMap;
    bool m_bSectionManagerFetched = false;
    OdMutex m_lock;
    OdUInt32 m_backgroundColor = 0;
    std::vector<OdUInt32> m_palette;
    OdGsDCRectDouble m_outputRect;
};
typedef OdSmartPtr<OdGsBaseVectorizeDevice> OdGsBaseVectorizeDevicePtr;
