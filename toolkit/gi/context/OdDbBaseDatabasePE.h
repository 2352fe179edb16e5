#pragma once
// OdDbBaseDatabasePE: the protocol extension through which the graphics side asks
// a drawing database for its services without knowing the database class: the
// host services, graphics contexts, text iterators, layout views, plot geometry,
// layers and layouts, objects and ids by handle, code page, annotation scales,
// linetype descriptions and the unload reactor of external references. The
// database registers an implementation (OdDbDatabasePE); every database argument
// is the database as a toolkit object. An operation without a body in the
// implementation throws OdError code 3.

#include "gi/context/OdBaseTextIterator.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdDbDate.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbGsXrefUnloadCallback;
class OdDbStub;
class OdGiContext;
class OdGiDefaultContext;
class OdGiTextStyleData;
class OdGiLinetype;
class OdGsDevice;
class OdGsLayoutHelper;
class OdRxIterator;
struct OdGsDCRect;

class OdDbBaseDatabasePE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbBaseDatabasePE)

    // The annotation scales of a database: their ids in ascending order and the
    // current one.
    struct AnnotationScales {
        OdArray<OdDbStub*> ids;
        OdDbStub* currentId = nullptr;
    };

    virtual OdRxObject* appServices(OdRxObject* pDb) const;
    // The file the database was read from.
    virtual OdString fileName(OdRxObject* pDb) const;
    // Bracket the database's building of data of its own.
    virtual void raiseNestingCounter(OdRxObject* pDb) const;
    virtual void lowerNestingCounter(OdRxObject* pDb) const;
    virtual OdSmartPtr<OdGiContext> createGiContext(OdRxObject* pDb) const;
    virtual void viewsOfLayout(OdRxObject* pDb, OdDbStub* layoutId, OdArray<OdString>& names,
                               OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>>& points) const;
    // Over length units of text (-1: up to a zero unit) with the style's fonts.
    virtual OdBaseTextIteratorPtr createTextIterator(OdRxObject* pDb, const OdChar* text, int length, bool raw,
                                                     const OdGiTextStyleData& style) const;
    virtual OdRxObjectPtr setupActiveLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext) const;
    virtual OdRxObjectPtr setupLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext, OdDbStub* layoutId) const;
    virtual void setupPalette(OdGsDevice* pDevice, OdGiContext* pContext, OdDbStub* layoutId,
                              OdUInt32 backgroundColor) const;
    // A slot kept free: always OdError code 3.
    virtual void reserved21() const;
    virtual void applyPlotSettings(OdGsDCRect& plotRect, OdGsLayoutHelper* pHelper, OdRxObject* pDb) const;
    virtual void zoomToExtents(const OdGsDCRect& rect, OdGsLayoutHelper* pHelper, OdRxObject* pDb, bool bTight,
                               OdUInt32 further) const;
    virtual void loadPlotStyleTable(OdGiContext* pContext, OdRxObject* pDb) const;
    virtual OdSmartPtr<OdRxIterator> newLayerIterator(OdRxObject* pDb) const;
    virtual OdRxObjectPtr currentLayout(OdRxObject* pDb) const;
    virtual void setMaxActiveViewports(OdRxObject* pDb, OdInt32 count) const;
    virtual OdSmartPtr<OdRxIterator> newLayoutIterator(OdRxObject* pDb) const;
    virtual OdRxObjectPtr findLayout(OdRxObject* pDb, const OdString& key) const;
    virtual OdRxObjectPtr layoutOfObject(OdRxObject* pDb, OdDbStub* objectId) const;
    virtual OdDbStub* findLayoutId(OdRxObject* pDb, const OdString& key) const;
    virtual OdRxObjectPtr modelLayout(OdRxObject* pDb) const;
    virtual OdDbDate firstTimeStamp(OdRxObject* pDb) const;
    virtual OdDbDate secondTimeStamp(OdRxObject* pDb) const;
    virtual OdString currentLayerName(OdRxObject* pDb) const;
    virtual OdString currentLinetypeName(OdRxObject* pDb) const;
    virtual OdInt32 fileVersion(OdRxObject* pDb) const;
    virtual OdInt32 otherVersion(OdRxObject* pDb) const;
    virtual OdInt16 measurement(OdRxObject* pDb) const;
    // True when the linetype record was found.
    virtual bool linetypeDescription(OdDbStub* linetypeId, OdGiLinetype& description) const;
    virtual bool textStyleOf(OdDbStub* textStyleId, OdGiTextStyleData& style) const;
    virtual OdRxObjectPtr openObject(OdDbStub* objectId) const;
    virtual OdDbStub* getObjectId(OdRxObject* pDb, OdUInt64 handle) const;
    virtual OdUInt64 handleOf(OdDbStub* objectId) const;
    virtual OdRxObject* databaseOf(OdDbStub* objectId) const;
    virtual OdUInt64 ownerOf(OdDbStub* objectId) const;
    virtual OdCodePageId codePage(OdRxObject* pDb) const;
    virtual OdDbStub* modelSpaceId(OdRxObject* pDb) const;
    virtual OdDbStub* paperSpaceId(OdRxObject* pDb) const;
    virtual OdDbStub* currentLayoutId(OdRxObject* pDb) const;
    virtual OdDbStub* namedObjectsDictionaryId(OdRxObject* pDb) const;
    virtual void setUndoRecording(OdRxObject* pDb, bool bOn) const;
    virtual bool objectFlag(OdRxObject* pObject) const;
    virtual OdRxObjectPtr openObjectAgain(OdDbStub* objectId) const;
    virtual bool annotationScales(OdRxObject* pDb, AnnotationScales& scales) const;
    virtual OdInt32 longTransactionOf(OdRxObject* pObject) const;
    // The reactor given, or a new unload reactor telling pCallback; added to the
    // database's reactors and returned with a reference.
    virtual OdRxObjectPtr addXrefUnloadReactor(OdRxObject* pDb, OdRxObject* pReactor,
                                               OdDbGsXrefUnloadCallback* pCallback) const;
    virtual void removeReactor(OdRxObject* pDb, OdRxObject* pReactor) const;
    // The key of the layer states a viewport object shows (objectId null: the
    // database's own); 0 when layer states do not matter.
    virtual OdUInt64 layerStateKey(OdRxObject* pDb, OdDbStub* objectId) const;
    // Whether the drawable is a layout's own drawable.
    virtual bool isLayoutDrawable(OdRxObject* pDb, OdDbStub* drawableId) const;

    // OdError 313 when registered already, 255 for an unregistered class.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbBaseDatabasePE> OdDbBaseDatabasePEPtr;
