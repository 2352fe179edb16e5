// CKestraneDoc: the drawing document. It owns everything a drawing is made of and is the one
// place through which shapes enter and leave it: the layers with their shapes, the page grid,
// the zoom and the display conversions, the scales and units with the grid steps and the angle
// snap, the current attributes that new shapes receive, the tables of its version document, the
// colour palette and the dash styles, and the dimension standard, formats and unit formatter.
// Every operation that changes the drawing announces the change to the views through
// UpdateAllViews with an update hint and marks the document modified. Every operation on shapes
// works on the active layer; from the first layer's creation until DeleteContents there is
// always at least one layer and a valid active index.
//
// Its members are split into files by area: KestraneDocLayers.cpp (shapes and layers),
// KestraneDocZoom.cpp (drawing size, zoom, conversions), KestraneDocScale.cpp (scales, units,
// grid steps, angle snap), KestraneDocNew.cpp (life cycle), KestraneDocFile.cpp (opening,
// saving and reverting), KestraneDocDefaults.cpp (the stored defaults),
// KestraneDocReports.cpp (the report list), KestraneDocSavedViews.cpp (the saved views),
// formats/KestraneDocNative.cpp (native drawing files).
//
// A new drawing (OnNewDocument) takes the application's stored defaults category by category
// (through CAppServices), or the factory settings for a category without them and for every
// category while Alt is held. DeleteContents deletes the layers, the reports, the saved views and
// the palette;
// the pattern, gradient and fill-item tables stay for the next fill.
#pragma once

#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"
#include "annotation/DimUnit.h"
#include "document/AngleSnapTable.h"
#include "document/AppServices.h"
#include "document/CurrentAttributes.h"
#include "document/DimensionSettings.h"
#include "document/DisplaySettings.h"
#include "document/DrawingViewState.h"
#include "document/FieldNames.h"
#include "document/Layer.h"
#include "document/PageSetup.h"
#include "document/PrinterSettings.h"
#include "document/SavedView.h"
#include "document/SlideShowSettings.h"
#include "document/UnitsSettings.h"
#include "document/VersionDoc.h"
#include "document/ZoomState.h"
#include "document/formats/ReadOutcome.h"
#include "reports/ReportDrawing.h"
#include "reports/VxReport.h"
#include "shapes/DashTable.h"
#include "shapes/FillModel.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/TextModel.h"

#include <afxcoll.h>
#include <afxtempl.h>
#include <afxwin.h>

#include <cstdint>
#include <optional>

struct GridStepRow;
struct LayerElement;
class DrawingFileReader;
enum class RecordForm : uint8_t;

// The record that CKestraneDoc::SetScaleAndUnits takes.
struct ScaleUnitsSettings {
    int32_t unitsCode = 1;
    uint8_t hideMetricUnits = 0;
    int32_t angleUnits = 0;
    int32_t linearPlaces = 0;
    int32_t angularPlaces = 0;
    int32_t scaleIndex = kDefaultScaleIndex;
    const DimStandard* standard = nullptr;    // the dimension standard to take, or null for the defaults
    UINT messageId = 0;                       // shown for a layer whose scale the new units cannot express
    const ScaleRatio* customRatio = nullptr;  // used when scaleIndex is -1

    static constexpr int32_t kDefaultScaleIndex = 6;
};

class CKestraneDoc : public CVersionDoc, public CMapperDocument, public CReportDrawing {
    DECLARE_DYNCREATE(CKestraneDoc)

public:
    // Update hints.
    enum : LPARAM {
        kHintRefresh = 1,
        kHintZoom = 2,
        kHintAttributes = 3,
        kHintDrawingSize = 4,
        kHintActiveLayer = 5,
        kHintClearSelection = 6,
        kHintShape = 7,
        kHintShapeList = 8,
        kHintEndPending = 9,
        kHintReportName = 20,     // a report's name changed
        kHintReportDeleted = 21,  // the report (the hint object) is about to leave the drawing
        kHintBeforeRestore = 50,  // the document's contents are about to be read back (undo, revert)
        kHintRestored = 51,       // they have been read back
        kHintApplyNewestFill = 1002,  // the views give the selection the newest fill item
    };
    static constexpr int kRulerBand = 18;  // pixels of each ruler
    static constexpr int kMaxDisplayPoints = 1224;
    static constexpr int kMaxDrawingPoints = 4095;
    static constexpr int kMinZoomShift = -3;

