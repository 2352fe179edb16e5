#pragma once
// OdDbDatabasePE: the drawing database's implementation of OdDbBaseDatabasePE,
// through which other layers ask a drawing database for its services without
// knowing the database class. Every operation taking the database casts it
// first (OdError_NotThatKindOfClass for an object of another class); only the
// id look-ups of model space, paper space, the current layout and the named
// objects and setUndoRecording accept a null database. It has no state.
//
// The operations whose bodies belong to the presentation layer (graphics
// contexts, layout set-up, palettes, plot fitting, plot-style tables, layer
// iterators, linetype descriptions) go through a table of hooks that the layer
// fills when it registers; while a hook is unset its operation throws OdError
// 255.

#include "db/core/OdDbHostAppServices.h"
#include "gi/context/OdDbBaseDatabasePE.h"
#include "runtime/OdString.h"

#include <mutex>
#include <utility>

class OdDbDatabase;
class OdGiContext;
class OdGiTextStyleData;

// The registered long-transaction manager service answers this for an object:
// the state of the object in the long transactions (0: none).
class OdApLongTransactionManagerService {
public:
    virtual ~OdApLongTransactionManagerService() = default;
    virtual OdInt32 transactionStateOf(OdRxObject* pObject) = 0;
};

class OdDbDatabasePE : public OdDbBaseDatabasePE {
    OD_RX_DECLARE_CLASS(OdDbDatabasePE)

    // The bodies the presentation layer gives; the database arrives cast.
    struct Hooks {
        OdSmartPtr<OdGiContext> (*createGiContext)(OdRxObject* pDb) = nullptr;
        OdRxObjectPtr (*setupActiveLayoutViews)(OdGsDevice* pDevice, OdGiContext* pContext) = nullptr;
        OdRxObjectPtr (*setupLayoutViews)(OdDbStub* layoutId, OdGsDevice* pDevice, OdGiContext* pContext) = nullptr;
        void (*applyLayoutPalette)(OdGsDevice* pDevice, OdGiContext* pContext, OdDbStub* layoutId,
                                   OdUInt32 backgroundColor) = nullptr;
        void (*applyPlotSettings)(OdGsDCRect& plotRect, OdGsLayoutHelper* pHelper, OdDbDatabase* pDb) = nullptr;
        void (*zoomToExtents)(const OdGsDCRect& rect, OdGsLayoutHelper* pHelper, OdDbDatabase* pDb, bool bTight) =
            nullptr;
        void (*loadPlotStyleTable)(OdGiContext* pContext, OdDbDatabase* pDb) = nullptr;
        OdSmartPtr<OdRxIterator> (*newLayerIterator)(OdDbDatabase* pDb) = nullptr;
        bool (*linetypeDescription)(OdDbStub* linetypeId, OdGiLinetype& description) = nullptr;
    };
    // Sets one hook (null unsets it); gives the one set before.
    template <class Hook>
    static Hook setHook(Hook Hooks::*slot, Hook hook)
    {
        const std::lock_guard<std::mutex> lock(hookLock());
        return std::exchange(hookTable().*slot, hook);
    }
    // The hooks as they stand.
    static Hooks hooks();

