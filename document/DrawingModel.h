// CDrawingModel: the drawing as the document holds it: its layers with their shapes, the page
// grid, the zoom and the display conversions, the scales and units, the grid steps and the angle
// snap, and the current attributes that new shapes receive. Every operation that changes the
// drawing announces the change through UpdateViews with an update hint and marks the drawing
// modified.
//
// The drawing document derives from it and answers its hooks: the hints go to the document's
// views, messages and questions to the user, the title and frame counts to the frames. Every
// operation on shapes works on the active layer; between the first layer's creation and
// destruction there is always at least one layer and a valid active index.
#pragma once

#include "document/AngleSnapTable.h"
#include "document/Layer.h"
#include "shapes/FillModel.h"
#include "shapes/FixedGeometry.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/TextModel.h"

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <cstdint>

struct GridStepRow;

// The record that CDrawingModel::SetScaleAndUnits takes.
struct ScaleUnitsSettings {
    int32_t unitsCode = 1;
    uint8_t hideMetricUnits = 0;
    int32_t angleUnits = 0;
    int32_t linearPlaces = 0;
    int32_t angularPlaces = 0;
    int32_t scaleIndex = kDefaultScaleIndex;
    const void* standard = nullptr;      // the dimension standard to take, or null for the defaults
    UINT messageId = 0;                  // shown for a layer whose scale the new units cannot express
    const ScaleRatio* customRatio = nullptr;  // used when scaleIndex is -1

    static constexpr int32_t kDefaultScaleIndex = 6;
};