    CKestraneDoc();
    ~CKestraneDoc() override;

    // -- The drawing's values -----------------------------------------------------------------
    // Each is handed out whole and taken back whole. A setter marks the drawing modified unless
    // told that the change is none of the user's: a read of a file or of the stored defaults, a
    // restore, a way of looking at the drawing.
    enum Marking { kModified, kUnmarked };
    // The attributes new shapes receive.
    const CurrentAttributes& GetAttributes() const { return m_attributes; }
    void SetAttributes(const CurrentAttributes& attributes, Marking marking = kModified) {
        TakeValue(m_attributes, attributes, marking);
    }
    // Hidden text, fills, page breaks and grid lines, the rulers, the zero point, object snap.
    const DisplaySettings& GetDisplaySettings() const { return m_display; }
    void SetDisplaySettings(const DisplaySettings& display, Marking marking = kModified) {
        TakeValue(m_display, display, marking);
    }
    // The zoom and the zoom before it; a zoom step goes through SetZoom.
    const ZoomState& GetZoomState() const { return m_zoom; }
    void SetZoomState(const ZoomState& zoom, Marking marking = kModified) { TakeValue(m_zoom, zoom, marking); }
    // The page size and count and the print order; the printer's settings are the drawing's own.
    const PageSetup& GetPageSetup() const { return m_page; }
    void SetPageSetup(const PageSetup& page, Marking marking = kModified) { TakeValue(m_page, page, marking); }
    CPrinterSettings& GetPrinterSettings() { return m_printerSettings; }
    const CPrinterSettings& GetPrinterSettings() const { return m_printerSettings; }
    // The units and scale; a change of units goes through SetScaleAndUnits.
    const UnitsSettings& GetUnitsSettings() const { return m_units; }
    void SetUnitsSettings(const UnitsSettings& units, Marking marking = kModified) {
        TakeValue(m_units, units, marking);
    }
    // The dimension standard, the formats of new dimensions and the units formatter.
    const DimensionSettings& GetDimensionSettings() const { return m_dims; }
    void SetDimensionSettings(const DimensionSettings& dims, Marking marking = kModified) {
        TakeValue(m_dims, dims, marking);
    }
    const FieldNames& GetFieldNames() const { return m_fields; }
    void SetFieldNames(const FieldNames& names, Marking marking = kModified) { TakeValue(m_fields, names, marking); }
    const SlideShowSettings& GetSlideShowSettings() const { return m_slideShow; }
    void SetSlideShowSettings(const SlideShowSettings& show, Marking marking = kModified) {
        TakeValue(m_slideShow, show, marking);
    }
    // The colour palette; the dash table of the line styles (read through GetDashTable) is
    // taken whole.
    CPalette& GetPalette() { return m_palette; }
    const CPalette& GetPalette() const { return m_palette; }
    void SetDashTable(const uint8_t* table, Marking marking = kModified);
    // Set while the drawing came from stationery, so that Save asks for a name; never stored.
    uint8_t GetStationery() const { return m_stationery; }
    void SetStationery(uint8_t stationery) { m_stationery = stationery; }
    // The report the next report window opens on, or null.
    CVxReport* GetCurrentReport() const { return m_currentReport; }
    void SetCurrentReport(CVxReport* report) { m_currentReport = report; }

