#pragma once
// OdGiContextForDbDatabase: the graphics context bound to a drawing database.
// It opens drawables by id, reads the database's and its host's drawing
// settings, chooses plot styles from a loaded plot-style table by name or by
// colour index, gives views their client information and contextual colours,
// and forgets its database when the database is destroyed.
//
// A context starts unbound. setDatabase binds it; with destruction tracking its
// holder is one of the database's reactors until the next setDatabase or the
// context's end, and the database's destruction notice unbinds it. Without a
// database every database question takes the default context's answer.
//
// Counting is left to the concrete form: heap contexts are made by the class
// (createObject), contexts on the stack are OdStaticRxObject<...>. One context
// is used by one thread at a time.

#include "db/core/OdDbDatabaseReactor.h"
#include "gi/context/OdGiDefaultContext.h"
#include "present/OdPsPlotStyleTable.h"
#include "runtime/OdRxObjectImpl.h"

class OdGiContextualColors;
class OdGsView;
struct OdGsClientViewInfo;

class OdGiContextForDbDatabase : public OdGiDefaultContext {
    OD_RX_DECLARE_CLASS(OdGiContextForDbDatabase)

    // Bits of the flag word.
    enum Flags : OdUInt32 {
        kPlotting = 0x1,              // plot styles apply; the layout helpers scale lineweights for plotting
        kCacheModel = 0x2,            // the layout helpers share a graphics-cache model per database
        kSwitch4 = 0x4,
        kNoLinkReactors = 0x8,        // the layout helpers link no view to its viewport object
        kSwitch10 = 0x10,             // text drawing hands the font draw flag 0x100
        kTrackingDatabase = 0x20,     // the holder is one of the bound database's reactors
        kContextualColors = 0x40,     // every view gets contextual colours, updated with the view
        kFlag80 = 0x80,               // with kFlag100, how the paper helper shows the sheet and model view
        kFlag100 = 0x100,
        kPhysicalLineweights = 0x200  // lineweights are shown at their physical size
    };

    OdGiContextForDbDatabase();
    ~OdGiContextForDbDatabase() override;
    OdGiContextForDbDatabase(const OdGiContextForDbDatabase&) = delete;
    OdGiContextForDbDatabase& operator=(const OdGiContextForDbDatabase&) = delete;

    // A new counted context through the class; OdError 255 while it is not registered.
    static OdSmartPtr<OdGiContextForDbDatabase> createObject();
    static void rxInit();
    static void rxUninit();

    // Binds pDb (null unbinds), leaving the reactor list of the database bound
    // before when this context was on it and joining pDb's with bTrackDestruction.
    // Flag kTrackingDatabase becomes bTrackDestruction even for a null database.
    void setDatabase(OdDbDatabase* pDb, bool bTrackDestruction = true);
    // Loads a plot-style table from the stream through the "PlotStyleServices"
    // service; without that service nothing changes. A service of another class
    // throws OdError_NotThatKindOfClass, missing system services OdError 255. The
    // stream is not released.
    void loadPlotStyleTable(OdStreamBuf* pStream);
    // The loaded table, or null.
    OdPsPlotStyleTable* plotStyleTable() const { return m_pPlotStyleTable.get(); }

    OdUInt32 flags() const { return m_flags; }
    // Sets (bOn) or clears the bits of mask; no operation of its own sets the
    // bits that only the code making a context chooses (0x4 and 0x8 to 0x200).
    void setFlags(OdUInt32 mask, bool bOn);
    bool linkReactorsDisabled() const { return (m_flags & kNoLinkReactors) != 0; }
    bool contextualColorsWanted() const { return (m_flags & kContextualColors) != 0; }
    bool flag80() const { return (m_flags & kFlag80) != 0; }
    bool flag100() const { return (m_flags & kFlag100) != 0; }
    bool physicalLineweights() const { return (m_flags & kPhysicalLineweights) != 0; }

