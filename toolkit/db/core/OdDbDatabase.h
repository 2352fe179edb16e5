#pragma once
// OdDbDatabase: a drawing database, and OdDbDatabaseImpl, its implementation.
// This holds what opening by id and undo recording need: the id map of handles to
// stubs, the access mode (1 multi-threaded access with per-stub locks, 2 shared
// read-only access, anything else ordinary), loading on demand, the stub lock
// table, the host services, the undo filer and its state, and the classes of the
// objects added to it.

#include "db/core/OdDbIdMap.h"
#include "db/core/OdDbObjectContextManager.h"
#include "db/core/OdDbObjectId.h"
#include "db/core/OdDbStubLockTable.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdString.h"

#include <atomic>
#include <list>
#include <map>

class OdDbAuditInfo;
class OdDbHostAppServices;
class OdDbObject;
class OdDbUndoFiler;

// A database reactor: told about changes of the database's objects.
class OdDbDatabaseReactor {
public:
    virtual ~OdDbDatabaseReactor() = default;
    virtual void objectModified(const OdDbDatabase* pDb, const OdDbObject* pObject);
};

class OdDbDatabaseImpl {
public:
    explicit OdDbDatabaseImpl(OdDbHostAppServices* pServices);
    ~OdDbDatabaseImpl();
    OdDbDatabaseImpl(const OdDbDatabaseImpl&) = delete;
    OdDbDatabaseImpl& operator=(const OdDbDatabaseImpl&) = delete;

    int accessMode() const { return m_nAccessMode; }
    void setAccessMode(int mode) { m_nAccessMode = mode; }
    bool loadOnDemand() const { return m_bLoadOnDemand != 0; }
    void setLoadOnDemand(bool bOn) { m_bLoadOnDemand = bOn ? 1 : 0; }
    OdDbStubLockTable& stubLockTable() { return m_stubLocks; }
    OdDbIdMap& idMap() { return m_idMap; }
    OdDbHostAppServices* appServices() const { return m_pAppServices; }

    // The undo filer, made on demand when create is set.
    OdDbUndoFiler* undoFiler(OdDbDatabase* pDb, bool create);
    // The undo filer if one was made, whatever the suspension count.
    OdDbUndoFiler* existingUndoFiler() const { return m_pUndoFiler; }
    // Tells the database reactors, over a snapshot of the list, that pObject is
    // being modified; a reactor removed meanwhile is not called.
    void fireObjectModified(OdDbDatabase* pDb, OdDbObject* pObject);

    // Flags of the undo-state word.
    enum UndoState : OdUInt32 {
        kEraseForcesRecord = 0x1,  // erasing sets kForceRecord
        kPartialRecord = 0x2,      // the last guarded change asked for a partial record
        kForceRecord = 0x4         // record the next change even if done in this pass
    };
    OdUInt32 m_undoState = 0;
    // Database flags: 0x2 undo recording on, 0x4 modified.
    OdUInt32 m_flags = 0x2;
    // While above 0 no undo is recorded.
    std::atomic<OdInt32> m_nUndoSuspension{0};
    // The current modification pass; 0 when none is running.
    OdInt32 m_nPass = 0;
    // Objects modified in a pass, newest first; the database empties it.
    std::list<OdSmartPtr<OdDbObject>> m_modifiedObjects;
    OdArray<OdDbDatabaseReactor*> m_reactors;
    // Format fields read when an object is added: a clear flag byte or a version
    // above 16 marks the new object's stub (0x800).
    OdUInt8 m_nFormatFlag = 0;
    OdInt32 m_nFormatVersion = 0;
    // Registered classes of added objects, by name.
    std::map<OdString, OdRxClassPtr> m_classes;