    // -- Life cycle (KestraneDocNew.cpp) ------------------------------------------------------
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    BOOL SaveModified() override;
    // The archive form (".kd4", stationery, undo snapshots, KestraneDocArchive.cpp). Loading
    // expects a prepared document (OnNewDocument or DeleteContents) and raises the archive
    // exception for a damaged or later stream; the document is then incomplete.
    void Serialize(CArchive& ar) override;
    // A drawing window closes only after the save question, even when other windows show the
    // drawing; other windows (reports) follow the framework's rule.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    // The drawing closes with its last drawing view, whatever other windows of it remain.
    void OnChangedViewList() override;
    // -- Opening, saving and reverting (KestraneDocFile.cpp) -----------------------------------
    // The form the drawing on disk was read in, kept while the document is open (never stored):
    // Revert reads the file again in that form.
    enum class FileForm { kNone, kContainer, kArchive };
    // The types of the Save As dialog, in its order (the dialog's 1-based filter index).
    enum SaveAsType { kSaveNative = 1, kSaveSibling = 2, kSaveStationery = 3, kSaveBitmap = 4 };
    // Reads the archive form (".kd4" drawings, stationery) into the drawing after filling it as a
    // new one (the title and path stay as they are); the links are removed when the application
    // asks for it. FALSE after the framework's report.
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // Save (a path) writes in the form the path's extension and the stationery mark choose; Save
    // As (no path, or a ".bvx" or ".kd4" path) asks for a name and a type. Every writer writes a
    // new file beside the target, so a failed save leaves the file on disk and the modified flag
    // as they were.
    BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE) override;
    // The name Save As proposes: the title with ".k55" in place of its extension (a stationery
    // title loses its own extension first).
    CString GetSaveAsName() const;
    // The Save As dialog with the proposed name and the filter list of string 1058; true, with
    // the chosen path and type, when confirmed.
    virtual bool RunSaveAsDialog(CString& path, int& type);
    FileForm GetFileForm() const { return m_fileForm; }
    void SetFileForm(FileForm form) { m_fileForm = form; }
    // What a drawing file holds of its first view. A file is read before a window is made for
    // it: the first drawing view takes the setup at once when there is one (its scroll position
    // follows with the read's last update), else the settings are kept for the first view to
    // come, which takes them once (TakeFirstViewSettings).
    void ReceiveFirstViewSettings(const FirstViewSettings& settings);
    bool TakeFirstViewSettings(FirstViewSettings& out);
    // The first view's settings as a save writes them: those of the first view, or those kept
    // for the view to come. False for the setup (out.setups untouched) when neither has one.
    bool GetFirstViewSettings(FirstViewSettings& out) const;
    // Writes the picture of the drawing at its zoom as a 24-bit Windows bitmap; false after
    // reporting the failed save (a picture over 32767 pixels a side is one), no file left.
    bool WriteBitmapFile(LPCSTR path);
    // Export File: the picture of the drawing, one pixel a point, in an image file whose name and
    // type the user chooses; "Error exporting image" on any failure (no file left), nothing on
    // Cancel.
    void ExportImage();
    // The Export File dialog showing path and the types of string IDS_EXPORT_FILTER; true, with
    // the chosen path and the 1-based type, when confirmed.
    virtual bool RunExportDialog(CString& path, int& type);
    // Reads a Tolvane drawing (.kxt) into this new drawing (TolvaneReader.cpp); refused, without
    // a message, for a file that cannot be read or is no sound Tolvane drawing. picturesScaled,
    // when given, receives how many pictures were scaled down to fit the drawing files.
    ReadOutcome ReadOldestDrawing(LPCSTR path, int* picturesScaled = nullptr);
    afx_msg void OnFileRevert();
    // Enabled while the drawing has a file and unsaved changes.
    afx_msg void OnUpdateFileRevert(CCmdUI* pCmdUI);

    // Fills every member as a new drawing has it: the stored defaults unless factory is true
    // (Alt held at OnNewDocument), the factory settings otherwise. The document must be empty.
    void FillNewDocument(bool factory);
    // The printable page in points of the drawing's printer (installed as the application's
    // printer while it is measured), else 558 x 805.
    SIZE GetPrinterPageSize();

    // A message box of string id (formatted with argument when given); the button pressed.
    virtual int ShowMessage(UINT stringId, UINT type, LPCSTR argument);
    // The beep of a command that cannot be carried out.
    virtual void Beep() const;

    // -- The document's commands (KestraneDocCommands.cpp) ------------------------------------
    afx_msg void OnFilePageSetup();
    afx_msg void OnEditPaletteColor(UINT nID);
    afx_msg void OnEditLineStyle(UINT nID);
    afx_msg void OnEditFill(UINT nID);
    afx_msg void OnDuplicateFill(UINT nID);
    afx_msg void OnNewGradient();
    // The Page Setup dialog on the document's printer; whether the user confirmed.
    virtual bool RunPageSetup();

    // -- Native drawing files (formats/KestraneDocNative.cpp) ---------------------------------
    // Writes the drawing to path in the native format, through a new file that replaces path
    // only once complete; false after reporting a failure (path is then as it was). The
    // modified flag is left to the caller.
    bool WriteNativeDrawing(LPCSTR path);
    // Reads the native drawing at path into this new document; refused, without a message, for
    // a file that is not a native drawing this program reads or that is damaged.
    ReadOutcome ReadNativeDrawing(LPCSTR path);
    // The same on an open file: writing raises the file's exceptions, reading answers a refusal.
    void WriteNativeFile(CFile& file);
    ReadOutcome ReadNativeFile(CFile& file);

    // -- Sibling drawing files (formats/KestraneDocSibling.cpp) --------------------------------
    // Reads the sibling drawing on the open file into this document; refused, without a message,
    // for a file that is not one or that is damaged. A refused read leaves no shape it made, and
    // the palette, pattern and fill-item tables as they were.
    ReadOutcome ReadSiblingFile(CFile& file);

    // -- Shapes and layers (KestraneDocLayers.cpp) --------------------------------------------
    void AddShape(CVxShape* shape, CVxShape* replaced) override;
    void AddShapes(CObList& shapes, CVxShape* replaced);
    void RemoveShape(CVxShape* shape) override;
    void OffsetAllShapes(const LongPoint& v);
    void GetDrawingExtent(LongRect& out, BOOL shapesOnly) const;
    CLayer* GetActiveLayer() const;
    // A new active layer named name; without a name the first free "Layer-n". A name that is
    // taken is asked for again (the rename dialog); null when the user cancels.
    CLayer* NewLayer(LPCSTR name);
    void DeleteLayer(int index);
    void MergeLayers(int count, const int* indexes);
    void MoveLayer(int from, int to);
    BOOL SetActiveLayer(int index);
    BOOL IsLayerNameUnique(LPCSTR name) const;
    BOOL SetActiveLayerScale(int scaleIndex);
    int GetLayerCount() const { return static_cast<int>(m_layers.GetSize()); }
    CLayer* GetLayer(int index) const { return m_layers.GetAt(index); }
    int GetActiveLayerIndex() const { return m_activeLayer; }
    // 1 while the active layer, hidden, is shown because it is active.
    uint8_t GetActiveLayerShown() const { return m_activeLayerShown; }
    // What the file code changes of the list: a layer added at the end (owned from then on), a
    // layer put in place of layer index or taken off the end (either given to the caller), and
    // the active layer as a file holds it (the read tells the views and marks the drawing).
    void AppendLayer(CLayer* layer) { m_layers.Add(layer); }
    CLayer* ReplaceLayer(int index, CLayer* layer);
    CLayer* TakeLastLayer();
    void SetReadActiveLayer(int index) { m_activeLayer = index; }
    // Deletes every layer (the document's contents are being emptied).
    void DeleteAllLayers();

    // -- Reports (KestraneDocReports.cpp) -----------------------------------------------------
    // A new report with six rows at the end of the list; without a name the first free
    // "Untitled Report-n" from n = count + 1. A name that is taken is asked for again (the rename
    // dialog); null, with nothing added, when the user cancels.
    CVxReport* NewReport(LPCSTR name);
    BOOL IsReportNameUnique(LPCSTR name) const;
    // Tells the views (hint 21) and takes the report off the list; the report object is the
    // caller's to delete once its windows have closed.
    void DeleteReport(int index);
    // The first report of that identity, or null.
    CVxReport* FindReportById(uint32_t id) const;
    int GetReportCount() const { return static_cast<int>(m_reports.GetSize()); }
    CVxReport* GetReport(int index) const { return m_reports.GetAt(index); }
    // Adds a report read from a file at the end (owned from then on).
    void AppendReport(CVxReport* report) { m_reports.Add(report); }
    // Deletes every report (the document's contents are being emptied).
    void DeleteAllReports();
    // What evaluating a report reads: the layers in order, each measured at its own scale.
    int GetReportLayerCount() const override;
    void GetReportLayerRatio(int layer, ScaleRatio& out) const override;
    const CObList& GetReportLayerShapes(int layer) const override;
    CDimUnit GetReportUnits() const override;

    // -- Saved views (KestraneDocSavedViews.cpp) ----------------------------------------------
    // Takes a new view (owned from then on) and marks the drawing modified. A view with a
    // shortcut goes before the first view without one or with a higher one, so that the views
    // with shortcuts lead in rising order; a view without one goes last.
    void AddSavedView(CSavedView* view);
    // The shortcut a new view is offered: the lowest of 1 to 5 that no view has, 0 when all are
    // taken.
    int32_t FindFreeShortcut() const;
    // Deletes view index (which must exist) and marks the drawing modified.
    void DeleteSavedView(int index);
    // Deletes every saved view (the caller marks the drawing modified when the user asked).
    void DeleteAllSavedViews();
    // Replaces the saved views by views (taking them over).
    void ReplaceSavedViews(CTypedPtrArray<CObArray, CSavedView*>& views);
    int GetSavedViewCount() const { return static_cast<int>(m_savedViews.GetSize()); }
    CSavedView* GetSavedView(int index) const { return m_savedViews.GetAt(index); }

    // -- Drawing size, zoom and display conversion (KestraneDocZoom.cpp) ----------------------
    BOOL FitDrawingToShapes(BOOL fix);
    void FitDrawingToRect(const LongRect& r) override;
    BOOL FitsMaxDrawingSize(const LongPoint& corner) const;
    void OnDrawingSizeChanged();
    CSize GetPageSizePixels() const;
    CSize GetDrawingSizePixels() const;
    void SetZoom(double x, int step, int scrollX, int scrollY);
    void UpdateZoomLimit();
    double GetFitZoom(int w, int h) const;
    float ScaleByZoomShift(float v) const;
    // The conversions between 16.16 drawing values and display pixels that document mappers
    // read, at the document's zoom and with the rulers' band.
    int DocToView(int32_t v) const override;
    POINT DocToViewPoint(const LongPoint& p) const override;
    RECT DocToViewRect(const LongRect& r) const override;
    LongPoint ViewToDoc(const POINT& p) const override;
    LongRect ViewToDocRect(const RECT& r) const override;
    int32_t ViewToDocLength(int v) const override;
    int ApplyZoom(int v) const override;
    int32_t ZoomFixed(int32_t v) const override;
    int32_t UnzoomFixed(int32_t v) const override;
    float ZoomFloat(float v) const override;
    int32_t GetResolution() const override { return m_units.m_resolution; }
    bool IsEnglishUnits() const override { return m_units.m_english != 0; }

    // -- Scales, units, grid steps and angle snap (KestraneDocScale.cpp) ----------------------
    void GetScaleRatio(int scaleIndex, ScaleRatio& out) const;
    void GetScaleRatioFor(BOOL english, int scaleIndex, ScaleRatio& out) const;
    void GetActiveLayerScale(ScaleRatio& out) const override;
    void FormatArea(CString& out, double area) const override { m_dims.m_dimUnit.FormatArea(out, area); }
    void FormatDimLength(CString& out, int32_t length, const ScaleRatio& ratio, uint8_t noUnits) const override {
        m_dims.m_dimUnit.FormatUnits(out, static_cast<double>(m_dims.m_dimUnit.LengthToUnits(ratio, length)), noUnits);
    }
    void FormatDimAngle(CString& out, int32_t angle) const override { m_dims.m_dimUnit.FormatAngle(out, angle, 0); }
    const TextModel& GetCurrentTextModel() const override { return m_attributes.m_text; }
    int FindCustomScaleIndex() const;
    double GetResolutionFactor(int32_t resolution) const;
    BOOL SetScaleAndUnits(const ScaleUnitsSettings& settings);
    CString GetTitleWithScale() const;
    // The grid-step row of a scale index (custom scales mapped onto the table), with the first
    // string id of its table; null when no row carries it.
    const GridStepRow* GetGridStepTable(int scaleIndex, int& firstStringId) const;
    BOOL GetGridStepNames(CStringArray& names) const;
    void GetGridStep(int step, ScaleRatio& out) const override;
    void GetAngleSnapNames(CStringArray& names) const;
    int32_t GetAngleSnapValue() const { return m_units.m_angleSnap.m_angleUnits; }
    void SnapAngle(LongPoint& p, const LongPoint& anchor, BOOL toggle) const;

    // -- What shapes and the drawing context read (KestraneDoc.cpp) ---------------------------
    HPALETTE GetPaletteHandle() const override;
    const uint8_t* GetDashTable() const override { return &m_dashTable[0][0]; }
    bool GetHideFills() const override { return m_display.m_hideFills != 0; }

    // -- The document-defaults categories (KestraneDocDefaults.cpp) ---------------------------
    // Each stores or loads, by the archive's direction, the settings of its category (the
    // application keeps them as the category's data block). Loading reads the whole block
    // before it changes the document: a damaged block raises the archive exception and leaves
    // the document as it was.
    void SerializeDimEndMarksDefaults(CArchive& ar);
    void SerializeDimFormatsDefaults(CArchive& ar);
    void SerializeDimStandardsDefaults(CArchive& ar);
    void SerializeDrawAndPageSetupDefaults(CArchive& ar);
    void SerializeFieldNamesDefaults(CArchive& ar);
    void SerializeFillPatternsColorsDefaults(CArchive& ar);
    void SerializeLineSettingsDefaults(CArchive& ar);
    void SerializeScaleAndLayerSetupDefaults(CArchive& ar);
    void SerializeTextSettingsDefaults(CArchive& ar);

    // Factory settings, one area each.
    void MakeFactoryPalette();
    void MakeFactoryPatterns();
    void MakeFactoryGradients();
    void MakeFactoryFillItems();
    void MakeFactoryFieldNames();
    void MakeFactoryDashTable();
    void MakeFactoryLayerAndUnits();
    void MakeFactoryPage();

