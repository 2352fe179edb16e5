#pragma once
// OdGsViewImpl: the vectorizing view. Over the camera and transforms of TGsViewImpl it
// holds what the view shows and keeps it current: the root drawables with the models
// that cache their geometry, the frozen layers, its number within its device and the
// world extents of its cached geometry. It answers whether it is still valid, tells
// its device which areas to repaint, runs an update through a vectorizer, moves its
// camera for clients (navigation) and keeps the companions the vectorizer consults:
// the culling volume, property objects, view clip boundary, scale multipliers and the
// deviation table.
//
// Ownership: the view holds its drawables' models, non-persistent drawables and its
// culling volume by reference; its device by raw pointer (the device owns the view).
// It obtains a vectorizer for each task (getVectorizer) and gives it back
// (releaseVectorizer); how vectorizers are made is left to derived views.

#include "gi/context/OdGsProperties.h"
#include "gs/cache/OdGsClipBoundaryRecord.h"
#include "gs/cache/OdGsCullingVolume.h"
#include "gs/cache/OdGsModel.h"
#include "gs/view/OdGsViewListener.h"
#include "gs/view/OdGsViewVectorizer.h"
#include "gs/view/TGsViewImpl.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdMutex.h"

#include <list>
#include <memory>
#include <vector>

class OdGsBaseVectorizeDevice;
class OdGsFiler;

// One drawable added to a view.
struct RootDrawable {
    OdDbStub* drawableId = nullptr;   // persistent drawables
    OdGiDrawablePtr drawable;         // the others
    OdGsModelPtr model;
    OdGsNode* rootNode = nullptr;     // found lazily, not counted
    OdRxObjectPtr cachedData;
    OdGeExtents3d extents;
};

class OdGsViewImpl : public TGsViewImpl {
public:
    typedef OdArray<OdDbStub*, OdMemoryAllocator<OdDbStub*>> LayerArray;
    static constexpr OdUInt32 kInvalidateAll = 0x7FFFFFF;
    static constexpr OdUInt32 kInvalidateFrozenLayers = 0x20000;
    static constexpr OdUInt32 kInvalidateViewportGeometry = 0x8000;

    OdGsViewImpl();
    ~OdGsViewImpl() override;

    // Registers "OdGsViewImpl" (parent "OdGsView", registered too when it is not) with
    // a pseudo-constructor that makes an OdGsBaseViewVectorizer: OdError 313 when
    // registered, 255 on unregistering an unregistered class.
    static void rxInit();
    static void rxUninit();
    static OdRxClass* g_pDesc;
    static OdRxClass* desc() { return g_pDesc; }
    // "OdGsViewImpl" while it is registered, else the view interface's class.
    OdRxClass* rxClass() const override;
    // Itself for "OdGsViewImpl", else that class's extension, else the interface's answer.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdGsViewImpl(const OdGsViewImpl&) = delete;
    OdGsViewImpl& operator=(const OdGsViewImpl&) = delete;

    // 110: binds the view to its device and client; answers the flag.
    virtual bool init(OdGsBaseVectorizeDevice* pDevice, const OdGsClientViewInfo* pInfo = nullptr,
                      bool bFlag = false);

    // Drawables. A null drawable raises OdError(eNullPtr); a model of another class
    // OdError_NotThatKindOfClass.
    bool add(OdGiDrawable* pDrawable, OdRxObject* pModel) override;
    bool erase(OdGiDrawable* pDrawable) override;
    void eraseAll() override;
    OdGsModel* modelOf(OdGiDrawable* pDrawable) const override;
    void models(OdGsModelArray& models) const override;
    const std::vector<RootDrawable>& rootDrawables() const { return m_rootDrawables; }
    std::vector<RootDrawable>& rootDrawables() { return m_rootDrawables; }
    OdInt32 modelDrawableCount() const { return m_nModelDrawables; }
    // The entry's drawable: the held one, or the one opened through the user context.
    OdGiDrawablePtr drawableOf(const RootDrawable& entry) const;
    OdGsNode* rootNode(RootDrawable& entry);

    // Layers.
    void freezeLayer(OdDbStub* layerId) override;
    void thawLayer(OdDbStub* layerId) override;
    void clearFrozenLayers() override;
    const LayerArray& frozenLayers() const { return m_frozenLayers; }
    const LayerArray& appliedFrozenLayers() const { return m_appliedFrozenLayers; }
    // Exchanges the frozen layers with the array (a pass that must see every layer).
    void swapFrozenLayers(LayerArray& layers) { std::swap(m_frozenLayers, layers); }
    virtual void applyFrozenLayers();
    void invalidateCachedViewportGeometry() override;

