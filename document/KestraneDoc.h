// CKestraneDoc: the drawing document, the one place through which shapes enter and leave a
// drawing. It owns the layers with their shapes, the reports and the saved views, and holds the
// drawing's values, each handed out and taken back whole: the setter marks the drawing modified
// unless the change is none of the user's (a read, a restore, a way of looking at the drawing).
// Every change tells the views through UpdateAllViews with an update hint (UpdateHints.h). Shape
// operations work on the active layer; from the first layer's creation until DeleteContents there
// is always at least one layer and a valid active index. One KestraneDoc*.cpp file an area.
#pragma once

#include "document/CurrentAttributes.h"
#include "document/DimensionSettings.h"
#include "document/DisplaySettings.h"
#include "document/DrawingAttachment.h"
#include "document/DrawingViewState.h"
#include "document/FieldNames.h"
#include "document/Layer.h"
#include "document/PageSetup.h"
#include "document/PrinterSettings.h"
#include "document/ReportList.h"
#include "document/SavedViewList.h"
#include "document/SlideShowSettings.h"
#include "document/UnitsSettings.h"
#include "document/UpdateHints.h"
#include "document/VersionDoc.h"
#include "document/ZoomMapping.h"
#include "document/ZoomState.h"
#include "shapes/DashTable.h"
#include "shapes/Mapper.h"

#include <afxcoll.h>
#include <afxtempl.h>
#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CShapeDeparture;

class CKestraneDoc : public CVersionDoc, public CZoomMapping {
    DECLARE_DYNCREATE(CKestraneDoc)

public:
    static constexpr int kRulerBand = 18;  // pixels of each ruler

    CKestraneDoc();
    ~CKestraneDoc() override;

    // -- The drawing's values (see above) ---------------------------------------------------------
    enum Marking { kModified, kUnmarked };
    const CurrentAttributes& GetAttributes() const { return m_attributes; }
    void SetAttributes(const CurrentAttributes& value, Marking m = kModified) { TakeValue(m_attributes, value, m); }
    const DisplaySettings& GetDisplaySettings() const { return m_display; }
    void SetDisplaySettings(const DisplaySettings& value, Marking m = kModified) { TakeValue(m_display, value, m); }
    // A zoom step goes through SetZoom, a change of units through SetScaleAndUnits.
    const ZoomState& GetZoomState() const { return m_zoom; }
    void SetZoomState(const ZoomState& value, Marking m = kModified) { TakeValue(m_zoom, value, m); }
    const PageSetup& GetPageSetup() const { return m_page; }
    void SetPageSetup(const PageSetup& value, Marking m = kModified) { TakeValue(m_page, value, m); }
    const UnitsSettings& GetUnitsSettings() const { return m_units; }
    void SetUnitsSettings(const UnitsSettings& value, Marking m = kModified) { TakeValue(m_units, value, m); }
    const DimensionSettings& GetDimensionSettings() const { return m_dims; }
    void SetDimensionSettings(const DimensionSettings& value, Marking m = kModified) { TakeValue(m_dims, value, m); }
    const FieldNames& GetFieldNames() const { return m_fields; }
    void SetFieldNames(const FieldNames& value, Marking m = kModified) { TakeValue(m_fields, value, m); }
    const SlideShowSettings& GetSlideShowSettings() const { return m_slideShow; }
    void SetSlideShowSettings(const SlideShowSettings& v, Marking m = kModified) { TakeValue(m_slideShow, v, m); }
    // What the views change most; another change of a value goes through EditValue (EditValue.h).
    void ShowRulers(bool shown, Marking m = kModified);
    void HideFills(bool hidden, Marking m = kModified);
    void SetZoomStep(int32_t shift, double factor, Marking m = kModified);
    // The drawing's own printer settings, changed in place by change; the colour palette, taken
    // whole (owned from then on) or resized when its count differs; the dash table, taken whole.
    const CPrinterSettings& GetPrinterSettings() const { return m_printerSettings; }
    template <class Change>
    void EditPrinterSettings(Change change, Marking m) {
        change(m_printerSettings);
        Mark(m);
    }
    const CPalette& GetPalette() const { return m_palette; }
    void SetPalette(HPALETTE palette, Marking m);
    void ResizePalette(int count, Marking m);
    void SetDashTable(const uint8_t* table, Marking marking = kModified);
    // Set while the drawing came from stationery, so that Save asks for a name; never stored.
    uint8_t GetStationery() const { return m_stationery; }
    void SetStationery(uint8_t stationery) { m_stationery = stationery; }
    // What the drawing's windows share for as long as the drawing lives (their undo history),
    // null until the first window leaves one; never stored, and no read or DeleteContents drops it.
    const std::shared_ptr<CDrawingAttachment>& GetWindowsAttachment() const { return m_windowsAttachment; }
    void SetWindowsAttachment(std::shared_ptr<CDrawingAttachment> attachment) {
        m_windowsAttachment = std::move(attachment);
    }