    // The ids of the ten symbol tables, consecutive and in this order (table-driven
    // code reaches them through the accessors of OdDbTableIdAccessors.h), and the
    // named-objects dictionary.
    OdDbObjectId m_blockTableId;
    OdDbObjectId m_dimStyleTableId;
    OdDbObjectId m_layerTableId;
    OdDbObjectId m_linetypeTableId;
    OdDbObjectId m_textStyleTableId;
    OdDbObjectId m_ucsTableId;
    OdDbObjectId m_viewTableId;
    OdDbObjectId m_viewportTableId;
    OdDbObjectId m_regAppTableId;
    OdDbObjectId m_vxTableId;
    OdDbObjectId m_namedObjectsDictionaryId;
    // Ids of special records and named dictionaries, looked up again when null or
    // erased.
    OdDbObjectId m_modelSpaceId;
    OdDbObjectId m_layerZeroId;
    OdDbObjectId m_linetypeByBlockId;
    OdDbObjectId m_linetypeByLayerId;
    OdDbObjectId m_linetypeContinuousId;
    enum NamedDictionary { kLayoutDictionary, kMaterialDictionary, kVisualStyleDictionary,
                           kPlotStyleNameDictionary, kScaleListDictionary, kNamedDictionaryCount };
    OdDbObjectId m_dictionaryIds[kNamedDictionaryCount];
    // The file the database was read from; empty for a new database.
    OdString m_fileName;
    // The code page of the drawing's narrow text (0: the toolkit's ANSI code page).
    OdCodePageId m_codePage = 0;
    // The object contexts, made on first use, and the current annotation scale.
    OdDbObjectContextManagerPtr m_pContextManager;
    OdRxObjectPtr m_pCurrentAnnotationScale;
    // Raised while the database builds or stores data of its own.
    OdInt32 m_nNestingCounter = 0;
    // Units of measurement: 0 imperial, 1 metric.
    OdInt16 m_nMeasurement = 0;
    // The current dimension style; null: the first one.
    OdDbObjectId m_currentDimStyleId;
    // The VX record of the current viewport; null when none is recorded.
    OdDbObjectId m_currentViewportRecordId;
    // Whether records that depend on another drawing keep their own linetypes.
    bool m_bDependentRecordsKept = false;
    // Units of new numbers: linear units (2 decimal) and decimal places, angular
    // units (0 decimal degrees) and decimal places, the direction of angle 0
    // (radians) and whether angles run clockwise.
    OdInt16 m_nLinearUnits = 2;
    OdInt16 m_nLinearPrecision = 4;
    OdInt16 m_nAngularUnits = 0;
    OdInt16 m_nAngularPrecision = 0;
    double m_angleBase = 0.0;
    bool m_bAngleClockwise = false;
    // The base UCS of model space [0] and paper space [1] that orthographic UCSs
    // are taken over, and the origins of orthographic kinds 1 to 6 without one.
    OdDbObjectId m_ucsBaseIds[2];
    OdGePoint3d m_orthoUcsOrigins[2][7];

private:
    OdDbIdMap m_idMap;
    OdDbHostAppServices* m_pAppServices;
    int m_nAccessMode = 0;
    OdUInt8 m_bLoadOnDemand = 0;
    OdDbStubLockTable m_stubLocks;
    OdDbUndoFiler* m_pUndoFiler = nullptr;  // counted
};

