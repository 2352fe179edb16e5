#pragma once
// OdDbDatabase: a drawing database, and OdDbDatabaseImpl, its implementation.
// This holds what opening by id and undo recording need: the id map of handles to
// stubs, the access mode (1 multi-threaded access with per-stub locks, 2 shared
// read-only access, anything else ordinary), loading on demand, the stub lock
// table, the host services, the undo filer and its state, and the classes of the
// objects added to it.

#include "db/core/OdCmColor.h"
#include "db/core/OdDbDatabaseReactor.h"
#include "db/core/OdDbIdMap.h"
#include "db/core/OdDbObjectContextManager.h"
#include "db/core/OdDbObjectId.h"
#include "db/core/OdDbStubLockTable.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdDbDate.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdString.h"

#include <atomic>
#include <list>
#include <map>
#include <mutex>

// A proxy added to a database that records no class of its own.
constexpr OdResult eNoClassRecorded = OdResult(289);

class OdDbAuditInfo;
class OdDbHostAppServices;
class OdGsCache;
class OdDbObject;
class OdDbUndoFiler;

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
    // Tells the database reactors, over a snapshot of the list: notify(reactor)
    // for each entry still listed when its turn comes (held for the call).
    template <class Notify>
    void fireReactors(Notify notify);
    void fireObjectModified(OdDbDatabase* pDb, OdDbObject* pObject)
    {
        fireReactors([&](OdDbDatabaseReactor* p) { p->objectModified(pDb, pObject); });
    }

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
    // The reactor list: each entry holds a reference; changed under m_reactorLock
    // in multi-threaded access (mode 1).
    OdArray<OdDbDatabaseReactor*> m_reactors;
    std::mutex m_reactorLock;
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
    // The graphics-cache slot: what the graphics system keeps with the database
    // (not owned, never read here).
    OdGsCache* m_pGsNode = nullptr;
    // Raised while the database builds or stores data of its own.
    OdInt32 m_nNestingCounter = 0;
    // Two time stamps, kept in universal time, and two (version, maintenance
    // release) pairs.
    OdDbDate m_timeStamps[2];
    OdInt32 m_versions[2][2] = {{0, 0}, {0, 0}};
    // Header values the presentation code reads; each setter of the database
    // tells the reactors. Defaults of a new database:
    OdInt16 m_nMeasurement = 0;           // units of measurement: 0 imperial, 1 metric
    bool m_bLineweightDisplay = false;    // lineweights shown on screen
    OdInt16 m_nMaxActiveViewports = 64;   // viewports shown at once (positive)
    OdGePoint2d m_modelLimitsMin{0.0, 0.0};
    OdGePoint2d m_modelLimitsMax{12.0, 9.0};
    OdGePoint2d m_paperLimitsMin{0.0, 0.0};
    OdGePoint2d m_paperLimitsMax{12.0, 9.0};
    // Extents start empty: minimum above maximum.
    OdGePoint3d m_modelExtentsMin{1e20, 1e20, 1e20};
    OdGePoint3d m_modelExtentsMax{-1e20, -1e20, -1e20};
    OdGePoint3d m_paperExtentsMin{1e20, 1e20, 1e20};
    OdGePoint3d m_paperExtentsMax{-1e20, -1e20, -1e20};
    OdGePoint3d m_modelInsertionBase;     // the origin
    OdGePoint3d m_paperInsertionBase;     // the origin
    bool m_bModelLimitsCheck = false;
    bool m_bPaperLimitsCheck = false;
    bool m_bPaperLinetypeScaling = true;  // paper-space linetype scaling on
    OdDbObjectId m_paperUcsName;          // null: the world
    bool m_bTiledModelMode = true;        // model space shown in tiled viewports
    // The state word; bit 0x2000 stops viewports getting auxiliary objects.
    OdUInt32 m_nStateFlags = 0;
    bool m_bAuxCreationOff = false;
    // The current dimension style; null: the first one.
    OdDbObjectId m_currentDimStyleId;
    // What new entities take (OdDbEntity::setDatabaseDefaults): the colour
    // (by layer), the layer (null: layer "0"), the linetype (null: by layer),
    // the linetype scale and the lineweight (by layer).
    OdCmColor m_currentColor;
    OdDbObjectId m_currentLayerId;
    OdDbObjectId m_currentLinetypeId;
    double m_currentLinetypeScale = 1.0;
    OdInt16 m_currentLineWeight = -1;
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
    // The current UCS of model space [0] and paper space [1] (the paper UCS's
    // record is m_paperUcsName) and the elevation new objects take there.
    OdDbObjectId m_modelUcsName;  // null: set by axes, or the world
    OdGePoint3d m_ucsOrigins[2];
    OdGeVector3d m_ucsXAxes[2] = {OdGeVector3d::kXAxis, OdGeVector3d::kXAxis};
    OdGeVector3d m_ucsYAxes[2] = {OdGeVector3d::kYAxis, OdGeVector3d::kYAxis};
    double m_elevations[2] = {0.0, 0.0};
    // Drawing settings the graphics context answers (their setters tell no reactor):
    double m_commonLinetypeScale = 1.0;        // every linetype scale is multiplied by it
    bool m_bAnnotativeLinetypeScaling = true;  // model-space linetypes follow the annotation scale
    bool m_bColorPlotStyles = true;            // plot styles by colour (true) or by name (false)
    OdInt16 m_nIsolines = 4;                   // lines drawn along each direction of a curved surface
    bool m_bFillMode = true;                   // closed curves with a fill are drawn filled
    bool m_bQuickText = false;                 // texts are drawn as their boxes
    OdInt16 m_nTextQuality = 50;               // smoothness of outline-font text, 0 to 100
    OdInt16 m_nLayerTraitsForced = 0;          // above 0: drawables that ask take their layer's traits
    // The default materials' ids: ByLayer, ByBlock and Global, kept by the code that makes
    // them; the ByLayer one is kept twice, as the current material of new objects too.
    OdDbObjectId m_byLayerMaterialId;
    OdDbObjectId m_byBlockMaterialId;
    OdDbObjectId m_globalMaterialId;
    OdDbObjectId m_currentMaterialId;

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
    // for 0), its owner and its class (registerClass); records its creation for
    // undo and tells the reactors it was appended. An object of another database
    // throws code 40; an object already in this database gives the null id and
    // changes nothing; a seed that has run out (wrapped to 0) throws code 5.
    OdDbObjectId addNewObject(OdDbObject* pObject, const OdDbObjectId& ownerId = OdDbObjectId(),
                              const OdDbHandle& handle = OdDbHandle());
    // The host's answer whether new view cameras take their view's values; true
    // without a host.
    bool cameraUpdateEnabled() const;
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
    // "Normal", each with undo recording suspended meanwhile; a missing or
    // empty "ACAD_SCALELIST" is filled with the default scales
    // (fillDefaultScaleList) inside the nesting bracket. The other dictionaries
    // need default contents that this database cannot make yet: asked to create
    // a missing one they throw OdError code 3.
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
    // What new entities take. The layer and the linetype are the ones set while
    // they are live, else layer "0" and the by-layer linetype. A linetype scale
    // that is not above 0 (or not finite) throws OdError code 5.
    const OdCmColor& currentEntityColor() const { return m_pImpl->m_currentColor; }
    void setCurrentEntityColor(const OdCmColor& color) { m_pImpl->m_currentColor = color; }
    OdDbObjectId currentLayerId();
    void setCurrentLayerId(const OdDbObjectId& id) { m_pImpl->m_currentLayerId = id; }
    OdDbObjectId currentLinetypeId();
    void setCurrentLinetypeId(const OdDbObjectId& id) { m_pImpl->m_currentLinetypeId = id; }
    double currentLinetypeScale() const { return m_pImpl->m_currentLinetypeScale; }
    void setCurrentLinetypeScale(double scale);
    OdInt16 currentLineWeight() const { return m_pImpl->m_currentLineWeight; }
    void setCurrentLineWeight(OdInt16 lineWeight) { m_pImpl->m_currentLineWeight = lineWeight; }
    // The VX record of the current viewport; null when none is recorded.
    OdDbObjectId currentViewportRecordId() const { return m_pImpl->m_currentViewportRecordId; }
    void setCurrentViewportRecordId(const OdDbObjectId& id) { m_pImpl->m_currentViewportRecordId = id; }
    // Whether layers that depend on another drawing keep the linetypes their
    // records name (off by default).
    bool dependentRecordsKept() const { return m_pImpl->m_bDependentRecordsKept; }
    void setDependentRecordsKept(bool bKept) { m_pImpl->m_bDependentRecordsKept = bKept; }
    // Header values (defaults beside OdDbDatabaseImpl's fields). Each setter
    // stores the value, then tells the reactors by the value's own notice.
    OdInt16 measurementSystem() const { return m_pImpl->m_nMeasurement; }
    void setMeasurementSystem(OdInt16 measurement);
    bool lineweightDisplay() const { return m_pImpl->m_bLineweightDisplay; }
    void setLineweightDisplay(bool bOn);
    OdInt16 maxActiveViewports() const { return m_pImpl->m_nMaxActiveViewports; }
    void setMaxActiveViewports(OdInt16 count);
    OdGePoint2d modelLimitsMin() const { return m_pImpl->m_modelLimitsMin; }
    void setModelLimitsMin(const OdGePoint2d& point);
    OdGePoint2d modelLimitsMax() const { return m_pImpl->m_modelLimitsMax; }
    void setModelLimitsMax(const OdGePoint2d& point);
    OdGePoint2d paperLimitsMin() const { return m_pImpl->m_paperLimitsMin; }
    void setPaperLimitsMin(const OdGePoint2d& point);
    OdGePoint2d paperLimitsMax() const { return m_pImpl->m_paperLimitsMax; }
    void setPaperLimitsMax(const OdGePoint2d& point);
    OdGePoint3d modelExtentsMin() const { return m_pImpl->m_modelExtentsMin; }
    void setModelExtentsMin(const OdGePoint3d& point);
    OdGePoint3d modelExtentsMax() const { return m_pImpl->m_modelExtentsMax; }
    void setModelExtentsMax(const OdGePoint3d& point);
    OdGePoint3d paperExtentsMin() const { return m_pImpl->m_paperExtentsMin; }
    void setPaperExtentsMin(const OdGePoint3d& point);
    OdGePoint3d paperExtentsMax() const { return m_pImpl->m_paperExtentsMax; }
    void setPaperExtentsMax(const OdGePoint3d& point);
    OdGePoint3d modelInsertionBase() const { return m_pImpl->m_modelInsertionBase; }
    void setModelInsertionBase(const OdGePoint3d& point);
    OdGePoint3d paperInsertionBase() const { return m_pImpl->m_paperInsertionBase; }
    void setPaperInsertionBase(const OdGePoint3d& point);
    bool modelLimitsCheck() const { return m_pImpl->m_bModelLimitsCheck; }
    void setModelLimitsCheck(bool bOn);
    bool paperLimitsCheck() const { return m_pImpl->m_bPaperLimitsCheck; }
    void setPaperLimitsCheck(bool bOn);
    bool paperLinetypeScaling() const { return m_pImpl->m_bPaperLinetypeScaling; }
    void setPaperLinetypeScaling(bool bOn);
    OdDbObjectId paperUcsName() const { return m_pImpl->m_paperUcsName; }
    void setPaperUcsName(const OdDbObjectId& id);
    bool tiledModelMode() const { return m_pImpl->m_bTiledModelMode; }
    void setTiledModelMode(bool bOn);
    bool stateFlag2000() const { return (m_pImpl->m_nStateFlags & 0x2000) != 0; }
    void setStateFlag2000(bool bOn);
    bool isAuxCreationOff() const { return m_pImpl->m_bAuxCreationOff; }
    void setAuxCreationOff(bool bOff);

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

    // Drawing settings that the graphics context forwards (see OdDbDatabaseImpl).
    double commonLinetypeScale() const { return m_pImpl->m_commonLinetypeScale; }
    void setCommonLinetypeScale(double scale) { m_pImpl->m_commonLinetypeScale = scale; }
    bool annotativeLinetypeScaling() const { return m_pImpl->m_bAnnotativeLinetypeScaling; }
    void setAnnotativeLinetypeScaling(bool bOn) { m_pImpl->m_bAnnotativeLinetypeScaling = bOn; }
    bool colorPlotStyles() const { return m_pImpl->m_bColorPlotStyles; }
    void setColorPlotStyles(bool bByColor) { m_pImpl->m_bColorPlotStyles = bByColor; }
    OdInt16 isolines() const { return m_pImpl->m_nIsolines; }
    void setIsolines(OdInt16 count) { m_pImpl->m_nIsolines = count; }
    bool fillMode() const { return m_pImpl->m_bFillMode; }
    void setFillMode(bool bOn) { m_pImpl->m_bFillMode = bOn; }
    bool quickTextMode() const { return m_pImpl->m_bQuickText; }
    void setQuickTextMode(bool bOn) { m_pImpl->m_bQuickText = bOn; }
    OdInt16 textQuality() const { return m_pImpl->m_nTextQuality; }
    void setTextQuality(OdInt16 quality) { m_pImpl->m_nTextQuality = quality; }
    OdInt16 layerTraitsForced() const { return m_pImpl->m_nLayerTraitsForced; }
    void setLayerTraitsForced(OdInt16 value) { m_pImpl->m_nLayerTraitsForced = value; }
    OdDbObjectId byLayerMaterialId() const { return m_pImpl->m_byLayerMaterialId; }
    OdDbObjectId byBlockMaterialId() const { return m_pImpl->m_byBlockMaterialId; }
    OdDbObjectId globalMaterialId() const { return m_pImpl->m_globalMaterialId; }
    OdDbObjectId currentMaterialId() const { return m_pImpl->m_currentMaterialId; }

    // The base UCS of a space; null: the world axes.
    OdDbObjectId ucsBaseId(bool paperSpace) const { return m_pImpl->m_ucsBaseIds[paperSpace ? 1 : 0]; }
    void setUcsBaseId(bool paperSpace, const OdDbObjectId& id) { m_pImpl->m_ucsBaseIds[paperSpace ? 1 : 0] = id; }
    // The origin of an orthographic kind (1 to 6, else OdError 5) in a space
    // without a base UCS.
    OdGePoint3d orthoUcsOrigin(OdInt32 kind, bool paperSpace) const;
    void setOrthoUcsOrigin(OdInt32 kind, bool paperSpace, const OdGePoint3d& origin);
    // The current UCS of a space: its record (paper space: paperUcsName), its
    // origin and axes, and the current elevation. The setters tell no reactor.
    OdDbObjectId currentUcsName(bool paperSpace) const;
    void setModelUcsName(const OdDbObjectId& id) { m_pImpl->m_modelUcsName = id; }
    void currentUcs(bool paperSpace, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
    void setCurrentUcs(bool paperSpace, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                       const OdGeVector3d& yAxis);
    double currentElevation(bool paperSpace) const { return m_pImpl->m_elevations[paperSpace ? 1 : 0]; }
    void setCurrentElevation(bool paperSpace, double elevation)
    {
        m_pImpl->m_elevations[paperSpace ? 1 : 0] = elevation;
    }

    // The object contexts of the database (made on first use), with a reference.
    OdDbObjectContextManagerPtr objectContextManager() const;
    // The current annotation scale, with a reference; null when unset.
    OdRxObjectPtr currentAnnotationScale() const { return m_pImpl->m_pCurrentAnnotationScale; }
    // Keeps the scale and makes it the current context of "ACDB_ANNOTATIONSCALES".
    void setCurrentAnnotationScale(OdRxObject* pScale);
    // Raises (1) or lowers (0) the nesting counter; the new value.
    OdInt32 nestingCounter(int raise);

    // The time stamps in local time; a stored date the system cannot convert
    // comes back as stored. The setters take universal time.
    OdDbDate firstTimeStamp() const;
    OdDbDate secondTimeStamp() const;
    void setFirstTimeStamp(const OdDbDate& universal) { m_pImpl->m_timeStamps[0] = universal; }
    void setSecondTimeStamp(const OdDbDate& universal) { m_pImpl->m_timeStamps[1] = universal; }
    // The two version pairs; the maintenance release goes to pMaintenance when given.
    OdInt32 fileVersion(OdInt32* pMaintenance = nullptr) const;
    OdInt32 otherVersion(OdInt32* pMaintenance = nullptr) const;
    void setFileVersion(OdInt32 version, OdInt32 maintenance);
    void setOtherVersion(OdInt32 version, OdInt32 maintenance);

    // Adds the object's class to the database's classes (once per name). For a
    // proxy the class it stands for is added, by its recorded name (OdError code
    // 289 when it records none).
    void registerClass(const OdDbObject* pObject);
    // Whether the class was added, by name.
    bool hasClass(const OdString& className) const;

    // The file the database was read from; empty for a new one.
    OdString getFilename() const { return m_pImpl->m_fileName; }
    // The code page of the drawing's narrow text.
    OdCodePageId codePage() const { return m_pImpl->m_codePage; }
    void setCodePage(OdCodePageId codePage) { m_pImpl->m_codePage = codePage; }

    // The file version stored in the database (0 for a new one); its format flag
    // byte goes to pFlag when given.
    int formatVersion(int* pFlag = nullptr) const;
    // A normal at unit length (the check entities make when they take a normal):
    // one that is not at unit length within 2e-8 is scaled to it, one shorter
    // than 2e-8 or with a non-finite component becomes the Z axis. Large
    // components are divided out first, so nothing overflows. A repair is
    // reported only with an object id whose database (else pDb) has host
    // services: to the audit when one is given (found, and fixed when the audit
    // fixes; printed for the object with the value and the repair), else as one
    // warning "<object>:\n<value>".
    static OdGeVector3d normalizedExtrusion(const OdGeVector3d& direction, OdDbDatabase* pDb,
                                            OdDbAuditInfo* pAuditInfo = nullptr,
                                            const OdDbObjectId& objectId = OdDbObjectId());

    void setUndoRecording(bool bOn);
    // The graphics-cache slot (see OdDbDatabaseImpl).
    OdGsCache* gsNode() const { return m_pImpl->m_pGsNode; }
    void setGsNode(OdGsCache* pNode) { m_pImpl->m_pGsNode = pNode; }
    // Appends the reactor to the list with a reference (twice added, twice
    // listed); removing takes out the first entry of it and releases it, and
    // changes nothing for an absent one.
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

// Raises the database's nesting counter for its lifetime (lowered on every way out).
class OdDbNestingCounterScope {
public:
    explicit OdDbNestingCounterScope(OdDbDatabase* pDb) : m_pDb(pDb) { m_pDb->nestingCounter(1); }
    ~OdDbNestingCounterScope() { m_pDb->nestingCounter(0); }
    OdDbNestingCounterScope(const OdDbNestingCounterScope&) = delete;
    OdDbNestingCounterScope& operator=(const OdDbNestingCounterScope&) = delete;

private:
    OdDbDatabase* m_pDb;
};

// Whether the object answers for the class (its answer released at once).
bool isKindOf(const OdRxObject* pObject, const OdRxClass* pClass);

template <class Notify>
void OdDbDatabaseImpl::fireReactors(Notify notify)
{
    OdArray<OdDbDatabaseReactor*> snapshot;
    {
        std::unique_lock<std::mutex> lock(m_reactorLock, std::defer_lock);
        if (accessMode() == 1)
            lock.lock();
        snapshot = m_reactors;
    }
    for (OdDbDatabaseReactor* pReactor : snapshot) {
        if (!m_reactors.contains(pReactor))
            continue;
        const OdDbDatabaseReactorPtr pHeld(pReactor);
        notify(pReactor);
    }
}