    // Validity and update.
    void invalidate() override;
    void invalidate(const OdGsDCRect& rect) override;
    // 111: the device area the world box covers, widened by the lineweight.
    virtual void invalidate(const OdGeExtents3d& worldExtents, OdInt32 lineweight);
    bool isValid() const override;
    void update() override;
    virtual void updateModels();
    virtual void resetModelFlags();
    // 137: lets the device bring itself up to date.
    virtual void updateDevice();
    bool setMode(OdInt32 mode) override;
    OdInt32 regenKind() const { return m_regenKind; }
    // Whether a plotting client forces the mode itself (forceMode1/2) rather than
    // setting the render mode through the view's extension.
    virtual bool forcesMode1ForPlot() const { return false; }
    virtual bool isMode1Forced() const { return hasFlag(kMode1Forced); }
    virtual void forceMode1(bool bForce);
    virtual bool forcesMode2ForPlot() const { return true; }
    virtual bool isMode2Forced() const { return hasFlag(kMode2Forced); }
    virtual void forceMode2(bool bForce);
    // 122.
    virtual bool isSameViewAs(const OdGsViewImpl* pOther) const;

    // Selection and measuring.
    void select(const OdGsDCPoint* pPoints, int numPoints, OdGsSelectionReactor* pReactor, OdInt32 mode) override;
    virtual void select(const OdGePoint2d* pPoints, int numPoints, OdGsSelectionReactor* pReactor, OdInt32 mode);
    virtual bool viewExtents(OdGeBoundBlock3d& extents);
    bool sceneDepth(double& front, double& back) const override;

    // 133/134: the view's record in the graphics cache, with its root drawables
    // (OdGsViewImplRecord.cpp). Loading keeps what was read when it fails.
    virtual bool saveView(OdGsFiler* pFiler);
    virtual bool loadView(OdGsFiler* pFiler);
    // What a derived view adds to its record (section 6): nothing here.
    virtual bool saveExtra(OdGsFiler*) { return true; }
    virtual bool loadExtra(OdGsFiler*) { return true; }

    // 139/140: a vectorizer for a task, and giving it back.
    virtual OdGsViewVectorizer* getVectorizer(bool bForUpdate) = 0;
    virtual void releaseVectorizer(OdGsViewVectorizer* pVectorizer) = 0;
    // 114: drops what the view's vectorizer cached of linetypes; nothing here.
    virtual void clearLinetypeCache() {}
    // 138: how many workers may update the view at once.
    virtual OdUInt32 updateWorkerCount() const { return 1; }

    // Scene extents, the view's number and a model's local id of the view.
    void setSceneExtents(const OdGeExtents3d& extents, bool bAccumulate);
    void sceneExtentsCopy(OdGeExtents3d& extents) const;
    OdInt32 viewNumber() const { return m_viewNumber; }
    OdUInt32 localViewId(OdGsModel* pModel) const;
    OdGsBaseVectorizeDevice* baseDevice() const;
    // The owner told (with its listeners) when the view is destroyed.
    OdGsViewOwner* viewOwner() const { return m_pViewOwner.get(); }
    void setViewOwner(OdGsViewOwner* pOwner) { m_pViewOwner = pOwner; }
    // Objects that hold per-view data, told when the view is destroyed.
    void addViewDataListener(OdGsViewListener* pListener) { m_localIdCache.addListener(pListener); }
    const OdGsViewListenerArray& viewDataListeners() const { return m_localIdCache.listeners(); }
    // The key of the layer states the view shows (0 without a viewport object).
    OdUInt64 layerStateKey() const;
    // Whether the entry's drawable is a layout whose block differs from the drawable
    // itself (a layout drawn from another space), as its layout extension says.
    bool layoutDrawableIdDiffers(const RootDrawable& entry) const;

    // Navigation.
    void dolly(double x, double y, double z) override;
    void dolly(const OdGeVector3d& vector) override { dolly(vector.x, vector.y, vector.z); }
    void roll(double angle) override;
    void orbit(double xAngle, double yAngle) override;
    void zoom(double factor) override;
    void pan(double xAngle, double yAngle) override;
    void zoomExtents(const OdGePoint3d& minPt, const OdGePoint3d& maxPt) override;
    void zoomWindow(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) override;
    bool pointInView(const OdGePoint3d& point) const override;
    bool extentsInView(const OdGePoint3d& minPt, const OdGePoint3d& maxPt) const override;
    OdGsViewPtr cloneView(bool bCloneParameters = true, bool bCloneGeometry = false) override;
    void copyViewParametersTo(OdGsView* pTo) const override;

    // Culling.
    virtual void setUpCulling();
    bool hasCullingVolume() const { return !m_pCullingVolume.isNull(); }
    OdGsCullingVolume* cullingVolume() const { return m_pCullingVolume.get(); }
    bool cullingIntersects(const OdGsCullingShape& shape) const;
    OdInt32 cullingClassify(const OdGsCullingShape& shape) const;
    void cullingTransformBy(const OdGeMatrix3d& xfm);