class OdDbDatabase : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbDatabase)

    // A new database served by the host (with its one reference), holding its
    // symbol tables, the named-objects dictionary and the default records (see
    // odDbCreateDatabaseTables).
    static OdSmartPtr<OdDbDatabase> createObject(OdDbHostAppServices* pServices);
    ~OdDbDatabase() override;

    OdDbDatabaseImpl* impl() const { return m_pImpl; }
    OdDbHostAppServices* appServices() const { return m_pImpl->appServices(); }

    // The id of a handle. A handle the map lacks gives the null id, or with create a
    // new stub; a zero handle gives the null id, and with create OdError code 5.
    OdDbObjectId objectIdForHandle(const OdDbHandle& handle, bool create = false);
    // Makes pObject resident: its stub (of handle, or of the next handle of the seed
    // for 0), its owner and its class. An object of another database throws code
    // 40; an object already in this database gives the null id and changes nothing.
    OdDbObjectId addNewObject(OdDbObject* pObject, const OdDbObjectId& ownerId = OdDbObjectId(),
                              const OdDbHandle& handle = OdDbHandle());
    // The undo filer when recording is on and not suspended; else null.
    OdDbUndoFiler* undoFiler();

    // The stored table and dictionary ids; null until the tables are made.
    OdDbObjectId getBlockTableId() const;
    OdDbObjectId getLayerTableId() const;
    OdDbObjectId getTextStyleTableId() const;
    OdDbObjectId getLinetypeTableId() const;
    OdDbObjectId getViewTableId() const;
    OdDbObjectId getUCSTableId() const;
    OdDbObjectId getViewportTableId() const;
    OdDbObjectId getRegAppTableId() const;
    OdDbObjectId getDimStyleTableId() const;
    OdDbObjectId getNamedObjectsDictionaryId() const;
    OdDbObjectId getVXTableId() const { return m_pImpl->m_vxTableId; }
    // Adds a registered application of the name unless the table has one:
    // true when it was added.
    bool newRegApp(const OdString& name);

    // Special records, cached: a cached id that is null or erased is looked up
    // again in its table. A table that does not open throws OdError_WithId.
    OdDbObjectId getModelSpaceId();
    // Not cached.
    OdDbObjectId getPaperSpaceId() const;
    OdDbObjectId getLayerZeroId();
    // Each linetype look-up refreshes the other cached linetypes it reads.
    OdDbObjectId getLinetypeByBlockId();
    OdDbObjectId getLinetypeByLayerId();
    OdDbObjectId getLinetypeContinuousId();

    // Dictionaries of the named-objects dictionary, cached like the special
    // records. With create a missing "ACAD_LAYOUT" is made empty, and a missing
    // "ACAD_PLOTSTYLENAME" as a dictionary whose default is its one entry
    // "Normal", and a missing or empty "ACAD_SCALELIST" is filled with the
    // default scales (fillDefaultScaleList), with undo recording suspended
    // meanwhile. The other dictionaries need default contents that this
    // database cannot make yet: asked to create a missing one they throw
    // OdError code 3.
    OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = false);
    OdDbObjectId getMaterialDictionaryId(bool createIfNotFound = false);
    OdDbObjectId visualStyleDictionaryId(bool createIfNotFound = false);
    OdDbObjectId getPlotStyleNameDictionaryId(bool createIfNotFound = false);
    OdDbObjectId getScaleListDictionaryId(bool createIfNotFound = false);
    // "ACAD_SECTION_MANAGER": looked up, never cached or made.
    OdDbObjectId getSectionManagerId() const;

    // The first live record of the dimension-style or text-style table; null for
    // a table without one.
    OdDbObjectId firstDimStyleId() const;
    OdDbObjectId firstTextStyleId() const;
    // The live layer of the name, or the null id.
    OdDbObjectId findLayerId(const OdString& name) const;
    // The name of a symbol-table record (erased ones too); empty when the id does
    // not open or is not a record.
    OdString recordName(const OdDbObjectId& id) const;
    // The current dimension style: the one set while it is live, else the first
    // dimension style (null when there is none).
    OdDbObjectId currentDimStyleId() const;
    void setCurrentDimStyleId(const OdDbObjectId& id) { m_pImpl->m_currentDimStyleId = id; }
    // The VX record of the current viewport; null when none is recorded.
    OdDbObjectId currentViewportRecordId() const { return m_pImpl->m_currentViewportRecordId; }
    void setCurrentViewportRecordId(const OdDbObjectId& id) { m_pImpl->m_currentViewportRecordId = id; }
    // Whether layers that depend on another drawing keep the linetypes their
    // records name (off by default).
    bool dependentRecordsKept() const { return m_pImpl->m_bDependentRecordsKept; }
    void setDependentRecordsKept(bool bKept) { m_pImpl->m_bDependentRecordsKept = bKept; }
    // Units of measurement: 0 imperial (the default), 1 metric.
    OdInt16 measurement() const { return m_pImpl->m_nMeasurement; }
    void setMeasurement(OdInt16 measurement) { m_pImpl->m_nMeasurement = measurement; }

    // The units numbers are written in (see OdDbDatabaseImpl).
    OdInt16 linearUnits() const { return m_pImpl->m_nLinearUnits; }
    void setLinearUnits(OdInt16 units) { m_pImpl->m_nLinearUnits = units; }
    OdInt16 linearPrecision() const { return m_pImpl->m_nLinearPrecision; }
    void setLinearPrecision(OdInt16 precision) { m_pImpl->m_nLinearPrecision = precision; }
    OdInt16 angularUnits() const { return m_pImpl->m_nAngularUnits; }
    void setAngularUnits(OdInt16 units) { m_pImpl->m_nAngularUnits = units; }
    OdInt16 angularPrecision() const { return m_pImpl->m_nAngularPrecision; }
    void setAngularPrecision(OdInt16 precision) { m_pImpl->m_nAngularPrecision = precision; }
    double angleBase() const { return m_pImpl->m_angleBase; }
    void setAngleBase(double angle) { m_pImpl->m_angleBase = angle; }
    bool angleDirection() const { return m_pImpl->m_bAngleClockwise; }
    void setAngleDirection(bool bClockwise) { m_pImpl->m_bAngleClockwise = bClockwise; }

    // The base UCS of a space; null: the world axes.
    OdDbObjectId ucsBaseId(bool paperSpace) const { return m_pImpl->m_ucsBaseIds[paperSpace ? 1 : 0]; }
    void setUcsBaseId(bool paperSpace, const OdDbObjectId& id) { m_pImpl->m_ucsBaseIds[paperSpace ? 1 : 0] = id; }
    // The origin of an orthographic kind (1 to 6, else OdError 5) in a space
    // without a base UCS.
    OdGePoint3d orthoUcsOrigin(OdInt32 kind, bool paperSpace) const;
    void setOrthoUcsOrigin(OdInt32 kind, bool paperSpace, const OdGePoint3d& origin);

    // The object contexts of the database (made on first use), with a reference.
    OdDbObjectContextManagerPtr objectContextManager() const;
    // The current annotation scale, with a reference; null when unset.
    OdRxObjectPtr currentAnnotationScale() const { return m_pImpl->m_pCurrentAnnotationScale; }
    // Keeps the scale and makes it the current context of "ACDB_ANNOTATIONSCALES".
    void setCurrentAnnotationScale(OdRxObject* pScale);
    // Raises (1) or lowers (0) the nesting counter; the new value.
    OdInt32 nestingCounter(int raise);

    // The file the database was read from; empty for a new one.
    OdString getFilename() const { return m_pImpl->m_fileName; }
    // The code page of the drawing's narrow text.
    OdCodePageId codePage() const { return m_pImpl->m_codePage; }
    void setCodePage(OdCodePageId codePage) { m_pImpl->m_codePage = codePage; }

    // The file version stored in the database (0 for a new one); its format flag
    // byte goes to pFlag when given.
    int formatVersion(int* pFlag = nullptr) const;
    // A direction read from a file at unit length: one shorter than 2e-8 becomes
    // the Z axis. Either repair is reported: to the audit when one is given
    // (counted, and printed with the object's id), else as a warning to the
    // host of pDb (nothing without a database).
    static OdGeVector3d normalizedExtrusion(const OdGeVector3d& direction, OdDbDatabase* pDb,
                                            OdDbAuditInfo* pAuditInfo = nullptr,
                                            const OdDbObjectId& objectId = OdDbObjectId());

    void setUndoRecording(bool bOn);
    // Adds a reactor once; removing an absent one changes nothing.
    void addReactor(OdDbDatabaseReactor* pReactor);
    void removeReactor(OdDbDatabaseReactor* pReactor);

    static void rxInit();
    static void rxUninit();

protected:
    explicit OdDbDatabase(OdDbHostAppServices* pServices);

private:
    OdDbDatabaseImpl* m_pImpl;
};
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;