protected:
    // Tells the user that the stored defaults of a category could not be applied (a damaged
    // block raises the archive exception); the new drawing takes the factory settings for it.
    virtual void ReportDamagedDefault(LPCSTR category, CException* e);

private:
    // The one place where a change marks the drawing modified.
    void Mark(Marking marking);
    template <class Value>
    void TakeValue(Value& held, const Value& value, Marking marking) {
        held = value;
        Mark(marking);
    }
    void StoreArchive(CArchive& ar);
    void LoadArchive(CArchive& ar);
    void LoadArchivePalette(CArchive& ar);
    void LoadArchivePatterns(CArchive& ar, int version);
    void LoadArchiveReports(CArchive& ar);
    void LoadArchiveSavedViews(CArchive& ar);
    // Whether a stored pattern is a DIB of at most 32 pixels a side, as every pattern is.
    static bool IsPatternSized(const CPackedDIB& pattern);
    // A scale index of a unit system: -1 (the custom ratio) or an entry of its table.
    static bool IsScaleIndexOf(bool english, int32_t index);
    // Loads a category when its flag is set; false when not set, not stored or damaged (after
    // the report). The category's part of the document is unchanged unless it loaded.
    bool LoadDefault(LPCSTR category, DocumentDefaultSerializer serializer);
    // How a new layer or report is named: the word the rename dialog shows, the "%d" pattern of
    // an unnamed one (and the pattern to use when the string is missing), how many there are.
    struct FreeNameRule {
        UINT wordId;
        UINT patternId;
        LPCSTR fallbackPattern;
        int count;
        BOOL (CKestraneDoc::*isUnique)(LPCSTR) const;
    };
    // The name itself while it is free, else what the user gives the rename dialog (the one the
    // application installs) until it is free; without a name the pattern with the first free
    // number from count + 1. False when the user cancels.
    BOOL ChooseFreeName(const FreeNameRule& rule, LPCSTR name, CString& out);
    // The layers of a drawing file (either form): layer i of the file refills layer i, new layers
    // follow, layers beyond the file's go. Each element's data must lie in the file; active
    // receives the element marked active (0 when none is). Refused when the file is.
    ReadOutcome ReadLayerElements(DrawingFileReader& reader, CFile& file, const std::vector<LayerElement>& elements,
                                  RecordForm form, int& active);
    // The field names after the last layer's data, then the palette cut back to the standard
    // colours, the active layer, and the views told of the new drawing and its scroll position.
    // Refused, with the document as it was, when the field names are not there.
    ReadOutcome FinishDrawingFileRead(CFile& file, const LayerElement& last, int active, POINT scroll);
    // The dimension standard, the units formatter and the three dimension formats follow new
    // units (after the document has taken the record).
    void ApplyUnitsToDimensions(const ScaleUnitsSettings& settings);
    // The text of a string resource.
    static CString LoadText(UINT stringId);
    void RehideActiveLayer();
    void ShowIfHidden(CLayer* layer);
    int32_t PageCountFor(int32_t edge, int32_t pageSize) const;
    // The pattern editor on a bitmap copy of pattern; the edited bitmap (the caller deletes it)
    // when confirmed.
    bool EditPatternCopy(const CPackedDIB& pattern, HBITMAP& edited);
    // The gradient dialog on the prepared slot at m_gradientCount: a confirmed or applied
    // gradient gets its fill item, anything else clears the slot again.
    void RunNewGradient();

    int32_t m_activeLayer = -1;
    uint8_t m_activeLayerShown = 0;
    CTypedPtrArray<CObArray, CLayer*> m_layers;  // owned
    CVxReport* m_currentReport = nullptr;
    CTypedPtrArray<CObArray, CVxReport*> m_reports;      // owned, in order
    CTypedPtrArray<CObArray, CSavedView*> m_savedViews;  // owned, in order
    uint8_t m_stationery = 0;
    CPalette m_palette;
    uint8_t m_dashTable[kDashPatternCount][kDashPatternSize] = {};
    CurrentAttributes m_attributes;
    DisplaySettings m_display;
    ZoomState m_zoom;
    PageSetup m_page;
    CPrinterSettings m_printerSettings;
    UnitsSettings m_units;
    DimensionSettings m_dims;
    FieldNames m_fields;
    SlideShowSettings m_slideShow;
    // Set once a drawing view has shown the document: its last one closes the document.
    bool m_hadDrawingView = false;
    FileForm m_fileForm = FileForm::kNone;
    // Read from a file while no view showed the drawing; emptied with the drawing.
    std::optional<FirstViewSettings> m_keptViewSettings;
    // Reads the file at path again in the form it was read in; false after the failure was
    // reported.
    bool ReadFileAgain(LPCSTR path);

    DECLARE_MESSAGE_MAP()
};

// The drawing the user works on: the main window's active frame's document when it is a
// drawing, else null.
CKestraneDoc* GetActiveKestraneDoc();