class CDrawingModel {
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
    };
    // String ids of the texts the model shows or formats.
    enum : UINT {
        kMsgMaxDrawingSize = 1035,
        kMsgScaleTexts = 41218,
        kStrLayerName = 1152,      // "Layer-%d"
        kStrMergedLayer = 1158,    // "Merged Layer-%d"
        kStrLayerWord = 1160,      // "Layer"
    };
    static constexpr int kRulerBand = 18;       // pixels of each ruler
    static constexpr int kMaxDisplayPoints = 1224;
    static constexpr int kMaxDrawingPoints = 4095;
    static constexpr int kMinZoomShift = -3;

    CDrawingModel();
    virtual ~CDrawingModel();
    CDrawingModel(const CDrawingModel&) = delete;
    CDrawingModel& operator=(const CDrawingModel&) = delete;

    // Hooks the document answers.
    virtual void UpdateViews(LPARAM hint, CObject* pHint) = 0;
    virtual void SetModified() = 0;
    // A message box of string id (formatted with argument when given); the button pressed.
    virtual int ShowMessage(UINT stringId, UINT type, LPCSTR argument) = 0;
    // Asks for another name for a new layer whose name is taken (the rename dialog); false when
    // the user cancels.
    virtual BOOL AskLayerName(CString& name) = 0;
    virtual CString GetDocumentTitle() const = 0;
    // The frames show the active layer's scale in their titles.
    virtual void UpdateFrameTitles() = 0;
    // The dimension standard, the units formatter and the three dimension formats follow new
    // units (after the model has taken the record).
    virtual void ApplyUnitsToDimensions(const ScaleUnitsSettings& settings) = 0;
    // The text of a string id, for the names the model formats.
    virtual CString LoadText(UINT stringId) const = 0;

    // Shapes (on the active layer).
    void AddShape(CVxShape* shape, CVxShape* replaced);
    void AddShapes(CObList& shapes, CVxShape* replaced);
    void RemoveShape(CVxShape* shape);
    void OffsetAllShapes(const LongPoint& v);
    void GetDrawingExtent(LongRect& out, BOOL shapesOnly) const;

    // Layers.
    CLayer* GetActiveLayer() const;
    CLayer* NewLayer(LPCSTR name);
    void DeleteLayer(int index);
    void MergeLayers(int count, const int* indexes);
    void MoveLayer(int from, int to);
    BOOL SetActiveLayer(int index);
    BOOL IsLayerNameUnique(LPCSTR name) const;
    BOOL SetActiveLayerScale(int scaleIndex);
    int GetLayerCount() const { return static_cast<int>(m_layers.GetSize()); }
    CLayer* GetLayer(int index) const { return m_layers.GetAt(index); }
    // Deletes every layer (the document's contents are being emptied).
    void DeleteAllLayers();

    // Drawing size.
    BOOL FitDrawingToShapes(BOOL fix);
    void FitDrawingToRect(const LongRect& r);
    BOOL FitsMaxDrawingSize(const LongPoint& corner) const;
    void OnDrawingSizeChanged();
    CSize GetPageSizePixels() const;
    CSize GetDrawingSizePixels() const;

    // Zoom.
    void SetZoom(double x, int step, int scrollX, int scrollY);
    void UpdateZoomLimit();
    double GetFitZoom(int w, int h) const;
    float ScaleByZoomShift(float v) const;

    // Conversions between 16.16 drawing values and display pixels.
    int DocToView(int32_t v) const;
    POINT DocToViewPoint(const LongPoint& p) const;
    RECT DocToViewRect(const LongRect& r) const;
    LongPoint ViewToDoc(const POINT& p) const;
    LongRect ViewToDocRect(const RECT& r) const;
    int32_t ViewToDocLength(int v) const;
    int ApplyZoom(int v) const;
    int32_t ZoomFixed(int32_t v) const;
    int32_t UnzoomFixed(int32_t v) const;
    float ZoomFloat(float v) const;

    // Scales, units, grid steps and angle snap.
    void GetScaleRatio(int scaleIndex, ScaleRatio& out) const;
    void GetScaleRatioFor(BOOL english, int scaleIndex, ScaleRatio& out) const;
    void GetActiveLayerScale(ScaleRatio& out) const;
    int FindCustomScaleIndex() const;
    double GetResolutionFactor(int32_t resolution) const;
    BOOL SetScaleAndUnits(const ScaleUnitsSettings& settings);
    CString GetTitleWithScale() const;
    // The grid-step row of a scale index (custom scales mapped onto the table), with the first
    // string id of its table; null when no row carries it.
    const GridStepRow* GetGridStepTable(int scaleIndex, int& firstStringId) const;
    BOOL GetGridStepNames(CStringArray& names) const;
    void GetGridStep(int step, ScaleRatio& out) const;
    void GetAngleSnapNames(CStringArray& names) const;
    int32_t GetAngleSnapValue() const { return m_angleSnap.m_angleUnits; }
    void SnapAngle(LongPoint& p, const LongPoint& anchor, BOOL toggle) const;

    int32_t m_unitsCode = 0x4404;
    uint8_t m_hideMetricUnits = 0;
    int32_t m_linearPlaces = 0;
    int32_t m_angularPlaces = 0;
    uint8_t m_snapToObject = 0;
    uint8_t m_hidePageBreaks = 0;
    uint8_t m_hideGridLines = 0;
    uint8_t m_showRulers = 0;
    uint8_t m_standardRulers = 0;
    LongPoint m_zeroPoint;
    uint8_t m_english = 1;
    int32_t m_resolution = 72;
    int32_t m_zoomShift = 0;
    int32_t m_prevZoomShift = 0;
    double m_zoomFactor = 0.0;
    double m_prevZoomFactor = 0.0;
    POINT m_prevScrollPos{0, 0};
    SIZE m_pageSize{0, 0};
    SIZE m_pageCount{0, 0};
    int32_t m_pageOrderAcross = 0;
    int32_t m_printLastPageFirst = 0;
    int32_t m_activeLayer = -1;
    uint8_t m_activeLayerShown = 0;
    CTypedPtrArray<CObArray, CLayer*> m_layers;
    int32_t m_scaleIndex = 0;
    uint8_t m_hideText = 0;
    PenModel m_pen;
    FillModel m_fill;
    ParallelModel m_parallel{1};
    TextModel m_text;
    uint8_t m_dimEndMarks[2] = {6, 6};
    CString m_fieldNames[5];
    uint8_t m_hideFills = 0;
    ScaleRatio m_customRatio{1, 1};
    AngleSnapTable m_angleSnap;
    int32_t m_slideShowDelay = 0;
    uint8_t m_masterSlide = 0;
    uint8_t m_stationery = 0;
    int32_t m_maxZoomShift = 5;

private:
    void RehideActiveLayer();
    void ShowIfHidden(CLayer* layer);
    int32_t PageCountFor(int32_t edge, int32_t pageSize) const;
};