    // The database's host-application services.
    OdDbHostAppServices* appServices(OdRxObject* pDb) const override;
    OdString fileName(OdRxObject* pDb) const override;
    void raiseNestingCounter(OdRxObject* pDb) const override;
    void lowerNestingCounter(OdRxObject* pDb) const override;
    // A graphics context bound to the database (pDb may be null).
    OdSmartPtr<OdGiContext> createGiContext(OdRxObject* pDb) const override;
    // Appends the name and the upper-right and lower-left corners of every named
    // view of the layout: a model-space view (paper-space flag clear) belongs to
    // the model layout whatever layout it names, a view naming the layout to it.
    void viewsOfLayout(OdRxObject* pDb, OdDbStub* layoutId, OdArray<OdString>& names,
                       OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>>& points) const override;
    // A text iterator over length units of text (-1: up to a zero unit) with the style's
    // fonts, in the style's code page or, when it names none, the database's.
    OdBaseTextIteratorPtr createTextIterator(OdRxObject* pDb, const OdChar* text, int length, bool raw,
                                             const OdGiTextStyleData& style) const override;
    // The device set up as a layout helper for the context's active layout, or for the
    // layout given; null when the set-up gives none.
    OdRxObjectPtr setupActiveLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext) const override;
    OdRxObjectPtr setupLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext, OdDbStub* layoutId) const override;
    // Gives the device the palette and background for the layout.
    void setupPalette(OdGsDevice* pDevice, OdGiContext* pContext, OdDbStub* layoutId,
                      OdUInt32 backgroundColor) const override;
    void applyPlotSettings(OdGsDCRect& plotRect, OdGsLayoutHelper* pHelper, OdRxObject* pDb) const override;
    // OdError 21 without a database, before anything changes.
    void zoomToExtents(const OdGsDCRect& rect, OdGsLayoutHelper* pHelper, OdRxObject* pDb, bool bTight,
                       OdUInt32 further) const override;
    void loadPlotStyleTable(OdGiContext* pContext, OdRxObject* pDb) const override;
    OdSmartPtr<OdRxIterator> newLayerIterator(OdRxObject* pDb) const override;
    // The layout the database shows, opened for read.
    OdRxObjectPtr currentLayout(OdRxObject* pDb) const override;
    // The count is cut to the 16 bits the database keeps.
    void setMaxActiveViewports(OdRxObject* pDb, OdInt32 count) const override;
    // Over the layout dictionary (made when missing), in its sorted order.
    OdSmartPtr<OdRxIterator> newLayoutIterator(OdRxObject* pDb) const override;
    // The layout of the name, opened for read, or null.
    OdRxObjectPtr findLayout(OdRxObject* pDb, const OdString& key) const override;
    // The layout a viewport record or entity shows: a paper layout's viewport other
    // than its overall one shows the model layout. Null when the object does not open.
    OdRxObjectPtr layoutOfObject(OdRxObject* pDb, OdDbStub* objectId) const override;
    OdDbStub* findLayoutId(OdRxObject* pDb, const OdString& key) const override;
    OdRxObjectPtr modelLayout(OdRxObject* pDb) const override;
    OdDbDate firstTimeStamp(OdRxObject* pDb) const override;
    OdDbDate secondTimeStamp(OdRxObject* pDb) const override;
    OdString currentLayerName(OdRxObject* pDb) const override;
    OdString currentLinetypeName(OdRxObject* pDb) const override;
    OdInt32 fileVersion(OdRxObject* pDb) const override;
    OdInt32 otherVersion(OdRxObject* pDb) const override;
    // The measurement setting: 1 metric.
    OdInt16 measurement(OdRxObject* pDb) const override;
    bool linetypeDescription(OdDbStub* linetypeId, OdGiLinetype& description) const override;
    // Fills style from the text-style record; false for a null id or one that does not open.
    bool textStyleOf(OdDbStub* textStyleId, OdGiTextStyleData& style) const override;
    // The object opened for read, erased ones refused; null when it does not open.
    OdRxObjectPtr openObject(OdDbStub* objectId) const override;
    // The id of a handle the database holds, or null (no stub is made).
    OdDbStub* getObjectId(OdRxObject* pDb, OdUInt64 handle) const override;
    // What the stub keeps; 0 or null for a null id. The owner is given by its handle.
    OdUInt64 handleOf(OdDbStub* objectId) const override;
    OdRxObject* databaseOf(OdDbStub* objectId) const override;
    OdUInt64 ownerOf(OdDbStub* objectId) const override;
    // The code page of the database's narrow text.
    OdCodePageId codePage(OdRxObject* pDb) const override;
    OdDbStub* modelSpaceId(OdRxObject* pDb) const override;
    OdDbStub* paperSpaceId(OdRxObject* pDb) const override;
    OdDbStub* currentLayoutId(OdRxObject* pDb) const override;
    OdDbStub* namedObjectsDictionaryId(OdRxObject* pDb) const override;
    void setUndoRecording(OdRxObject* pDb, bool bOn) const override;
    // Bit 0 of the flags of a database object's implementation; false for anything else.
    bool objectFlag(OdRxObject* pObject) const override;
    OdRxObjectPtr openObjectAgain(OdDbStub* objectId) const override;
    // The "ACDB_ANNOTATIONSCALES" contexts' ids in ascending order of their stubs'
    // addresses and the first one marked current; false, scales unchanged, without
    // the collection.
    bool annotationScales(OdRxObject* pDb, AnnotationScales& scales) const override;
    // The long-transaction manager's answer for the object; 0 for a null object or
    // without the service.
    OdInt32 longTransactionOf(OdRxObject* pObject) const override;
    // Adds pReactor, or a new OdDbGsXrefUnloadReactor telling pCallback when
    // pReactor is null, to the database's reactors; the reactor, with a reference.
    OdRxObjectPtr addXrefUnloadReactor(OdRxObject* pDb, OdRxObject* pReactor,
                                       OdDbGsXrefUnloadCallback* pCallback) const override;
    // Takes the reactor off the database's list.
    void removeReactor(OdRxObject* pDb, OdRxObject* pReactor) const override;

    // Registers OdDbBaseDatabasePE first when nothing has, and makes an instance every
    // database's extension for it (when the database class is registered); rxUninit takes
    // that extension away again.
    static void rxInit();
    static void rxUninit();

private:
    static std::mutex& hookLock();
    static Hooks& hookTable();
};
typedef OdSmartPtr<OdDbDatabasePE> OdDbDatabasePEPtr;