    // -- Life cycle and the archive form (KestraneDocNew.cpp, KestraneDocArchive.cpp) -------------
    // A new drawing takes the stored defaults category by category (through CAppServices), or the
    // factory settings of a category without them and of every category while Alt is held.
    BOOL OnNewDocument() override;
    // Deletes the layers, reports, saved views and palette; the fill tables stay.
    void DeleteContents() override;
    BOOL SaveModified() override;
    // ".kd4" drawings, stationery, undo snapshots; loading expects a prepared document and raises
    // the archive exception for a damaged or later stream.
    void Serialize(CArchive& ar) override;
    // A drawing window closes only after the save question; the last drawing view closes the
    // drawing, whatever other windows of it remain.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    void OnChangedViewList() override;
    // Fills every member as a new drawing has it (factory: the factory settings); empty document.
    void FillNewDocument(bool factory);
    // The printable page in points of the drawing's printer, else 558 x 805.
    SIZE GetPrinterPageSize();

    // -- Opening, saving and reverting (KestraneDocFile.cpp) --------------------------------------
    // The form the drawing was read in (never stored): Revert reads the file again in that form.
    enum class FileForm { kNone, kContainer, kArchive };
    // The types of the Save As dialog, in its order (the dialog's 1-based filter index).
    enum SaveAsType { kSaveNative = 1, kSaveSibling = 2, kSaveStationery = 3, kSaveBitmap = 4 };
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // Save writes in the form the path's extension and the stationery mark choose, Save As asks;
    // a failed save leaves the file on disk and the modified flag as they were.
    BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE) override;
    // The title with ".k55" in place of its extension.
    CString GetSaveAsName() const;
    FileForm GetFileForm() const { return m_fileForm; }
    void SetFileForm(FileForm form) { m_fileForm = form; }
    // What the drawing file read holds of its first view, kept for a save made while no window
    // shows the drawing; Get... answers what a save writes.
    void KeepFirstViewSettings(const FirstViewSettings& settings) { m_keptViewSettings = settings; }
    bool GetFirstViewSettings(FirstViewSettings& out) const;
    afx_msg void OnFileRevert();
    afx_msg void OnUpdateFileRevert(CCmdUI* pCmdUI);

    // -- The document's commands (KestraneDocCommands.cpp) ----------------------------------------
    afx_msg void OnFilePageSetup();
    afx_msg void OnEditPaletteColor(UINT nID);
    afx_msg void OnEditLineStyle(UINT nID);
    afx_msg void OnEditFill(UINT nID);
    afx_msg void OnDuplicateFill(UINT nID);
    afx_msg void OnNewGradient();

    // -- Shapes and layers (KestraneDocLayers.cpp) ------------------------------------------------
    void AddShape(CVxShape* shape, CVxShape* replaced) override;
    void AddShapes(CObList& shapes, CVxShape* replaced);
    // As AddShapes with a replaced shape, but the shapes take its links as well: a link of a
    // vertex below split names the list's head, the others its tail.
    void ReplaceShapeKeepingLinks(CVxShape* replaced, CObList& shapes, int split);
    void RemoveShape(CVxShape* shape) override;
    // As RemoveShape for each shape, in one pass over the active layer.
    void RemoveShapes(const std::vector<CVxShape*>& shapes);
    void OffsetAllShapes(const LongPoint& v);
    void GetDrawingExtent(LongRect& out, BOOL shapesOnly) const;
    // A const drawing gives const layers.
    CLayer* GetActiveLayer();
    const CLayer* GetActiveLayer() const;
    // A new active layer, the first free "Layer-n" without a name, a taken name asked again; null on cancel.
    CLayer* NewLayer(LPCSTR name);
    void DeleteLayer(int index);
    void MergeLayers(int count, const int* indexes);
    void MoveLayer(int from, int to);
    BOOL SetActiveLayer(int index);
    BOOL IsLayerNameUnique(LPCSTR name) const;
    BOOL SetActiveLayerScale(int scaleIndex);
    int GetLayerCount() const { return static_cast<int>(m_layers.GetSize()); }
    CLayer* GetLayer(int index) { return m_layers.GetAt(index); }
    const CLayer* GetLayer(int index) const { return m_layers.GetAt(index); }
    int GetActiveLayerIndex() const { return m_activeLayer; }
    // 1 while the active layer, hidden, is shown because it is active.
    uint8_t GetActiveLayerShown() const { return m_activeLayerShown; }
    // What the file code changes: a layer added (owned) or put in place of layer index or taken
    // off the end (given to the caller), the active layer as a file holds it.
    void AppendLayer(CLayer* layer) {
        layer->SetDrawing(this);
        m_layers.Add(layer);
    }
    CLayer* ReplaceLayer(int index, CLayer* layer);
    CLayer* TakeLastLayer();
    void SetReadActiveLayer(int index) { m_activeLayer = index; }
    // A hidden layer a file marks active is shown while it is active.
    void ShowReadActiveLayer(CLayer* layer);
    void DeleteAllLayers();
    // Tells the views that shapes are about to leave a layer's top level (the layers call it).
    void TellShapesLeaving(const CShapeDeparture& leaving);

    // -- Reports (KestraneDocReports.cpp) ---------------------------------------------------------
    // A report the user adds or deletes goes through these members; a read appends (owned).
    const CReportList& GetReports() const { return m_reports; }
    void AppendReport(CVxReport* report) { m_reports.Add(report); }
    // The report the next report window opens on: one of the list's or null; never stored.
    void SetCurrentReport(CVxReport* report) { m_reports.SetCurrentReport(report); }
    // A new report with six rows at the end; named as NewLayer does ("Untitled Report-n").
    CVxReport* NewReport(LPCSTR name);
    // Tells the views (hint 21) and takes the report off the list; the caller deletes it.
    void DeleteReport(int index);
    // The report editor changed one of the drawing's reports (rows, cells, widths, font): the
    // drawing is marked modified. A report the drawing does not hold changes nothing.
    void ReportEdited(const CVxReport& report);

    // -- Saved views (KestraneDocSavedViews.cpp) --------------------------------------------------
    // The user's adds and deletes mark the drawing modified; a read takes those of views, unmarked.
    const CSavedViewList& GetSavedViews() const { return m_savedViews; }
    void AddSavedView(CSavedView* view);
    void DeleteSavedView(int index);
    void DeleteAllSavedViews();
    void ReplaceSavedViews(CSavedViewList& views) { m_savedViews.ReplaceAll(views); }

    // -- Drawing size and zoom (KestraneDocZoom.cpp); the display conversions are CZoomMapping's ---
    BOOL FitDrawingToShapes(BOOL fix);
    void FitDrawingToRect(const LongRect& r) override;
    void OnDrawingSizeChanged();
    void SetZoom(double x, int step, int scrollX, int scrollY);
    void UpdateZoomLimit();
    double GetFitZoom(int w, int h) const;
    int32_t GetResolution() const override { return m_units.m_resolution; }
    bool IsEnglishUnits() const override { return m_units.m_english != 0; }
    const ZoomState& GetMappedZoom() const override { return m_zoom; }
    int GetRulerBand() const override { return m_display.m_showRulers ? kRulerBand : 0; }

    // -- Scales, units and what shapes read (KestraneDocScale.cpp) --------------------------------
    void GetActiveLayerScale(ScaleRatio& out) const override;
    void FormatArea(CString& out, double area) const override;
    void FormatDimLength(CString& out, int32_t length, const ScaleRatio& ratio, uint8_t noUnits) const override;
    void FormatDimAngle(CString& out, int32_t angle) const override;
    const TextModel& GetCurrentTextModel() const override { return m_attributes.m_text; }
    BOOL SetScaleAndUnits(const ScaleUnitsSettings& settings);
    CString GetTitleWithScale() const;
    // The step names of the active layer's scale; false when its row has none.
    BOOL GetGridStepNames(CStringArray& names) const;
    void GetGridStep(int step, ScaleRatio& out) const override;
    // What shapes and the drawing context read besides (KestraneDoc.cpp).
    HPALETTE GetPaletteHandle() const override;
    const uint8_t* GetDashTable() const override { return &m_dashTable[0][0]; }
    bool GetHideFills() const override { return m_display.m_hideFills != 0; }

private:
    // The layers and the active layer of the stored defaults; the archive form.
    friend void SerializeScaleAndLayerSetupDefaults(CKestraneDoc& doc, CArchive& ar);
    friend class CDrawingArchive;
    // The one place where a change marks the drawing modified.
    void Mark(Marking marking);
    template <class Value>
    void TakeValue(Value& held, const Value& value, Marking marking) {
        held = value;
        Mark(marking);
    }
    void RehideActiveLayer();
    void ShowIfHidden(CLayer* layer);

    int32_t m_activeLayer = -1;
    uint8_t m_activeLayerShown = 0;
    CTypedPtrArray<CObArray, CLayer*> m_layers;  // owned
    CReportList m_reports;
    CSavedViewList m_savedViews;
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
    bool m_hadDrawingView = false;  // set once a drawing view has shown the document
    FileForm m_fileForm = FileForm::kNone;
    // Read from a file while no view showed the drawing; emptied with the drawing.
    std::optional<FirstViewSettings> m_keptViewSettings;
    std::shared_ptr<CDrawingAttachment> m_windowsAttachment;

    DECLARE_MESSAGE_MAP()
};

// The drawing the user works on (the main window's active frame's document), else null.
CKestraneDoc* GetActiveKestraneDoc();