    // Properties.
    void setViewClipBoundary(OdGsClipBoundaryRecord* pRecord, OdGiAbstractClipBoundary* pBoundary) override;
    OdGsClipBoundaryRecord* viewClipBoundary(OdGiAbstractClipBoundary** ppBoundary) const override;
    void setAlternateScaleMultiplier(double multiplier) override;
    double alternateScaleMultiplier() const override { return m_alternateScaleMultiplier; }
    void setLinetypeScaleMultiplier(double multiplier) override;
    double linetypeScaleMultiplier() const override { return m_linetypeScaleMultiplier; }
    void setBackground(OdDbStub* backgroundId) override;
    OdDbStub* background() const override;
    void setVisualStyle(OdDbStub* visualStyleId) override;
    void setVisualStyleObject(OdDbStub* visualStyleId) override;
    bool visualStyle(OdGiVisualStyle& visualStyle) const override;
    OdDbStub* visualStyleId() const override;
    OdGsProperties* viewProperties() const { return m_pProperties.get(); }
    void setViewProperties(OdGsProperties* pProperties) { m_pProperties = pProperties; }
    // 121: the stored deviation of a kind, or recomputed at the point.
    using TGsViewImpl::deviation;
    virtual double deviation(OdInt32 kind, const OdGePoint3d& point, bool bRecompute) const;
    void computeDeviations();
    double storedDeviation(OdInt32 kind) const { return kind >= 0 && kind < 5 ? m_deviations[kind] : 0.0; }
    double linetypeGenerationThreshold() const;
    OdUInt32 viewportDrawableFilter() const;

protected:
    void onViewportChanged() override { setUpCulling(); }
    // Camera changes drop the cached matrices and invalidate.
    void cameraChanged();

    std::vector<RootDrawable> m_rootDrawables;
    LayerArray m_frozenLayers;
    LayerArray m_appliedFrozenLayers;

private:
    // A root node a load asked for by its saved token. The substitution writes the node
    // here and hands it to the entry of the drawable as it stands then: entries move as
    // drawables are added, erased and loaded before the substitutions are made; these
    // slots stay where they are for the view's life (one per drawable id).
    struct LoadedRootNode {
        OdGsViewImpl* pView = nullptr;
        OdDbStub* drawableId = nullptr;
        OdGsNode* pNode = nullptr;
    };
    class LoadedRootNodeActuator;
    LoadedRootNode& loadedRootNodeSlot(OdDbStub* drawableId);
    void takeLoadedRootNode(const LoadedRootNode& slot);

    void insertRootDrawable(RootDrawable&& entry, OdGsModel* pModel);
    void releaseRootDrawable(RootDrawable& entry, bool bErasing);
    void invalidateModels(OdUInt32 mask);
    // Turns the camera by ax about its x axis and ay about its up vector, moving the
    // position (orbit) or the target (pan).
    void turnCamera(double ax, double ay, bool bMovePosition);
    void applyFit(const OdGeVector3d& move, double width, double height);

    OdGsViewOwnerPtr m_pViewOwner;
    double m_alternateScaleMultiplier = 1.0;
    double m_linetypeScaleMultiplier = 1.0;
    OdGsCullingVolumePtr m_pCullingVolume;
    std::shared_ptr<OdGsClipBoundaryRecord> m_pClipBoundary;
    double m_deviations[5] = {};
    OdInt32 m_nModelDrawables = 0;
    OdGsPropertiesPtr m_pProperties;
    mutable OdMutex m_lock;
    OdInt32 m_viewNumber = 0;
    mutable OdGsViewLocalIdCache m_localIdCache{this};
    OdInt32 m_regenKind = 2;
    OdRxObjectPtr m_pReserved;
    std::list<LoadedRootNode> m_loadedRootNodes;
};

// Obtains a vectorizer from the view for a task and gives it back when it goes,
// resetting the vectorizer's thread index and, unless the device keeps it, the
// device's vectorizer counter.
class OdGsVectorizerGuard {
public:
    OdGsVectorizerGuard(OdGsViewImpl& view, bool bForUpdate);
    ~OdGsVectorizerGuard();
    OdGsVectorizerGuard(const OdGsVectorizerGuard&) = delete;
    OdGsVectorizerGuard& operator=(const OdGsVectorizerGuard&) = delete;
    OdGsViewVectorizer* get() const { return m_pVectorizer; }
    OdGsViewVectorizer* operator->() const { return m_pVectorizer; }

private:
    OdGsViewImpl& m_view;
    OdGsViewVectorizer* m_pVectorizer;
};
