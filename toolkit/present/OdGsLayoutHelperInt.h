#pragma once
// OdGsLayoutHelperInt: what every layout helper embeds: its binding to a layout
// (database, wrapped device, active view index, shared graphics-cache model,
// layout id) and the database reactor through which the helper hears of the
// database's changes. OdGsLayoutHelperIntCache is the model shared by all
// helpers of one database, kept in the database's graphics-cache slot and
// counted by its helpers; the last helper to let go deletes it.
//
// The helper owns its wrapped device and model by reference; the database is a
// plain pointer (the reactor hears when it goes away and detaches), and the
// callback is a part of the helper itself, set once its views are linked.

#include "db/core/OdDbDatabaseReactor.h"
#include "db/core/OdDbObjectId.h"
#include "gi/context/OdGsDevice.h"
#include "gs/cache/OdGsCache.h"
#include "gs/cache/OdGsModel.h"
#include "runtime/OdRxObjectImpl.h"

#include <atomic>

class OdGiContextForDbDatabase;
class OdGsFiler;

// What the helper's database reactor asks of the helper that owns it.
class OdGsLayoutHelperIntCallback {
public:
    virtual ~OdGsLayoutHelperIntCallback() = default;
    // An object of the database was modified.
    virtual void onObjectModified(const OdDbObject* pObject) = 0;
    // The viewports are to be looked at again (their limit changed, or a
    // viewport without a graphics view was brought back).
    virtual void onViewportsChanged(const OdDbDatabase* pDb) = 0;
};

class OdGsLayoutHelperIntCache : public OdStaticRxObject<OdGsCache> {
public:
    OdGsModel* model() const override { return m_pModel.get(); }
    void reset(const OdGiDrawable*) override {}
    bool extents(OdGeExtents3d&) const override { return false; }

    OdGsModelPtr m_pModel;
    bool m_bPlotting = false;                          // the creating context's plotting answer
    const OdGiContextForDbDatabase* m_pContext = nullptr;  // the creating context, not counted
    std::atomic<OdInt32> m_refCount{0};                // helpers using the model
};

class OdGsLayoutHelperInt : public OdStaticRxObject<OdDbDatabaseReactor> {
public:
    OdGsLayoutHelperInt() = default;
    OdGsLayoutHelperInt(const OdGsLayoutHelperInt&) = delete;
    OdGsLayoutHelperInt& operator=(const OdGsLayoutHelperInt&) = delete;

    // Binds the device and layout: the device's context must be an
    // OdGiContextForDbDatabase (OdError_NotThatKindOfClass otherwise); shares or
    // makes the database's model when the context wants one; joins the
    // database's reactors.
    void attach(OdGsDevice* pDevice, const OdDbObjectId& layoutId);
    // Lets go of the device, the layout and the model (the shared cache is
    // deleted with its last user); the reactor stays where it is.
    void detach();

    // The first index whose view is the one given / whose client information
    // names the viewport object.
    bool findView(const OdGsView* pView, OdInt32& index) const;
    bool findViewByViewport(const OdDbObjectId& viewportId, OdInt32& index) const;
    // False only when the wrapped device's context disables link reactors.
    bool linkingAllowed() const;

    OdDbDatabase* database() const { return m_pDb; }
    OdGsDevice* device() const { return m_pDevice.get(); }
    OdGsModel* gsModel() const { return m_pGsModel.get(); }
    OdDbObjectId layoutId() const { return m_layoutId; }
    void setLayoutId(const OdDbObjectId& layoutId) { m_layoutId = layoutId; }
    OdInt32 activeViewIndex() const { return m_activeViewIndex; }
    void setActiveViewIndex(OdInt32 index) { m_activeViewIndex = index; }
    OdGsLayoutHelperIntCallback* callback() const { return m_pCallback; }
    void setCallback(OdGsLayoutHelperIntCallback* pCallback) { m_pCallback = pCallback; }
    // Leaves the database's reactors when bound.
    void leaveDatabase();

    // The head of a helper's device-state section, shared by both helpers: the
    // database's hash, the layout, the active view index and the helper's kind byte.
    // writeStateHead opens the section; the helper writes its own fields and ends it.
    static constexpr OdUInt32 kDeviceStateSection = 1;
    void writeStateHead(OdGsFiler* pFiler, OdUInt8 helperKind) const;
    // Reads the head into the given values (the layout and index only when the
    // stream was saved from this database); false, with the section rewound, when
    // the stream holds no state section here. Damaged bytes throw OdError.
    bool readStateHead(OdGsFiler* pFiler, OdDbObjectId& layoutId, OdInt32& activeIndex) const;

    // The database's notices.
    void objectAppended(const OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void objectModified(const OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject, bool erased) override;
    void maxActiveViewportsChanged(const OdDbDatabase* pDb) override;
    void databaseToBeDestroyed(const OdDbDatabase* pDb) override;

    // The open function given to the shared model: the object of the id for
    // read (erased ones not), as a drawable; null when it does not open.
    static OdSmartPtr<OdGiDrawable> openDrawable(OdDbStub* id);

private:
    // Whether pObject is a viewport without a graphics view.
    static bool isViewportWithoutView(const OdDbObject* pObject);

    OdDbDatabase* m_pDb = nullptr;
    OdGsDevicePtr m_pDevice;
    OdInt32 m_activeViewIndex = 0;
    OdGsModelPtr m_pGsModel;
    OdDbObjectId m_layoutId;
    OdGsLayoutHelperIntCallback* m_pCallback = nullptr;
    bool m_bReactorAdded = false;
};