    OdDbDatabase* database() const override;
    // The object of the id opened for read as a drawable; null when it does not
    // open (erased objects included) or is no drawable.
    OdGiDrawablePtr openDrawable(OdDbStub* id) const override;
    // The host's default lineweight (needs a database; the default's 0 without).
    OdUInt32 defaultLineWeight() const override;
    // The database's common linetype scale (1.0 without a database).
    double commonLinetypeScale() const override;
    // The name and style of the first record of the text-style table; nothing
    // written when there is none.
    void getDefaultTextStyle(OdGiTextStyleData& style) const override;
    // The viewport object's circle zoom percent; 100 when it does not open.
    // An object without viewport data throws OdError_NotThatKindOfClass.
    OdUInt16 circleZoomPercent(OdDbStub* viewportId) const override;
    bool isPlotGeneration() const override;
    OdUInt32 backgroundColor() const override;
    // The host's text fill mode (true without a database).
    bool isTextFilled() const override;
    // The database's isolines (4 without a database).
    OdUInt32 numericSetting() const override;
    // The database's fill mode (true without a database).
    bool isClosedCurveFillEnabled() const override;
    // The database's quick-text mode (false without a database).
    bool quickTextMode() const override;
    // The database's text quality (50 without a database).
    OdUInt32 textQuality() const override;
    // True when the drawing has no "ACAD_IMAGE_VARS" entry, else the image
    // frame flag of the object kept there.
    OdUInt32 imageVariablesFlag() const override;
    // The host's surface smoothness, sign-extended (50 without a database).
    OdInt32 hostShortOption() const override;
    // 1 when the viewport object carries extended data of "AcSynergy", else 0.
    OdUInt32 filterFunctionOfViewport(OdDbStub* viewportId) const override;
    // True only with bit 0x1 of the filter function, without draw flag 0x1000000,
    // for a drawable with an id whose class is not of application "AcModelDocObj".
    bool applyDrawableFilter(OdUInt32 filterFunction, const OdGiDrawable* pDrawable,
                             OdUInt32 flags) const override;
    bool renderBit100Enabled() const override;
    // 0 without a table; 1 with colour-dependent styles, 2 with named ones.
    OdUInt32 plotStyleType() const override;
    // The table's style of the name that "ACAD_PLOTSTYLENAME" gives the id,
    // else the static default record.
    void plotStyleByNameId(OdDbStub* plotStyleNameId, PlotStyleData& data) const override;
    // The table's style of colour index - 1, else the static default record.
    void plotStyleByColorIndex(OdUInt32 colorIndex, PlotStyleData& data) const override;
    // The database's id of the handle, no stub made; null without a database.
    OdDbStub* idFromHandle(OdUInt64 handle) const override;
    // The id kept under the name in "ACAD_MATERIAL" (never made); null without one.
    OdDbStub* materialIdByName(const OdString& name) const override;
    // The one static section geometry manager.
    void sectionGeometryManager(OdRxObjectPtr& pManager) const override;
    // Bit 0 of the host's display options (false without a database).
    bool hostFlagOption() const override;
    // The database's forced layer traits above 0 (false without a database).
    bool forceByLayerTraits() const override;
    void setPlotting(bool bPlotting) override;
    void setBackgroundColor(OdUInt32 color) override;
    bool renderBit80Enabled() const override;
    bool cacheModelWanted() const override;
    void setCacheModelWanted(bool bWanted) override;

    // Stores the viewport object id and window id 0; with kContextualColors
    // gives the record new contextual colours (OdError 255 while their class is
    // not registered).
    virtual void fillClientViewInfo(OdDbStub* viewportObjectId, OdGsClientViewInfo& info) const;
    // Chooses the view's contextual-colours mode (1 overall view, 0 render mode
    // 0, 3 perspective, 2 otherwise) and applies it when it changes. A null view
    // or one without contextual colours is left alone.
    virtual void updateContextualColors(OdGsView* pView);
    // Lets the colours take their current mode's scheme.
    virtual void contextualColorsChanged(OdGiContextualColors* pColors);

private:
    // The reactor the database tells of its destruction: it forgets the database.
    class DatabaseHolder : public OdStaticRxObject<OdDbDatabaseReactor> {
    public:
        void databaseToBeDestroyed(const OdDbDatabase* pDb) override;
        OdDbDatabase* m_pDb = nullptr;
    };

    OdUInt32 m_flags = 0;
    DatabaseHolder m_holder;
    OdUInt32 m_backgroundColor = 0;
    OdPsPlotStyleTablePtr m_pPlotStyleTable;
};
typedef OdSmartPtr<OdGiContextForDbDatabase> OdGiContextForDbDatabasePtr;

// Copies a table's style into the record, turning the record's 1-based
// lineweight index into the table's lineweight (an index of 0 or below gives
// index - 1, one past the list -1.0). False for a null style.
bool copyPlotStyleFromTable(const OdPsPlotStyleTable* pTable, const OdPsPlotStyle* pStyle, PlotStyleData& data);
